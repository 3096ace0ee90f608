/*
 * Runs a gun as a state machine over EMITTING, RELOAD and READY that shares one timer, timeFlag.
 * init reads the weapon row, derives the firing interval, reload time and damage for an AI or a
 * player gun, and passes the shot values to the BulletControl pool. While EMITTING, update calls
 * emit, which spends a round, picks the aim point and has the pool send a bullet; an empty
 * magazine leads to RELOAD and then READY. The side, owner and chip ratios must be set before
 * init, which reads them.
 */
#include "battle_kit/GunEmitter.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/CrosshairAim.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/Sounds.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/data/DesignTables.h"
#include "foundation/state/GlobalData.h"
#include "render/Camera.h"

using namespace hv;

HV_REGISTER_COMPONENT(GunEmitter);

void GunEmitter::fields(Fields& f) {
    f("emitRate", emitRate);
    f("accuracy", accuracy);
    f("bulletCtrl", bulletCtrl);
    f("bulletShine", bulletShine);
    f("bulletBack", bulletBack);
    f("bulletType", bulletType);
}

void GunEmitter::awake() {
    m_weaponEmitterType = WeaponEmitterType::GunEmitter;
    thisTransform = &transform();
    thisCamera = Camera::main();
    if (!bulletCtrl) bulletCtrl = gameObject().getComponentInChildren<BulletControl>(true);
    if (ParticleSystem* p = bulletBack.get()) p->stop();
    if (ParticleSystem* p = bulletShine.get()) p->stop();
}

void GunEmitter::init() {
    m_weapon = WeaponData::getWeaponData(weaponID);
    const WeaponStruct* r = m_weapon.get();
    // Without a row m_weapon stays empty, and emit returns at once for the same reason.
    if (!r) {
        Log::errorOnce(str("gun weapon ", weaponID), str("gun on ", transform().path(), ": weapon id ", weaponID,
                                                         " is not in GameData/WeaponData; the gun stays silent"));
        return;
    }
    reloadTime = r->reloadTime;
    maxMagazineCount = r->magazineSize;
    float damage = 0.0f;
    if (isAI) {
        // An AI gun reloads in twice the table's time, fires at half its rate and starts with half
        // a magazine, rounded down. Both branches start from the row's values, so calling init
        // again doesn't compound the factors.
        reloadTime *= 2.0f;
        emitRate = r->shootSpeed > 0 ? 1.0f / (static_cast<float>(r->shootSpeed) * 0.5f) : 1.0f;
        currentMagazineCount = r->magazineSize / 2;
        damage = static_cast<float>(r->weaponDamage);
    } else {
        reloadTime *= 1.0f - reduceReloadTimeRatio;
        float rate = static_cast<float>(r->shootSpeed) * (1.0f + addShootSpeedRatio);
        // emitRate is an interval in seconds, not a rate: a shootSpeed of 10 with a 0.25 bonus
        // gives 1 / 12.5 = 0.08, where an AI gun gets 1 / 5 = 0.2. A rate of zero falls back to 1.
        emitRate = rate > 0.0f ? 1.0f / rate : 1.0f;
        currentMagazineCount = r->magazineSize;
        damage = static_cast<float>(r->weaponDamage) * (1.0f + addDamageRatio);
    }
    if (BulletControl* pool = bulletCtrl.get()) {
        pool->weaponDamage = damage;
        pool->weaponDamageType = r->weaponDamageType;
        pool->speed = static_cast<int>(r->speed);
        pool->distanceAlive = static_cast<float>(r->distanceAlive);
        pool->isAI = isAI;
        pool->weaponModelID = r->weaponModelID;
        // Pushes the values set above into the bullets. It also overwrites double-damage marks, so
        // gunDoubleDamage has to be called after init.
        pool->init();
    } else {
        Log::errorOnce(str("bullet pool ", transform().path()), str("gun on ", transform().path(), ": no bullet pool below it"));
    }
    // Read by the row's gun number, which for guns is their model number too.
    if (WeaponData::firesShells(r->groupID)) bulletType = BulletType::LargeBullet;
    if (isAI) {
        // The robot's attack distance is lowered to the bullet's range, never raised: 120 with a
        // range of 100 becomes 100, so it doesn't attack from where its bullets can't reach.
        if (AIControlBase* ai = thisAICtrl.get(); ai && ai->maxAttackDistance > static_cast<float>(r->distanceAlive))
            ai->maxAttackDistance = static_cast<float>(r->distanceAlive);
    }
    timeFlag = 0.0f;
}

void GunEmitter::setLayerMask(NPCType npcType) {
    if (BulletControl* pool = bulletCtrl.get()) pool->setLayerMask(npcType);
}

void GunEmitter::gunDoubleDamage(float n) {
    if (BulletControl* pool = bulletCtrl.get()) pool->gunDoubleDamage(n);
}

void GunEmitter::update() {
    float dt = Time::deltaTime();
    switch (currentState) {
        case WeaponState::EMITTING:
            timeFlag += dt;
            // At most one shot is fired per frame, however long the frame was; time beyond the
            // interval is dropped, not carried over.
            if (timeFlag > emitRate) {
                emit();
                timeFlag = 0.0f;
            }
            if (currentMagazineCount < 1) changeState(WeaponState::RELOAD);
            break;
        case WeaponState::RELOAD:
            timeFlag += dt;
            if (timeFlag > reloadTime) {
                changeState(WeaponState::READY);
                currentMagazineCount = magazineSize();
                timeFlag = 0.0f;
            }
            break;
        // The timer keeps running at rest and changeState doesn't clear it, so a gun rested longer
        // than emitRate fires in its first EMITTING frame.
        case WeaponState::READY: timeFlag += dt; break;
    }
    // The second advance is the game's rule, not a slip: a gun fires every emitRate / 2 and
    // reloads in reloadTime / 2, and the weapon table was balanced on that (gen_design_data.py's
    // damage model doubles the rate), so dropping it would halve every gun's damage per second.
    timeFlag += dt;
}

void GunEmitter::emit() {
    if (!m_weapon) return;
    if (currentMagazineCount < 1) {
        timeFlag = 0.0f;
        changeState(WeaponState::RELOAD);
        return;
    }
    BulletControl* pool = bulletCtrl.get();
    if (!pool || !pool->hasFree()) return;  // an empty pool spends no ammunition
    // The round is spent before the shot, which relies on the hasFree test above to guarantee that
    // pool->shoot finds a bullet.
    --currentMagazineCount;
    if (bulletType == BulletType::LargeBullet) {
        battleSound::play(SoundID::GunFireShell, &transform());
        if (GlobalData::qualityLevel > Quality::Worst) {
            // Each shell refills the 0.2 s of flash. A flash already running is just prolonged, so
            // two coroutines never count the same timer down together.
            timebulletShine = 0.2f;
            if (!flashRunning_) startCoroutine(shineFlash());
        }
    } else {
        battleSound::play(SoundID::GunFire, &transform());
    }
    if (isAI) {
        AIControlBase* ai = thisAICtrl.get();
        aimPos = ai ? ai->attackPosition : transform().position() + transform().forward() * static_cast<float>(m_weapon->distanceAlive);
    } else {
        aimPos = playerAimPoint();
    }
    pool->shoot(transform().position(), aimPos);
}

// Without a locked enemy or a visible crosshair the shot goes straight ahead to the weapon's
// range. With the crosshair inside the lock sprite it goes to the enemy's damage point, or its
// origin if it has none, with no spread. Otherwise the spread ray through the crosshair decides.
Vector3 GunEmitter::playerAimPoint() {
    Vector3 muzzle = transform().position();
    Vector3 ahead = muzzle + transform().forward() * static_cast<float>(m_weapon ? m_weapon->distanceAlive : 100);
    NPCControl* locked = BattleKitHooks::lockedAI();
    PlayDisplay* display = PlayDisplay::instance();
    if (!locked || !display || !display->sightBeadShown()) return ahead;
    if (display->isSightBeadInLockSprite()) {
        Transform* p = locked->npcDamagePoint.get();
        return p ? p->position() : locked->transform().position();
    }
    Camera* cam = thisCamera.get();
    if (!cam) cam = Camera::main();
    if (!cam) return ahead;
    CrosshairCast c = castThroughCrosshair(*display, *cam, accuracy);
    bulletScreenPos = c.screenPoint;
    // A hit on the player's own robot or behind its head would turn the shot backwards, so it is
    // dropped for the point ahead, as is a ray that meets nothing.
    if (c.hit && c.layer != BattleLayers::playerRobot() && !isBehindPlayerHead(c.point)) return c.point;
    return ahead;
}

Coroutine GunEmitter::shineFlash() {
    flashRunning_ = true;
    if (ParticleSystem* p = bulletShine.get()) p->play();
    while (timebulletShine > 0.0f) {
        timebulletShine -= Time::deltaTime();
        co_await nextFrame();
    }
    if (ParticleSystem* p = bulletShine.get()) p->stop();
    flashRunning_ = false;
}

void GunEmitter::reload() {
    // Refused while already reloading, which would restart the wait, and with a full magazine. The
    // timer has to be cleared because time gathered in READY would otherwise count toward the
    // reload.
    if (currentState != WeaponState::RELOAD && currentMagazineCount < magazineSize()) {
        timeFlag = 0.0f;
        changeState(WeaponState::RELOAD);
    }
}

void GunEmitter::changeState(WeaponState newState) {
    if (newState == currentState) return;
    currentState = newState;
    // The state is already set here; what follows is effects only. Normal bullets shine for as
    // long as the gun is EMITTING, while large ones flash per shot from emit.
    if (bulletType != BulletType::NormalBullet || GlobalData::qualityLevel == Quality::Worst) return;
    if (newState == WeaponState::EMITTING) {
        if (ParticleSystem* p = bulletShine.get()) p->play();
        if (ParticleSystem* p = bulletBack.get()) p->play();
    } else {
        if (ParticleSystem* p = bulletShine.get()) p->stop();
        if (ParticleSystem* p = bulletBack.get()) p->stop();
    }
}

void GunEmitter::reset() {
    currentMagazineCount = magazineSize();
    if (BulletControl* pool = bulletCtrl.get()) pool->recycleAll();
    // Set directly instead of through changeState, which may skip the effects; the particle
    // systems are therefore stopped here in every case.
    currentState = WeaponState::READY;
    if (ParticleSystem* p = bulletShine.get()) p->stop(false);
    if (ParticleSystem* p = bulletBack.get()) p->stop();
}

float GunEmitter::getCurrentMagazineCountRatio() {
    int size = magazineSize();
    // The casts keep the fraction: 15 rounds of 60 give 0.25, not 0.
    return size > 0 ? static_cast<float>(currentMagazineCount) / static_cast<float>(size) : 0.0f;
}

float GunEmitter::getCurrentReloadRatio() {
    // Outside RELOAD the gun counts as fully loaded, so 1 is returned whatever the timer holds.
    if (currentState != WeaponState::RELOAD) return 1.0f;
    float full = m_weapon ? m_weapon->reloadTime : reloadTime;
    return full > 0.0f ? timeFlag / full : 1.0f;
}
