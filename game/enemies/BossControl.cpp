/*
 * Runs a boss of one of four types from set-up to death. Each frame update picks a goal, refills
 * the shield, settles the attack and move states, and then works the mounts, the movement and the
 * head; fixedUpdate adds the fall and chooses clips and sounds. The reload of weaponEmitterTwo
 * paces much of this, deciding which mount fires and, except on the tank, when the boss travels.
 * Hits arrive through onTriggerEnter, and once they kill the boss, hasDeath stops both steps while
 * the explosions play out. init relies on components found in awake, and reset on the values init
 * loaded.
 */
#include "enemies/BossControl.h"

#include "anim/Animation.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/Damage.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/PlayerRobotState.h"
#include "battle_kit/Sounds.h"
#include "base/Log.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "enemies/BossWeaponEmitter.h"
#include "enemies/EnemyScreen.h"
#include "enemies/WheelControl.h"
#include "foundation/scene/SenceControl.h"
#include "foundation/scene/VisualEffects.h"
#include "foundation/state/GlobalData.h"
#include "math/Random.h"
#include "nav/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

using namespace hv;

HV_REGISTER_COMPONENT(BossControl);

namespace {
// Both states mean the boss is engaged: ReadyAttack is still turning the head onto the player,
// Attacking may fire.
bool aligned(AIAttackState s) { return s == AIAttackState::ReadyAttack || s == AIAttackState::Attacking; }
// A missing mount counts as not reloading. A boss other than the tank without a second mount
// therefore never starts walking through attackAndMoveStateTransformation.
bool reloading(const Ref<BossWeaponEmitter>& m) { return m && m->currentWeaponState == WeaponState::RELOAD; }
bool inState(const Ref<BossWeaponEmitter>& m, WeaponState s) { return m && m->currentWeaponState == s; }
void change(const Ref<BossWeaponEmitter>& m, WeaponState s) {
    if (BossWeaponEmitter* e = m.get()) e->changeWeaponState(s);
}
constexpr float kCrossFade = 0.2f;
}  // namespace

void BossControl::fields(Fields& f) {
    NPCControl::fields(f);
    f("bossType", bossType);
    f("robotMass", robotMass);
    f("body", body);
    f("leg", leg);
    f("head", head);
    f("center", center);
    f("weaponEmitterOne", weaponEmitterOne);
    f("weaponEmitterTwo", weaponEmitterTwo);
    f("weaponEmitterLock", weaponEmitterLock);
    f("centerPos", centerPos);
    f("maxdistanceAlive", maxdistanceAlive);
    f("rotateSpeed", rotateSpeed);
    f("trackFlowControl", trackFlowControl);
    f("leftWheelControl", leftWheelControl);
    f("rightWheelControl", rightWheelControl);
    f("normalMissileEquipment", normalMissileEquipment);
    f("barrageMissileEquipment", barrageMissileEquipment);
    f("fireThruster", fireThruster);
    f("downSpeed", downSpeed);
    f("detectLayer", detectLayer);
    f("explosionPoints", explosionPoints);
}

// ---- creation and set-up

void BossControl::awake() {
    agent = getComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) a->setEnabled(false);  // a standing boss has its agent off
    if (Animation* anim = getComponent<Animation>()) {
        const std::vector<std::string>* clips = bossType == BossType::Tank       ? &animationNameTank
                                                : bossType == BossType::Engineer ? &animationNameEngineer
                                                                                  : nullptr;
        if (clips)
            for (const std::string& c : *clips)
                if (anim->hasClip(c)) anim->state(c).blendMode = AnimationBlendMode::Blend;
    }
    randomAgentTime = randomTimeCount = 2.0f;
    EnemyScreen::cameraValues(k, aspect);
    hasDeath = false;
    isVisible = false;
    body_ = getComponent<Rigidbody>();
    if (Rigidbody* rb = body_.get()) rb->setMass(robotMass);
    oldPos = transform().position();
    // The name must match the one setDeath passes to invoke, since the explosions are scheduled by
    // that string.
    bindInvoke("playMissileEffect", [this] { playMissileEffect(); });
}

// Places the boss at its start, loads its row and fills health and shield. Each mount gets its
// weapon id before its own init is called. If the row is missing, an error is logged, the stats
// keep the values they had and the mounts get id 0.
void BossControl::init() {
    transform().setPosition(originPosition);
    transform().setEulerAngles(originEulerAngles);
    originHeight = transform().position().y;
    oldPos = originPosition;
    m_aiBoss = AIData::getAIData(m_aiID);
    const AIStruct* row = m_aiBoss.get();
    if (row) {
        walkSpeed = static_cast<float>(row->walkSpeed);
        maxBloodNum = static_cast<float>(row->bloodNum);
        maxShieldNum = static_cast<float>(row->shieldNum);
        bloodBase = row->bloodBase;
        shieldBackSpeed = static_cast<float>(row->shieldBackSpeed);
    } else {
        Log::errorOnce(str("boss row ", m_aiID), str("boss: AI id ", m_aiID, " is not in GameData/AIData"));
    }
    currentBloodNum = maxBloodNum;
    currentShieldNum = maxShieldNum;
    if (NavMeshAgent* a = agent.get()) {
        a->setSpeed(walkSpeed);
        a->setAcceleration(0.5f * walkSpeed);
        a->setAngularSpeed(30.0f);
    }
    if (row) Log::debug(str(row->aiWeapon1ID, "  ", row->aiWeapon2ID, "  ", row->aiWeapon3ID));
    if (BossWeaponEmitter* m = weaponEmitterOne.get()) m->bossWeaponID = row ? row->aiWeapon1ID : 0;
    if (BossWeaponEmitter* m = weaponEmitterTwo.get()) m->bossWeaponID = row ? row->aiWeapon2ID : 0;
    switch (bossType) {
        case BossType::Tank:
            // The tank has to sight the player first, so it starts unable to attack and
            // attackStateDetect releases it. The other types start out turning toward their
            // target.
            currentAttackState = AIAttackState::CannotAttack;
            changeMoveState(AIMoveState::Stand);
            if (BossWeaponEmitter* m = weaponEmitterLock.get()) {
                m->bossWeaponID = row ? row->aiWeapon3ID : 0;
                m->init();
            }
            // The running check keeps a repeated init from starting a second routine that would
            // drive the same mount.
            if (gameObject().activeInHierarchy() && !thirdMount_.running()) thirdMount_ = startCoroutine(TankBossWeaponThreeControl());
            break;
        case BossType::Engineer:
            currentAttackState = AIAttackState::ReadyAttack;
            changeMoveState(AIMoveState::Stand);
            // Clip and sound follow the walking speed: at walkSpeed 10 the clip plays at 10 * 0.05
            // + 1 = 1.5 and the sound at 1.0.
            if (Animation* anim = getComponent<Animation>(); anim && anim->hasClip("Zou")) anim->state("Zou").speed = walkSpeed * 0.05f + 1.0f;
            battleSound::setSpeed(SoundID::EngineerWalk, walkSpeed * 0.1f);
            break;
        case BossType::Ship:
            // The stored start itself is raised, not just the transform, because reset and the
            // route in setBossfoType take the ship's height from it.
            originPosition.y = 30.0f;
            transform().setPosition(originPosition);
            [[fallthrough]];
        case BossType::Fire:
            currentAttackState = AIAttackState::ReadyAttack;
            changeMoveState(AIMoveState::Stand);
            break;
    }
    if (BossWeaponEmitter* m = weaponEmitterOne.get()) m->init();
    if (BossWeaponEmitter* m = weaponEmitterTwo.get()) m->init();
}

void BossControl::reset() {
    hasDeath = false;
    transform().setPosition(originPosition);
    // Gravity is restored only for the two types that stand on the ground.
    if (Rigidbody* rb = body_.get(); rb && (bossType == BossType::Tank || bossType == BossType::Engineer)) rb->setUseGravity(true);
    if (NavMeshAgent* a = agent.get()) a->setEnabled(true);
    currentBloodNum = maxBloodNum;
    currentShieldNum = maxShieldNum;
    for (Ref<BossWeaponEmitter>* r : {&weaponEmitterOne, &weaponEmitterTwo})
        if (BossWeaponEmitter* m = r->get()) {
            m->setEnabled(true);
            m->reset();
        }
    if (bossType == BossType::Tank) {
        currentAttackState = AIAttackState::CannotAttack;
        currentMoveState = AIMoveState::Stand;
    } else {
        // Starting in Attacking does not skip the aiming: if the head is more than 5 degrees off,
        // the first attackStateStep falls back to ReadyAttack.
        currentAttackState = AIAttackState::Attacking;
        changeMoveState(bossType == BossType::Engineer ? AIMoveState::Pathing : AIMoveState::Stand);
    }
}

// Collects the positions afresh on each call, leaving out points that no longer exist. The result
// refers to one shared member that the next call overwrites, so don't hold it across calls. It is
// empty when the scene has no control object.
const std::vector<Vector3>& BossControl::patrolPoints() {
    patrol_.clear();
    if (SenceControl* s = SenceControl::Instance())
        for (const Ref<GameObject>& p : s->bossShipPoints)
            if (GameObject* g = p.get()) patrol_.push_back(g->transform().position());
    return patrol_;
}

// ---- pause

void BossControl::setPause() {
    if (NavMeshAgent* a = agent.get(); a && a->enabled()) a->stop();
    // A mount with shots left stops; one that is reloading goes on cooling down.
    for (Ref<BossWeaponEmitter>* r : {&weaponEmitterOne, &weaponEmitterTwo, &weaponEmitterLock})
        if (BossWeaponEmitter* m = r->get(); m && m->currentMagazineCount > 0) m->currentWeaponState = WeaponState::READY;
    // Disabling the component halts the frame and physics steps, and the third mount's routine
    // checks enabled() for itself.
    setEnabled(false);
}

void BossControl::setContinue() {
    if (NavMeshAgent* a = agent.get(); a && a->enabled()) a->resume();
}

// ---- frame step

void BossControl::update() {
    if (hasDeath) return;
    PlayerRobotState* robot = PlayerRobotState::instance();
    // Nothing in the frame step brings a boss other than the tank out of CannotAttack, so it holds
    // its fire until init or reset.
    if (BattleKitHooks::ended() || (robot && robot->hasDeath)) currentAttackState = AIAttackState::CannotAttack;
    setBossfoType();
    if (robot) distanceToPlayer = Vector3::Distance(transform().position(), robot->transform().position());
    setHealth();
    if (bossType == BossType::Tank) getMoveAngle();
    attackAndMoveStateTransformation();
    // The aim is refreshed before attackStateStep, which turns the head and measures its error
    // against this point. Without a robot the last aim stays.
    if (robot && robot->damagePoint) attactPosition = robot->damagePoint->position();
    attackStateStep();
    moveStep();
    rotateToAttackAim();
}

void BossControl::setBossfoType() {
    PlayerRobotState* robot = PlayerRobotState::instance();
    Vector3 here = transform().position();
    switch (bossType) {
        case BossType::Tank:
            // BackHome sticks: coming back within maxActionRange does not end it. The tank keeps
            // heading for its start until attackStateDetect newly sights the player and sets
            // FindPlayer.
            if (Vector3::Distance(here, originPosition) > maxActionRange || tankLayerType == TankLayerType::BackHome) {
                tankLayerType = TankLayerType::BackHome;
                aimPosition = originPosition;
            } else if (robot) {
                aimPosition = robot->transform().position();
            }
            break;
        case BossType::Engineer:
        case BossType::Ship: {
            if (currentMoveState == AIMoveState::Stand) break;
            const std::vector<Vector3>& points = patrolPoints();
            if (points.empty()) break;
            int n = static_cast<int>(points.size());
            // Brings the index into range even if it was negative or the route has become shorter.
            // With 4 points, -1 becomes 3 and 4 becomes 0.
            currentTrunIndex = ((currentTrunIndex % n) + n) % n;
            if (Vector3::Distance(here, aimPosition) < 5.0f) currentTrunIndex = (currentTrunIndex + 1) % n;
            aimPosition = points[static_cast<size_t>(currentTrunIndex)];
            // The ship takes only the horizontal place of a point. Its own height replaces the
            // point's, so the arrival distance of 5 isn't spoiled by a height difference.
            if (bossType == BossType::Ship) aimPosition.y = originPosition.y;
            wantedMoveDirection = (aimPosition - here).normalized();
            wantedMoveDirection.y = 0.0f;
            break;
        }
        case BossType::Fire:
            if (robot) {
                Vector3 u = (robot->transform().position() - here).normalized();
                wantedMoveDirection = u;
                // The goal lies on the line to the player, 50 units short. At distance 80 the boss
                // moves 30 forward; at 30 the result is -20 and it backs away.
                aimPosition = here + u * (distanceToPlayer - 50.0f);
            }
            break;
    }
}

void BossControl::setHealth() {
    // Min caps the refill at the maximum: 99.9 of 100 plus 0.2 gives 100, not 100.1.
    if (currentShieldNum < maxShieldNum) currentShieldNum = Mathf::Min(maxShieldNum, currentShieldNum + shieldBackSpeed * Time::deltaTime());
}

void BossControl::getMoveAngle() {
    if (currentMoveState != AIMoveState::Pathing) return;
    NavMeshAgent* a = agent.get();
    if (!a || !a->enabled()) return;
    Vector3 v = a->velocity().normalized();
    // A resting agent has no direction of travel, so the last angle is kept.
    if (v == Vector3::zero) return;
    Vector3 fwd = transform().forward();
    angleForwardToMove = Vector3::Angle(fwd, v);
    // Angle alone yields 0 to 180 with no side, so the cross product supplies the sign. Moving to
    // the tank's right gives +90, to its left -90, and moveStep passes the value to the two wheel
    // sets with opposite signs.
    if (Vector3::Cross(fwd, v).y < 0.0f) angleForwardToMove = -angleForwardToMove;
}

void BossControl::attackAndMoveStateTransformation() {
    if (bossType == BossType::Tank) {
        if (currentMoveState == AIMoveState::Stand || currentMoveState == AIMoveState::Pathing) attackStateDetect();
        return;
    }
    // These types stand while the second mount has something to fire and travel while it reloads.
    // The tank goes by line of sight instead.
    if (currentMoveState == AIMoveState::Stand && reloading(weaponEmitterTwo))
        changeMoveState(AIMoveState::Pathing);
    else if (currentMoveState == AIMoveState::Pathing && !reloading(weaponEmitterTwo))
        changeMoveState(AIMoveState::Stand);
}

void BossControl::attackStateDetect() {
    // The ray is cast only every tenth frame, so the tank may notice a change of sight up to nine
    // frames late.
    if (Time::frameCount() % 10 != 0) return;
    PlayerRobotState* robot = PlayerRobotState::instance();
    Transform* eye = centerPos.get();
    if (!robot || !robot->damagePoint || !eye) return;
    Vector3 from = eye->position();
    Vector3 dir = (robot->damagePoint->position() - from).normalized();
    RaycastHit hit;
    // The first thing hit must be the player's robot, so a wall in between hides it. The ray is 10
    // shorter than maxdistanceAlive: 100 gives a sight range of 90.
    bool seen = Physics::raycast(from, dir, hit, maxdistanceAlive - 10.0f, detectLayer) && hit.layer == BattleLayers::playerRobot();
    if (seen) {
        // An engaged tank is left alone, otherwise each sighting would throw Attacking back to
        // ReadyAttack and interrupt the fire.
        if (aligned(currentAttackState)) return;
        tankLayerType = TankLayerType::FindPlayer;
        currentAttackState = AIAttackState::ReadyAttack;
        changeMoveState(AIMoveState::Stand);
    } else {
        currentAttackState = AIAttackState::CannotAttack;
        changeMoveState(AIMoveState::Pathing);
    }
}

// Measures against the wantedDirection left by the last rotateToAttackAim, so call that first. A
// boss without a head reports 0 and so always counts as aimed.
float BossControl::headAngle() const {
    Transform* h = head.get();
    return h ? Vector3::Angle(h->forward(), wantedDirection) : 0.0f;
}

void BossControl::attackStateStep() {
    switch (currentAttackState) {
        case AIAttackState::Attacking:
            rotateToAttackAim();
            // The limits differ on purpose of stability: firing ends above 5 degrees and starts
            // below 2. At 3 degrees the state stays whatever it was, so a small wobble does not
            // switch it back and forth.
            if (headAngle() > 5.0f) currentAttackState = AIAttackState::ReadyAttack;
            // The second mount goes first. The first one fires only to fill the other's reload and
            // is silenced once that is over.
            if (reloading(weaponEmitterTwo)) {
                if (inState(weaponEmitterOne, WeaponState::READY)) change(weaponEmitterOne, WeaponState::EMITTING);
            } else {
                change(weaponEmitterTwo, WeaponState::EMITTING);
                if (inState(weaponEmitterOne, WeaponState::EMITTING)) change(weaponEmitterOne, WeaponState::READY);
            }
            break;
        case AIAttackState::ReadyAttack:
            rotateToAttackAim();
            if (inState(weaponEmitterOne, WeaponState::EMITTING)) change(weaponEmitterOne, WeaponState::READY);
            if (headAngle() < 2.0f) currentAttackState = AIAttackState::Attacking;
            break;
        case AIAttackState::CannotAttack:
            // A reload under way is left to finish, since setting READY here would cut it short.
            if (!reloading(weaponEmitterOne)) change(weaponEmitterOne, WeaponState::READY);
            break;
        default:
            break;
    }
}

void BossControl::agentTowardAim() {
    NavMeshAgent* a = agent.get();
    if (!a) return;
    // An agent that is off is switched on only with ground under the boss, and only an enabled one
    // is given a destination.
    if (isOnGround && !a->enabled()) a->setEnabled(true);
    if (a->enabled()) a->setDestination(aimPosition);
}

void BossControl::moveStep() {
    if (currentMoveState == AIMoveState::Stand) {
        // Standing restarts the count, so after a stop randomAgentTime has to pass before the boss
        // is steered again.
        randomTimeCount = 0.0f;
        return;
    }
    if (currentMoveState != AIMoveState::Pathing) return;
    // The engineer and the ship walk the scene's route; without one they stand still.
    bool routed = !walksPatrol() || !patrolPoints().empty();
    if (routed && randomTimeCount >= randomAgentTime) {
        switch (bossType) {
            case BossType::Tank:
                // The tank does not restart the count, so once past the delay it steers every
                // frame and can follow a moving player. The engineer and the fire boss restart it
                // and get a new destination only about every two seconds.
                agentTowardAim();
                if (WheelControl* w = rightWheelControl.get()) w->setTurnSpeed(angleForwardToMove);
                if (WheelControl* w = leftWheelControl.get()) w->setTurnSpeed(-angleForwardToMove);
                break;
            case BossType::Engineer:
            case BossType::Fire:
                agentTowardAim();
                randomTimeCount = 0.0f;
                break;
            case BossType::Ship:
                // The ship is moved directly along its flattened direction, not by an agent, so it
                // keeps its height.
                transform().setPosition(transform().position() + wantedMoveDirection * walkSpeed * Time::deltaTime());
                break;
        }
    }
    randomTimeCount += Time::deltaTime();
}

void BossControl::rotateToAttackAim() {
    Transform* h = head.get();
    if (!h) return;
    Vector3 d = (attactPosition - h->position()).normalized();
    d.y = 0.0f;
    wantedDirection = d;
    // With the aim straight above or below the head there is no heading, and the previous
    // wantedRotation stays in use.
    if (d != Vector3::zero) wantedRotation = Quaternion::LookRotation(d);
    h->setRotation(Quaternion::Slerp(h->rotation(), wantedRotation, rotateSpeed * Time::deltaTime()));
}

void BossControl::changeMoveState(AIMoveState s) {
    // The effects below belong to a real change. Without this test, repeated Pathing requests from
    // attackStateDetect would pick a new random route point each time.
    if (s == currentMoveState) return;
    currentMoveState = s;
    NavMeshAgent* a = agent.get();
    if (s == AIMoveState::Stand) {
        if (bossType == BossType::Ship) {
            aimPosition = originPosition;
            wantedMoveDirection = aimPosition - transform().position();
        } else {
            if (bossType == BossType::Fire)
                if (GameObject* f = fireThruster.get()) f->setActive(false);
            // With the agent off, nothing but physics holds the boss, so fixedUpdate can push it
            // down until it touches the ground.
            if (a) a->setEnabled(false);
        }
    } else if (s == AIMoveState::Pathing) {
        if (bossType == BossType::Fire) {
            if (GameObject* f = fireThruster.get(); f && GlobalData::qualityLevel > Quality::Worst) f->setActive(true);
        } else {
            const std::vector<Vector3>& points = patrolPoints();
            if (!points.empty()) {
                // The route is entered at a random point, after which setBossfoType walks it in
                // order. For the tank this aim is only provisional, as setBossfoType replaces it
                // with the player or the start.
                currentTrunIndex = Random::range(0, static_cast<int>(points.size()));
                aimPosition = points[static_cast<size_t>(currentTrunIndex)];
                wantedMoveDirection = aimPosition - transform().position();
            }
        }
        if (a && bossType != BossType::Ship) a->setEnabled(true);
    }
}

// ---- physics step: the fall while standing, animation and sound

void BossControl::fixedUpdate() {
    if (hasDeath) return;
    // The ship moves only along its route; a body it meets in the air (a flying unit, a robot's
    // jump) would otherwise set it drifting, with nothing to stop it, out of the arena for good.
    if (bossType == BossType::Ship)
        if (Rigidbody* rb = body_.get()) rb->setVelocity(Vector3::zero);
    if (currentMoveState == AIMoveState::Stand && !isOnGround)
        if (Rigidbody* rb = body_.get()) rb->addForce(Vector3::down * downSpeed, ForceMode::Acceleration);
    animationControl();
}

void BossControl::crossFade(const std::string& clip) {
    if (Animation* anim = getComponent<Animation>(); anim && anim->hasClip(clip)) anim->crossFade(clip, kCrossFade);
}

bool BossControl::isWalking() {
    Vector3 p = transform().position();
    deltaPos = p - oldPos;
    oldPos = p;
    // The limit is on the squared distance, so about 0.032 units between two calls count as
    // walking.
    return deltaPos.sqrMagnitude() >= 0.001f;
}

void BossControl::animationControl() {
    WheelControl* wl = leftWheelControl.get();
    WheelControl* wr = rightWheelControl.get();
    if (currentMoveState == AIMoveState::Pathing) {
        // isWalking stands first because it also moves oldPos. Behind the state test it would be
        // skipped while walking, and the next measurement would span many steps.
        if (isWalking() && currentAnimationState != BossAnimationState::Walk) {
            currentAnimationState = BossAnimationState::Walk;
            switch (bossType) {
                case BossType::Tank:
                    battleSound::play(SoundID::BossMoveWheels, &transform());
                    if (wl) wl->recoverTurn();
                    if (wr) wr->recoverTurn();
                    if (LavaFlowControlUV* flow = trackFlowControl.get(); flow && GlobalData::qualityLevel > Quality::Worst)
                        flow->setEnabled(true);
                    crossFade("BOSS_Zou");
                    break;
                case BossType::Engineer:
                    battleSound::play(SoundID::EngineerWalk, &transform());
                    crossFade("Zou");
                    break;
                case BossType::Ship:
                case BossType::Fire:
                    battleSound::play(SoundID::BossMoveFly, &transform());
                    break;
            }
        }
        return;
    }
    if (currentMoveState != AIMoveState::Stand) return;
    if (bossType == BossType::Tank) {
        battleSound::stop(SoundID::BossMoveWheels, &transform());
        if (!aligned(currentAttackState)) {
            currentAnimationState = BossAnimationState::Stand;
            if (wl) wl->pauseTurn();
            if (wr) wr->pauseTurn();
            if (LavaFlowControlUV* flow = trackFlowControl.get()) flow->setEnabled(false);
            crossFade("BOSS_ZL");
        } else if (reloading(weaponEmitterTwo)) {
            // The fade starts only when the attack clip changes, as a new fade each step would
            // keep restarting it. The second mount's reload picks between the two clips, matching
            // the mount that may fire.
            if (currentAnimationState != BossAnimationState::AttackOne) crossFade("BOSS_PTGJ");
            currentAnimationState = BossAnimationState::AttackOne;
        } else {
            if (currentAnimationState != BossAnimationState::AttackTwo) crossFade("BOSS_DMGJ");
            currentAnimationState = BossAnimationState::AttackTwo;
        }
        return;
    }
    // For the other types, stopping the sound and fading the clip happen once per stop, not every
    // step.
    if (currentAnimationState == BossAnimationState::Stand) return;
    currentAnimationState = BossAnimationState::Stand;
    if (bossType == BossType::Engineer) {
        crossFade("ZhanLi");
        battleSound::stop(SoundID::EngineerWalk, &transform());
    } else {
        battleSound::stop(SoundID::BossMoveFly, &transform());
    }
}

// ---- contacts

void BossControl::onTriggerEnter(Collider& other) {
    if (const Shot shot = shotOf(other, NPCType::PlayerNPC)) countDamage(shot.damage, shot.damageType);
}

void BossControl::onCollisionEnter(const Collision& c) {
    if (c.layer == BattleLayers::ground()) {
        ++groundCollisionCount;
        isOnGround = true;
        if (Rigidbody* rb = body_.get()) rb->setUseGravity(true);
    }
    originHeight = transform().position().y;
}

void BossControl::onCollisionExit(const Collision& c) {
    if (c.layer == BattleLayers::ground()) {
        // Contacts are counted because the boss can rest on several ground colliders; only losing
        // the last one puts it in the air, which turns on the extra fall in fixedUpdate.
        if (--groundCollisionCount <= 0) {
            groundCollisionCount = 0;
            isOnGround = false;
        }
    } else if (c.layer == BattleLayers::wall()) {
        NavMeshAgent* a = agent.get();
        if (!a) return;
        if (!a->enabled()) a->setEnabled(true);
        // After leaving a wall the boss is sent to a random point within 10 units, until its next
        // regular destination replaces it.
        Vector2 r = Random::insideUnitCircle();
        a->setDestination(transform().position() + Vector3(r.x, 0.0f, r.y) * 10.0f);
    }
}

// ---- damage and death

void BossControl::countDamage(float weaponDamage, int weaponDamageType) {
    // The boss has no armour; its health takes 0.99 of a hit, as an armour of 1 would give.
    if (hasDeath) return;
    // Shield and health are handed over together, and a true result means this hit was the fatal
    // one.
    if (swallowHit(splitDamage(weaponDamage, weaponDamageType, 1.0f), currentShieldNum, currentBloodNum)) setDeath();
}

void BossControl::stopMounts() {
    for (Ref<BossWeaponEmitter>* r : {&weaponEmitterOne, &weaponEmitterTwo, &weaponEmitterLock})
        if (BossWeaponEmitter* m = r->get()) {
            // The state is set as well as the enabled flag, so a mount switched on again by reset
            // does not resume firing in the middle of a volley.
            m->currentWeaponState = WeaponState::READY;
            m->setEnabled(false);
        }
    if (thirdMount_.running()) stopCoroutine(thirdMount_);
}

void BossControl::setDeath() {
    if (hasDeath) return;
    isVisible = false;
    // Set before everything else, so a further hit during the death sequence returns early and
    // cannot schedule the explosions or the ending twice.
    hasDeath = true;
    if (bossType == BossType::Tank || bossType == BossType::Engineer)
        if (Animation* anim = getComponent<Animation>()) anim->stop();
    if (NavMeshAgent* a = agent.get()) a->setEnabled(false);
    currentAttackState = AIAttackState::CannotAttack;
    changeMoveState(AIMoveState::Stand);
    // The dying boss falls silent: every mount, the third mount's routine and its own voices.
    stopMounts();
    for (SoundID s : {SoundID::BossMoveWheels, SoundID::EngineerWalk, SoundID::BossMoveFly}) battleSound::stop(s, &transform());
    indexExplosion = 0;
    // The first four explosions come half a second apart and the rest together at 2 seconds: six
    // points give 0, 0.5, 1, 1.5, 2 and 2.
    for (size_t i = 0; i < explosionPoints.size(); ++i) invoke("playMissileEffect", i < 4 ? 0.5f * static_cast<float>(i) : 2.0f);
    if (gameObject().activeInHierarchy()) startCoroutine(disableBoss());
}

Coroutine BossControl::disableBoss() {
    // Three seconds outlast the latest explosion at 2 seconds. The result is reported before the
    // object is deactivated, because deactivating it ends its routines.
    co_await seconds(3.0f);
    BattleKitHooks::call(BattleKitHooks::successOrLose);
    gameObject().setActive(false);
}

// Each call takes the next point in turn and starts over after the last. A point that no longer
// exists falls back to the boss's own position.
void BossControl::playMissileEffect() {
    if (explosionPoints.empty()) return;
    if (indexExplosion >= static_cast<int>(explosionPoints.size())) indexExplosion = 0;
    Transform* p = explosionPoints[static_cast<size_t>(indexExplosion)].get();
    if (MissileEffectControl* pool = bossDeathExplosionPool()) pool->play(p ? p->position() : transform().position());
    ++indexExplosion;
}

// ---- laser slow

void BossControl::setRecudeAISpeedFromLaser(float ratio) {
    // One slow at a time: the flag is down until backOriginSpeed raises it. Otherwise a steady
    // laser would multiply the speed down toward zero. A ratio of 30 turns a speed of 10 into 7.
    if (!isOverRecudeSpeed || hasDeath) return;
    isOverRecudeSpeed = false;
    walkSpeed *= 1.0f - ratio / 100.0f;
    if (NavMeshAgent* a = agent.get()) a->setSpeed(walkSpeed);
    if (gameObject().activeInHierarchy()) startCoroutine(backOriginSpeed(recudeSpeedTime));
}

Coroutine BossControl::backOriginSpeed(float waitSeconds) {
    co_await seconds(waitSeconds);
    // The speed is read from the row again rather than divided back, so no rounding error builds
    // up over many slows.
    if (const AIStruct* row = m_aiBoss.get()) walkSpeed = static_cast<float>(row->walkSpeed);
    if (NavMeshAgent* a = agent.get()) a->setSpeed(walkSpeed);
    isOverRecudeSpeed = true;
}

// ---- the tank's third mount and the launcher motions

Coroutine BossControl::TankBossWeaponThreeControl() {
    for (;;) {
        PlayerRobotState* robot = PlayerRobotState::instance();
        if (robot && robot->hasDeath) co_return;
        // Nothing fires while the boss is paused.
        if (enabled() && currentMoveState == AIMoveState::Pathing && tankLayerType == TankLayerType::BackHome) {
            if (inState(weaponEmitterLock, WeaponState::READY)) change(weaponEmitterLock, WeaponState::EMITTING);
        } else if (inState(weaponEmitterLock, WeaponState::EMITTING)) {
            change(weaponEmitterLock, WeaponState::READY);
        }
        co_await nextFrame();
    }
}

void BossControl::startLauncherRecoil() {
    if (gameObject().activeInHierarchy()) startCoroutine(controlNormalMissileEquipment());
}

void BossControl::startLauncherTilt() {
    if (gameObject().activeInHierarchy()) startCoroutine(controlBarrageMissileEquipmentAttack());
}

Coroutine BossControl::controlNormalMissileEquipment() {
    auto setZ = [this](float z) {
        if (Transform* l = normalMissileEquipment.get()) {
            // The position is read anew each frame and only z is replaced, so x and y stay as they
            // are.
            Vector3 p = l->localPosition();
            l->setLocalPosition({p.x, p.y, z});
        }
    };
    static constexpr float legs[2][2] = {{3.0f, 0.0f}, {0.0f, 3.0f}};  // back in, then out again
    for (const auto& leg : legs) {
        timeNormal = 0.0f;
        angleX = leg[0];
        for (;;) {
            // At 5 a second each leg lasts 0.2 seconds, so the whole recoil takes about 0.4.
            timeNormal += 5.0f * Time::deltaTime();
            if (timeNormal >= 1.0f) break;
            // angleX is shared with the tilt routines. It is set and used with no wait in between,
            // so two motions running at once do not pick up each other's value.
            angleX = Mathf::Lerp(leg[0], leg[1], timeNormal);
            setZ(angleX);
            co_await nextFrame();
        }
    }
}

namespace {
void tiltX(const Ref<Transform>& launcher, float degrees) {
    if (Transform* l = launcher.get()) {
        Vector3 e = l->localEulerAngles();
        l->setLocalEulerAngles({degrees, e.y, e.z});
    }
}
}  // namespace

Coroutine BossControl::controlBarrageMissileEquipmentAttack() {
    angleX = 0.0f;
    t = 0.0f;
    for (;;) {
        // At 0.3 a second the 60 degrees take about 3.3 seconds, or 18 degrees a second. With the
        // one second hold and the equally slow return, the whole motion lasts nearly 8 seconds.
        t += 0.3f * Time::deltaTime();
        if (t > 1.0f) break;
        angleX = Mathf::Lerp(0.0f, 60.0f, t);
        tiltX(barrageMissileEquipment, angleX);
        co_await nextFrame();
    }
    co_await seconds(1.0f);
    startCoroutine(controlBarrageMissileEquipmentReload());
}

Coroutine BossControl::controlBarrageMissileEquipmentReload() {
    // The tilt left t above 1, so without this reset the return would end on its first pass and
    // the launcher would stay raised.
    t = 0.0f;
    for (;;) {
        t += 0.3f * Time::deltaTime();
        if (t > 1.0f) co_return;
        angleX = Mathf::Lerp(60.0f, 0.0f, t);
        tiltX(barrageMissileEquipment, angleX);
        co_await nextFrame();
    }
}

// ---- screen queries: position at the centre, size from the body alone

Vector2 BossControl::getThisAiScreenPos() {
    // Without a centre node the query falls back to the boss's own position.
    Transform* c = center.get();
    return foldedViewportPoint(c ? c->position() : transform().position());
}

Vector2 BossControl::getThisAiScreenViewPos() {
    Transform* c = center.get();
    return EnemyScreen::viewportPoint(c ? c->position() : transform().position());
}

Vector2 BossControl::getThisAiWidthAndHeight() {
    // k and aspect are the camera values read once in awake, so this query must not come before
    // it.
    return EnemyScreen::size(transform().position(), body.get(), nullptr, k, aspect, distance, halfHeight, viewSize);
}
