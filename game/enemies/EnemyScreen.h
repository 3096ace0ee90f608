// The screen measures that every enemy the display marks gives (the AI robots, the building, the
// snipe target): the main camera's values taken at creation, a viewport point, and the on-screen
// size in pixels of a body (and legs) at a depth.
#pragma once

#include "math/Math.h"

namespace hv {
class Renderer;
}

namespace EnemyScreen {

// k = tan of half the main camera's vertical field of view and its aspect; unchanged without a
// main camera.
void cameraValues(float& k, float& aspect);

// The main camera's viewport point (x, y) of a world point, unfolded; (0, 0) without a camera.
hv::Vector2 viewportPoint(hv::Vector3 world);

// Width and height in pixels of `body` (plus the height of `leg` when given) seen at the depth of
// `at`, keeping the working values distance, halfHeight and viewSize; (0, 0) without a camera, a
// body, or at the camera's own depth.
hv::Vector2 size(hv::Vector3 at, const hv::Renderer* body, const hv::Renderer* leg, float& k, float& aspect, float& distance,
                 float& halfHeight, hv::Vector2& viewSize);

}  // namespace EnemyScreen
