/*
 * Turns the crosshair into a world point in two steps: one function casts the spread ray, the
 * other lets the caller reject a hit behind the robot's head. Neither keeps state between calls.
 */
#include "battle_kit/CrosshairAim.h"

#include "battle_kit/PlayDisplay.h"
#include "battle_kit/PlayerRobotState.h"
#include "core/GameObject.h"
#include "math/Random.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "ui/UIRoot.h"

using namespace hv;

CrosshairCast castThroughCrosshair(const PlayDisplay& display, Camera& cam, float accuracy) {
    CrosshairCast c;
    Transform* bead = display.sightBead.get();
    // Without a crosshair the result keeps hit = false, so the caller must test hit before using
    // point.
    if (!bead) return c;
    Vector3 screen = UICamera::worldToScreenPoint(bead->position());
    Vector2 spread = Random::insideUnitCircle() * accuracy;
    c.screenPoint = {screen.x + spread.x, screen.y + spread.y, 0.0f};
    Ray ray = cam.screenPointToRay(c.screenPoint);
    RaycastHit hit;
    if (Physics::raycast(ray.origin, ray.direction, Mathf::Infinity, Physics::kAllLayers, &hit)) {
        c.hit = true;
        c.point = hit.point;
        c.layer = hit.layer;
    }
    return c;
}

bool isBehindPlayerHead(Vector3 point) {
    PlayerRobotState* robot = PlayerRobotState::instance();
    Transform* head = robot ? robot->head.get() : nullptr;
    if (!head) return false;
    // A negative dot product means behind; a point exactly on the plane counts as ahead.
    return Vector3::Dot(point - head->position(), head->forward()) < 0.0f;
}
