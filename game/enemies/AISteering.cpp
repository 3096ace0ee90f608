// How an AI robot or flying unit moves and turns in the states it chose: walking on its
// navigation agent, sliding and dodging by forces on its rigid body, turning its head and its body
// separately, rising on its thrusters, finding cover, jumping across off-mesh links, choosing its
// clip, and reacting to the ground, walls and the player's robot it touches.
#include "battle_kit/PlayerRobotState.h"
#include "battle_kit/Sounds.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "enemies/AIControl.h"
#include "enemies/EnemyWorld.h"
#include "enemies/OffMeshJump.h"
#include "foundation/state/GlobalData.h"
#include "math/Random.h"
#include "physics/Collision.h"
#include "physics/Physics.h"

using namespace hv;

namespace {
Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
// The cut-off is on the squared length, so a vector shorter than 0.00001 counts as zero. Callers
// test with it before LookRotation, which has no heading to build from a zero vector.
bool isZero(Vector3 v) { return v.sqrMagnitude() < 1e-10f; }
bool aboveWorst() { return GlobalData::qualityLevel > Quality::Worst; }
}  // namespace

// ---- the agent

bool AIControl::agentOn() const {
    const NavMeshAgent* a = agent.get();
    return a && a->enabled();
}

void AIControl::setAgentOn(bool on) {
    NavMeshAgent* a = agent.get();
    // A dead robot can still have its agent switched off, but never on again, so a late ground or
    // wall contact cannot set a corpse walking.
    if (!a || (on && hasDeath)) return;
    if (pauseCarriedOut_) {  // paused: the agent comes back as it would have been
        currentAgent = on;
        return;
    }
    if (a->enabled() != on) a->setEnabled(on);
}

// ---- forces, each physics step

void AIControl::pushToward(Vector3 v) {
    Rigidbody* rb = thisRigidbody.get();
    if (!rb) return;
    // Nothing pushes a robot out of the arena: a flying unit slides above the walls' tops.
    Vector2 size = EnemyWorld::arenaSize();
    Vector3 p = transform().position();
    // Only the outward part of the velocity is dropped. With a 200 wide arena the limit is 100: at
    // x = 105 a push of +3 becomes 0 while -3 still brings the unit back. A size of zero or less
    // sets no limit on that axis.
    if (size.x > 0.0f && ((p.x > size.x * 0.5f && v.x > 0.0f) || (p.x < -size.x * 0.5f && v.x < 0.0f))) v.x = 0.0f;
    if (size.y > 0.0f && ((p.z > size.y * 0.5f && v.z > 0.0f) || (p.z < -size.y * 0.5f && v.z < 0.0f))) v.z = 0.0f;
    targetVelocity = v;
    // The push is built from the gap between wanted and current velocity, so it fades as the body
    // reaches the target and brakes it when the target is zero.
    deltaVelocity = v - rb->velocity();
    rb->addForce(deltaVelocity * robotMass, ForceMode::Acceleration);
}

void AIControl::fixedUpdate() {
    Rigidbody* rb = thisRigidbody.get();
    // A flying unit hovers where its agent holds it (or, off its agent, where it slides).
    const bool held = isOnGround || !isWalkingRobot();
    auto fall = [&] {
        if (rb) rb->addForce(Vector3::down * downSpeed, ForceMode::Acceleration);
    };
    const float h = transform().position().y;
    switch (currentMoveState) {
        case AIMoveState::AvoidAttack: pushToward(wantedMovementDirection * speedInFlyRatio * walkSpeed); break;
        case AIMoveState::Elude:
            if (held) {
                // Flattened so that a slide on the ground cannot lift the robot or press it down.
                wantedMovementDirection.y = 0.0f;
                pushToward(wantedMovementDirection * walkSpeed * eludeRatio);
            } else {
                fall();
            }
            break;
        case AIMoveState::Pathing:
            if (held) {
                // The sideways target is zero, which damps drift left over from a dodge or a bump
                // while the agent does the walking. Only the height change since the last step is
                // passed on.
                pushToward({0.0f, h - originHeight, 0.0f});
                originHeight = h;
            } else {
                fall();
            }
            break;
        case AIMoveState::Stand:
            if (rb && !held) fall();
            break;
    }
    // This runs after the forces of the same step, and isWalking measures movement between calls,
    // so the clip choice follows the physics rate and not the frame rate.
    if (isWalkingRobot()) animationControl();
}

// ---- turning

void AIControl::rotateToAttackAim() {
    Transform* h = head.get();
    if (!h) return;
    Vector3 n = (attackPosition - h->position()).normalized();
    // The direction is flattened after it is normalized, so the head turns only about the
    // vertical. A target straight above or below leaves nothing to face and the head keeps its
    // rotation.
    wantedDirection = flat(n);
    if (isZero(wantedDirection)) return;
    wantedRotation = Quaternion::LookRotation(wantedDirection);
    // The weight is a share of the remaining angle: with rotateSpeed 2 and a 0.02 second frame the
    // head covers 4% of what is left, so it slows as it closes in.
    h->setRotation(Quaternion::Slerp(h->rotation(), wantedRotation, rotateSpeed * Time::deltaTime()));
}

void AIControl::turnBodyHoldingHead(Quaternion to) {
    Transform* h = head.get();
    // Turning the body carries along a head that hangs below it, so the head's world rotation is
    // saved first and put back afterwards. This lets the legs turn while the aim stays put.
    Quaternion held = h ? h->rotation() : Quaternion::identity;
    transform().setRotation(to);
    if (h) h->setRotation(held);
}

void AIControl::rotateToForward() {
    Transform* h = head.get();
    const float step = rotateSpeed * Time::deltaTime();
    if (m_AiType == AIType::MoveToAimObject) {
        wantedDirection = flat((aimPosition - transform().position()).normalized());
        if (isZero(wantedDirection)) return;
        wantedRotation = Quaternion::LookRotation(wantedDirection);
        Quaternion body = Quaternion::Slerp(transform().rotation(), wantedRotation, step);
        // While the robot may attack, rotateToAttackAim owns the head, so only the body turns
        // here. In CannotAttack the code goes on below and brings the head back in line with the
        // body.
        if (currentAttackState != AIAttackState::CannotAttack) {
            turnBodyHoldingHead(body);
            return;
        }
        transform().setRotation(body);
    }
    Vector3 forward = flat(transform().forward());
    if (!h || isZero(forward)) return;
    wantedRotation = Quaternion::LookRotation(forward);
    h->setRotation(Quaternion::Slerp(h->rotation(), wantedRotation, step));
}

void AIControl::rotateEluding() {
    Vector3 forward = flat(transform().forward());
    if (isZero(forward)) return;
    legFromDirection = legToDirection = Quaternion::LookRotation(forward);
    // Without a sideways movement direction both rotations stay equal, so the slerp below leaves
    // the body where it faces.
    if (!isZero(flat(wantedMovementDirection))) legToDirection = Quaternion::LookRotation(flat(wantedMovementDirection));
    turnBodyHoldingHead(Quaternion::Slerp(legFromDirection, legToDirection, legRotateSpeed * Time::deltaTime()));
}

// ---- the dodge

void AIControl::setWalkToFly() {
    battleSound::playAt(SoundID::RobotFly, transform().position());
    if (Rigidbody* rb = thisRigidbody.get()) rb->setUseGravity(false);
    if (isWalkingRobot() && aboveWorst()) setThrusters(true);
}

void AIControl::fly() {
    float dt = Time::deltaTime();
    Vector3 p = transform().position();
    // The climb stops once the robot is maxDeltaHeight above originHeight, which contacts refresh.
    // From 2 with a maximum of 10 it rises until it has reached 12.
    if (p.y < originHeight + maxDeltaHeight) transform().setPosition({p.x, p.y + flyUpSpeedRatio * walkSpeed * dt, p.z});
    if (!isZero(wantedMovementDirection))
        transform().setRotation(Quaternion::Lerp(transform().rotation(), Quaternion::LookRotation(wantedMovementDirection), t));
    // The blend weight grows by 2 a second, so starting from 0 the turn reaches full strength
    // after half a second.
    t += 2.0f * dt;
}

void AIControl::setFlyToWalk() {
    battleSound::playAt(SoundID::RobotLand, transform().position());
    if (Rigidbody* rb = thisRigidbody.get()) rb->setUseGravity(true);
    if (isWalkingRobot()) setThrusters(false);
}

// ---- cover

Vector3 AIControl::setEludePosition() {
    Vector3 player = playerPosition();
    Vector3 p;
    for (int i = 0; i < 10; ++i) {
        Vector2 c = Random::insideUnitCircle();
        p = {100.0f * c.x, 6.0f, 100.0f * c.y};
        Vector3 d = player - p;
        if (isZero(d)) continue;
        rayDirection = d.normalized();
        if (Physics::raycast(p, rayDirection, 999.0f, detectLayer.value, &hitInfo) && hitInfo.layer != BattleLayers::playerRobot())
            return p;
    }
    return p;
}

// ---- jumps across off-mesh links

Transform* AIControl::legNode() const {
    // The lower body the leg renderer belongs to: its ancestor right below the robot's node.
    Renderer* r = leg.get();
    Transform* t = r ? &r->transform() : nullptr;
    while (t && t->parent() && t->parent() != &transform()) t = t->parent();
    // The climb can also end at a root outside this robot, so the parent is checked once more. The
    // result is null then, and also when there is no leg renderer.
    return t && t->parent() == &transform() ? t : nullptr;
}

void AIControl::startJump() {
    NavMeshAgent* a = agent.get();
    if (!a) return;
    OffMeshJump::orderEnds(a->currentOffMeshLinkData(), transform().position(), linkStart, linkEnd);
    Vector3 d = flat(linkEnd - linkStart);
    // Ends lying straight above each other give no heading, so the robot keeps its present
    // rotation.
    linkRotate = isZero(d) ? transform().rotation() : Quaternion::LookRotation(d.normalized());
    // The first step runs at once: isOffMeshing is set before this returns.
    startCoroutine(robotJump());
}

Coroutine AIControl::robotJump() {
    battleSound::play(SoundID::RobotFly, nullptr);
    if (isWalkingRobot()) {
        if (GameObject* g = thrusterDown_01.get()) g->setActive(true);
        if (GameObject* g = thrusterDown_02.get()) g->setActive(true);
        if (Transform* l = legNode()) l->setRotation(linkRotate);
    }
    // The agent is halted before the loop starts writing positions, otherwise both would move the
    // robot at once.
    if (NavMeshAgent* a = agent.get()) a->stop();
    timeJump = 0.0f;
    isOffMeshing = true;
    lerpSpeed = OffMeshJump::progressRate(linkStart, linkEnd, robotJumpSpeed);
    if (!isWalkingRobot()) {
        // Flying units cross 20 units higher. Both ends are raised by the same amount, and after
        // the rate is taken, so the speed of the crossing is not affected.
        linkStart.y += 20.0f;
        linkEnd.y += 20.0f;
    }
    do {
        if (hasDeath) co_return;  // a robot killed in the air stays where it died
        transform().setPosition(OffMeshJump::arcPoint(linkStart, linkEnd, timeJump));
        // Velocity gathered from gravity or bumps is cleared each frame, so physics does not pull
        // the body off the arc.
        if (Rigidbody* rb = thisRigidbody.get()) rb->setVelocity(Vector3::zero);
        // lerpSpeed is the share of the arc covered per second: at 2 the jump lasts about half a
        // second.
        timeJump += Time::deltaTime() * lerpSpeed;
        co_await nextFrame();
    } while (timeJump <= 1.0f);
    if (isWalkingRobot()) {
        if (GameObject* g = thrusterDown_01.get()) g->setActive(false);
        if (GameObject* g = thrusterDown_02.get()) g->setActive(false);
    }
    if (NavMeshAgent* a = agent.get(); a && a->enabled()) {
        // The link is completed first, then the agent resumes and gets aimPosition anew, so it
        // plans from the far side.
        a->completeOffMeshLink();
        a->resume();
        a->setDestination(aimPosition);
    }
    battleSound::playAt(SoundID::RobotLand, transform().position());
    isOffMeshing = false;
    co_await nextFrame();
}

// ---- clips

void AIControl::fadeTo(const char* clip, RobotAnimationState s, bool onlyAboveWorst) {
    if (currentAnimationState == s) return;
    Animation* anim = getComponent<Animation>();
    if (anim && anim->hasClip(clip) && (!onlyAboveWorst || aboveWorst())) anim->crossFade(clip, 0.2f);
    // The state is recorded even if the clip is missing or skipped for quality, so the lookup is
    // not repeated every step.
    currentAnimationState = s;
}

bool AIControl::isWalking() {
    if (currentMoveState == AIMoveState::Stand || currentMoveState == AIMoveState::AvoidAttack || !isOnGround) return false;
    Vector3 p = transform().position();
    deltaPos = p - oldPos;
    oldPos = p;
    // A squared distance of 0.001 is about 0.032 units since the previous call. The call also
    // moves oldPos, so a second call within the same step would report standing.
    return deltaPos.sqrMagnitude() >= 0.001f;
}

void AIControl::animationControl() {
    switch (currentMoveState) {
        case AIMoveState::Pathing:
        case AIMoveState::Elude:
            if (!isOffMeshing) {
                if (isWalking())
                    fadeTo("Zou", RobotAnimationState::Walk, false);
                else
                    fadeTo("ZhanLi", RobotAnimationState::Stand, false);
            } else {
                fadeTo("QiTiao", RobotAnimationState::Jump, true);
            }
            if (NavMeshAgent* a = agent.get(); a && !a->isOnOffMeshLink()) {
                a->setSpeed(walkSpeed);
                a->setAcceleration(0.5f * walkSpeed);
            }
            break;
        case AIMoveState::AvoidAttack: fadeTo("ChongCi", RobotAnimationState::ChongCi, true); break;
        case AIMoveState::Stand: fadeTo("ZhanLi", RobotAnimationState::Stand, false); break;
    }
}

// ---- contacts

void AIControl::onCollisionEnter(const Collision& c) {
    if (c.layer == BattleLayers::ground()) {
        // The robot may touch several ground colliders at once. Contacts are counted so that
        // leaving one of two tiles does not mark it as airborne.
        ++groundCollisionCount;
        isOnGround = true;
        if (currentMoveState == AIMoveState::Pathing || !agentOn()) setAgentOn(true);
        if (Rigidbody* rb = thisRigidbody.get(); rb && !hasDeath) rb->setUseGravity(true);
    } else if (c.layer == BattleLayers::wall()) {
        transform().rotate(Vector3::up, 30.0f, Space::Self);
    } else if (c.layer == BattleLayers::playerRobot()) {
        isPlayerRobotHited = true;
    }
    originHeight = transform().position().y;
}

void AIControl::onCollisionExit(const Collision& c) {
    if (c.layer == BattleLayers::ground()) {
        if (--groundCollisionCount <= 0) {
            groundCollisionCount = 0;
            isOnGround = false;
        }
    } else if (c.layer == BattleLayers::wall()) {
        setAgentOn(true);
        Vector2 r = Random::insideUnitCircle();
        // After leaving a wall the robot heads for a random point within 10 units, which leads it
        // off the spot. The enabled check matters because setAgentOn refuses while dead and only
        // notes the wish while paused.
        if (NavMeshAgent* a = agent.get(); a && a->enabled()) a->setDestination(transform().position() + Vector3(10.0f * r.x, 0.0f, 10.0f * r.y));
    } else if (c.layer == BattleLayers::playerRobot()) {
        isPlayerRobotHited = false;
    }
}
