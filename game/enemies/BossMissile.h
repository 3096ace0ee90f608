// The boss's projectiles: the base every kind derives from (the numbers its pool hands down, the
// three shot forms, and what the kinds share: the contact filter, the hit on the player's robot,
// the splash, the arc flight and the end of a flight) and the pool of one mount
// (BossMissileControl). The kinds are in BossFlightMissiles.h and BossGroundMissiles.h.
//
// Boss projectiles hurt only the player's robot and do so themselves; they are no Projectile, so
// the robot's own contact handler leaves them alone.
#pragma once

#include "battle_kit/Pool.h"
#include "core/Behaviour.h"
#include "foundation/data/GameTypes.h"
#include "math/Math.h"
#include "render/LineRenderer.h"

class BossMissileControl;
class BossWeaponEmitter;
namespace hv {
class Collider;
}

// The arc that the arcing kinds, the fire bomb and the mine fly: the centre lies centerHeight
// below the chord's midpoint, so the path bulges upwards; t runs from 0 to 1 at lerpSpeed.
struct ArcFlight {
    hv::Vector3 center, startPos, endPos, frontPosition;
    float lerpSpeed = 2.0f;
    float centerHeight = 10.0f;
    float t = 0.0f;

    // One frame: places the node on the arc, advances t and, when face is set, turns the node
    // along its motion. Returns the new position.
    hv::Vector3 step(hv::Transform& node, float dt, bool face = true);
};

class BossMissile : public hv::Behaviour {
public:
    float distanceAlive = 0.0f;
    float weaponDamage = 0.0f;
    int weaponDamageType = 1;
    float weaponDamageRadius = 0.0f;
    float speed = 0.0f;
    BossAttackType bossAttackType = BossAttackType::NormalMissile;
    hv::Ref<BossMissileControl> bossWeaponControl;
    float distanceFlag = 0.0f;
    float timeAlive = 5.0f;
    float timeFlag = 0.0f;

    virtual void shoot(hv::Vector3 aimPosition) { (void)aimPosition; }
    virtual void shoot(hv::Transform* aimObjectTrans) { (void)aimObjectTrans; }
    virtual void shoot(int aiID) { (void)aiID; }

    void fields(hv::Fields& f) override;

protected:
    // A contact that a flying kind reacts to: not the boss's own body, and on one of the layers
    // "PlayerRobot", "Wall", "Ground", "AIRobot".
    bool acceptsContact(const hv::Collider& other) const;
    bool isOwnBoss(const hv::Collider& other) const;
    static bool isPlayerRobot(const hv::Collider& other);
    static bool isGround(const hv::Collider& other);
    // The player's robot takes the damage (nothing without a robot), counted to this projectile's
    // attack kind.
    void hitRobot(float damage, int damageType) const;
    // Radial splash around this projectile in the ground plane: full damage at the centre, half
    // at the rim of weaponDamageRadius, nothing outside.
    void splash();
    // The follow camera's shake.
    static void shakeCamera();
    // An explosion at the projectile (nothing at the lowest quality).
    void explode();
    // Trail off, back to the pool (or the object destroyed when it has none).
    void endFlight();
    // The trail on the projectile's own object, restarted at the muzzle.
    void trailOn();

    hv::Ref<hv::TrailRenderer> trailRenderer;
};

// The projectile pool of one mount: the projectile under it on the template and copies of it,
// free ones inactive under the pool, flying ones under the live-projectile container.
class BossMissileControl : public hv::Behaviour, public PoolLists<BossMissile> {
public:
    float attackDistance = 0.0f;
    float weaponDamage = 0.0f;
    float weaponDamageRadius = 0.0f;
    int weaponDamageType = 1;
    BossAttackType bossAttackType = BossAttackType::NormalMissile;
    float speed = 0.0f;
    hv::Ref<BossWeaponEmitter> thisEmitter;
    hv::Ref<hv::Transform> ownerBody;  // the boss whose contacts its projectiles ignore
    int needMissileCount = 1;  // the pool's size

    // Hands the mount's numbers to every free projectile.
    void init();
    // A point-aimed shot from emitPos; false when no projectile is free.
    bool shoot(hv::Vector3 emitPos, hv::Vector3 aimPosition);
    // The homing shot at a moving target.
    bool shoot(hv::Transform* aimObjectTrans);
    // The summon: the projectile calls the robot in and is free again at once.
    bool shoot(int aiID);
    // Back to the pool; a projectile that is not in flight is left alone.
    void recycle(BossMissile* missile);
    // Every projectile in flight is switched off and free again, where it is.
    void recycleAll();
    void reset() { recycleAll(); }

    void awake() override;
    // The projectiles still out (mines lying, patches burning) go with the boss.
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    void launch(BossMissile* m);
};
