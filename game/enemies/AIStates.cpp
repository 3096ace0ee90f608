// The AI robot's two coupled state machines: each frame it picks its targets by behaviour type,
// tests its line of fire every tenth frame, fires once its head faces the target, strafes, stands,
// waits for its guns to reload (a hunter in cover), keeps its distance from its target and from
// other enemies, and dodges a lock-on missile it was warned of.
#include <cmath>

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/PlayerRobotState.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "enemies/AIControl.h"
#include "enemies/EnemyWorld.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"
#include "foundation/state/GameData.h"
#include "math/Random.h"
#include "physics/Physics.h"

using namespace hv;

namespace {

// Speeds that divide a distance into a time never go below this (units per second).
constexpr float kMinDivisorSpeed = 1.0f;
// A roaming point is drawn at most this many times; the farthest candidate stands.
constexpr int kRoamCandidates = 30;

bool isLauncher(const WeaponEmitter* e) { return e && e->m_weaponEmitterType == WeaponEmitterType::MissileEmitter; }

// Drops the height without normalising again, so a tilted unit vector comes back shorter than 1.
Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

Vector3 pointOf(Transform* t, Vector3 fallback) { return t ? t->position() : fallback; }

}  // namespace

// ---- what the robot aims at

Vector3 AIControl::playerPosition() const {
    // With no player robot the AI's own position stands in, which makes distanceToPlayer 0.
    PlayerRobotState* robot = PlayerRobotState::instance();
    return robot ? robot->thisPosition : transform().position();
}

Vector3 AIControl::playerDamagePoint() const {
    PlayerRobotState* robot = PlayerRobotState::instance();
    // Without a player robot the last attack point is kept, so the aim does not jump.
    if (!robot) return attackPosition;
    return pointOf(robot->damagePoint.get(), robot->thisPosition);
}

Vector3 AIControl::randomArenaPoint() const {
    // The arena is centred on the world origin: a size of 200 by 100 gives x from -100 to 100 and
    // z from -50 to 50.
    Vector2 size = EnemyWorld::arenaSize();
    return {Random::range(-size.x * 0.5f, size.x * 0.5f), 0.0f, Random::range(-size.y * 0.5f, size.y * 0.5f)};
}

// Keeps two points apart: attackPosition is what the guns and rays aim at, aimPosition is where
// the robot walks.
void AIControl::marchOnBuilding() {
    if (NPCDefense* d = EnemyWorld::building()) {
        attackPosition = pointOf(d->damagePoint.get(), d->transform().position());
        aimPosition = d->transform().position();
    } else {  // no building stands: the player's robot instead
        attackPosition = playerDamagePoint();
        aimPosition = playerPosition();
    }
}

void AIControl::initAIType() {
    switch (m_AiType) {
        case AIType::AccordMoveAttackRobot:
            attackPosition = playerDamagePoint();
            aimPosition = playerPosition();
            break;
        case AIType::AccordMoveAttackAimObject: marchOnBuilding(); break;
        case AIType::AccordDefense:
            currentMoveState = AIMoveState::Pathing;
            aimPosition = randomArenaPoint();
            attackPosition = playerDamagePoint();
            break;
        case AIType::PassiveDefense:
            currentMoveState = AIMoveState::Pathing;
            attackPosition = playerDamagePoint();
            break;
        case AIType::MoveToAimObject:
            currentMoveState = AIMoveState::Pathing;
            // setAiType() does not change this interval for an escort, so while pathing it draws a
            // new point about once a second.
            randomAgentTime = 1.0f;
            if (NPCSnipe* s = EnemyWorld::snipeTarget())
                aimPosition = s->transform().position() - s->transform().forward() * 10.0f;
            else
                aimPosition = playerPosition();
            if (NavMeshAgent* a = agent.get()) {
                a->setSpeed(walkSpeed);
                a->setAcceleration(walkSpeed);
                a->setUpdateRotation(false);
            }
            attackPosition = playerPosition();
            // Drawn here and reused by setAiType(), so the escort keeps to one side of the snipe
            // target: 0 behind it, 1 to its right, 2 to its left.
            randIntMoveDir = Random::rangeInclusive(0, 2);
            break;
    }
}

void AIControl::setAiType() {
    // The count advances in moveStateActions() while pathing, so time spent strafing or standing
    // does not use up the travel time.
    const bool due = randomTimeCount >= randomAgentTime;
    switch (m_AiType) {
        case AIType::AccordMoveAttackRobot: {
            attackPosition = playerDamagePoint();
            if (currentAttackState == AIAttackState::WaitWeaponReLoad) {
                aimPosition = setEludePosition();
                break;
            }
            aimPosition = playerPosition();
            if (!EnemyWorld::defenseLevel()) break;
            if (NPCDefense* d = EnemyWorld::building()) {
                Vector3 here = transform().position();
                aimPosition = d->transform().position();
                // In a defence level the hunter walks to the building but shoots at whichever is
                // nearer. With the player 30 away and the building 50, it fires at the player and
                // keeps walking to the building.
                bool nearerPlayer = Vector3::Distance(here, playerPosition()) < Vector3::Distance(here, aimPosition);
                attackPosition = nearerPlayer ? playerDamagePoint() : pointOf(d->damagePoint.get(), aimPosition);
            }
            break;
        }
        case AIType::AccordMoveAttackAimObject: marchOnBuilding(); break;
        case AIType::AccordDefense: {
            attackPosition = playerDamagePoint();
            if (!due) break;
            // A point at least 50 away; in an arena too small for one, the farthest drawn.
            Vector3 here = transform().position();
            Vector3 best = randomArenaPoint();
            for (int i = 1; i < kRoamCandidates && Vector3::Distance(best, here) < 50.0f; ++i) {
                Vector3 p = randomArenaPoint();
                if (Vector3::Distance(p, here) > Vector3::Distance(best, here)) best = p;
            }
            aimPosition = best;
            // The expected travel time: 60 units at speed 12 give 5 seconds. The lower bound on
            // the speed keeps a robot slowed to 0 from dividing by zero.
            randomAgentTime = Vector3::Distance(best, here) / Mathf::Max(walkSpeed, kMinDivisorSpeed);
            break;
        }
        case AIType::PassiveDefense: {
            attackPosition = playerDamagePoint();
            if (!due) break;
            // The offsets span half the radius each way, over a square: a radius of 40 gives -20
            // to 20 on both axes. They count from originPosition, not from where the unit stands,
            // so it cannot drift away step by step.
            float half = passiveDefenseLiveRadius * 0.5f;
            aimPosition = originPosition + Vector3(Random::range(-half, half), 0.0f, Random::range(-half, half));
            randomAgentTime = Vector3::Distance(aimPosition, transform().position()) / Mathf::Max(walkSpeed, kMinDivisorSpeed);
            break;
        }
        case AIType::MoveToAimObject: {
            if (due) {
                Vector3 base = playerPosition();
                if (NPCSnipe* s = EnemyWorld::snipeTarget()) {
                    Transform& st = s->transform();
                    if (randIntMoveDir == 0) base = st.position() - st.forward() * 15.0f;
                    else if (randIntMoveDir == 1) base = st.position() + st.right() * 15.0f;
                    else base = st.position() - st.right() * 15.0f;
                }
                // Scatters the point up to 5 units around the base, so escorts on the same side do
                // not all head for one spot.
                Vector2 c = Random::insideUnitCircle();
                aimPosition = base + Vector3(5.0f * c.x, 0.0f, 5.0f * c.y);
            }
            attackPosition = playerDamagePoint();
            break;
        }
    }
}

// ---- the frame

void AIControl::update() {
    PlayerRobotState* robot = PlayerRobotState::instance();
    if (BattleKitHooks::ended() || (robot && robot->hasDeath)) {
        standDown();
        return;
    }
    // Health comes first because lava can kill here, and a dead robot must not go on to pick
    // targets or fire. After that the states are settled, then the targets, then the actions that
    // use both.
    setAiHealth();
    if (hasDeath) return;
    distanceToPlayer = Vector3::Distance(transform().position(), playerPosition());
    AIMoveAndAttackStateSwitch();
    setAiType();
    attackStateActions();
    // False means the robot is off the mesh or starting a jump; the pause and both timers below
    // are then skipped, so the dodge cooldown and the minimum time between moves stand still in
    // the air.
    if (!moveStateActions()) return;
    if (isPause && currentAttackState != AIAttackState::WillAttacked) carryOutPause();
    float dt = Time::deltaTime();
    changeMoveStateTimeCount += dt;
    eludeTime += dt;
}

void AIControl::standDown() {
    // Goes first because entering CannotAttack can start pathing, which may switch the agent on
    // again; the agent is switched off further down. It also leaves emitting launchers alone, so
    // the loop after it has to quiet them. Emitters in RELOAD are left to finish.
    changeAttackState(AIAttackState::CannotAttack);
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get(); e && e->currentState != WeaponState::RELOAD) e->changeState(WeaponState::READY);
    setAgentOn(false);
    setEnabled(false);
}

// With onlyFrom set, just the emitters now in state from are changed; without it, from is ignored.
void AIControl::mountsTo(WeaponState s, bool skipLaunchers, bool onlyFrom, WeaponState from) {
    for (Ref<WeaponEmitter>& r : weaponEmitters) {
        WeaponEmitter* e = r.get();
        if (!e || (skipLaunchers && isLauncher(e)) || (onlyFrom && e->currentState != from)) continue;
        e->changeState(s);
    }
}

// Settles the attack state first, then the move state, so the second switch already sees what the
// first one changed in this frame.
void AIControl::AIMoveAndAttackStateSwitch() {
    const bool escort = m_AiType == AIType::MoveToAimObject;
    const bool tenth = Time::frameCount() % 10 == 0;
    switch (currentAttackState) {
        case AIAttackState::HasAvoid: changeAttackState(AIAttackState::CannotAttack); break;
        case AIAttackState::ReadyAttack:
        case AIAttackState::Attacking: {
            bool test = true;
            if (isWeaponReload()) {
                if (!escort) {
                    changeAttackState(AIAttackState::WaitWeaponReLoad);
                    test = false;
                }
            } else if (!escort && currentMoveState != AIMoveState::Elude) {
                changeMoveState(AIMoveState::Elude);
            }
            // The test is skipped once the robot has begun waiting for its reload, or a blocked
            // ray would overwrite that state at once. An escort stays in its attack state while
            // reloading and is still tested.
            if (test && tenth && !attackStateDetect()) changeAttackState(AIAttackState::CannotAttack);
            break;
        }
        case AIAttackState::CannotAttack:
            // This flag bypasses the line-of-fire test here, and the 5 degree check in
            // attackStateActions() as well.
            if (isPlayerRobotHited) {
                changeMoveState(AIMoveState::Stand);
                changeAttackState(AIAttackState::Attacking);
            } else {
                // Asked again each frame, since changeMoveState() may have refused the change
                // earlier. A strafe is left to run out by itself.
                if (currentMoveState != AIMoveState::Pathing && currentMoveState != AIMoveState::Elude)
                    changeMoveState(AIMoveState::Pathing);
                if (tenth && attackStateDetect()) changeAttackState(AIAttackState::ReadyAttack);
            }
            break;
        case AIAttackState::WillAttacked:
            if (!escort) {
                changeMoveState(AIMoveState::AvoidAttack);
                break;
            }
            // An escort never dodges: it carries on once a dodge would have ended.
            willAttackedTime_ += Time::deltaTime();
            if (willAttackedTime_ > avoidTime) changeAttackState(AIAttackState::CannotAttack);
            break;
        case AIAttackState::WaitWeaponReLoad:
            // Set directly, so the minimum time between moves cannot hold it back. No entry action
            // runs on this path; moveStateActions() switches the agent on when needed.
            currentMoveState = AIMoveState::Pathing;
            if (!isWeaponReload()) changeAttackState(AIAttackState::CannotAttack);
            break;
    }
    switch (currentMoveState) {
        case AIMoveState::Elude:
            randomEludeTimeCount += Time::deltaTime();
            if (randomEludeTimeCount > randomEludeTime) {
                changeMoveState(AIMoveState::Stand);
                randomEludeTimeCount = 0.0f;
            }
            break;
        case AIMoveState::Pathing:
            if (!isOffMeshing && currentAttackState != AIAttackState::WaitWeaponReLoad && !escort) approachRobot();
            break;
        case AIMoveState::Stand: approachRobot(); break;
        case AIMoveState::AvoidAttack: break;
    }
}

void AIControl::attackStateActions() {
    switch (currentAttackState) {
        // Held at zero for as long as the warning lasts, so the cooldown is counted from the end
        // of the dodge, not from its start.
        case AIAttackState::WillAttacked: eludeTime = 0.0f; break;
        case AIAttackState::Attacking:
            rotateToAttackAim();
            // Firing starts below 2 degrees but stops above 5, so small wobbles do not toggle it.
            // A head 1.5 degrees off begins to fire, goes on at 4, and at 6 falls back to
            // CannotAttack.
            if (!isPlayerRobotHited && m_AiType != AIType::MoveToAimObject && aimAngle() > 5.0f)
                changeAttackState(AIAttackState::CannotAttack);
            else
                mountsTo(WeaponState::EMITTING, false, true, WeaponState::READY);
            break;
        case AIAttackState::ReadyAttack:
            rotateToAttackAim();
            if (aimAngle() < 2.0f) changeAttackState(AIAttackState::Attacking);
            break;
        default: break;
    }
}

bool AIControl::moveStateActions() {
    float dt = Time::deltaTime();
    switch (currentMoveState) {
        case AIMoveState::Stand:
            if (Rigidbody* rb = thisRigidbody.get()) rb->setVelocity(Vector3::zero);
            break;
        case AIMoveState::Pathing: {
            if (isWalkingRobot())
                rotateToForward();
            else
                rotateToAttackAim();
            if (isOffMeshing) return false;
            NavMeshAgent* a = agent.get();
            if (agentOn() && a->isOnOffMeshLink()) {
                startJump();
                return false;
            }
            // A flying unit hovers on its agent; a walking robot takes it back once it stands.
            if ((isOnGround || !isWalkingRobot()) && !agentOn()) setAgentOn(true);
            // Between two of these renewals the agent keeps its old destination, even though
            // aimPosition may move every frame.
            if (randomTimeCount >= randomAgentTime && agentOn()) {
                a->setDestination(aimPosition);
                randomTimeCount = 0.0f;
            }
            // An agent with no path and none being worked out gets its destination at once instead
            // of idling until the interval is over.
            if (agentOn() && !a->hasPath() && !a->pathPending()) a->setDestination(aimPosition);
            randomTimeCount += dt;
            break;
        }
        case AIMoveState::Elude:
            if (isWalkingRobot()) rotateEluding();
            setAgentOn(false);
            break;
        case AIMoveState::AvoidAttack:
            if (isWalkingRobot()) fly();
            if (hasAvoidTime > avoidTime) {
                setFlyToWalk();
                hasAvoidTime = 0.0f;
                // HasAvoid lasts until the next state switch, which turns it into CannotAttack, so
                // the robot tests its line of fire afresh after a dodge.
                changeAttackState(AIAttackState::HasAvoid);
            }
            hasAvoidTime += dt;
            break;
    }
    return true;
}

// ---- checks

float AIControl::aimAngle() const {
    Transform* h = head.get();
    Vector3 f = h ? h->forward() : transform().forward();
    Vector2 a{f.x, f.z}, b{wantedDirection.x, wantedDirection.z};
    // Both directions are compared on the ground plane. If either has no length there, the result
    // is 0, which the callers take as being on target.
    if (a.sqrMagnitude() < 1e-10f || b.sqrMagnitude() < 1e-10f) return 0.0f;
    return Vector2::Angle(a, b);
}

// True when no gun is left to fire: with one of two guns still loaded it is false. Lasers and
// launchers do not count, and a robot without isExistGun does not wait for a reload at all.
bool AIControl::isWeaponReload() const {
    if (!isExistGun) return false;
    for (const Ref<WeaponEmitter>& r : weaponEmitters) {
        const WeaponEmitter* e = r.get();
        if (e && e->m_weaponEmitterType == WeaponEmitterType::GunEmitter && e->currentState != WeaponState::RELOAD) return false;
    }
    return true;
}

bool AIControl::rayFinds(Transform* from) {
    if (!from) return false;
    Vector3 origin = from->position();
    Vector3 d = attackPosition - origin;
    if (d.sqrMagnitude() < 1e-8f) return false;
    rayDirection = d.normalized();
    // Stops 10 units short of the full range, so a robot does not open fire at its very limit: a
    // range of 60 gives a ray of 50, a range of 8 gives 0.
    float reach = Mathf::Max(0.0f, maxAttackDistance - 10.0f);
    if (!Physics::raycast(origin, rayDirection, reach, detectLayer.value, &hitInfo)) return false;
    bool atBuilding = m_AiType == AIType::AccordMoveAttackAimObject;
    // A hunter may be aiming at the building or the player, and the exact comparison tells which.
    // It holds only while setAiType() derives the building's point in the same way as here.
    if (!atBuilding && m_AiType == AIType::AccordMoveAttackRobot)
        if (NPCDefense* b = EnemyWorld::building()) atBuilding = attackPosition == pointOf(b->damagePoint.get(), b->transform().position());
    return hitInfo.layer == (atBuilding ? BattleLayers::npcBuilding() : BattleLayers::playerRobot());
}

bool AIControl::attackStateDetect() {
    // Both rays are cast before the results are combined, so both flags are fresh. Both must hit,
    // because cover in front of one side would catch its shots.
    isFindLeft = rayFinds(centerLeft.get());
    isFindRight = rayFinds(centerRight.get());
    return isFindLeft && isFindRight;
}

void AIControl::approachRobot() {
    // Spreads the checks over frames by id: id 0 looks every 5th frame, id 3 every 8th. An id of
    // -5 would make the divisor zero.
    if (Time::frameCount() % (m_levelAiID + 5) != 0) return;
    Vector3 here = transform().position();
    if (Vector3::Distance(attackPosition, here) < 10.0f) {
        eludeDirection = (here - attackPosition).normalized() * 3.0f;
        changeMoveState(AIMoveState::Elude);
        return;
    }
    // One buffer per thread, shared by all robots to save an allocation on each check. It has to
    // be cleared first, and nothing called inside the loop may enter this method again.
    static thread_local std::vector<NPCControl*> others;
    others.clear();
    EnemyWorld::enemiesInPlay(others);
    for (NPCControl* o : others) {
        if (o == this || !o->gameObject().activeInHierarchy()) continue;
        Vector3 p = o->transform().position();
        // The first neighbour within 6 units decides, not the nearest one.
        if (Vector3::Distance(p, here) < 6.0f) {
            eludeDirection = (here - p).normalized() * 3.0f;
            changeMoveState(AIMoveState::Elude);
            return;
        }
    }
}

// ---- state changes

void AIControl::changeAttackState(AIAttackState s) {
    // Entering the current state again does nothing, so callers may ask every frame without
    // repeating the entry actions.
    if (s == currentAttackState) return;
    if (s == AIAttackState::WillAttacked && eludeTime < eludeCDTime) return;  // the dodge cooldown runs
    // Stored before the switch because changeMoveState() reads it to choose between a random
    // strafe and a retreat along eludeDirection.
    currentAttackState = s;
    switch (s) {
        case AIAttackState::HasAvoid:
            changeMoveState(AIMoveState::Stand);
            for (Ref<WeaponEmitter>& r : weaponEmitters)
                if (WeaponEmitter* e = r.get(); e && e->currentState != WeaponState::RELOAD) e->changeState(WeaponState::READY);
            break;
        case AIAttackState::ReadyAttack:
            if (m_AiType == AIType::AccordMoveAttackRobot || m_AiType == AIType::AccordDefense || m_AiType == AIType::PassiveDefense)
                changeMoveState(AIMoveState::Elude);
            else if (m_AiType != AIType::MoveToAimObject)
                changeMoveState(AIMoveState::Stand);
            break;
        case AIAttackState::CannotAttack:
            changeMoveState(AIMoveState::Pathing);
            mountsTo(WeaponState::READY, true, true, WeaponState::EMITTING);
            break;
        case AIAttackState::Attacking: break;
        case AIAttackState::WillAttacked:
            willAttackedTime_ = 0.0f;
            mountsTo(WeaponState::READY, true, true, WeaponState::EMITTING);
            break;
        case AIAttackState::WaitWeaponReLoad:
            changeMoveState(AIMoveState::Pathing);
            mountsTo(WeaponState::READY, true, true, WeaponState::EMITTING);
            break;
    }
}

void AIControl::changeMoveState(AIMoveState s) {
    if (s == currentMoveState) return;
    // A change that comes too soon is dropped without notice, so callers that need it must ask
    // again. Dodging a missile cannot wait and is exempt.
    if (s != AIMoveState::AvoidAttack && changeMoveStateTimeCount < minTimeChangeMoveState) return;
    changeMoveStateTimeCount = 0.0f;
    currentMoveState = s;
    Transform* h = head.get();
    Vector3 headForward = flat(h ? h->forward() : transform().forward());
    Animation* anim = isWalkingRobot() ? getComponent<Animation>() : nullptr;
    switch (s) {
        case AIMoveState::Stand:
            wantedMovementDirection = headForward;
            setAgentOn(false);
            break;
        case AIMoveState::Pathing:
            if (anim && anim->hasClip("Zou")) {
                // The clip keeps pace with the robot: a walkSpeed of 16 plays it at 16 * 0.05 +
                // 1.2 = 2.0, and a robot slowed to 0 still at 1.2.
                anim->state("Zou").speed = walkSpeed * 0.05f + 1.2f;
                anim->play("Zou");
            }
            wantedMovementDirection = headForward;
            if (m_AiType == AIType::MoveToAimObject) wantedMovementDirection = flat((aimPosition - transform().position()).normalized());
            if (isOnGround) setAgentOn(true);
            break;
        case AIMoveState::Elude: {
            if (anim && anim->hasClip("Zou")) {
                anim->state("Zou").speed = walkSpeed * eludeRatio * 0.05f + 1.2f;
                anim->play("Zou");
            }
            setAgentOn(false);
            bool fighting = currentAttackState == AIAttackState::ReadyAttack || currentAttackState == AIAttackState::Attacking;
            if (fighting) {
                Vector2 c = Random::insideUnitCircle();
                wantedMovementDirection = {c.x, 0.0f, c.y};
            } else {
                // Callers outside a fight set eludeDirection before asking for this state;
                // approachRobot() makes it 3 units long, pointing away from what is too close.
                wantedMovementDirection = eludeDirection;
            }
            break;
        }
        case AIMoveState::AvoidAttack: {
            t = 0.0f;
            hasAvoidTime = 0.0f;
            setWalkToFly();
            Transform& me = transform();
            int pick = Random::rangeInclusive(1, 3);
            // Back, left or right, taken from the body's heading as the dodge starts. Forward is
            // left out. Normalising after flattening keeps a tilted body from shortening the
            // direction.
            Vector3 d = pick == 1 ? -me.forward() : (pick == 2 ? -me.right() : me.right());
            wantedMovementDirection = flat(d).normalized();
            break;
        }
    }
}

// ---- the missile warning

void AIControl::setHasLockedEmit() {
    if (!canAvoidMissile || GameData::isOverNewPlayerLeadFire == 0) return;
    // Inside the cooldown the warning is lost, not queued. Otherwise the dodge itself starts at
    // the next state switch, which moves a robot that is not an escort into AvoidAttack.
    changeAttackState(AIAttackState::WillAttacked);
}
