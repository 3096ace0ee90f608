/*
 * The offsets are added in place and never taken back, so the pose must be set afresh before each
 * call or the jitter accumulates.
 */
#include "battle/CameraShake.h"

#include "core/Transform.h"
#include "math/Random.h"

using namespace hv;

bool shakeStep(Transform& camera, float dt, float distance, float euler, float& elapsed, float duration) {
    camera.setPosition(camera.position() + Random::insideUnitSphere() * dt * distance);
    camera.setEulerAngles(camera.eulerAngles() + Random::insideUnitSphere() * dt * euler);
    elapsed += dt;
    if (elapsed <= duration) return true;
    elapsed = 0.0f;
    return false;
}
