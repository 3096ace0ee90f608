/*
 * Drives a laser weapon from a store of energy counted in seconds. init loads the weapon's values
 * and passes them to the beam pool; changeState opens and closes a firing span, and update fires
 * one beam per span, drains energy while EMITTING and restores it in READY and RELOAD. Running dry
 * forces RELOAD, which lasts until 30 percent is back. The owner must set weaponID, isAI and, for
 * an AI, thisAICtrl before init, since init reads them.
 */
#include "battle_kit/LightLaserEmitter.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/CrosshairAim.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/Sounds.h"
#include "base/Log.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/GlobalData.h"
#include "render/Camera.h"
#include "render/Material.h"

using namespace hv;

HV_REGISTER_COMPONENT(LightLaserEmitter);

namespace {
bool aboveWorst() { return GlobalData::qualityLevel > Quality::Worst; }
}  // namespace

void LightLaserEmitter::fields(Fields& f) {
    f("accuracy", accuracy);
    f("laserCtrl", laserCtrl);
    f("laserBack", laserBack);
    f("materialBule", materialBule);
    f("materialRed", materialRed);
    f("materialYellow", materialYellow);
}

void LightLaserEmitter::awake() {
    m_weaponEmitterType = WeaponEmitterType::LaserEmitter;
    thisTransform = &transform();
    thisCamera = Camera::main();
    if (!laserCtrl) laserCtrl = gameObject().getComponentInChildren<LaserControl>(true);
    // The glow stays off until a firing span begins.
    glow(false);
}

void LightLaserEmitter::glow(bool on) {
    ParticleSystem* p = laserBack.get();
    if (!p) return;
    if (on)
        p->play();
    else
        p->stop();
}

void LightLaserEmitter::init() {
    m_weapon = WeaponData::getWeaponData(weaponID);
    const WeaponStruct* r = m_weapon.get();
    // Without weapon data m_weapon stays null, and update then returns at once, so no beam is
    // fired.
    if (!r) {
        Log::errorOnce(str("laser weapon ", weaponID), str("laser on ", transform().path(), ": weapon id ", weaponID,
                                                           " is not in GameData/WeaponData; the laser stays silent"));
        return;
    }
    // The magazine size is read as seconds of fire: 10 means a full store lasts 10 seconds.
    // shootSpeed becomes the energy regained per second in READY.
    timeAlive = static_cast<float>(r->magazineSize);
    backSpeed = static_cast<float>(r->shootSpeed);
    CDTime = r->reloadTime;
    energyTime = timeAlive;
    if (LaserControl* pool = laserCtrl.get()) {
        pool->weaponDamage = static_cast<float>(r->weaponDamage);
        pool->weaponDamageType = r->weaponDamageType;
        pool->isAI = isAI;
        pool->speed = static_cast<float>(r->speed);
        pool->distanceAlive = static_cast<float>(r->distanceAlive);
        pool->weaponModelID = r->weaponModelID;
        pool->weaponGrade = r->gradeID;
        // The values must be in the pool before this call, which copies them into the free beams.
        pool->init();
    } else {
        Log::errorOnce(str("beam pool ", transform().path()), str("laser on ", transform().path(), ": no beam pool below it"));
    }
    const std::string& material = (r->gradeID == 3 || r->gradeID == 4) ? materialRed
                                  : r->gradeID == 5                    ? materialYellow
                                                                       : materialBule;
    if (ParticleSystem* p = laserBack.get(); p && !material.empty()) p->setSharedMaterial(Material::find(material));
    // An AI robot is made to attack from no farther than half the beam's range: with a range of
    // 300, a maxAttackDistance of 200 becomes 150. A smaller distance is kept.
    if (isAI)
        if (AIControlBase* ai = thisAICtrl.get(); ai && ai->maxAttackDistance > 0.5f * static_cast<float>(r->distanceAlive))
            ai->maxAttackDistance = 0.5f * static_cast<float>(r->distanceAlive);
}

void LightLaserEmitter::update() {
    if (!m_weapon) return;
    float dt = Time::deltaTime();
    switch (currentState) {
        case WeaponState::EMITTING:
            // isEmitting marks that this span already has its beam, so emit runs once per span and
            // not on every frame.
            if (!isEmitting) {
                // Without a free beam the span waits for one and spends nothing.
                LaserControl* pool = laserCtrl.get();
                if (!pool || !pool->hasFree()) break;
                emit();
                isEmitting = true;
            }
            energyTime -= dt;
            if (energyTime <= 0.0f) {
                energyTime = 0.0f;
                // changeState also stops the beam and clears isEmitting, which makes the next span
                // fire a new one.
                changeState(WeaponState::RELOAD);
            }
            break;
        case WeaponState::READY:
            energyTime = Mathf::Min(energyTime + dt * backSpeed, timeAlive);
            // A span that ended with little energy left goes to RELOAD and its fixed rate,
            // whatever backSpeed is.
            if (energyTime < 0.3f * timeAlive) changeState(WeaponState::RELOAD);
            break;
        case WeaponState::RELOAD:
            // With timeAlive 10 an empty store leaves RELOAD just above 3, after about 3 seconds
            // for the player and 12 for an AI, which regains a quarter as fast.
            energyTime += isAI ? dt * 0.25f : dt;
            if (energyTime > 0.3f * timeAlive) changeState(WeaponState::READY);
            break;
    }
}

void LightLaserEmitter::emit() {
    battleSound::playNear(SoundID::LaserFire);
    aimPos = aimPoint();
    if (LaserControl* pool = laserCtrl.get()) pool->shoot(transform().position(), aimPos);
}

// Starts from the point straight ahead at full range, or 100 units away without weapon data. Of
// the AI robots only a flyNPC aims at its attackPosition.
Vector3 LightLaserEmitter::aimPoint() {
    Vector3 ahead = transform().position() + transform().forward() * static_cast<float>(m_weapon ? m_weapon->distanceAlive : 100);
    if (isAI) {
        AIControlBase* ai = thisAICtrl.get();
        return ai && ai->m_AiNature == AINature::flyNPC ? ai->attackPosition : ahead;
    }
    // Above the lowest quality the mounts turn toward the crosshair themselves.
    if (aboveWorst()) return ahead;
    NPCControl* locked = BattleKitHooks::lockedAI();
    PlayDisplay* display = PlayDisplay::instance();
    if (!locked || !display || !display->sightBeadShown()) return ahead;
    // Only the height is corrected from here on; x and z stay on the mount's heading. With the
    // bead inside the lock sprite the height comes from the locked enemy's damage point, otherwise
    // from what the crosshair ray hits.
    if (display->isSightBeadInLockSprite()) {
        if (Transform* p = locked->npcDamagePoint.get()) ahead.y = p->position().y;
        return ahead;
    }
    Camera* cam = thisCamera.get();
    if (!cam) cam = Camera::main();
    if (!cam) return ahead;
    CrosshairCast c = castThroughCrosshair(*display, *cam, accuracy);
    if (!c.hit) return ahead;
    Vector3 candidate{ahead.x, c.point.y, ahead.z};
    // A ray that struck the player's own robot, or a point rejected by isBehindPlayerHead, would
    // bend the shot wrongly, so the straight aim is used.
    if (c.layer == BattleLayers::playerRobot() || isBehindPlayerHead(candidate)) return ahead;
    return candidate;
}

void LightLaserEmitter::changeState(WeaponState newState) {
    if (newState == currentState) return;
    // An AI waits for a nearly full store, 9.9 of 10 seconds, and the request is dropped without
    // changing state. The player can start with less.
    if (isAI && newState == WeaponState::EMITTING && energyTime < 0.99f * timeAlive) return;
    currentState = newState;
    if (newState == WeaponState::EMITTING) {
        if (ownerIsPlayer()) battleSound::play(SoundID::LaserFire, &transform());
        if (aboveWorst()) glow(true);
        return;
    }
    if (ownerIsPlayer()) battleSound::stop(SoundID::LaserFire, &transform());
    // Leaving EMITTING for either other state closes the span: the beam starts to fade and the
    // next span may emit again. The call also runs between READY and RELOAD, where stopShoot
    // ignores a beam that is already fading or returned.
    isEmitting = false;
    if (LaserControl* pool = laserCtrl.get()) pool->stopShoot();
    if (aboveWorst()) glow(false);
}

void LightLaserEmitter::reset() {
    // Not through changeState: the energy stays; the span ends so the next one fires a beam.
    if (ownerIsPlayer() && currentState == WeaponState::EMITTING) battleSound::stop(SoundID::LaserFire, &transform());
    currentState = WeaponState::READY;
    isEmitting = false;
    if (m_weapon) currentMagazineCount = m_weapon->magazineSize;
    // Takes the beams back at once, where changeState would let them fade.
    if (LaserControl* pool = laserCtrl.get()) pool->recycleAll();
    glow(false);
}

void LightLaserEmitter::reload() {
    if (currentState != WeaponState::RELOAD && m_weapon && currentMagazineCount != m_weapon->magazineSize) {
        timeFlag = 0.0f;
        changeState(WeaponState::RELOAD);
    }
}

void LightLaserEmitter::setLayerMask(NPCType npcType) {
    // The pool passes the layer only to beams lying free, so set it before firing.
    if (LaserControl* pool = laserCtrl.get()) pool->setLayerMask(npcType);
}

void LightLaserEmitter::recudeAISpeedFromLaser(float ratio) {
    // Like the layer, the slowing ratio reaches only beams lying free at this moment.
    if (LaserControl* pool = laserCtrl.get()) pool->setRecudeAISpeedFromLaser(ratio);
}

float LightLaserEmitter::getCurrentMagazineCountRatio() { return timeAlive > 0.0f ? energyTime / timeAlive : 0.0f; }

// Measures progress toward the 30 percent that ends RELOAD: with timeAlive 10 and 1.5 seconds of
// energy it gives 0.5. In the other states it reads 1.
float LightLaserEmitter::getCurrentReloadRatio() {
    if (currentState != WeaponState::RELOAD) return 1.0f;
    return timeAlive > 0.0f ? Mathf::Clamp01(energyTime / (0.3f * timeAlive)) : 1.0f;
}

// Full recovery counts from 95 percent, slightly below the 99 percent an AI needs to fire.
bool LightLaserEmitter::isLaserFullRecovery() { return energyTime >= 0.95f * timeAlive; }
