/*
 * Sets up an enemy from its table row, and carries it through pause, death, reuse and changes of
 * visibility. awake() collects the components, and init() then needs aiIdInData and the origin
 * fields filled in before it reads the row, arms the mounts and places the body. A pause records
 * the agent, firing mounts and velocity for setContinue() to restore. setDeath() shuts the body
 * down and starts a delayed report, while reset() puts the same object back at its origin with
 * full health.
 */
#include "enemies/AIControl.h"

#include <cmath>

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/Damage.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/PlayerRobotState.h"
#include "battle_kit/Projectile.h"
#include "battle_kit/Sounds.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "enemies/AILoadWeaponEquipment.h"
#include "enemies/EnemyScreen.h"
#include "foundation/state/GlobalData.h"
#include "math/Random.h"
#include "physics/Collision.h"
#include "render/Camera.h"

using namespace hv;

HV_REGISTER_COMPONENT(AIControl);
HV_REGISTER_COMPONENT(DetectVisible);

namespace {
bool isLauncher(const WeaponEmitter* e) { return e && e->m_weaponEmitterType == WeaponEmitterType::MissileEmitter; }
}  // namespace

// Lists the linked objects and tuning values; health and walking speed are left out because init()
// takes them from the AI row.
void AIControl::fields(Fields& f) {
    NPCControl::fields(f);
    f("damagePoint", damagePoint);
    f("body", body);
    f("leg", leg);
    f("head", head);
    f("center", center);
    f("centerLeft", centerLeft);
    f("centerRight", centerRight);
    f("thrusterUp", thrusterUp);
    f("thrusterDown_01", thrusterDown_01);
    f("thrusterDown_02", thrusterDown_02);
    f("detectLayer", detectLayer);
    f("rotateSpeed", rotateSpeed);
    f("legRotateSpeed", legRotateSpeed);
    f("randomAgentTime", randomAgentTime);
    f("randomEludeTime", randomEludeTime);
    f("minTimeChangeMoveState", minTimeChangeMoveState);
    f("passiveDefenseLiveRadius", passiveDefenseLiveRadius);
    f("maxDeltaHeight", maxDeltaHeight);
    f("avoidTime", avoidTime);
    f("robotJumpSpeed", robotJumpSpeed);
}

// ---- creation and set-up

void AIControl::awake() {
    hasDeath = false;
    isVisible = false;
    EnemyScreen::cameraValues(k, aspect);
    thisTransform = &transform();
    thisRigidbody = getComponent<Rigidbody>();
    thisCollider = getComponent<Collider>();
    weaponEquipmentCtrl = getComponent<AILoadWeaponEquipment>();
    agent = getComponent<NavMeshAgent>();
    // An enabled agent drives the transform, so it is switched off before init() places the enemy.
    if (NavMeshAgent* a = agent.get()) a->setEnabled(false);
    originHeight = transform().position().y;
    randomTimeCount = randomAgentTime;
    isOnGround = false;
    groundCollisionCount = 0;
    // This is the point BotWeapons aims its clear-line ray at; without it that ray goes to the
    // transform's position.
    npcDamagePoint = damagePoint;
    oldPos = transform().position();
}

void AIControl::init() {
    m_ai = AIData::getAIData(aiIdInData);
    const AIStruct* row = m_ai.get();
    // With no row the method ends here: no weapons are built, the body is not placed and the
    // health fields keep their earlier values.
    if (!row) {
        Log::errorOnce(str("AI row ", aiIdInData), str("enemy ", gameObject().name(), ": AI id ", aiIdInData,
                                                       " is not in GameData/AIData; it stays unarmed"));
        return;
    }
    maxBloodNum = static_cast<float>(row->bloodNum);
    maxShieldNum = static_cast<float>(row->shieldNum);
    shieldBackSpeed = row->shieldBackSpeed;
    bloodBase = row->bloodBase;
    walkSpeed = static_cast<float>(row->walkSpeed);
    // The row holds a percentage: 80 becomes 0.8.
    eludeRatio = static_cast<float>(row->eludeRatio) * 0.01f;
    eludeCDTime = eludeTime = static_cast<float>(row->eludeCDTime);
    m_AiType = static_cast<AIType>(row->aiType);
    m_AiNature = static_cast<AINature>(row->aiModelID);

    // Replaces whatever height the origin was given and keeps its x and z, so reset() also returns
    // the enemy to this height.
    originPosition.y = m_AiNature == AINature::flyNPC ? 30.0f : 10.0f;

    if (Animation* a = getComponent<Animation>()) a->setEnabled(seenByCamera());
    if (isWalkingRobot()) {
        if (Animation* a = getComponent<Animation>()) {
            for (const std::string& clip : animationName) a->state(clip).blendMode = AnimationBlendMode::Blend;
            // With a walkSpeed of 20 and an eludeRatio of 0.8 the clip plays at 20 * 0.8 * 0.05 +
            // 1.2 = 2 times its speed.
            a->state("Zou").speed = walkSpeed * eludeRatio * 0.05f + 1.2f;
            a->state("QiTiao").speed = 0.2f;
        }
        setThrusters(false);
    }
    if (NavMeshAgent* a = agent.get()) {
        a->setSpeed(walkSpeed);
        // Half the speed as acceleration means about two seconds from rest to full speed.
        a->setAcceleration(0.5f * walkSpeed);
    }
    currentShieldNum = maxShieldNum;
    currentBloodNum = maxBloodNum;

    weaponEmitters.clear();
    if (AILoadWeaponEquipment* w = weaponEquipmentCtrl.get()) {
        // The weapon ids and the nature go in before init(), and the emitter list is copied only
        // after it.
        w->setLeftWeaponID(row->aiWeapon1ID);
        w->setRightWeaponID(row->aiWeapon2ID);
        w->setTopWeaponID(row->aiWeapon3ID);
        w->m_aiNature = m_AiNature;
        w->init();
        weaponEmitters = w->weaponEmitters;
    }
    maxAttackDistance = 1000.0f;
    isExistGun = false;
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get()) {
            // The owner, the AI flag and the layer mask are set before the emitter's own init()
            // runs.
            e->thisAICtrl = this;
            e->isAI = true;
            e->setLayerMask(NPCType::AINPC);
            e->init();
            if (e->m_weaponEmitterType == WeaponEmitterType::GunEmitter) isExistGun = true;
            // Launchers begin by reloading, so an enemy does not enter the battle with missiles
            // ready to go.
            if (isLauncher(e)) e->changeState(WeaponState::RELOAD);
        }
    if (m_AiNature == AINature::flyNPC)
        if (NavMeshAgent* a = agent.get()) a->setUpdateRotation(false);
    transform().setPosition(originPosition);
    transform().setEulerAngles(originEluerAngles);
    originHeight = originPosition.y;  // the placed height, not the factory's: no push off the spawn
    initAIType();
    changeAttackState(AIAttackState::CannotAttack);
    changeMoveState(AIMoveState::Pathing);
    if (GlobalData::qualityLevel == Quality::Worst)
        if (NavMeshAgent* a = agent.get()) a->setObstacleAvoidanceType(ObstacleAvoidanceType::LowQualityObstacleAvoidance);
}

void AIControl::setThrusters(bool on) {
    if (GameObject* g = thrusterUp.get()) g->setActive(on);
    if (GameObject* g = thrusterDown_01.get()) g->setActive(on);
    if (GameObject* g = thrusterDown_02.get()) g->setActive(on);
}

void AIControl::carryOutPause() {
    if (NavMeshAgent* a = agent.get()) {
        // Read before the agent is switched off; the other way round, setContinue() would always
        // restore it as off.
        currentAgent = a->enabled();
        a->setEnabled(false);
    }
    // Clears the slots so that only mounts firing now are resumed. With mount 0 emitting and mount
    // 1 reloading, slot 0 becomes EMITTING and slot 1 stays READY, so setContinue() restarts mount
    // 0 alone. Launchers are left in the state they are in.
    currentWeaponState.fill(WeaponState::READY);
    for (size_t i = 0; i < weaponEmitters.size() && i < currentWeaponState.size(); ++i) {
        WeaponEmitter* e = weaponEmitters[i].get();
        if (!e || isLauncher(e) || e->currentState != WeaponState::EMITTING) continue;
        currentWeaponState[i] = WeaponState::EMITTING;
        e->changeState(WeaponState::READY);
    }
    if (isWalkingRobot())
        if (Animation* a = getComponent<Animation>()) a->stop();
    // A paused body holds still (a flying unit has no gravity to stop a drift).
    if (Rigidbody* rb = thisRigidbody.get()) {
        pausedVelocity_ = rb->velocity();
        rb->setVelocity(Vector3::zero);
    }
    pauseCarriedOut_ = true;
    setEnabled(false);
}

void AIControl::setContinue() {
    isPause = false;
    // A dead enemy stays switched off; only what a carried-out pause recorded is restored.
    if (hasDeath) {
        setEnabled(false);
        pauseCarriedOut_ = false;
        return;
    }
    // setPause() only raises a flag, so a pause may be lifted before it was carried out. Nothing
    // was recorded then, and going on would overwrite the agent's state and the velocity with old
    // values.
    if (!pauseCarriedOut_) return;
    pauseCarriedOut_ = false;
    if (NavMeshAgent* a = agent.get()) a->setEnabled(currentAgent);
    if (Rigidbody* rb = thisRigidbody.get()) rb->setVelocity(pausedVelocity_);
    for (size_t i = 0; i < weaponEmitters.size() && i < currentWeaponState.size(); ++i) {
        WeaponEmitter* e = weaponEmitters[i].get();
        // Writes the state directly instead of going through changeState(), which was used to stop
        // the mount.
        if (e && !isLauncher(e) && currentWeaponState[i] == WeaponState::EMITTING) e->currentState = WeaponState::EMITTING;
    }
    currentWeaponState.fill(WeaponState::READY);
}

// ---- death

void AIControl::setDeath() {
    // Further calls do nothing, so the sound, the explosion and the report come once per life;
    // reset() clears the flag.
    if (hasDeath) return;
    battleSound::playAt(SoundID::RobotDeath, transform().position());
    hasDeath = true;
    if (Collider* c = thisCollider.get()) c->setEnabled(false);
    Rigidbody* rb = thisRigidbody.get();
    // With its collider off nothing holds the body up, so gravity goes too, or the wreck would
    // sink through the floor.
    if (rb) rb->setUseGravity(false);
    if (NavMeshAgent* a = agent.get()) a->setEnabled(false);
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get()) {
            // The emitter leaves its firing state before it is disabled, so it is not left in
            // EMITTING.
            e->changeState(WeaponState::READY);
            e->setEnabled(false);
        }
    isVisible = false;
    if (rb) rb->setVelocity(Vector3::zero);
    if (isWalkingRobot())
        if (Animation* a = getComponent<Animation>(); a && a->hasClip("SiWang")) a->play("SiWang");
    // An object that is already inactive starts no report, so hasReported stays false for it.
    if (gameObject().activeInHierarchy()) startCoroutine(deathReport());
    if (MissileEffectControl* boom = explosionPool())
        boom->play(transform().position() + Vector3::up * 2.0f - transform().forward() * 5.0f);
    setEnabled(false);
}

Coroutine AIControl::deathReport() {
    co_await seconds(2.0f);
    // Set before the hook, so its handler already sees the report as made. The object is
    // deactivated after the hook returns, which would undo an activation made inside it.
    hasReported = true;
    BattleKitHooks::call(BattleKitHooks::onSeaAI, static_cast<NPCControl*>(this));
    gameObject().setActive(false);
}

void AIControl::reset() {
    if (NavMeshAgent* a = agent.get()) a->setEnabled(true);
    transform().setPosition(originPosition);
    isVisible = false;
    // Health comes from the row again, and the current maximum serves only when init() found no
    // row.
    currentShieldNum = m_ai ? static_cast<float>(m_ai->shieldNum) : maxShieldNum;
    currentBloodNum = m_ai ? static_cast<float>(m_ai->bloodNum) : maxBloodNum;
    hasDeath = false;
    hasReported = false;
    groundCollisionCount = 0;
    randomTimeCount = randomAgentTime;
    isOnGround = false;
    // Undoes what setDeath() switched off: the collider, gravity and the emitters, each emitter
    // being enabled before its reset().
    if (Collider* c = thisCollider.get()) c->setEnabled(true);
    if (Rigidbody* rb = thisRigidbody.get()) rb->setUseGravity(true);
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get()) {
            e->setEnabled(true);
            e->reset();
        }
    if (isWalkingRobot()) {
        if (Transform* h = head.get()) h->setLocalEulerAngles(Vector3::zero);
        if (Animation* a = getComponent<Animation>()) {
            a->setEnabled(seenByCamera());
            if (a->hasClip("ZhanLi")) a->crossFade("ZhanLi", 0.1f);
        }
    }
}

// ---- seen or not

bool AIControl::seenByCamera() const {
    const Renderer* b = body.get();
    return !b || b->isVisible();
}

void AIControl::setSeen(bool seen) {
    // Death blocks only the change to visible. The clips below follow the camera either way, so
    // SiWang can still play on a dead robot in view.
    if (!seen || !hasDeath) isVisible = seen;
    // Clips of a robot no camera sees are not worth evaluating: its pose waits where it was.
    if (Animation* a = getComponent<Animation>()) a->setEnabled(seen);
}

// ---- screen queries

Vector2 AIControl::getThisAiScreenPos() {
    Transform* p = damagePoint.get();
    // Without a damage point the transform's own position stands in.
    return foldedViewportPoint(p ? p->position() : transform().position());
}

Vector2 AIControl::getThisAiScreenViewPos() {
    Transform* c = center.get();
    return EnemyScreen::viewportPoint(c ? c->position() : transform().position());
}

Vector2 AIControl::getThisAiWidthAndHeight() {
    // k and aspect are the camera values first fetched in awake().
    return EnemyScreen::size(transform().position(), body.get(), leg.get(), k, aspect, distance, halfHeight, viewSize);
}

// ---- visibility relay

void DetectVisible::onBecameVisible() {
    // The relay does nothing while aiCtrl is unset or its robot is gone.
    if (AIControl* a = aiCtrl.get()) a->setSeen(true);
}

void DetectVisible::onBecameInvisible() {
    if (AIControl* a = aiCtrl.get()) a->setSeen(false);
}

void DetectVisible::fields(Fields& f) { f("aiCtrl", aiCtrl); }
