/*
 * Measures world objects as the main camera sees them, from the view's extent at an object's
 * depth. The caller owns k and aspect and passes them back in, so they are read again only while k
 * is not positive.
 */
#include "enemies/EnemyScreen.h"

#include <cmath>

#include "core/Screen.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/Renderer.h"

using namespace hv;

namespace EnemyScreen {

void cameraValues(float& k, float& aspect) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // The factor turns degrees into radians; a 60 degree field gives k = tan 30 = 0.577.
    k = std::tan(cam->fieldOfView() * 0.5f * 0.017453292f);
    aspect = cam->aspect();
}

Vector2 viewportPoint(Vector3 world) {
    Camera* cam = Camera::main();
    if (!cam) return Vector2::zero;
    Vector3 v = cam->worldToViewportPoint(world);
    return {v.x, v.y};
}

Vector2 size(Vector3 at, const Renderer* body, const Renderer* leg, float& k, float& aspect, float& distance, float& halfHeight,
             Vector2& viewSize) {
    Camera* cam = Camera::main();
    if (!cam) return Vector2::zero;
    if (k <= 0.0f) cameraValues(k, aspect);  // made before the battle camera existed
    // The sign is dropped, so a point behind the camera measures like one in front.
    distance = std::fabs(cam->transform().inverseTransformPoint(at).z);
    halfHeight = distance * k;
    viewSize = {2.0f * halfHeight * aspect, 2.0f * halfHeight};
    if (!(viewSize.x > 1e-6f) || !(viewSize.y > 1e-6f) || !body) return Vector2::zero;
    Bounds b = body->bounds();
    float w = b.size().x;
    float h = b.size().y;
    if (leg) h += leg->bounds().size().y;
    // At distance 10 with k 0.577 the view is about 11.5 high, so a body 2 high covers about 187
    // of 1080 pixels.
    return {w * static_cast<float>(Screen::width()) / viewSize.x, h * static_cast<float>(Screen::height()) / viewSize.y};
}

}  // namespace EnemyScreen
