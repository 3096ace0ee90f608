/*
 * Turns a row of the boss weapon table into timed, aimed shots. init copies the row into the mount
 * and its pool; after that update drives the cycle, in which EMITTING warms up and then fires at
 * intervals, the last round of the magazine starts RELOAD, and the cooldown leads back to READY.
 * emit chooses the target point by attack type and passes it to the pool. The barrage is the one
 * type that uses the warm-up, marking the impact points that its shots later read from barrageV2.
 */
#include "enemies/BossWeaponEmitter.h"

#include <algorithm>

#include "base/Log.h"
#include "battle_kit/PlayerRobotState.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "enemies/AttackHint.h"
#include "enemies/BossMountHost.h"
#include "enemies/BossMissile.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GlobalData.h"
#include "math/Random.h"

using namespace hv;

HV_REGISTER_COMPONENT(BossWeaponEmitter);

void BossWeaponEmitter::fields(Fields& f) {
    f("attackType", attackType);
    f("bossWeaponControl", bossWeaponControl);
    f("emitterPos", emitterPos);
    f("muzzleFlash", muzzleFlash);
}

void BossWeaponEmitter::awake() {
    // A boss that was already assigned is kept; the search upwards only fills an empty reference.
    if (!thisBossControl) thisBossControl = getComponentInParent<BossMountHost>();
    flashParts_.clear();
    if (GameObject* f = muzzleFlash.get())
        for (ParticleSystem* p : f->getComponentsInChildren<ParticleSystem>(true)) flashParts_.emplace_back(p);
}

void BossWeaponEmitter::flash() {
    if (GlobalData::qualityLevel == Quality::Worst) return;
    for (Ref<ParticleSystem>& r : flashParts_)
        if (ParticleSystem* p = r.get()) p->emit(6);
}

void BossWeaponEmitter::init() {
    m_bossWeapon = BossWeaponData::getBossWeaponData(bossWeaponID);
    const BossWeaponStruct* row = m_bossWeapon.get();
    // m_bossWeapon stays null here, so armed() is false and update returns at once.
    if (!row) {
        Log::errorOnce(str("boss weapon ", bossWeaponID),
                       str("boss mount ", gameObject().name(), ": boss weapon id ", bossWeaponID,
                           " is not in GameData/BossWeaponData; the mount stays silent"));
        currentWeaponState = WeaponState::READY;
        return;
    }
    // At least one round, because barrageV2 gets this size and emit indexes it.
    magazineSize = std::max(1, row->magazineSize);
    attackReadyTime = row->attackReadyTime;
    attackIntervalTime = row->attackInterval;
    // The cooldown is cut to whole seconds, so 7.8 becomes 7.
    cdTime = static_cast<int>(row->cdTime);
    currentMagazineCount = magazineSize;
    if (BossMissileControl* pool = bossWeaponControl.get()) {
        pool->speed = row->speed;
        pool->attackDistance = row->attackDistance;
        pool->weaponDamage = row->damageNum;
        pool->weaponDamageRadius = row->damageRadius;
        pool->bossAttackType = attackType;
        pool->thisEmitter = this;
        if (BossMountHost* boss = thisBossControl.get()) pool->ownerBody = &boss->transform();
        // Called last, since it copies the pool fields set just above into the free projectiles.
        pool->init();
    } else {
        Log::errorOnce(str("boss pool ", gameObject().name()), str("boss mount ", gameObject().name(), ": no projectile pool"));
    }
    changeWeaponState(WeaponState::READY);
    barrageV2.assign(static_cast<size_t>(magazineSize), Vector2::zero);
    if (attackType == BossAttackType::CallRobot)
        AIIDs = {static_cast<int>(row->attackDistance), static_cast<int>(row->damageNum), static_cast<int>(row->damageRadius),
                 row->spareNum};
}

void BossWeaponEmitter::reset() {
    // Written directly, so the clocks and shootInt are left for update's READY branch to clear.
    currentWeaponState = WeaponState::READY;
    currentMagazineCount = magazineSize;
    if (BossMissileControl* pool = bossWeaponControl.get()) pool->recycleAll();
}

void BossWeaponEmitter::changeWeaponState(WeaponState newState) {
    if (newState == currentWeaponState) return;
    currentWeaponState = newState;
    if (newState == WeaponState::READY) timeFlag = timeReady = 0.0f;
}

void BossWeaponEmitter::update() {
    if (!armed()) return;
    float dt = Time::deltaTime();
    switch (currentWeaponState) {
        case WeaponState::READY:
            if (Transform* p = emitterPos.get()) p->setLocalRotation(Quaternion::identity);
            shootInt = 0;
            timeFlag = timeReady = 0.0f;
            break;
        case WeaponState::EMITTING:
            // With a warm-up of 2 s and an interval of 0.5 s the first shot falls at about 2.5 s,
            // because the interval clock starts only when the warm-up is over. Three rounds then
            // go at about 2.5, 3.0 and 3.5 s.
            timeReady += dt;
            if (timeReady < attackReadyTime) {
                emitEffect();
                break;
            }
            timeFlag += dt;
            if (timeFlag >= attackIntervalTime) {
                // Cleared before emit, because emit may switch to RELOAD, which counts its
                // cooldown on this same clock.
                timeFlag = 0.0f;
                emit();
            }
            break;
        case WeaponState::RELOAD:
            timeFlag += dt;
            if (timeFlag >= static_cast<float>(cdTime)) {
                shootInt = 0;
                currentMagazineCount = magazineSize;
                changeWeaponState(WeaponState::READY);
                timeFlag = 0.0f;
            }
            break;
    }
}

// Runs once per warm-up frame and marks one impact point each time until the magazine is covered.
// With six rounds, six frames fill barrageV2 and leave shootInt at 6.
void BossWeaponEmitter::emitEffect() {
    if (attackType != BossAttackType::BarrageMissile || shootInt >= magazineSize) return;
    PlayerRobotState* robot = PlayerRobotState::instance();
    if (!robot) return;
    randomInt_01 = static_cast<float>(Random::rangeInclusive(-20, 19));
    randomInt_02 = static_cast<float>(Random::rangeInclusive(-20, 19));
    Vector3 p = robot->transform().position() + Vector3(randomInt_01, 0.2f, randomInt_02);
    attackPositon = {p.x, robot->originHeight + 1.0f, p.z};
    // Stored as x and z, so emit reads the Vector2's y back as the world z.
    barrageV2[static_cast<size_t>(shootInt)] = {p.x, p.z};
    if (SenceEffectControl* s = SenceEffectControl::Instance())
        if (AttackHintControl* hints = SenceEffectControl::pool<AttackHintControl>(s->barrageMissileHint)) hints->play(attackPositon);
    ++shootInt;
}

int BossWeaponEmitter::farOffset() {
    // Of the 160 possible values the 39 from -19 to 19 are drawn again. As each axis is at least
    // 20 off, a mine is aimed at least about 28 units from the mount.
    int n = Random::rangeInclusive(-80, 79);
    while (n >= -19 && n <= 19) n = Random::rangeInclusive(-80, 79);
    return n;
}

void BossWeaponEmitter::emit() {
    // The count drops before the shot: a magazine of 3 goes 2, 1, 0, and the third call sets
    // RELOAD yet still fires. A round is spent even when no projectile is free or there is no
    // robot to aim at.
    if (--currentMagazineCount <= 0) {
        currentWeaponState = WeaponState::RELOAD;
        int c = static_cast<int>(m_bossWeapon->cdTime);
        // Each reload draws a new cooldown around the table value: 10 gives 5 to 14 whole seconds.
        cdTime = Random::rangeInclusive(c - 5, c + 4);
    }
    BossMissileControl* pool = bossWeaponControl.get();
    PlayerRobotState* robot = PlayerRobotState::instance();
    BossMountHost* boss = thisBossControl.get();
    if (!pool) return;
    Vector3 here = transform().position();
    auto fireAt = [&](Vector3 q) {
        attackPositon = q;
        // The muzzle flashes only when the pool really had a projectile to send.
        if (pool->shoot(here, q)) flash();
    };
    // Without a robot the aim is a point 50 units straight ahead of the mount.
    auto aimPoint = [&]() { return robot && robot->damagePoint ? robot->damagePoint->position() : here + transform().forward() * 50.0f; };
    switch (attackType) {
        case BossAttackType::NormalMissile:
        case BossAttackType::LaserMissile:
            fireAt(aimPoint());
            break;
        case BossAttackType::BarrageMissile: {
            if (boss) boss->startLauncherRecoil();
            // After a full warm-up shootInt equals magazineSize, so the first shot wraps to the
            // first marked point and the rest follow in the order they were marked.
            if (shootInt >= magazineSize) shootInt = 0;
            Vector2 v = barrageV2[static_cast<size_t>(shootInt)];
            fireAt({v.x, 0.0f, v.y});
            ++shootInt;
            break;
        }
        case BossAttackType::CarpetMissile: {
            if (!robot) break;
            randomInt_01 = static_cast<float>(Random::rangeInclusive(-8, 7));
            randomInt_02 = static_cast<float>(Random::rangeInclusive(-8, 7));
            fireAt({robot->thisPosition.x + randomInt_01, 0.0f, robot->thisPosition.z + randomInt_02});
            break;
        }
        case BossAttackType::MineMissile:
            randomInt_01 = static_cast<float>(farOffset());
            randomInt_02 = static_cast<float>(farOffset());
            fireAt({here.x + randomInt_01, 0.0f, here.z + randomInt_02});
            break;
        case BossAttackType::FireMissile: {
            randDir = Random::insideUnitCircle();
            Vector3 a = aimPoint();
            // The patch is aimed at the ground within 20 units of the aim point.
            fireAt({a.x + 20.0f * randDir.x, 0.0f, a.z + 20.0f * randDir.y});
            break;
        }
        case BossAttackType::AirMissile:
            // The aim is the world origin, so the pool turns the projectile towards it before
            // handing over.
            fireAt(Vector3::zero);
            break;
        case BossAttackType::CallRobot:
            pool->shoot(AIIDs[static_cast<size_t>(Random::rangeInclusive(0, 3))]);
            break;
        case BossAttackType::LockAttack:
            if (boss) boss->startLauncherTilt();
            // This shot follows the robot's leg transform instead of a fixed point, so without a
            // robot nothing is fired.
            if (robot && robot->leg && pool->shoot(robot->leg.get())) flash();
            break;
    }
}
