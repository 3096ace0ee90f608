/*
 * Converts a knob's place into two axis values, joyStickPosX and joyStickPosY. Touches reach the
 * knob through setPos and keys through update; both end in placeKnob, which limits the reach and
 * refreshes the axes. Letting go of either starts SpringPositionUpdate, which eases the knob back
 * to the rest place recorded in awake, with the axes fading along with it.
 */
#include "battle_ui/UIJoyStick.h"

#include <cmath>

#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "input/Input.h"
#include "platform/Application.h"
#include "ui/UIRoot.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIJoyStick);

void UIJoyStick::fields(Fields& f) {
    f("currentAxis", currentAxis);
    f("target", target);
    f("ClampRadius", ClampRadius);
    f("strength", strength);
    f("keyboard", keyboard);
}

void UIJoyStick::awake() {
    if (Transform* knob = target.get()) targetPosition = knob->localPosition();
}

void UIJoyStick::onEnable() { startCoroutine(SpringPositionUpdate()); }

// A radius of zero or less gives a factor of 0, so the axes read 0 instead of dividing by zero.
void UIJoyStick::start() { posDivision = ClampRadius > 0.0f ? 1.0f / ClampRadius : 0.0f; }

bool UIJoyStick::usable() const { return enabled() && gameObject().activeInHierarchy() && target; }

void UIJoyStick::onPointerPress(bool pressed) {
    if (!usable()) return;
    if (pressed) {
        mPressed = true;
        // The touch takes over from the keys; otherwise update would start a second spring after
        // the release for keys let go during the press.
        keysHeld_ = false;
        mLastPos = UICamera::lastWorldPosition();
        // The depth is fixed at the press, so the whole drag is projected onto one plane.
        mPlaneZ = mLastPos.z;
        setPos();
    } else {
        mPressed = false;
        startCoroutine(SpringPositionUpdate());
    }
}

void UIJoyStick::onPointerDrag(Vector2) {
    if (usable()) setPos();
}

void UIJoyStick::setPos() {
    UITouch* touch = UICamera::currentTouch();
    touch->clickNotification = UIClickNotification::BasedOnDelta;
    // The UI camera is orthographic along +Z: every touch ray meets the drag plane.
    Vector3 hit = UICamera::screenToWorldPoint({touch->pos.x, touch->pos.y, mPlaneZ});
    mLastPos = hit;
    Transform* knob = target.get();
    Transform* parent = knob->parent();
    Vector3 local = parent ? parent->inverseTransformPoint(hit) : hit;
    Vector3 now = knob->localPosition();
    switch (currentAxis) {
        case AxisType::OnlyX: local = {local.x, now.y, 0.0f}; break;
        case AxisType::OnlyY: local = {now.x, local.y, 0.0f}; break;
        default: break;
    }
    placeKnob(local);
}

void UIJoyStick::placeKnob(Vector3 local) {
    Transform* knob = target.get();
    // The reach is measured from the parent's origin, not from targetPosition. With a radius of
    // 50, (60, 80) has length 100 and becomes (30, 40), which axesFromKnob turns into 0.6 and 0.8.
    Vector3 c = Vector3::ClampMagnitude({local.x, local.y, 0.0f}, ClampRadius);
    switch (currentAxis) {
        case AxisType::OnlyX: knob->setLocalPosition({c.x, knob->localPosition().y, 0.0f}); break;
        case AxisType::OnlyY: knob->setLocalPosition({knob->localPosition().x, c.y, 0.0f}); break;
        default: knob->setLocalPosition({c.x, c.y, 0.0f}); break;
    }
    axesFromKnob();
}

void UIJoyStick::axesFromKnob() {
    Vector3 p = target->localPosition();
    joyStickPosX = currentAxis == AxisType::OnlyY ? 0.0f : p.x * posDivision;
    joyStickPosY = currentAxis == AxisType::OnlyX ? 0.0f : p.y * posDivision;
}

void UIJoyStick::resetPos() {
    if (Transform* knob = target.get()) knob->setLocalPosition(targetPosition);
    joyStickPosX = 0.0f;
}

// Eases in steps of one millisecond, so the result depends on elapsed time and hardly on the frame
// rate. With strength 10 and dt 0.02, 20 steps of 0.01 cover about 18% of the way. The cap at one
// second limits the loop to 1000 steps.
Vector3 UIJoyStick::springLerp(Vector3 from, Vector3 to, float strength, float dt) {
    if (!(dt > 0.0f)) return from;
    int ms = static_cast<int>(std::lround(std::min(dt, 1.0f) * 1000.0f));
    float step = 0.001f * strength;
    float f = 0.0f;
    for (int i = 0; i < ms; ++i) f = Mathf::Lerp(f, 1.0f, step);
    return Vector3::Lerp(from, to, f);
}

Coroutine UIJoyStick::SpringPositionUpdate() {
    for (;;) {
        Transform* knob = target.get();
        if (!knob) co_return;
        delta = Time::deltaTime();
        // Easing alone only gets ever closer to the rest place, so a tolerance ends it: a
        // thousandth of the first non-zero distance, for example 0.1 for 100 units. It is kept for
        // later springs.
        if (mThreshold == 0.0f) mThreshold = Vector3::Distance(knob->localPosition(), targetPosition) * 0.001f;
        knob->setLocalPosition(springLerp(knob->localPosition(), targetPosition, strength, delta));
        axesFromKnob();
        if (Vector3::Distance(knob->localPosition(), targetPosition) <= mThreshold) {
            knob->setLocalPosition(targetPosition);
            joyStickPosX = joyStickPosY = 0.0f;
            co_return;
        }
        co_await nextFrame();
    }
}

void UIJoyStick::update() {
    if (!keyboard || mPressed || !target || Application::isMobilePlatform()) return;
    Vector2 keys{currentAxis == AxisType::OnlyY ? 0.0f : Input::getAxis("Horizontal"),
                 currentAxis == AxisType::OnlyX ? 0.0f : Input::getAxis("Vertical")};
    if (keys.sqrMagnitude() > 0.0f) {
        keysHeld_ = true;
        // Two keys at once give (1, 1), longer than one key alone; normalising keeps the diagonal
        // at full reach and no more, while partial values pass unchanged.
        Vector2 d = keys.sqrMagnitude() > 1.0f ? keys.normalized() : keys;
        placeKnob(targetPosition + Vector3(d.x, d.y, 0.0f) * ClampRadius);
    } else if (keysHeld_) {
        // Cleared first, so the release starts one spring and not another on each idle frame.
        keysHeld_ = false;
        startCoroutine(SpringPositionUpdate());
    }
}

void UIJoyStick::lateUpdate() { delta = Time::deltaTime(); }
