// The boss projectiles that do more than hit: the mine (lobbed, lies armed with its proximity
// ring), the fire bomb (a burning patch that hurts by exposure), the push blast (sweeps along the
// ground, hurts once and knocks the robot back) and the summon (calls an AI robot in).
#pragma once

#include "enemies/BossMissile.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"

class MineMissile : public BossMissile {
public:
    using BossMissile::shoot;
    hv::Ref<hv::GameObject> roundLight;  // the proximity ring, shown once the mine lies armed
    hv::MaterialPtr materailColor;       // not read
    ArcFlight arc;
    bool isStartShoot = false;

    void shoot(hv::Vector3 aimPosition) override;
    // The blast: sound, explosion, the robot's damage, back to the pool. Once per shot.
    void OnDestroyMine();
    bool armed() const { return armed_; }

    void awake() override;
    void update() override;
    void onTriggerEnter(hv::Collider& other) override;
    void onTriggerStay(hv::Collider& other) override;
    void fields(hv::Fields& f) override;

private:
    void arm();
    hv::Ref<hv::Rigidbody> body_;
    bool armed_ = false;
    bool exploded_ = false;
};

// The ring's trigger: the player's robot stepping in sets the mine off.
class MineRoundLight : public hv::Behaviour {
public:
    hv::Ref<MineMissile> thisMissle;

    void onTriggerEnter(hv::Collider& other) override;
    void fields(hv::Fields& f) override;
};

class MissileFire : public BossMissile {
public:
    using BossMissile::shoot;
    hv::Ref<hv::GameObject> fireEffect;      // the burning patch
    hv::Ref<hv::GameObject> fireBackEffect;  // the flight flame
    hv::Ref<hv::Collider> thisCollider;
    float timeAliveDamage = 5.0f;  // seconds the patch burns
    float timeFlagDamage = 0.0f;   // exposure since the last settlement
    float distanceToPlayer = 0.0f;
    ArcFlight arc;
    bool isStartShoot = false;
    hv::Vector3 fireEffectEulerAngles;
    bool hasOnGround = false;

    void shoot(hv::Vector3 aimPosition) override;
    // Settles the gathered exposure on the robot.
    void countDamage();

    void awake() override;
    void update() override;
    void onCollisionEnter(const hv::Collision& c) override;
    void fields(hv::Fields& f) override;

private:
    hv::Ref<hv::Rigidbody> body_;
    bool burning_ = false;   // the first contact lit it
    bool hitRobot_ = false;  // the direct hit is dealt once
};

class MissileAir : public BossMissile {
public:
    using BossMissile::shoot;
    hv::Vector3 moveDirection;
    hv::Vector3 originPosition;
    bool isPlayerRobot = false;  // has struck the robot

    void shoot(hv::Vector3 aimPosition) override;

    void awake() override;
    void update() override;
    void onTriggerEnter(hv::Collider& other) override;

private:
    hv::Ref<hv::Rigidbody> body_;
};

class MissileCallRobot : public BossMissile {
public:
    using BossMissile::shoot;
    int nCountAI = 26;  // not read
    // How far from the pool the summon's landing point on the navigation mesh may lie.
    float navSearchDistance = 20.0f;

    void shoot(int aiID) override;
    void fields(hv::Fields& f) override;
};
