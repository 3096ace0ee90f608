/*
 * Moves a camera behind a target in two independent ways. SmoothFollow needs init for its first
 * placement and its measured distances; after that lateUpdate casts a ray every few frames and
 * either glides to a point before a wall or follows with damping, then adds the shake. The blend
 * factor t is shared by the wall glide, the return from it and the switch between normal and fly
 * mode: 0 starts a blend and 1 ends it. TestSmoothFollow eases its height and yaw from the values
 * taken in Init and can swing between the target's back and front.
 */
#include "battle/SmoothFollow.h"

#include "battle/CameraShake.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

using namespace hv;

HV_REGISTER_COMPONENT(SmoothFollow);
HV_REGISTER_COMPONENT(TestSmoothFollow);

// ---- SmoothFollow

void SmoothFollow::fields(Fields& f) {
    f("followHeightTarget", followHeightTarget);
    f("lookTarget", lookTarget);
    f("followRotationTarget", followRotationTarget);
    f("distance", distance);
    f("flyDistance", flyDistance);
    f("normalDistance", normalDistance);
    f("normalHeightDamping", normalHeightDamping);
    f("flyHeightDamping", flyHeightDamping);
    f("rotationDamping", rotationDamping);
    f("shakeDistance", shakeDistance);
    f("shakeEuler", shakeEuler);
    f("shakeTime", shakeTime);
    f("detectLayer", detectLayer);
    f("minDistanceToRobot", minDistanceToRobot);
}

void SmoothFollow::awake() {
    instance_.take(this);
    myTransform = &transform();
    heightDamping = normalHeightDamping;
    height = 10.0f;
    isNormalFollow = true;
    t = 1.0f;
}

void SmoothFollow::onDestroy() { instance_.release(this); }

// Places the camera at once, with no damping. With the target at the origin, yaw 0, distance 20
// and height 10, it lands at (0, 10, -20), and maxRayDistance becomes about 22.4. Does nothing
// unless both the rotation and the height target are set.
void SmoothFollow::initPos() {
    Transform* rot = followRotationTarget.get();
    Transform* heightSource = followHeightTarget.get();
    if (!rot || !heightSource) return;
    wantedRotationAngle = currentRotationAngle = rot->eulerAngles().y;
    wantedHeight = currentHeight = heightSource->position().y + height;
    Quaternion yaw = Quaternion::Euler(0.0f, currentRotationAngle, 0.0f);
    Vector3 p = rot->position() - yaw * Vector3::forward * distance;
    p.y = currentHeight;
    transform().setPosition(p);
    maxRayDistance = Vector3::Distance(rot->position(), p);
    // Turns the height target to face the camera, because wallRay casts along its forward. The
    // length test avoids a look rotation from a zero vector.
    if (Vector3 toCamera = p - rot->position(); toCamera.sqrMagnitude() > 1e-10f)
        heightSource->setRotation(Quaternion::LookRotation(toCamera));
    if (Transform* look = lookTarget.get()) transform().lookAt(look->position());
}

// The distances are measured after initPos, since they depend on where it put the camera.
// lateUpdate uses distanceLockToRobot to put the look target back after a wall.
void SmoothFollow::init() {
    initPos();
    Transform* rot = followRotationTarget.get();
    if (!rot) return;
    distanceToRobot = Vector3::Distance(rot->position(), transform().position());
    if (Transform* look = lookTarget.get()) distanceLockToRobot = Vector3::Distance(rot->position(), look->position());
}

void SmoothFollow::reset() {
    initPos();
    setEnabled(true);
    heightDamping = normalHeightDamping;
    height = 10.0f;
    isNormalFollow = true;
    isShake = false;
    t = 1.0f;
}

// Height and damping switch at once, while t = 0 makes follow blend the distance, position and
// view toward the normal mode.
void SmoothFollow::setNormalFollow() {
    t = 0.0f;
    heightDamping = normalHeightDamping;
    height = 10.0f;
    isNormalFollow = true;
}

// Fly mode sits lower, 4 above the height target and not 10, and blends toward flyDistance.
void SmoothFollow::setFlyFollow() {
    t = 0.0f;
    heightDamping = flyHeightDamping;
    height = 4.0f;
    isNormalFollow = false;
}

// Clearing the elapsed time lets a call during a running shake start it over at full length.
void SmoothFollow::startShake() {
    isShake = true;
    hasShakeTime = 0.0f;
}

// Casts from the target toward the camera's side, as far as the camera stood in initPos. Both
// targets must be set; lateUpdate checks that before the call.
void SmoothFollow::wallRay() {
    Transform* rot = followRotationTarget.get();
    Transform* heightSource = followHeightTarget.get();
    Vector3 dir = heightSource->forward();
    RaycastHit hit;
    if (!Physics::raycast(rot->position(), dir, maxRayDistance, detectLayer.value, &hit)) {
        isWall = false;
        return;
    }
    isWall = true;
    // Each hit restarts the glide from wherever the camera is now.
    t = 0.0f;
    // Keeps the camera from coming too close: with a minimum of 5, a wall at 3 gives a point 5
    // along the ray, and a wall at 8 gives the hit point itself.
    tempPos = hit.distance < minDistanceToRobot ? rot->position() + dir * minDistanceToRobot : hit.point;
}

void SmoothFollow::follow(float dt) {
    Transform* rot = followRotationTarget.get();
    Transform* heightSource = followHeightTarget.get();
    wantedRotationAngle = rot->eulerAngles().y;
    wantedHeight = heightSource->position().y + height;
    // LerpAngle takes the short way round. From 350 to 10 with damping 30 and a 0.02 s frame, it
    // covers 0.6 of the 20 degrees and arrives at 2.
    currentRotationAngle = Mathf::LerpAngle(transform().eulerAngles().y, wantedRotationAngle, rotationDamping * dt);
    currentHeight = Mathf::Lerp(transform().position().y, wantedHeight, heightDamping * dt);
    currentRotation = Quaternion::Euler(0.0f, currentRotationAngle, 0.0f);
    float goal = isNormalFollow ? normalDistance : flyDistance;
    if (t < 1.0f) {
        // The lerp starts from the distance already reached, so the steps add up. From 20 to 15 at
        // 0.02 s, the first frame changes nothing, and the second, with t at 0.004, gives 19.98. t
        // itself needs 5 seconds to reach 1.
        distance = Mathf::Lerp(distance, goal, t);
        t += dt * 0.2f;
    } else {
        distance = goal;
    }
    Vector3 target = rot->position() - currentRotation * Vector3::forward * distance;
    Vector3 p = isNormalFollow && t < 1.0f ? Vector3::Lerp(transform().position(), target, t) : target;
    // Height has its own damping, so it replaces the y of the blended point.
    p.y = currentHeight;
    transform().setPosition(p);
    // Fly mode leaves the camera's rotation as it is.
    if (!isNormalFollow) return;
    Transform* look = lookTarget.get();
    if (!look) return;
    if (t >= 1.0f) {
        transform().lookAt(look->position());
    } else if (Vector3 toLook = look->position() - p; toLook.sqrMagnitude() > 1e-10f) {
        wantedRotation = Quaternion::LookRotation(toLook);
        transform().setRotation(Quaternion::Slerp(transform().rotation(), wantedRotation, t));
    }
}

void SmoothFollow::lateUpdate() {
    Transform* rot = followRotationTarget.get();
    Transform* heightSource = followHeightTarget.get();
    if (!rot || !heightSource) return;
    float dt = Time::deltaTime();
    // The first test also guards the modulo against zero, so a count of 0 turns the ray off.
    // Between casts the last isWall result stands.
    if (nFrameCount > 0 && Time::frameCount() % nFrameCount == 0) wallRay();
    if (isWall) {
        if (!isOnceEnter) {
            t = 0.0f;
            isOnceEnter = true;
        }
        transform().setPosition(t < 1.0f ? Vector3::Slerp(transform().position(), tempPos, t) : tempPos);
        currentDistanceToRobot = Vector3::Distance(rot->position(), transform().position());
        if (Transform* look = lookTarget.get()) currentDistanceLockToRobot = Vector3::Distance(rot->position(), look->position());
        t += dt;
    } else {
        // Runs once on leaving a wall, and also on the first free frame, as isOnceEnter starts out
        // true. It restarts the blend and sets the look target straight above the height target.
        if (isOnceEnter) {
            t = 0.0f;
            if (Transform* look = lookTarget.get()) look->setPosition(heightSource->position() + Vector3::up * distanceLockToRobot);
            isOnceEnter = false;
        }
        follow(dt);
    }
    // Comes last because the position set above would overwrite the shake; its result tells
    // whether the shake goes on.
    if (isShake) isShake = shakeStep(transform(), dt, shakeDistance, shakeEuler, hasShakeTime, shakeTime);
}

// ---- TestSmoothFollow

void TestSmoothFollow::fields(Fields& f) {
    f("target", target);
    f("distanceTarget", distanceTarget);
    f("heightTarget", heightTarget);
    f("targetHeightRatio", targetHeightRatio);
    f("heightFollowSpeed", heightFollowSpeed);
    f("rotationAngleSpeed", rotationAngleSpeed);
    f("visualAngleRatio", visualAngleRatio);
    f("visualAngleRatioSpeed", visualAngleRatioSpeed);
}

// Takes the starting values for the easing in setPosition: the target's height and the camera's
// own yaw.
void TestSmoothFollow::Init() {
    if (Transform* tr = target.get()) currentHeight = tr->position().y;
    currentRotationAngle = transform().eulerAngles().y;
}

void TestSmoothFollow::setPosition() {
    Transform* tr = target.get();
    if (!tr) return;
    float dt = Time::deltaTime();
    wantedHeight = heightTarget + tr->position().y;
    currentHeight = Mathf::Lerp(currentHeight, wantedHeight, heightFollowSpeed * dt);
    // The ratio runs from 1, behind the target, through 0, at its side, to -1, in front: (1 - -1)
    // * 90 adds 180 degrees. At speed 0.5 the full swing takes 4 seconds.
    currentVisualAngleRatio = Mathf::Clamp(currentVisualAngleRatio + visualAngleRatio * visualAngleRatioSpeed * dt, -1.0f, 1.0f);
    wantedRotationAngle = tr->eulerAngles().y + (1.0f - currentVisualAngleRatio) * 90.0f;
    currentRotationAngle = Mathf::LerpAngle(currentRotationAngle, wantedRotationAngle, rotationAngleSpeed * dt);
    currentRotation = Quaternion::Euler(0.0f, currentRotationAngle, 0.0f);
    currentPosition = tr->position() - currentRotation * Vector3::forward * (distanceTarget + currentDeltaDistance);
    currentPosition.y = currentHeight;
    transform().setPosition(currentPosition);
    Rigidbody* rb = tr->gameObject().getComponent<Rigidbody>();
    // Looks at the centre of mass if there is a body, raised by 0.5 * 5 = 2.5 with the default
    // values.
    Vector3 look = rb ? rb->worldCenterOfMass() : tr->position();
    transform().lookAt(look + Vector3::up * (targetHeightRatio * heightTarget));
}
