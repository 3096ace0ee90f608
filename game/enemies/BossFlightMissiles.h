// The boss projectiles that fly to a point or a target and hit by contact: the straight missile,
// the straight laser bolt, the high-arc barrage missile with its splash, the low-arc carpet
// missile (direct hit and splash) and the homing arc missile.
#pragma once

#include "enemies/BossMissile.h"
#include "physics/Rigidbody.h"

// Shared by the kinds moved by their body's velocity.
class StraightBossMissile : public BossMissile {
protected:
    void takeParts(float trailTime);
    void fly(hv::Vector3 aimPosition);  // velocity toward the aim at speed
    hv::Ref<hv::Rigidbody> body;
};

class NormalMissile : public StraightBossMissile {
public:
    using BossMissile::shoot;
    hv::Vector3 startPos;

    void shoot(hv::Vector3 aimPosition) override;
    void awake() override;
    void update() override;
    void onTriggerEnter(hv::Collider& other) override;
};

class MissileLaser : public StraightBossMissile {
public:
    using BossMissile::shoot;

    void shoot(hv::Vector3 aimPosition) override;
    void awake() override;
    void update() override;
    void onTriggerEnter(hv::Collider& other) override;
};

// The barrage and carpet missiles: an arc to a ground point, then a splash.
class ArcBossMissile : public BossMissile {
public:
    using BossMissile::shoot;
    ArcFlight arc;
    bool isStartShoot = false;

    void shoot(hv::Vector3 aimPosition) override;
    void awake() override;
    void update() override;

protected:
    virtual float arcHeightRatio() const = 0;  // centerHeight over the launch distance
    virtual bool outlived() const = 0;
};

class BarrageMissile : public ArcBossMissile {
public:
    float upHeight = 20.0f, orginHeight = 0.0f;  // not read
    void onTriggerEnter(hv::Collider& other) override;

protected:
    float arcHeightRatio() const override { return 0.8f; }
    bool outlived() const override { return timeFlag > 5.0f || distanceFlag > distanceAlive; }
};

class MissileCarpet : public ArcBossMissile {
public:
    float upHeight = 20.0f, orginHeight = 0.0f;  // not read
    void onTriggerEnter(hv::Collider& other) override;

protected:
    float arcHeightRatio() const override { return 0.3f; }
    bool outlived() const override { return timeFlag >= 5.0f || distanceFlag > distanceAlive; }
};

class MissileLock : public BossMissile {
public:
    using BossMissile::shoot;
    ArcFlight arc;
    hv::Vector3 randShake;
    bool isStartShoot = false;
    hv::Ref<hv::Transform> lockAimObject;

    void shoot(hv::Transform* aimObjectTrans) override;
    void awake() override;
    void update() override;
    void onTriggerEnter(hv::Collider& other) override;
};
