#include "battle/SmoothFollowPlayer.h"

#include <algorithm>
#include <cmath>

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
#include "render/Renderer.h"

using namespace hv;

HV_REGISTER_COMPONENT(SmoothFollowPlayer);

namespace {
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
    if (!_instance.claim(this)) {
        destroy(&gameObject());
        return;
    }
    setEnabled(false);
    dontDestroyOnLoad(&gameObject());
}

void SmoothFollowPlayer::onDestroy() { _instance.release(this); }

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
    const float robotHeight = normal.root()->position().y;
    heightY = robotHeight * 0.5f;
    heightEulerX = originHeightEulerX + robotHeight * 0.8f;
}

void SmoothFollowPlayer::setHeight() {
    if (Transform* normal = cameraNormalPos.get()) takeRobotHeight(*normal);
}

void SmoothFollowPlayer::lateUpdate() {
    if (isInitGuide) return;
    if (static_cast<int>(GlobalData::qualityLevel) >= 100 && nFrameCount > 0 && Time::frameCount() % nFrameCount == 0)
        wallRayStep();
    if (isWall)
        wallGlide();
    else
        follow();
    if (isShake) shakeStep();
}

void SmoothFollowPlayer::setCameraDirPitch(float pitch) {
    Transform* dir = cameraDir.get();
    if (!dir) return;
    Vector3 e = dir->localEulerAngles();
    dir->setLocalEulerAngles({pitch, e.y, e.z});
}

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
            cameraPosTimeSpeed = wallPosTimeSpeed / distanceToTempPos;
        } else {
            cameraPosTimeSpeed = wallPosTimeSpeed;
            t = 1.0f;  // already there
        }
    } else if (isWall) {
        if (Transform* dir = cameraDir.get()) setCameraDirPitch(dir->localEulerAngles().x - 0.1f);
        Transform* anchor = currentCameraPos.get();
        distanceToTempPos = anchor ? Vector3::Distance(anchor->position(), transform().position()) : 0.0f;
        cameraPosTimeSpeed = distanceToTempPos > 1e-5f ? wallPosTimeSpeed / distanceToTempPos : wallPosTimeSpeed;
        t = distanceToTempPos > 1e-5f ? 0.0f : 1.0f;
        isWall = false;
    }
}

void SmoothFollowPlayer::wallGlide() {
    Vector3 pos = transform().position();
    pos = t < 1.0f ? Vector3::Slerp(pos, wallPos, t) : wallPos;
    const std::optional<Bounds> robot = robotBounds();
    transform().setPosition(robot ? clearOfRobot(pos, *robot) : pos);
    if (Transform* dir = cameraDir.get())
        faceAlong(transform(), robot ? keepingRobotInView(dir->forward(), robot->max().y) : dir->forward());
    t += Time::deltaTime() * cameraPosTimeSpeed;
}

// World bounds of what the followed robot draws, or nothing without a robot or a drawn part.
std::optional<Bounds> SmoothFollowPlayer::robotBounds() {
    Transform* anchor = currentCameraPos.get();
    if (!anchor) return std::nullopt;
    robotParts_.clear();
    anchor->root()->gameObject().getComponentsInChildren(robotParts_);
    if (robotParts_.empty()) return std::nullopt;
    Bounds all = robotParts_.front()->bounds();
    for (MeshRenderer* r : robotParts_) all.encapsulate(r->bounds());
    return all;
}

// A wall nearer than minDistanceToPlayer puts the glide target at the wall, which is inside a
// robot backed against it. Over the robot's bounds the camera rides kClearance above their top
// (clear of the near plane), and beside them it keeps within kLiftSlope per unit of that height,
// above and below: near the robot it neither enters it nor hangs high over a robot that drops
// away (a landing outruns the glide). Applied at once, each frame, so a robot moving between two
// wall rays cannot reach it; far enough from the robot nothing changes.
Vector3 SmoothFollowPlayer::clearOfRobot(Vector3 pos, const Bounds& robot) const {
    const Vector3 lo = robot.min(), hi = robot.max();
    const Vector2 out(std::max({lo.x - pos.x, pos.x - hi.x, 0.0f}), std::max({lo.z - pos.z, pos.z - hi.z, 0.0f}));
    const float ride = hi.y + kClearance, spread = kLiftSlope * out.magnitude();
    pos.y = std::clamp(pos.y, ride - spread, ride + spread);
    return pos;
}

// The follow view, pitched down as far as it takes to bring the top of the robot's middle up to
// kRobotTopInView of the view's height (riding just over the robot, the plain view shows hardly
// any of it), but never so far that the horizon rises above kHorizonInView: the battlefield and
// the crosshair's aim stay in view.
Vector3 SmoothFollowPlayer::keepingRobotInView(Vector3 forward, float robotTop) const {
    Transform* origin = cameraDirToPlayer.get();
    const float flat = Vector2(forward.x, forward.z).magnitude();
    if (!origin || flat < 1e-4f) return forward;
    const Vector3 eye = transform().position();
    const Vector3 middle = origin->position();
    const float across = Vector2(middle.x - eye.x, middle.z - eye.z).magnitude();
    const Camera* cam = getComponent<Camera>();
    const float halfTan = std::tan((cam ? cam->fieldOfView() : 60.0f) * 0.5f * Mathf::Deg2Rad);
    const float pitch = std::atan2(-forward.y, flat);
    const float toTop = std::atan2(eye.y - robotTop, across) - std::atan((1.0f - 2.0f * kRobotTopInView) * halfTan);
    const float need = std::min(toTop, std::atan((2.0f * kHorizonInView - 1.0f) * halfTan));
    if (need <= pitch) return forward;
    const Vector3 level = Vector3(forward.x, 0.0f, forward.z) / flat;
    return level * std::cos(need) + Vector3::down * std::sin(need);
}

void SmoothFollowPlayer::shakeStep() {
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

void SmoothFollowPlayer::setNormalFollow() {
    t = 0.0f;
    cameraPosTimeSpeed = 0.5f;
}

void SmoothFollowPlayer::setWalkToStand() {
    if (Transform* n = cameraNormalPos.get()) {
        Vector3 p = n->localPosition();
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
    isInitGuide = true;
    float timer = 0.0f;
    for (;;) {
        float dt = Time::deltaTime();
        timer += dt;
        Transform* target = currentCameraPos.get();
        if (target) currentCameraPosition = target->position();
        if (timer > duration) {
            t = 0.0f;
            isInitGuide = false;
            co_return;
        }
        if (timer >= hold && target) {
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
    isInitGuide = false;
    setEnabled(false);
}
