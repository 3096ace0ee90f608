/*
 * Flies a gun's bullets by rigidbody velocity and returns them to their pool. BulletControl::awake
 * collects the Bullet children, init copies the weapon's values into them, and each shot takes a
 * free one, activates it and hands it to WeaponRecycleAll for the flight. Bullet::update ends a
 * flight by time or range and Bullet::onTriggerEnter by contact; both go through
 * BulletControl::recycle, which re-parents and deactivates the bullet. Set the pool's values
 * before init, because a bullet flies on its own copies of speed, range and damage.
 */
#include "battle_kit/Bullets.h"

#include "battle_kit/BattleStats.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/WeaponEmitter.h"
#include "battle_kit/WeaponRecycleAll.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/data/DesignTables.h"
#include "foundation/state/GlobalData.h"
#include "math/Random.h"
#include "physics/Collider.h"

using namespace hv;

HV_REGISTER_COMPONENT(Bullet);
HV_REGISTER_COMPONENT(BulletControl);

// ---- Bullet

void Bullet::fields(Fields& f) {
    f("speed", speed);
    f("distanceAlive", distanceAlive);
    // The lifetime stays the bullet's own: BulletControl::init overwrites the speed and range
    // above, but not this.
    f("timeAlive", timeAlive);
}

void Bullet::awake() {
    // The pool may already have set itself in its own awake; otherwise the parent is asked. A
    // bullet that finds no pool ignores contacts and destroys itself when its flight ends.
    if (!thisControl) {
        if (Transform* p = transform().parent()) thisControl = p->gameObject().getComponent<BulletControl>();
    }
    thisTransform = &transform();
    originScale = transform().localScale();
    body_ = getComponent<Rigidbody>();
}

void Bullet::shoot(Vector3 directrion) {
    timeFlag = 0.0f;
    distanceFlag = 0.0f;
    transform().setLocalScale(originScale);
    if (Rigidbody* rb = body_.get()) rb->setVelocity(directrion * speed);
}

void Bullet::setLayerMask(NPCType npcType) {
    int layer = npcType == NPCType::AINPC ? BattleLayers::aiBullet() : BattleLayers::playerBullet();
    // An unnamed layer gives -1, and the bullet then keeps the layer it has.
    if (layer >= 0) gameObject().setLayer(layer);
}

void Bullet::update() {
    timeFlag += Time::deltaTime();
    // Range is time multiplied by speed, not a measured path: at speed 200 and range 100 the
    // flight ends after 0.5 s, long before a timeAlive of 5 s.
    distanceFlag = timeFlag * speed;
    if (timeFlag > timeAlive || distanceFlag > distanceAlive) {
        timeFlag = 0.0f;
        if (BulletControl* pool = thisControl.get())
            pool->recycle(this);
        else
            destroy(&gameObject());
        return;
    }
    BulletControl* pool = thisControl.get();
    if (pool && !pool->isAI && GlobalData::qualityLevel > Quality::Worst) {
        // The player's bullets grow with distance so that they stay visible: original size up to
        // 50 units, 1.5 times at 100, double from 150 on.
        float t = Mathf::Clamp01((distanceFlag - 50.0f) * 0.01f);
        transform().setLocalScale(Vector3::Lerp(originScale, originScale * 2.0f, t));
    }
}

void Bullet::onTriggerEnter(Collider& other) {
    BulletControl* pool = thisControl.get();
    if (!pool) return;
    GameObject& go = other.gameObject();
    int layer = go.layer();
    if (pool->isAI) {
        // Each side passes through its own bullets and missiles and through the default layer 0.
        // An AI bullet also passes its own robot, whether the collider sits on the robot's object
        // or on a child that shares its rigidbody.
        if (BattleLayers::is(layer, "AIBullet") || BattleLayers::is(layer, "AIMissile") || layer == 0) return;
        if (GameObject* owner = pool->ownerRobot()) {
            Rigidbody* rb = other.attachedRigidbody();
            if (&go == owner || (rb && &rb->gameObject() == owner)) return;
        }
    } else {
        if (BattleLayers::is(layer, "PlayerBullet") || BattleLayers::is(layer, "PlayerMissile") ||
            BattleLayers::is(layer, "PlayerRobot") || layer == 0)
            return;
    }
    const float back = WeaponData::firesShells(weaponModelID) ? 12.0f : 5.0f;
    // The effect is set back along the flight, 12 units for shells and 5 otherwise, and must be
    // placed before recycle takes the bullet away.
    if (BulletGoldEffectControl* hits = bulletHitPool()) hits->play(transform().position() - transform().forward() * back);
    pool->recycle(this);
    if (!pool->isAI && BattleLayers::is(layer, "AIRobot")) {
        ++BattleStats::gunHits;
        if (PlayDisplay* d = PlayDisplay::instance()) d->markHit();
    }
}

// ---- BulletControl

void BulletControl::fields(Fields& f) {
    f("isAI", isAI);
    f("damagePerBullet", damagePerBullet);
    f("distanceAlive", distanceAlive);
    f("damageType", damageType);
    f("speed", speed);
}

void BulletControl::awake() {
    if (Transform* p = transform().parent()) thisEmit = p->gameObject().getComponent<WeaponEmitter>();
    thisBullet.clear();
    useableList.clear();
    usingList.clear();
    for (Bullet* b : poolItemsBelow<Bullet>(*this)) {
        // thisBullet holds every bullet for good, so init and setLayerMask also reach those in
        // flight; useableList holds the free ones.
        thisBullet.emplace_back(b);
        b->thisControl = this;
        useableList.emplace_back(b);
        b->gameObject().setActive(false);
        b->transform().setLocalPosition({0, -100, 0});
    }
    recycleAll();
}

GameObject* BulletControl::ownerRobot() const {
    WeaponEmitter* e = thisEmit.get();
    AIControlBase* ai = e ? e->thisAICtrl.get() : nullptr;
    return ai ? &ai->gameObject() : nullptr;
}

void BulletControl::init() {
    for (Ref<Bullet>& r : thisBullet)
        if (Bullet* b = r.get()) {
            b->distanceAlive = distanceAlive;
            b->speed = static_cast<float>(speed);
            b->weaponDamage = weaponDamage;
            b->weaponDamageType = weaponDamageType;
            b->weaponModelID = weaponModelID;
        }
}

void BulletControl::setLayerMask(NPCType npcType) {
    for (Ref<Bullet>& r : thisBullet)
        if (Bullet* b = r.get()) b->setLayerMask(npcType);
}

// With n = 30 the sum runs 30, 60, 90, 120, so the fourth free bullet is marked and counting
// restarts at 0, dropping the surplus 20. The doubled value comes from the pool's damage, so
// repeated calls don't compound. Bullets in flight are skipped, and a later init erases the marks.
void BulletControl::gunDoubleDamage(float n) {
    float sum = 0.0f;
    for (Ref<Bullet>& r : useableList)
        if (Bullet* b = r.get()) {
            sum += n;
            if (sum >= 100.0f) {
                b->weaponDamage = weaponDamage * 2.0f;
                sum = 0.0f;
            }
        }
}

bool BulletControl::shoot(Vector3 emitPos, Vector3 aimPos) {
    Vector3 d = aimPos - emitPos;
    float len = d.magnitude();
    // A shot at its own muzzle flies along the muzzle's forward.
    if (!(len > 1e-5f)) {
        WeaponEmitter* e = thisEmit.get();
        d = e ? e->transform().forward() : transform().forward();
        len = d.magnitude();
        if (!(len > 1e-5f)) d = Vector3::forward, len = 1.0f;
        // The aim point moves 10 units ahead as well, so that lookAt below has a direction to turn
        // to.
        aimPos = emitPos + d / len * 10.0f;
    }
    d = d / len;
    Bullet* b = takeFree();
    if (!b) return false;
    GameObject& go = b->gameObject();
    go.setActive(true);
    WeaponRecycleAll::hangInFlight(b->transform());
    b->transform().setPosition(emitPos + d * Random::range(0.0f, 2.0f));
    b->shoot(d);
    // It starts ahead of the muzzle; its first step sweeps from the muzzle, so a wall in between
    // still stops it.
    if (Rigidbody* rb = b->body()) rb->sweepFrom(emitPos);
    b->transform().lookAt(aimPos);
    return true;
}

void BulletControl::recycle(Bullet* bullet) {
    // A bullet that giveBack refuses is left as it is.
    if (!giveBack(bullet)) return;
    bullet->transform().setParent(&transform(), true);
    bullet->gameObject().setActive(false);
}

void BulletControl::recycleAll() {
    takeBackAll([this](Bullet* b) {
        b->transform().setParent(&transform(), true);
        b->gameObject().setActive(false);
    });
}
