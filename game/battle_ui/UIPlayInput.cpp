/*
 * Turns fed or mouse input into the published stick and drag values; drags fed between frames are
 * summed and published by the next update.
 */
#include "battle_ui/UIPlayInput.h"

#include "core/Registry.h"
#include "input/Input.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIJoyStick);
HV_REGISTER_COMPONENT(GestureRecognition);

void UIJoyStick::setDeflection(Vector2 d) {
    if (!isActiveAndEnabled()) return;  // a disabled stick does not respond
    // The negated test lets NaN in as well, which then fails the second test and becomes zero. (3,
    // 4) becomes (0.6, 0.8).
    if (!(d.sqrMagnitude() <= 1.0f)) d = d.sqrMagnitude() > 0.0f ? d.normalized() : Vector2::zero;
    joyStickPosX = d.x;
    joyStickPosY = d.y;
}

void GestureRecognition::feedDrag(Vector2 delta) {
    if (!isActiveAndEnabled()) return;
    fed_ += delta;
    hasFed_ = true;
}

void GestureRecognition::update() {
    Vector2 delta;
    bool tracking = false;
    if (hasFed_) {
        delta = fed_;
        tracking = true;
    } else if (Input::getMouseButton(0)) {
        Vector3 m = Input::mousePosition();
        Vector2 now{m.x, m.y};
        // The first held frame has no earlier position to compare with, so it gives no drag
        // instead of a jump.
        if (mouseHeld_) delta = now - lastMouse_;
        lastMouse_ = now;
        mouseHeld_ = true;
        tracking = true;
    } else {
        mouseHeld_ = false;
    }
    fed_ = Vector2::zero;
    hasFed_ = false;
    if (!tracking) {
        deltaMove = Vector2::zero;
        isMove = false;
        return;
    }
    deltaMove = delta;
    // 5 is a squared length: more than about 2.24 pixels in one frame starts a move, which then
    // lasts until tracking stops.
    if (delta.sqrMagnitude() > 5.0f) isMove = true;
}

void GestureRecognition::onDisable() {
    deltaMove = Vector2::zero;
    fed_ = Vector2::zero;
    hasFed_ = false;
    mouseHeld_ = false;
}
