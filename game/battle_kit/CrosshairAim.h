// The player's aim through the crosshair, shared by the gun and the laser: a ray from the camera
// through the crosshair's screen point, spread by a random point of a disc, and the test that
// throws away points behind the robot's head.
#pragma once

#include "math/Math.h"

namespace hv {
class Camera;
}
class PlayDisplay;

struct CrosshairCast {
    hv::Vector3 screenPoint;  // the spread screen point the ray went through
    bool hit = false;
    hv::Vector3 point;        // the hit point
    int layer = 0;            // the hit object's layer
};

// Casts from cam through the crosshair of display, spread by a random point of the disc of
// radius `accuracy` pixels, against every layer with no length limit.
CrosshairCast castThroughCrosshair(const PlayDisplay& display, hv::Camera& cam, float accuracy);

// A point counts as behind the player's head when it lies behind the plane through the head
// across its forward direction; false without a robot.
bool isBehindPlayerHead(hv::Vector3 point);
