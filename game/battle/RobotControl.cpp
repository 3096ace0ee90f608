/*
 * Drives the player's robot from two steps that share state. The frame step reads stick and drag,
 * turns body and head and moves a flight along, leaving a wanted direction and flight flags; the
 * physics step turns these into velocity and picks the animation. Collision callbacks keep the
 * ground count that decides between steering and falling, and start the landing. Hits and lava
 * meet in countDamage, which can lead to setDeath. awake has to run before init, and init before
 * the first frame, since each relies on references and numbers stored by the one before.
 */
#include "battle/RobotControl.h"

#include "battle/RobotLoadWeaponEquipment.h"
#include "battle/SmoothFollowPlayer.h"
#include "battle/WeaponEquipmentControl.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "battle_kit/DamageTally.h"
#include "battle_kit/Damage.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/Projectile.h"
#include "battle_kit/Sounds.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/GameData.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GlobalData.h"
#include "foundation/data/LevelData.h"
#include "input/Input.h"
#include "math/Random.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "platform/Application.h"
#include "render/Camera.h"

using namespace hv;

HV_REGISTER_COMPONENT(RobotControl);

namespace {
// Runs while the program initialises its globals and fills the hooks through which other code
// reaches the robot. Each hook looks the instance up when it is called, not here, so the robot may
// be created or replaced later. With no robot the calls do nothing, playerRobot gives null and the
// position reads as zero.
const bool registered = [] {
    BattleKitHooks::robotCountDamage = [](float d, int type) {
        if (RobotControl* r = RobotControl::instance()) r->countDamage(d, type);
    };
    BattleKitHooks::robotEnterGroundLava = [] {
        if (RobotControl* r = RobotControl::instance()) r->enterGroundLava();
    };
    BattleKitHooks::robotExitGroundLava = [] {
        if (RobotControl* r = RobotControl::instance()) r->exitGroundLava();
    };
    FoundationHooks::playerRobot = []() -> Transform* {
        RobotControl* r = RobotControl::instance();
        return r ? &r->transform() : nullptr;
    };
    FoundationHooks::playerRobotPosition = []() -> Vector3 {
        RobotControl* r = RobotControl::instance();
        return r ? r->thisPosition : Vector3::zero;
    };
    BattleKitHooks::robotMissileAirBack = [] {
        if (RobotControl* r = RobotControl::instance()) r->startMissileAirBack();
    };
    return true;
}();

SmoothFollowPlayer* followCamera() { return SmoothFollowPlayer::instance(); }

// The three type tests accept null and answer false, so callers can pass an empty reference's
// pointer straight in.
bool isGun(const WeaponEmitter* e) { return e && e->m_weaponEmitterType == WeaponEmitterType::GunEmitter; }
bool isLaser(const WeaponEmitter* e) { return e && e->m_weaponEmitterType == WeaponEmitterType::LaserEmitter; }
bool isLauncher(const WeaponEmitter* e) { return e && e->m_weaponEmitterType == WeaponEmitterType::MissileEmitter; }
}  // namespace

// Null both when no player robot is registered and when the registered one is of another class,
// because the dynamic_cast fails then. Callers have to test the result.
RobotControl* RobotControl::instance() { return dynamic_cast<RobotControl*>(PlayerRobotState::instance()); }

// Walk speed, shield and blood figures are not listed here: init takes those from the robot's
// table row.
void RobotControl::fields(Fields& f) {
    f("head", head);
    f("leg", leg);
    f("damagePoint", damagePoint);
    f("centerEmitter", centerEmitter);
    f("isJumpRobot", isJumpRobot);
    f("robotMass", robotMass);
    f("legRotateSpeed", legRotateSpeed);
    f("minBobyRotateSpeed", minBobyRotateSpeed);
    f("maxBobyRotateSpeed", maxBobyRotateSpeed);
    f("maxRotateSpeed", maxRotateSpeed);
    f("thrusterUp", thrusterUp);
    f("thrusterDown_01", thrusterDown_01);
    f("thrusterDown_02", thrusterDown_02);
    f("flyBack", flyBack);
    f("landBack", landBack);
    f("shadowLow", shadowLow);
    f("shadowHigh", shadowHigh);
    f("maxJumpHeight", maxJumpHeight);
    f("jumpUpTime", jumpUpTime);
    f("maxFastMoveHeight", maxFastMoveHeight);
    f("fastMoveTime", fastMoveTime);
}

// ---- creation and set-up

void RobotControl::awake() {
    registerInstance();
    weaponEquipmentCtrl = getComponent<RobotLoadWeaponEquipment>();
    myTransform = &transform();
    myRigidbody = getComponent<Rigidbody>();
    thisCollider = getComponent<CapsuleCollider>();
    anim_ = getComponent<Animation>();
    if (Camera* cam = Camera::main()) mainCameraTransform = &cam->transform();
    // First guess of the ground level from which flights measure their ceiling; onCollisionEnter
    // replaces it once the robot touches a floor.
    originHeight = transform().position().y;
    if (Animation* a = anim()) {
        for (const std::string& clip : animationName) a->state(clip).blendMode = AnimationBlendMode::Blend;
        // Take-off, dash, stand and landing clips play at double speed. The walk clip is left out
        // because init derives its speed from walkSpeed.
        for (const char* clip : {"QiTiao", "ChongCi", "ZhanLi", "XiaLuo"}) a->state(clip).speed = 2.0f;
    }
    crossFade("ZhanLi", 0.5f);
    currentRobotAnimationState = RobotAnimationState::Stand;
    groundCollisionCount = 0;
    // The robot starts as falling; only a floor contact in onCollisionEnter lets fixedUpdate steer
    // it.
    isOnGround = false;
    if (Rigidbody* rb = myRigidbody.get()) rb->setMass(robotMass);
}

// A clip the model lacks is skipped, so the previous one keeps playing. The callers still record
// the new animation state, which stops them from asking again every step.
void RobotControl::crossFade(const std::string& clip, float fade) {
    if (Animation* a = anim(); a && a->hasClip(clip)) a->crossFade(clip, fade);
}

void RobotControl::init() {
    if (const LevelStruct* level = LeveLControl::m_level.get()) {
        // Only x and z come from the level. The height is fixed at 10, so the robot drops into the
        // arena and gains control on its first floor contact.
        originPos = {level->robotPosition.x, 10.0f, level->robotPosition.z};
        originEulerAngles = level->robotRotation;
    } else {
        Log::errorOnce("robot level", "player robot: no running level; the robot starts at the origin");
        originPos = {0.0f, 10.0f, 0.0f};
    }
    const PlayerRobotStruct* saved = GameData::currentPlayerRobot.get();
    m_player = saved ? PlayerData::getPlayerData(saved->playerID) : nullptr;
    if (const PlayerStruct* row = m_player.get()) {
        walkSpeed = row->walkSpeed;
        maxShieldNum = row->shieldNum;
        maxBloodNum = row->bloodNum;
        shieldBackSpeed = row->shieldBackSpeed;
        bloodBase = row->bloodBase;
    } else {
        Log::errorOnce("robot row", str("player robot: no robot-table row for the chosen robot (playerID ",
                                        saved ? saved->playerID : 0, "); it keeps its template values"));
    }
    // Steps keep pace with the ground speed: a walkSpeed of 5 gives 5 * 0.05 + 1.2 = 1.45 times
    // the normal clip speed.
    if (Animation* a = anim()) a->state("Zou").speed = walkSpeed * 0.05f + 1.2f;

    weaponEmitters.clear();
    myDictionaryWeaponAssociated.clear();
    trackMissileEmitter = nullptr;
    if (RobotLoadWeaponEquipment* mounts = weaponEquipmentCtrl.get()) {
        // The back reference is set before the mounts' init, and the emitters are copied out only
        // after it, once the mounts have filled them.
        mounts->robotCtrl = this;
        mounts->init();
        leftWeaponEmitter = mounts->leftWeaponEmitter;
        topWeaponEmitter = mounts->topWeaponEmitter;
        rightWeaponEmitter = mounts->rightWeaponEmitter;
        weaponEmitters = mounts->weaponEmitters;
        leftWeaponEMCtrl = mounts->leftWeaponEMCtrl;
        rightWeaponEMCtrl = mounts->rightWeaponEMCtrl;
        topWeaponEMCtrl = mounts->topWeaponEMCtrl;
        myDictionaryWeaponAssociated.emplace_back(mounts->leftWeaponEmitter, mounts->leftWeaponAssociatedEmitter);
        myDictionaryWeaponAssociated.emplace_back(mounts->rightWeaponEmitter, mounts->rightWeaponAssociatedEmitter);
        if (mounts->topWeaponEmitter)
            myDictionaryWeaponAssociated.emplace_back(mounts->topWeaponEmitter, mounts->topWeaponAssociatedEmitter);
    } else {
        Log::errorOnce("robot mounts", "player robot: the template has no RobotLoadWeaponEquipment; it carries no weapon");
    }
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get()) {
            // Side, target layers and the tracked launcher are settled before the emitter's own
            // init runs. With several launchers the last one in the list becomes
            // trackMissileEmitter, the one that pause and the missile chip act on.
            e->isAI = false;
            e->setLayerMask(NPCType::PlayerNPC);
            if (isLauncher(e)) trackMissileEmitter = e;
            e->init();
        }

    transform().setPosition(originPos);
    transform().setLocalEulerAngles(originEulerAngles);
    thisPosition = originPos;
    setThrusters(false, false);
    if (ParticleSystem* p = flyBack.get()) p->stop();
    currentShieldNum = maxShieldNum;
    currentBloodNum = maxBloodNum;
    battleSound::setSpeed(SoundID::RobotWalk, walkSpeed * 0.1f);
    // Well above the cooldowns used here (10 by default, jumpUpTime + 2.5 after a jump), so the
    // reload time counts as long past when the battle starts.
    timeFlyReload = 99.0f;
    // The player's sensitivity setting picks a point between the two limits: with 10, 50 and a
    // ratio of 0.5 the result is 10 + 40 * 0.5 = 30.
    bodyRotateSpeed = minBobyRotateSpeed + (maxBobyRotateSpeed - minBobyRotateSpeed) * GameData::screenSensitivityRatio;
    applyShadows();
}

// At most one of the two shadow objects is shown. A quality that is neither Low, Medium nor High,
// such as Worst, hides both.
void RobotControl::applyShadows() {
    GameObject* low = shadowLow.get();
    GameObject* high = shadowHigh.get();
    Quality q = GlobalData::qualityLevel;
    bool showLow = q == Quality::Low || q == Quality::Medium;
    bool showHigh = q == Quality::High;
    if (low) low->setActive(showLow);
    if (high) high->setActive(showHigh);
}

void RobotControl::setDownThrusters(bool on) {
    if (GameObject* g = thrusterDown_01.get()) g->setActive(on);
    if (GameObject* g = thrusterDown_02.get()) g->setActive(on);
}

void RobotControl::setThrusters(bool down, bool up) {
    setDownThrusters(down);
    if (GameObject* g = thrusterUp.get()) g->setActive(up);
}

// ---- frame step

RobotControl::Stick RobotControl::readStick() const {
    Stick s;
    PlayDisplay* display = PlayDisplay::instance();
    Vector2 joy = display ? display->joyDirection : Vector2::zero;
    // On a mobile platform the stick is the sole source, even at rest. Elsewhere the slightest
    // deflection overrides the keyboard for that frame.
    if (joy.sqrMagnitude() > 0.0f || Application::isMobilePlatform()) {
        s.h = joy.x;
        s.v = joy.y;
        // Squared length against 0.01 means a deflection of 0.1. A smaller one still steers
        // through h and v but does not count as working the stick for the animation.
        s.used = joy.sqrMagnitude() > 0.01f;
        return s;
    }
    s.h = Input::getAxis("Horizontal");
    s.v = Input::getAxis("Vertical");
    s.used = std::fabs(s.h) > 0.1f || std::fabs(s.v) > 0.1f;
    return s;
}

// Turning the body would carry the head along and swing the player's aim with every step. The
// head's world pose is therefore saved first and put back after the turn, which leaves legs and
// aim independent.
void RobotControl::turnBodyKeepingHead(Quaternion rotation) {
    Transform* h = head.get();
    if (!h) {
        transform().setRotation(rotation);
        return;
    }
    Vector3 headPos = h->position();
    Quaternion headRot = h->rotation();
    transform().setRotation(rotation);
    h->setPositionAndRotation(headPos, headRot);
}

void RobotControl::update() {
    BattleKitHooks::call(BattleKitHooks::updatePlayer);
    float dt = Time::deltaTime();
    // Cached before anything else moves the robot this frame; the position hook hands out this
    // value rather than the live transform.
    thisPosition = transform().position();
    healthUpkeep();
    // healthUpkeep can reach setDeath through lava. Going on would turn and fly a robot that has
    // already been shut down.
    if (hasDeath || !isActiveAndEnabled()) return;  // a lava frame may have ended the robot

    if (Transform* cam = mainCameraTransform.get()) {
        // Only the camera's yaw is used, so a camera looking down does not tilt the walking
        // direction into the ground. With no camera at all the last known space stays in use.
        screenMovementSpace = Quaternion::Euler(0.0f, cam->eulerAngles().y, 0.0f);
    } else if (Camera* c = Camera::main()) {
        mainCameraTransform = &c->transform();
        screenMovementSpace = Quaternion::Euler(0.0f, c->transform().eulerAngles().y, 0.0f);
    }
    screenMovementForward = screenMovementSpace * Vector3::forward;
    screenMovementRight = screenMovementSpace * Vector3::right;

    Stick stick = readStick();
    wantedMovementDirection = screenMovementRight * stick.h + screenMovementForward * stick.v;

    Transform* legNode = leg.get() ? leg.get() : &transform();
    Quaternion from = Quaternion::LookRotation(legNode->forward());
    // A direction of nearly zero length has no rotation, so a released stick keeps the current
    // heading as the target.
    Quaternion to = wantedMovementDirection.sqrMagnitude() > 1e-10f ? Quaternion::LookRotation(wantedMovementDirection) : from;
    // The share of the turn made per frame is legRotateSpeed * dt: with 1 and 0.02 s the body
    // closes 2% of the remaining angle, so it eases in rather than snapping.
    turnBodyKeepingHead(Quaternion::Slerp(from, to, legRotateSpeed * dt));

    // The robot walks where its body faces, not where the stick points, and so curves into a new
    // direction while the body is still turning. The stick only supplies the amount.
    movementDirection = transform().forward() * wantedMovementDirection.magnitude();

    PlayDisplay* display = PlayDisplay::instance();
    DragGestureState* gesture = display ? display->gesture.get() : nullptr;
    if (gesture && gesture->isMove) {
        deltaAngle = gesture->deltaMove.x * dt * bodyRotateSpeed;
        // The drag is used up here; left in place it would turn the head again next frame without
        // any finger movement.
        gesture->deltaMove = Vector2::zero;
        // Limits the turn of one frame in both directions. A deltaMove.x of 100 at 0.02 s and a
        // bodyRotateSpeed of 30 gives 60 degrees, which is cut to a maxRotateSpeed of 10.
        if (std::fabs(deltaAngle) > maxRotateSpeed) deltaAngle = deltaAngle > 0.0f ? maxRotateSpeed : -maxRotateSpeed;
        if (Transform* h = head.get()) {
            Vector3 e = h->localEulerAngles();
            h->setLocalEulerAngles({e.x, e.y + deltaAngle, e.z});
        }
    }

    // A flight and normal control exclude each other here: while flying, held fire is not served,
    // facingDirection is not refreshed and the reload timer stands still.
    if (isClickFly) {
        flightStep();
        hasJumpTime += dt;
        // Time, not height, ends a flight. The matching closing method clears its own flag, and
        // the robot then falls because isOnGround is still false.
        if (hasJumpTime > jumpTime) {
            isClickFly = false;
            hasJumpTime = 0.0f;
            if (isJump) setFlyTowalk();
            if (isFastMove) setFastMoveToWalk();
        }
    } else {
        if (t > 0.0f) t = 0.0f;
        // Refreshed on every frame outside a flight, so it freezes at the moment of take-off.
        // flightStep measures the lift-off from it.
        beginTime = BattleClock::now();
        timeFlyReload += dt;
        if (Transform* h = head.get()) facingDirection = h->forward();
        // Called each frame while the button is held; firEmitter itself filters out the weapons
        // that are not ready.
        if (isFireEmitter) firEmitter();
    }
}

// ---- physics step

void RobotControl::fixedUpdate() {
    Rigidbody* rb = myRigidbody.get();
    if (!rb) return;
    // Measured before the early return, so the value stays current even while a landing or the
    // boss's push has switched the control off.
    speed = rb->velocity().magnitude();
    if (!canFixedUpdate) return;
    animationControl();
    targetVelocity = movementDirection * walkSpeed;
    if (isClickFly) {
        // During lift-off the frame step moves the transform directly, and any leftover walking
        // velocity would carry the robot off sideways.
        if (isJumping) {
            rb->setVelocity(Vector3::zero);
            return;
        }
        targetVelocity = flyMovementDirection * speedInFlyRatio * walkSpeed;
    } else if (!isOnGround) {
        // Falling has no steering, just a steady downward pull: 0.5 * 5 = 2.5 with the default
        // values. After a flight gravity is still off, so this is what brings the robot down.
        rb->addForce(Vector3::down * (downSpeedRatio * walkSpeed), ForceMode::Acceleration);
        return;
    }
    deltaVelocity = targetVelocity - rb->velocity();
    // Acceleration mode ignores the body's mass, so robotMass acts here as a gain. With 50 and a
    // physics step of 0.02 s, 50 * 0.02 = 1, and the velocity reaches its target in a single step.
    // Raising the mass also raises this gain.
    rb->addForce(deltaVelocity * robotMass, ForceMode::Acceleration);
}

void RobotControl::animationControl() {
    // The flight clip gives way 0.4 s before the flight ends, so that the blend to walking or
    // standing has begun by then. A 1.8 s jump holds its clip until 1.4 s, a 0.8 s dash until 0.4
    // s.
    if (isClickFly && hasJumpTime < jumpTime - 0.4f) {
        if (isFastMove && currentRobotAnimationState != RobotAnimationState::ChongCi) {
            crossFade("ChongCi", 0.25f);
            currentRobotAnimationState = RobotAnimationState::ChongCi;
        } else if (isJump && currentRobotAnimationState != RobotAnimationState::Jump) {
            crossFade("QiTiao", 0.2f);
            currentRobotAnimationState = RobotAnimationState::Jump;
        }
        return;
    }
    if (readStick().used) {
        isOprating = true;
        if (speed > 0.5f && currentRobotAnimationState != RobotAnimationState::Walk) {
            // flyToWalk is false from take-off to landing, which keeps footsteps silent in the
            // air.
            if (flyToWalk) battleSound::playAt(SoundID::RobotWalk, transform().position());
            if (SmoothFollowPlayer* cam = followCamera()) cam->setStandToWalk();
            crossFade("Zou", 0.5f);
            currentRobotAnimationState = RobotAnimationState::Walk;
        }
        // A worked stick alone is not enough. When the robot is blocked and slower than 0.5,
        // control drops through to the standing clip instead of walking on the spot.
        if (speed > 0.5f) return;
    } else {
        isOprating = false;
    }
    if (currentRobotAnimationState != RobotAnimationState::Stand) {
        battleSound::stop(SoundID::RobotWalk);
        if (SmoothFollowPlayer* cam = followCamera()) cam->setWalkToStand();
        crossFade("ZhanLi", 0.2f);
        currentRobotAnimationState = RobotAnimationState::Stand;
    }
}

// ---- flight

void RobotControl::setWalkToFly() {
    // From here on update runs flightStep until jumpTime is over. isJumping is expected to be true
    // already, set by the end of the previous flight or by reset, so that the flight opens with a
    // lift-off.
    isClickFly = true;
    flyToWalk = false;
    if (SmoothFollowPlayer* cam = followCamera()) cam->setFlyFollow();
    timeFlyReload = 0.0f;
    maxDeltaHeight = maxJumpHeight;
    isJump = true;
    jumpTime = jumpUpTime;
    flyCDTime = jumpUpTime + 2.5f;
    speedInFlyRatio = speedInJumpRatio;
    // Spreads the climb over the flight: 15 units in 1.8 s is about 8.3 per second. A zero time
    // gives no climb instead of a division by zero.
    jumpUpSpeed = jumpUpTime > 0.0f ? maxJumpHeight / jumpUpTime : 0.0f;
    battleSound::stop(SoundID::RobotWalk);
    battleSound::playAt(SoundID::RobotFly, transform().position());
}

// Same frame as a jump with other numbers: low and fast, 2 units of height in 0.8 s at twice the
// walking speed with the defaults. The back particles and the upper thruster mark it, the latter
// only above the lowest quality.
void RobotControl::setWalkToFastMove() {
    isClickFly = true;
    flyToWalk = false;
    if (ParticleSystem* p = flyBack.get()) p->play();
    if (GlobalData::qualityLevel > Quality::Worst)
        if (GameObject* g = thrusterUp.get()) g->setActive(true);
    if (SmoothFollowPlayer* cam = followCamera()) cam->setFlyFollow();
    timeFlyReload = 0.0f;
    isFastMove = true;
    jumpTime = fastMoveTime;
    flyCDTime = fastMoveTime + 2.5f;
    maxDeltaHeight = maxFastMoveHeight;
    speedInFlyRatio = speedInFastMoveRatio;
    jumpUpSpeed = fastMoveTime > 0.0f ? maxFastMoveHeight / fastMoveTime : 0.0f;
    battleSound::playAt(SoundID::RobotFly, transform().position());
}

void RobotControl::rise() {
    Vector3 p = transform().position();
    // The ceiling is relative to the last floor and capped at 40 overall. It is tested before the
    // step, so the final height can pass it by up to one frame's climb.
    if (p.y < originHeight + maxDeltaHeight && p.y < 40.0f) {
        p.y += jumpUpSpeed * Time::deltaTime();
        transform().setPosition(p);
    }
}

void RobotControl::flightStep() {
    isOnGround = false;
    // Switched off for the whole flight, and left off when it ends; the floor contact in
    // onCollisionEnter turns it back on.
    if (Rigidbody* rb = myRigidbody.get()) rb->setUseGravity(false);
    // beginTime froze at take-off, while endTime still dates from the previous flight, so the
    // first difference is zero or negative and the lift-off starts. endTime then follows the
    // clock, and after 0.1 s the other branch takes over: isJumping drops and fixedUpdate begins
    // to move the robot.
    if (endTime - beginTime < 0.1f) {
        liftOffTurn();
        endTime = BattleClock::now();
        t = 0.0f;
    } else {
        isJumping = false;
        if (GlobalData::qualityLevel > Quality::Worst) setDownThrusters(true);
    }
    rise();
}

// Gives the robot the short lift-off window to face its flight direction.
void RobotControl::liftOffTurn() {
    Vector3 p = transform().position();
    if (p.y < originHeight + maxDeltaHeight && p.y < 40.0f) {
        rise();
    } else if (GlobalData::qualityLevel > Quality::Worst) {
        setDownThrusters(true);
    }
    Transform* legNode = leg.get() ? leg.get() : &transform();
    Quaternion from = Quaternion::LookRotation(legNode->forward());
    Quaternion to = from;
    if (wantedMovementDirection.sqrMagnitude() > 1e-10f)
        to = Quaternion::LookRotation(wantedMovementDirection);
    else if (Transform* h = head.get())
        to = h->rotation();
    // Twenty times the walking turn rate, because only about 0.1 s is available: at 0.02 s per
    // frame and a legRotateSpeed of 1, each frame closes 40% of the remaining angle.
    turnBodyKeepingHead(Quaternion::Slerp(from, to, legRotateSpeed * Time::deltaTime() * 20.0f));
    // A dash always has a direction, the body's own; a jump takes the stick, so a released stick
    // jumps straight up. Nothing writes this after the lift-off, so a flight cannot be steered.
    flyMovementDirection = isFastMove ? transform().forward() : wantedMovementDirection;
}

void RobotControl::setFlyTowalk() {
    isClickFly = false;
    setDownThrusters(false);
    // Made ready for the next take-off, whose lift-off phase depends on it. It has no effect on
    // the fall, as fixedUpdate reads it only while isClickFly is set.
    isJumping = true;
    isJump = false;
    if (ParticleSystem* p = flyBack.get()) p->stop();
}

// The back particles and lower thrusters are left running here; the floor contact that starts the
// landing stops them.
void RobotControl::setFastMoveToWalk() {
    isFastMove = false;
    isJumping = true;
    if (GameObject* g = thrusterUp.get()) g->setActive(false);
}

// ---- fire controls

void RobotControl::startLaunch(WeaponEmitter* launcher) {
    // Compares the launcher with the main emitter of each mount. One that belongs to none of them
    // still changes state, only without a pod moving.
    WeaponEquipmentControl* pod = nullptr;
    if (launcher == leftWeaponEmitter.get()) pod = leftWeaponEMCtrl.get();
    else if (launcher == rightWeaponEmitter.get()) pod = rightWeaponEMCtrl.get();
    else if (launcher == topWeaponEmitter.get()) pod = topWeaponEMCtrl.get();
    if (pod) pod->startEmit();
    launcher->changeState(WeaponState::EMITTING);
}

void RobotControl::firEmitter() {
    NPCControl* locked = BattleKitHooks::lockedAI();
    for (Ref<WeaponEmitter>& r : weaponEmitters) {
        WeaponEmitter* e = r.get();
        if (!e) continue;
        if (isLauncher(e)) {
            // Launchers need a target, so they are passed over while the other weapons go on
            // firing.
            if (!locked) continue;
            e->missileLockObject = &locked->transform();
            if (e->currentState == WeaponState::READY) startLaunch(e);
        } else if (isLaser(e)) {
            // Lasers wait for a full recharge rather than for READY. Otherwise a held button would
            // restart the beam on every scrap of recovered charge.
            if (e->isLaserFullRecovery()) e->changeState(WeaponState::EMITTING);
        } else if (isGun(e)) {
            if (e->currentState == WeaponState::READY) e->changeState(WeaponState::EMITTING);
        }
    }
}

// Launchers are left alone: a launch already under way runs to its end after the button is
// released.
void RobotControl::stopFireEmitter() {
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get(); e && !isLauncher(e) && e->currentState == WeaponState::EMITTING)
            e->changeState(WeaponState::READY);
}

namespace {
// Null means no twin, either because the mount carries a single weapon or because the emitter is
// not a mount's main one.
WeaponEmitter* twinOf(const std::vector<std::pair<Ref<WeaponEmitter>, Ref<WeaponEmitter>>>& map, WeaponEmitter* e) {
    for (const auto& [main, twin] : map)
        if (main.get() == e) return twin.get();
    return nullptr;
}
}  // namespace

void RobotControl::emitWeapon(WeaponEmitter* e) {
    if (!e) return;
    NPCControl* locked = BattleKitHooks::lockedAI();
    if (isLauncher(e)) {
        // Without a lock nothing happens; a reloading launcher only takes the new target (its pod
        // stays down and nobody is warned of missiles that do not come).
        if (!locked) return;
        e->missileLockObject = &locked->transform();
        if (e->currentState == WeaponState::READY) startLaunch(e);
        return;
    }
    // A single button fires a laser as soon as it is READY, without the full recharge that
    // firEmitter asks for.
    if (e->currentState == WeaponState::READY) e->changeState(WeaponState::EMITTING);
    if (isGun(e)) {
        // The twin has a state of its own, so it is checked separately and may stay out of a shot
        // that the main barrel takes.
        if (WeaponEmitter* twin = twinOf(myDictionaryWeaponAssociated, e); twin && twin->currentState == WeaponState::READY)
            twin->changeState(WeaponState::EMITTING);
    }
}

// Unlike stopFireEmitter this also stops a launcher, since the caller names the weapon.
void RobotControl::stopEmitWeapon(WeaponEmitter* e) {
    if (!e) return;
    if (e->currentState == WeaponState::EMITTING) e->changeState(WeaponState::READY);
    if (isGun(e))
        if (WeaponEmitter* twin = twinOf(myDictionaryWeaponAssociated, e); twin && twin->currentState == WeaponState::EMITTING)
            twin->changeState(WeaponState::READY);
}

// ---- health and damage

void RobotControl::healthUpkeep() {
    float dt = Time::deltaTime();
    float fullShield = m_player ? m_player->shieldNum : maxShieldNum;
    float shieldRate = m_player ? m_player->shieldBackSpeed : shieldBackSpeed;
    if (currentShieldNum < fullShield) currentShieldNum = Mathf::Min(fullShield, currentShieldNum + dt * shieldRate);
    // The limit is maxBloodNum and not the table row's figure, because setAddRobotBlood may have
    // raised it. bloodBackSpeed starts at 0, so blood does not recover by itself until something
    // sets it.
    if (currentBloodNum < maxBloodNum)
        currentBloodNum = Mathf::Min(maxBloodNum, currentBloodNum + dt * static_cast<float>(bloodBackSpeed));
    if (isGroundLava) {
        // The tag object stays alive for the rest of the block, so the loss that countDamage
        // records falls under lava.
        DamageTally::By lava(DamageTally::Lava);
        // One charge per frame, after the refill: a maxBloodNum of 1000 gives 1000 * 0.003 = 3,
        // passed on as a hit of type 1.
        countDamage(maxBloodNum * lavaDamageRatio, 1);
    }
}

// The common way in for shots, lava and the damage hook. Base armour and the guard bonus are added
// up before the split.
void RobotControl::countDamage(float weaponDamage, int weaponDamageType) {
    DamageSplit d = splitDamage(weaponDamage, weaponDamageType, bloodBase + static_cast<float>(m_guardBooldNum));
    const float before = currentBloodNum;
    const bool falls = passOnHit(d, currentShieldNum, currentBloodNum);
    // Only lost blood is recorded; whatever the shield absorbed does not show in this difference.
    // It is recorded before setDeath, so the fatal hit counts too.
    DamageTally::add(before - currentBloodNum);
    if (falls) setDeath();
}

void RobotControl::onTriggerEnter(Collider& other) {
    const Shot shot = shotOf(other, NPCType::AINPC);
    if (shot.kind == ShotKind::Bullet) {
        battleSound::play(SoundID::HitBullet, &transform());
        // The robot keeps the shove: standing under fire drives it back (the camera copes with
        // the wall behind it).
        Vector3 shove = shot.projectile->transform().forward() * 0.2f;
        // The random part grows with frame time: its length is at most 0.02 * 5 = 0.1 at 0.02 s,
        // against the steady 0.2 along the bullet's path.
        shove += Random::insideUnitSphere() * Time::deltaTime() * bulletHitShakeDistance;
        transform().setPosition(transform().position() + shoveShortOfWalls(shove));
    }
    if (!shot) return;
    // Has to outlive the countDamage call below, which books the loss under the current tag.
    DamageTally::By by(shot.kind == ShotKind::Bullet ? DamageTally::Gun
                       : shot.kind == ShotKind::Laser ? DamageTally::Laser
                                                      : DamageTally::Missile);
    countDamage(shot.damage, shot.damageType);
}

// The shove moves the robot without the solver; one that carried it into a wall would leave it
// to the solver to push out, on the wall's far side as often as not (out of the arena, to fall
// for ever). Across the ground it stops at a wall.
Vector3 RobotControl::shoveShortOfWalls(Vector3 shove) const {
    const Vector3 across{shove.x, 0.0f, shove.z};
    const float reach = across.magnitude();
    const int wall = BattleLayers::wall();
    // A shove with no sideways part has nothing to test and would make the division below
    // meaningless. A negative layer means there is no wall layer, and it must not reach the bit
    // shift.
    if (reach < 1e-6f || wall < 0) return shove;
    const CapsuleCollider* body = thisCollider.get();
    const float radius = body ? body->radius() : 1.5f;
    // A sphere a little narrower than the body, so that a robot already at a wall starts clear.
    const Vector3 from = transform().position() + Vector3::up * (radius + 0.5f);
    RaycastHit hit;
    // The extra distance makes up for the narrower sphere and adds a 0.05 margin. With a radius of
    // 1.5 and a shove of 0.2, a sphere of 1.35 travels 0.2 + 0.15 + 0.05 = 0.4. On a hit only the
    // vertical part of the shove is kept.
    if (Physics::sphereCast(from, 0.9f * radius, across / reach, hit, reach + 0.1f * radius + 0.05f, 1 << wall))
        return {0.0f, shove.y, 0.0f};
    return shove;
}

void RobotControl::onCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    bool floor = c.layer == BattleLayers::ground();
    if (!floor && c.layer == BattleLayers::wall()) {
        // Standing on top of a wall or a cover block counts as ground: the robot would otherwise
        // rest there without ever taking control again.
        for (const ContactPoint& p : c.contacts)
            if (p.normal.y > 0.7f) floor = true;
        if (!floor) {
            isWall = true;
            return;
        }
        // Remembered because the exit has to know whether this wall was counted as floor; a wall
        // touched only from the side must not lower the count.
        wallFloors_.emplace_back(c.collider);
    }
    if (!floor) return;
    // Floors are counted, not flagged, so crossing from one floor piece to the next does not put
    // the robot in the air when the first is left.
    ++groundCollisionCount;
    isOnGround = true;
    if (Rigidbody* rb = myRigidbody.get()) rb->setUseGravity(true);
    // Only the first floor contact after a flight lands. flyToWalk starts out true, so the opening
    // drop goes without a landing sequence, while reset clears it and the drop of a replay has
    // one.
    if (!isClickFly && !flyToWalk && !hasDeath) {
        flyToWalk = true;
        setDownThrusters(false);
        if (ParticleSystem* p = flyBack.get()) p->stop();
        if (gameObject().activeInHierarchy()) landing_ = startCoroutine(landing());
        if (SmoothFollowPlayer* cam = followCamera()) cam->startDownShake();
    }
    float y = transform().position().y;
    // The new base for the flight ceiling, taken only when the touched object's own position is
    // less than 1 unit above the robot's.
    if (c.gameObject->transform().position().y < y + 1.0f) originHeight = y;
    isWall = false;
}

void RobotControl::onCollisionExit(const Collision& c) {
    bool floor = c.layer == BattleLayers::ground();
    for (auto it = wallFloors_.begin(); it != wallFloors_.end(); ++it)
        if (it->rawUnchecked() == c.collider) {
            // A single entry goes per exit, matching the single count that its contact added.
            wallFloors_.erase(it);
            floor = true;
            break;
        }
    if (!floor) return;
    --groundCollisionCount;
    if (groundCollisionCount <= 0) {
        // reset zeroes the count while old contacts may still end afterwards; without this floor a
        // late exit would leave it at -1 and the next landing would not bring it above zero.
        groundCollisionCount = 0;
        isOnGround = false;
    }
}

Coroutine RobotControl::landing() {
    battleSound::playAt(SoundID::RobotLand, transform().position());
    crossFade("XiaLuo", 0.2f);
    if (SmoothFollowPlayer* cam = followCamera()) cam->setNormalFollow();
    float timer = 0.0f;
    // Keeps fixedUpdate from steering against the slide. setDeath and reset can cut this sequence
    // short, which is why both set the flag back themselves.
    canFixedUpdate = false;
    battleSound::stop(SoundID::RobotWalk);
    while (timer <= 1.0f) {
        Rigidbody* rb = myRigidbody.get();
        if (timer > 0.9f) {
            crossFade("ZhanLi", 0.2f);
            if (rb) rb->setVelocity(Vector3::zero);
        } else if (rb) {
            Vector3 f = transform().forward();
            // Tilts the slide downward to press the robot onto the floor. A level forward of
            // length 1 becomes (1, -0.5), normalised about (0.89, -0.45); at a walkSpeed of 5 the
            // target speed is 3, some 2.7 forward and 1.3 down.
            f.y -= 0.5f * f.sqrMagnitude();
            Vector3 dir = f.sqrMagnitude() > 1e-10f ? f.normalized() : Vector3::down;
            Vector3 target = dir * (walkSpeed * 0.6f);
            rb->addForce((target - rb->velocity()) * robotMass, ForceMode::Acceleration);
        }
        timer += Time::deltaTime();
        co_await nextFrame();
    }
    canFixedUpdate = true;
}

void RobotControl::startMissileAirBack() {
    // A dead robot must not be pushed: the sequence would turn gravity and fixedUpdate control
    // back on at its end.
    if (gameObject().activeInHierarchy() && !hasDeath) startCoroutine(MissileAirBack());
}

Coroutine RobotControl::MissileAirBack() {
    float timer = 0.0f;
    PlayDisplay* display = PlayDisplay::instance();
    // Used for both ends of the sequence; it tolerates a missing display, gesture or stick.
    auto setControls = [](PlayDisplay* d, bool on) {
        if (!d) return;
        if (DragGestureState* g = d->gesture.get()) g->setEnabled(on);
        if (Behaviour* s = d->directionJoy.get()) s->setEnabled(on);
    };
    setControls(display, false);
    crossFade("Zou", 0.2f);
    canFixedUpdate = false;
    battleSound::stop(SoundID::RobotWalk);
    if (Rigidbody* rb = myRigidbody.get()) {
        rb->setUseGravity(false);
        rb->setVelocity(Vector3::zero);
        Transform* boss = BattleKitHooks::bossNode ? BattleKitHooks::bossNode() : nullptr;
        Vector3 dir = boss ? transform().position() - boss->position() : -transform().forward();
        // Adds lift in proportion to the distance: 10 units away on level ground gives a height of
        // 3, normalised about 0.96 outward and 0.29 up. At a walkSpeed of 5 the push aims for a
        // speed of 10.
        dir.y = 0.3f * dir.magnitude();
        // Robot and boss at the same point leave no direction, so the push goes straight up.
        dir = dir.sqrMagnitude() > 1e-10f ? dir.normalized() : Vector3::up;
        Vector3 target = dir * (walkSpeed * 2.0f);
        rb->addForce((target - rb->velocity()) * robotMass, ForceMode::Acceleration);
    }
    while (timer < 1.0f) {
        timer += Time::deltaTime();
        co_await nextFrame();
    }
    if (Rigidbody* rb = myRigidbody.get()) rb->setUseGravity(true);
    // The display is looked up again because a second has passed since the first lookup.
    setControls(PlayDisplay::instance(), true);
    canFixedUpdate = true;
}

void RobotControl::setAttackedBossMissile(Vector3 direction) {
    Rigidbody* rb = myRigidbody.get();
    if (!rb) return;
    rb->setVelocity(Vector3::zero);
    rb->addForce(direction.normalized() * robotMass, ForceMode::Acceleration);
}

void RobotControl::enterGroundLava() {
    isGroundLava = true;
    // Starts from the table row's speed, so a second entry does not slow the robot further: 5 *
    // 0.5 = 2.5 both times.
    walkSpeed = (m_player ? m_player->walkSpeed : walkSpeed) * frictionLava;
}

void RobotControl::exitGroundLava() {
    isGroundLava = false;
    if (m_player) walkSpeed = m_player->walkSpeed;
}

// ---- death

void RobotControl::setDeath() {
    if (hasDeath) return;
    // Has to come before deathReport is started below, or it would cancel that too. It may cut off
    // a landing or push, so the next line restores the flag they had cleared.
    stopAllCoroutines();
    canFixedUpdate = true;
    hasDeath = true;
    battleSound::stop(SoundID::RobotWalk);
    battleSound::playAt(SoundID::RobotDeath, transform().position());
    isFireEmitter = false;
    // With the collider gone no further shots register, and gravity goes off with it because
    // nothing would hold the body up any more.
    if (CapsuleCollider* c = thisCollider.get()) c->setEnabled(false);
    Rigidbody* rb = myRigidbody.get();
    if (rb) rb->setUseGravity(false);
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get()) {
            // State, enabled flag and reset in this order: the emitter stops firing while it is
            // still enabled.
            e->changeState(WeaponState::READY);
            e->setEnabled(false);
            e->reset();
        }
    if (rb) rb->setVelocity(Vector3::zero);
    if (SmoothFollowPlayer* cam = followCamera()) cam->setEnabled(false);
    if (Animation* a = anim(); a && a->hasClip("SiWang_01")) a->play("SiWang_01");
    if (MissileEffectControl* boom = explosionPool())
        boom->play(transform().position() + Vector3::up * 2.0f - transform().forward() * 5.0f);
    if (gameObject().activeInHierarchy()) startCoroutine(deathReport());
    // Comes last; it ends the frame step, and deathReport has to go on waiting while the component
    // is disabled.
    setEnabled(false);
}

Coroutine RobotControl::deathReport() {
    // Leaves time for the death clip and explosion before the lost battle is reported.
    co_await seconds(3.0f);
    if (Animation* a = anim()) a->setEnabled(false);
    BattleKitHooks::call(BattleKitHooks::robotLost);
}

// ---- pause and replay

void RobotControl::setPause() {
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get(); e && e->currentState == WeaponState::EMITTING) e->changeState(WeaponState::READY);
    if (Rigidbody* rb = myRigidbody.get()) {
        // Kept for setContinue. Each pause needs its own continue: a second pause in a row would
        // store the zeroed velocity.
        currentVelocity = rb->velocity();
        rb->setVelocity(Vector3::zero);
    }
    if (WeaponEmitter* m = trackMissileEmitter.get()) m->setEnabled(false);
    if (Animation* a = anim()) a->stop();
}

void RobotControl::setContinue() {
    if (WeaponEmitter* m = trackMissileEmitter.get()) m->setEnabled(true);
    if (Rigidbody* rb = myRigidbody.get()) rb->setVelocity(currentVelocity);
    // Worked out again because the sensitivity may have been changed during the pause.
    bodyRotateSpeed = minBobyRotateSpeed + (maxBobyRotateSpeed - minBobyRotateSpeed) * GameData::screenSensitivityRatio;
}

void RobotControl::reset() {
    // Stops a landing, push or pending death report, so that none of them acts on the restarted
    // robot.
    stopAllCoroutines();
    Rigidbody* rb = myRigidbody.get();
    if (rb) rb->setVelocity(Vector3::zero);
    // The same drop from height 10 as at the start of the battle; the cleared ground state lets it
    // fall until a floor is touched.
    transform().setPosition(originPos);
    transform().setEulerAngles(originEulerAngles);
    thisPosition = originPos;
    groundCollisionCount = 0;
    wallFloors_.clear();
    isOnGround = false;
    currentShieldNum = maxShieldNum;
    // Refills to the current maximum, so a bonus from setAddRobotBlood survives the replay.
    currentBloodNum = maxBloodNum;
    hasDeath = false;
    if (Animation* a = anim()) a->setEnabled(true);
    hasDelay = false;
    isFireEmitter = false;
    canFixedUpdate = true;
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get()) {
            e->setEnabled(true);
            e->reset();
        }
    if (Transform* h = head.get()) h->setLocalRotation(Quaternion::identity);
    if (Transform* l = leg.get()) l->setLocalRotation(Quaternion::identity);
    if (Animation* a = anim(); a && a->hasClip("ZhanLi")) a->play("ZhanLi");
    currentRobotAnimationState = RobotAnimationState::Stand;
    isOprating = false;
    if (CapsuleCollider* c = thisCollider.get()) c->setEnabled(true);
    if (rb) rb->setUseGravity(true);
    flyToWalk = false;
    isClickFly = false;
    isJump = false;
    isFastMove = false;
    // The resting value: the next flight needs it for its lift-off.
    isJumping = true;
    hasJumpTime = 0.0f;
    isGroundLava = false;
    if (m_player) walkSpeed = m_player->walkSpeed;
    // A replay during the boss's push gives the controls back.
    if (PlayDisplay* d = PlayDisplay::instance()) {
        if (DragGestureState* g = d->gesture.get()) {
            g->deltaMove = Vector2::zero;
            g->setEnabled(true);
        }
        if (Behaviour* s = d->directionJoy.get()) s->setEnabled(true);
    }
    if (ParticleSystem* p = flyBack.get()) p->stop();
    setThrusters(false, false);
    applyShadows();
}

// ---- chip effects

void RobotControl::setAddBloodFromAISea(float addBloodNum) {
    // A dead robot cannot be revived by this, and a full one has nothing to gain.
    if (hasDeath || currentBloodNum >= maxBloodNum) return;
    currentBloodNum = Mathf::Min(maxBloodNum, currentBloodNum + addBloodNum);
}

void RobotControl::setAddMissileDamage(float addMissileRatioNum) {
    if (WeaponEmitter* m = trackMissileEmitter.get()) m->addDamage(addMissileRatioNum);
}

void RobotControl::setGunDoubleDamage(float n) {
    // isGun also rejects an empty reference, so the loop needs no null check of its own; the laser
    // loop below works the same way.
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get(); isGun(e)) e->gunDoubleDamage(n);
}

void RobotControl::setRecudeAISpeedFromLaser(float p) {
    for (Ref<WeaponEmitter>& r : weaponEmitters)
        if (WeaponEmitter* e = r.get(); isLaser(e)) e->recudeAISpeedFromLaser(p);
}

void RobotControl::setAddRobotBlood(float addBloodRatioNum) {
    // The number is a percentage and builds on the current maximum: 20 turns 1000 into 1200, and
    // another 20 makes 1440. The robot is filled up as well. init overwrites the maximum from the
    // table row, so the bonus belongs after it.
    maxBloodNum = (1.0f + addBloodRatioNum / 100.0f) * maxBloodNum;
    currentBloodNum = maxBloodNum;
}
