/*
 * Flies, ends and pools the boss's projectiles. A pool clones its copies from one template child,
 * and init copies the mount's numbers into the free ones, so it has to run after awake has filled
 * the list. Each shoot takes a free projectile, places it, launches it and hands it the aim; from
 * there the projectile runs its own flight and comes back through endFlight and recycle. Damage
 * reaches the robot through a battle kit hook, either directly or by way of splash.
 */
#include "enemies/BossMissile.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/DamageTally.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/PlayerRobotState.h"
#include "battle_kit/WeaponRecycleAll.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Template.h"
#include "math/Random.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

using namespace hv;

HV_REGISTER_COMPONENT(BossMissileControl);

// ---- the arc

Vector3 ArcFlight::step(Transform& node, float dt, bool face) {
    // With start (0,0,0), end (40,0,0) and centerHeight 10 the centre is (20,-10,0) and both radii
    // are about 22.4, so at t = 0.5 the node is about 12.4 above the chord. A larger centerHeight
    // flattens the arc.
    center = (startPos + endPos) * 0.5f - Vector3::up * centerHeight;
    Vector3 pos = center + Vector3::Slerp(startPos - center, endPos - center, t);
    node.setPosition(pos);
    // Advanced after placing, so the first step with t = 0 puts the node exactly on startPos. At
    // lerpSpeed 2 the arc takes half a second.
    t += dt * lerpSpeed;
    if (face) {
        Vector3 d = (pos - frontPosition).normalized();
        // A node that has not moved gives no direction, so it keeps its rotation.
        if (d != Vector3::zero) node.setRotation(Quaternion::LookRotation(d));
        frontPosition = pos;
    }
    return pos;
}

// ---- the base

void BossMissile::fields(Fields& f) {
    f("timeAlive", timeAlive);
    f("bossWeaponControl", bossWeaponControl);
}

// Without a pool or an ownerBody no collider counts as the boss's own.
bool BossMissile::isOwnBoss(const Collider& other) const {
    BossMissileControl* pool = bossWeaponControl.get();
    Transform* boss = pool ? pool->ownerBody.get() : nullptr;
    return boss && other.transform().isChildOf(boss);
}

bool BossMissile::isPlayerRobot(const Collider& other) { return other.gameObject().layer() == BattleLayers::playerRobot(); }
bool BossMissile::isGround(const Collider& other) { return other.gameObject().layer() == BattleLayers::ground(); }

bool BossMissile::acceptsContact(const Collider& other) const {
    // Tested before the layers, so the boss's own colliders are refused even when they sit on an
    // accepted layer.
    if (isOwnBoss(other)) return false;
    int layer = other.gameObject().layer();
    return layer == BattleLayers::playerRobot() || layer == BattleLayers::wall() || layer == BattleLayers::ground() ||
           layer == BattleLayers::aiRobot();
}

void BossMissile::hitRobot(float damage, int damageType) const {
    // The named local lives until the function returns and so spans the hook call; a temporary
    // would be gone before the damage is dealt.
    DamageTally::By by(DamageTally::boss(bossAttackType));
    BattleKitHooks::call(BattleKitHooks::robotCountDamage, damage, damageType);
}

void BossMissile::splash() {
    PlayerRobotState* robot = PlayerRobotState::instance();
    Transform* aim = robot ? robot->damagePoint.get() : nullptr;
    float R = weaponDamageRadius;
    // Also keeps the division by R below from meeting zero.
    if (!aim || !(R > 0.0f)) return;
    Vector3 a = aim->position(), p = transform().position();
    float d = Vector2::Distance({a.x, a.z}, {p.x, p.z});
    // With damage 100, radius 10 and distance 4 the robot takes 50 + 50 * 6 / 10 = 80. Height is
    // ignored, because d is measured in x and z only.
    if (d < R) hitRobot(weaponDamage * 0.5f + weaponDamage * 0.5f * (R - d) / R, 1);
}

void BossMissile::shakeCamera() { BattleKitHooks::call(BattleKitHooks::cameraShake); }

void BossMissile::explode() {
    if (MissileEffectControl* boom = explosionPool()) boom->play(transform().position());
}

void BossMissile::trailOn() {
    if (TrailRenderer* tr = trailRenderer.get()) {
        // Cleared before it is switched on, so a reused projectile draws no streak from the end of
        // its last flight.
        tr->clear();
        tr->setEnabled(true);
        tr->setEmitting(true);
    }
}

void BossMissile::endFlight() {
    if (TrailRenderer* tr = trailRenderer.get()) tr->setEnabled(false);
    if (BossMissileControl* pool = bossWeaponControl.get())
        pool->recycle(this);
    else
        destroy(&gameObject());
}

// ---- the pool

void BossMissileControl::fields(Fields& f) { f("needMissileCount", needMissileCount); }

// The template child itself is the first pool entry, so needMissileCount 5 makes four copies, and
// a count of 0 or 1 still leaves one projectile.
void BossMissileControl::awake() {
    usingList.clear();
    useableList.clear();
    BossMissile* proto = nullptr;
    for (Transform* child : transform().children())
        if ((proto = child->gameObject().getComponent<BossMissile>())) break;
    if (!proto) return;
    proto->bossWeaponControl = this;
    proto->gameObject().setActive(false);
    useableList.emplace_back(proto);
    for (int i = 1; i < needMissileCount; ++i) {
        GameObject* copy = instantiate(proto->gameObject(), &transform());
        BossMissile* m = copy ? copy->getComponent<BossMissile>() : nullptr;
        if (!m) continue;
        copy->transform().setLocalPosition(Vector3::zero);
        copy->setActive(false);
        m->bossWeaponControl = this;
        useableList.emplace_back(m);
    }
}

void BossMissileControl::init() {
    for (Ref<BossMissile>& r : useableList)
        if (BossMissile* m = r.get()) {
            m->bossAttackType = bossAttackType;
            m->distanceAlive = attackDistance;
            m->weaponDamage = weaponDamage;
            m->weaponDamageType = weaponDamageType;
            m->weaponDamageRadius = weaponDamageRadius;
            m->speed = speed;
        }
}

void BossMissileControl::launch(BossMissile* m) {
    // Activated before the caller invokes the projectile's own shoot, so that runs on an active
    // object. Moving it to the container keeps a turning boss from dragging it along.
    m->gameObject().setActive(true);
    m->transform().setParent(WeaponRecycleAll::container(), true);
}

bool BossMissileControl::shoot(Vector3 emitPos, Vector3 aimPosition) {
    BossMissile* m = takeFree();
    if (!m) return false;
    Vector3 d = (aimPosition - emitPos).normalized();
    // The start is scattered up to 2 units along the line of fire, so successive shots do not
    // leave from one identical point.
    m->transform().setPosition(emitPos + d * Random::range(0.0f, 2.0f));
    // Looking at its own position would give no direction.
    if (aimPosition != m->transform().position()) m->transform().lookAt(aimPosition);
    launch(m);
    m->shoot(aimPosition);
    return true;
}

bool BossMissileControl::shoot(Transform* aimObjectTrans) {
    if (!aimObjectTrans) return false;
    BossMissile* m = takeFree();
    if (!m) return false;
    // A local position counts in the parent held before launch, so this must come before launch
    // moves the projectile to the container.
    m->transform().setLocalPosition(Vector3::zero);
    if (aimObjectTrans->position() != m->transform().position()) m->transform().lookAt(*aimObjectTrans);
    launch(m);
    m->shoot(aimObjectTrans);
    return true;
}

bool BossMissileControl::shoot(int aiID) {
    BossMissile* m = takeFree();
    if (!m) return false;
    launch(m);
    m->shoot(aiID);
    return true;
}

void BossMissileControl::recycle(BossMissile* missile) {
    // Going on only when giveBack succeeds makes a second recycle of the same projectile do
    // nothing.
    if (!missile || !giveBack(missile)) return;
    missile->transform().setParent(&transform(), true);
    missile->gameObject().setActive(false);
}

// Projectiles in flight hang under the container and not under this pool, so they would outlive it
// unless destroyed here.
void BossMissileControl::onDestroy() {
    for (Ref<BossMissile>& r : usingList)
        if (BossMissile* m = r.get()) destroy(&m->gameObject());
    usingList.clear();
}

void BossMissileControl::recycleAll() {
    takeBackAll([](BossMissile* m) { m->gameObject().setActive(false); });
}
