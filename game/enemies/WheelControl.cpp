/*
 * WheelControl holds the speed and each Wheel reads it from its parent's set every frame.
 */
#include "enemies/WheelControl.h"

#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "math/Math.h"

using namespace hv;

HV_REGISTER_COMPONENT(Wheel);
HV_REGISTER_COMPONENT(WheelControl);

void Wheel::awake() {
    Transform* p = transform().parent();
    // Only the direct parent is searched; a wheel without a set there does not turn.
    thisControl = p ? p->gameObject().getComponent<WheelControl>() : nullptr;
}

void Wheel::update() {
    if (WheelControl* c = thisControl.get()) transform().rotate(Vector3(c->turnSpeed * Time::deltaTime(), 0.0f, 0.0f));
}

void WheelControl::awake() {
    originTurnSpeed = 300.0f;
    wheels.clear();
    for (Wheel* w : gameObject().getComponentsInChildren<Wheel>(true)) wheels.emplace_back(w);
}

void WheelControl::setTurnSpeed(float angle) {
    // An angle of 0 gives 300, 90 gives 450, and -180 or less gives 0.
    turnSpeed = originTurnSpeed + Mathf::Clamp(angle, -180.0f, 180.0f) / 180.0f * originTurnSpeed;
}

// Disabling the wheels stops their update but keeps turnSpeed, so recoverTurn continues at the
// last speed set.
void WheelControl::pauseTurn() {
    for (Ref<Wheel>& r : wheels)
        if (Wheel* w = r.get(); w && w->enabled()) w->setEnabled(false);
}

void WheelControl::recoverTurn() {
    for (Ref<Wheel>& r : wheels)
        if (Wheel* w = r.get(); w && !w->enabled()) w->setEnabled(true);
}
