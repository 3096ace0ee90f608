/*
 * Moves the battle camera in lateUpdate, either by chasing the current anchor or by gliding to a
 * point in front of a wall, with a shake on top. Normal follow and the wall glide share the blend
 * factor t, which grows at cameraPosTimeSpeed, so a new move sets t back to 0 and picks a speed.
 * The landing dip only changes values that follow reads, while the level intro moves the camera
 * itself and holds lateUpdate's movement off through isInitGuide. follow stands still until init
 * has taken the robot's anchors.
 */
#include "battle/SmoothFollowPlayer.h"

#include "battle/CameraShake.h"
#include "battle_kit/BattleKitHooks.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/data/GameTypes.h"
#include "foundation/state/GlobalData.h"
#include "foundation/scene/SenceControl.h"
#include "physics/Physics.h"
#include "render/Camera.h"

using namespace hv;

HV_REGISTER_COMPONENT(SmoothFollowPlayer);

namespace {
// Filling the hook is a side effect of initialising this constant at program start. The camera is
// looked up at each call, so a shake request without a camera does nothing.
const bool registered = [] {
    BattleKitHooks::cameraStartShake = [] {
        if (SmoothFollowPlayer* cam = SmoothFollowPlayer::instance()) cam->startShake();
    };
    return true;
}();

// Faces along dir with the world's up kept upright; a zero direction keeps the rotation.
void faceAlong(Transform& t, Vector3 dir) {
    if (dir.sqrMagnitude() < 1e-10f) return;
    t.setRotation(Quaternion::LookRotation(dir, Vector3::up));
}
}  // namespace

void SmoothFollowPlayer::fields(Fields& f) {
    f("cameraNormalPos", cameraNormalPos);
    f("cameraFlyPos", cameraFlyPos);
    f("cameraDir", cameraDir);
    f("cameraDirToPlayer", cameraDirToPlayer);
    f("uiOriginPosition", uiOriginPosition);
    f("uiOriginEulerAngles", uiOriginEulerAngles);
    f("wallPosTimeSpeed", wallPosTimeSpeed);
    f("cameraPosTimeSpeed", cameraPosTimeSpeed);
    f("originHeightEulerX", originHeightEulerX);
    f("flySpeed", flySpeed);
    f("shakeDistance", shakeDistance);
    f("shakeEuler", shakeEuler);
    f("shakeTime", shakeTime);
    f("robotLandSpeed", robotLandSpeed);
    f("nFrameCount", nFrameCount);
    f("detectLayer", detectLayer);
    f("minDistanceToPlayer", minDistanceToPlayer);
}

void SmoothFollowPlayer::awake() {
    // When the claim fails the whole game object goes, not just this component, and the return
    // keeps it from being marked to survive scene loads.
    if (!_instance.claim(this)) {
        destroy(&gameObject());
        return;
    }
    setEnabled(false);
    dontDestroyOnLoad(&gameObject());
}

void SmoothFollowPlayer::onDestroy() { _instance.release(this); }

// Needs the robot's anchors to be set. Snaps the camera to the normal anchor and makes that the
// anchor follow chases. The distance from cameraDirToPlayer to that place becomes the wall ray's
// length, so the ray reaches just as far as the undisturbed camera.
void SmoothFollowPlayer::init() {
    Transform* normal = cameraNormalPos.get();
    Transform* dir = cameraDir.get();
    Transform* toPlayer = cameraDirToPlayer.get();
    if (!normal || !dir || !toPlayer) {
        Log::errorOnce("camera anchors", "follow camera: the robot lacks a camera anchor (cameraNormalPos, cameraDir or cameraDirToPlayer)");
        return;
    }
    transform().setPosition(normal->position());
    currentCameraPos = normal;
    dir->setLocalEulerAngles({15.0f, 0.0f, 0.0f});
    Vector3 toCamera = transform().position() - toPlayer->position();
    maxRayDistance = toCamera.magnitude();
    if (maxRayDistance > 1e-5f) toPlayer->setForward(toCamera / maxRayDistance);
    takeRobotHeight(*normal);
}

// The robot's height now, where the anchor's robot stands: half of it, and the pitch it gives.
void SmoothFollowPlayer::takeRobotHeight(Transform& normal) {
    // The height is the y of the anchor's topmost parent: y 10 gives heightY 5 and, with
    // originHeightEulerX 15, a pitch of 15 + 8 = 23 degrees.
    const float robotHeight = normal.root()->position().y;
    heightY = robotHeight * 0.5f;
    heightEulerX = originHeightEulerX + robotHeight * 0.8f;
}

void SmoothFollowPlayer::setHeight() {
    if (Transform* normal = cameraNormalPos.get()) takeRobotHeight(*normal);
}

void SmoothFollowPlayer::lateUpdate() {
    if (!isInitGuide) {
        // With nFrameCount 15 the ray is cast on frames 15, 30, 45 and so on, and isWall keeps its
        // value in between. The test for > 0 comes first because the modulo would divide by zero.
        if (static_cast<int>(GlobalData::qualityLevel) >= 100 && nFrameCount > 0 && Time::frameCount() % nFrameCount == 0)
            wallRayStep();
        if (isWall)
            wallGlide();
        else
            follow();
        // Comes after follow and wallGlide, which from t = 1 set the position outright and would
        // wipe out a shake applied before them.
        if (isShake) shakeStep();
    }
    // On the pose drawn this frame, the intro's too.
    Transform* anchor = currentCameraPos.get();
    const Camera* cam = getComponent<Camera>();
    if (anchor && cam) robotFade_.step(*cam, anchor->root()->gameObject(), Time::deltaTime());
}

void SmoothFollowPlayer::setCameraDirPitch(float pitch) {
    Transform* dir = cameraDir.get();
    if (!dir) return;
    Vector3 e = dir->localEulerAngles();
    dir->setLocalEulerAngles({pitch, e.y, e.z});
}

// Normal follow covers the fraction t of the remaining way each frame and sits on the anchor from
// t = 1, two seconds after a reset at cameraPosTimeSpeed 0.5. Fly follow covers dt * flySpeed of
// it instead, so it keeps trailing and ignores t.
void SmoothFollowPlayer::follow() {
    Transform* target = currentCameraPos.get();
    Transform* dir = cameraDir.get();
    if (!target || !dir) return;
    float dt = Time::deltaTime();
    currentCameraPosition = target->position() + Vector3(0.0f, downY, 0.0f);
    Vector3 pos = transform().position();
    if (isNormalFollow)
        transform().setPosition(t < 1.0f ? Vector3::Lerp(pos, currentCameraPosition, t) : currentCameraPosition);
    else
        transform().setPosition(Vector3::Slerp(pos, currentCameraPosition, dt * flySpeed));
    // Written before dir->forward() is read, so the wanted direction already has this frame's
    // pitch.
    setCameraDirPitch(heightEulerX);
    Vector3 fwd = transform().forward();
    Vector3 want = dir->forward();
    if (isNormalFollow)
        faceAlong(transform(), t < 1.0f ? Vector3::Lerp(fwd, want, t) : want);
    else
        faceAlong(transform(), Vector3::Slerp(fwd, want, dt * flySpeed));
    t += dt * cameraPosTimeSpeed;
}

void SmoothFollowPlayer::wallRayStep() {
    Transform* origin = cameraDirToPlayer.get();
    if (!origin || !(maxRayDistance > 0.0f)) return;
    Vector3 o = origin->position();
    Vector3 fwd = origin->forward();
    RaycastHit hit;
    if (Physics::raycast(o, fwd, maxRayDistance, detectLayer.value, &hit)) {
        distanceToPlayer = Vector3::Distance(o, hit.point);
        wallPos = o + fwd * distanceToPlayer;
        if (distanceToPlayer < minDistanceToPlayer) {
            // Too near the player, x and z stay at the wall but the height comes from farther
            // along the ray. If the ray climbs 0.5 per unit and hits at 4 with a minimum of 9, the
            // camera goes 4.5 above the origin instead of 2.
            Vector3 nine = o + fwd * minDistanceToPlayer;
            wallPos = {hit.point.x, nine.y, hit.point.z};
        }
        if (!isWall) {
            if (Transform* dir = cameraDir.get()) setCameraDirPitch(dir->localEulerAngles().x + 0.1f);
            isWall = true;
        }
        t = 0.0f;
        distanceToTempPos = Vector3::Distance(wallPos, transform().position());
        if (distanceToTempPos > 1e-5f) {
            // Dividing by the distance keeps the pace even for near and far walls: with
            // wallPosTimeSpeed 5 and 10 units to go, t grows by 0.5 per second.
            cameraPosTimeSpeed = wallPosTimeSpeed / distanceToTempPos;
        } else {
            cameraPosTimeSpeed = wallPosTimeSpeed;
            t = 1.0f;  // already there
        }
    } else if (isWall) {
        if (Transform* dir = cameraDir.get()) setCameraDirPitch(dir->localEulerAngles().x - 0.1f);
        Transform* anchor = currentCameraPos.get();
        // The way back uses the same distance rule. Without an anchor or with no distance left, t
        // starts at 1 and there is no blend.
        distanceToTempPos = anchor ? Vector3::Distance(anchor->position(), transform().position()) : 0.0f;
        cameraPosTimeSpeed = distanceToTempPos > 1e-5f ? wallPosTimeSpeed / distanceToTempPos : wallPosTimeSpeed;
        t = distanceToTempPos > 1e-5f ? 0.0f : 1.0f;
        isWall = false;
    }
}

void SmoothFollowPlayer::wallGlide() {
    Vector3 pos = transform().position();
    transform().setPosition(t < 1.0f ? Vector3::Slerp(pos, wallPos, t) : wallPos);
    if (Transform* dir = cameraDir.get()) faceAlong(transform(), dir->forward());
    t += Time::deltaTime() * cameraPosTimeSpeed;
}

void SmoothFollowPlayer::shakeStep() {
    // The leading :: picks the free function; the plain name would find this method. Its result
    // decides when the shake ends.
    isShake = ::shakeStep(transform(), Time::deltaTime(), shakeDistance, shakeEuler, hasShakeTime, shakeTime);
}

void SmoothFollowPlayer::startShake() {
    isShake = true;
    hasShakeTime = 0.0f;
}

void SmoothFollowPlayer::setFlyFollow() {
    t = 0.0f;
    cameraPosTimeSpeed = 0.5f;
    isNormalFollow = false;
}

// Restarts the blend but leaves isNormalFollow alone; downShake sets that back to true after a
// landing.
void SmoothFollowPlayer::setNormalFollow() {
    t = 0.0f;
    cameraPosTimeSpeed = 0.5f;
}

void SmoothFollowPlayer::setWalkToStand() {
    if (Transform* n = cameraNormalPos.get()) {
        Vector3 p = n->localPosition();
        // The goal is changed by moving the anchor itself: -20 here, -21 in setStandToWalk. With t
        // at 0 the camera blends to the new place, here at half the speed.
        n->setLocalPosition({p.x, p.y, -20.0f});
    }
    cameraPosTimeSpeed = 0.5f;
    t = 0.0f;
}

void SmoothFollowPlayer::setStandToWalk() {
    if (Transform* n = cameraNormalPos.get()) {
        Vector3 p = n->localPosition();
        n->setLocalPosition({p.x, p.y, -21.0f});
    }
    cameraPosTimeSpeed = 1.0f;
    t = 0.0f;
}

void SmoothFollowPlayer::startDownShake() {
    if (gameObject().activeInHierarchy()) startCoroutine(downShake());
}

// Lowers the chased point by 3 units for about 1 / robotLandSpeed seconds, half a second at 2, and
// then hands over to normal follow. Setting t to 0 at the end makes the camera rise in a blend;
// from t = 1 it would jump.
Coroutine SmoothFollowPlayer::downShake() {
    flySpeed = 4.0f;
    float timer = 0.0f;
    while (timer <= 1.0f) {
        if (timer < 1.0f) downY = -3.0f;
        timer += Time::deltaTime() * robotLandSpeed;
        co_await nextFrame();
    }
    t = 0.0f;
    cameraPosTimeSpeed = 0.5f;
    isNormalFollow = true;
    flySpeed = 2.0f;
    downY = 0.0f;
}

void SmoothFollowPlayer::InitCameraPosition() {
    if (gameObject().activeInHierarchy()) startCoroutine(levelIntro());
}

Coroutine SmoothFollowPlayer::levelIntro() {
    int mode = BattleKitHooks::levelMode ? BattleKitHooks::levelMode() : 0;
    float hold = 0.0f, duration = 0.0f, speed = 0.0f;
    Transform* toPlayer = cameraDirToPlayer.get();
    if (mode == static_cast<int>(LevelMode::WipeOut) || mode == static_cast<int>(LevelMode::Boss)) {
        // init turned this anchor's forward from the robot towards the camera, so the step moves
        // the camera 50 units farther off.
        if (toPlayer) transform().setPosition(transform().position() + toPlayer->forward() * 50.0f);
        hold = 0.0f, duration = 3.0f, speed = 5.0f;
    } else if (mode == static_cast<int>(LevelMode::Defense) || mode == static_cast<int>(LevelMode::Snipe)) {
        Transform* anchor = nullptr;
        if (mode == static_cast<int>(LevelMode::Defense)) {
            anchor = BattleKitHooks::defenseCameraPosition ? BattleKitHooks::defenseCameraPosition() : nullptr;
            if (!anchor) Log::errorOnce("defense camera anchor", "follow camera: the defended building has no cameraPosition anchor; the intro starts where the camera is");
        } else {
            SenceControl* sc = SenceControl::Instance();
            anchor = sc ? sc->cameraPosition.get() : nullptr;
            if (!anchor) Log::errorOnce("snipe camera anchor", "follow camera: the scene has no SenceControl.cameraPosition anchor; the intro starts where the camera is");
        }
        if (anchor) transform().setPositionAndRotation(anchor->position(), anchor->rotation());
        hold = 2.0f, duration = 5.0f, speed = 1.0f;
    } else {
        co_return;
    }
    // Modes without an intro have left before this point, so lateUpdate goes on moving the camera
    // for them.
    isInitGuide = true;
    float timer = 0.0f;
    for (;;) {
        float dt = Time::deltaTime();
        timer += dt;
        Transform* target = currentCameraPos.get();
        if (target) currentCameraPosition = target->position();
        // The intro ends by time, not by arrival; t at 0 lets follow blend away whatever distance
        // is left.
        if (timer > duration) {
            t = 0.0f;
            isInitGuide = false;
            co_return;
        }
        if (timer >= hold && target) {
            // A fraction of the remaining way: speed 5 and a frame of 0.02 seconds give a tenth.
            float f = speed * dt;
            transform().setPosition(Vector3::Slerp(transform().position(), currentCameraPosition, f));
            if (Transform* dir = cameraDir.get()) faceAlong(transform(), Vector3::Lerp(transform().forward(), dir->forward(), f));
        }
        co_await nextFrame();
    }
}

void SmoothFollowPlayer::setBackMain() {
    transform().setPosition(uiOriginPosition);
    transform().setLocalEulerAngles(uiOriginEulerAngles);
    stopAllCoroutines();
    // A stopped intro can't clear this itself, and left set it would keep lateUpdate from moving
    // the camera in the next battle.
    isInitGuide = false;
    setEnabled(false);
}
