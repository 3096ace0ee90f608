/*
 * Holds a value from 0 to 1 and shows it by filling or resizing a foreground and by placing a
 * thumb along the background. Changes go through setValue, which snaps, ignores repeats, updates
 * the widgets and then notifies listeners. The slider turns the touch position into a value with
 * valueAt, the reverse of the thumb placement in applyValue.
 */
#include "ui/UIProgressBar.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "ui/UIRoot.h"
#include "ui/UISprite.h"

namespace hv {

namespace {
const char* const kDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}

// onChange is left out, so a copy starts without listeners. fullSize_ and captured_ are copied, so
// a copy of a shrunken bar still knows its full size.
UIProgressBar::UIProgressBar(const UIProgressBar& o)
    : Behaviour(o),
      value_(o.value_),
      steps_(o.steps_),
      direction_(o.direction_),
      foreground_(o.foreground_),
      background_(o.background_),
      thumb_(o.thumb_),
      fullSize_(o.fullSize_),
      captured_(o.captured_) {}

UIWidget* UIProgressBar::background() const {
    if (UIWidget* w = background_.get()) return w;
    return gameObject().getComponent<UIWidget>();
}

void UIProgressBar::setForeground(UIWidget* w) {
    foreground_ = w;
    // Makes applyValue measure the new widget, instead of scaling it by the old one's size.
    captured_ = false;
    applyValue();
}

void UIProgressBar::setFillDirection(FillDirection d) {
    direction_ = d;
    applyValue();
}

float UIProgressBar::snapped(float v) const {
    v = Mathf::Clamp01(v);
    // Five steps give 0, 0.25, 0.5, 0.75 and 1: 0.6 becomes 2.4, rounds to 2 and returns 0.5.
    // Counts of 0 or 1 leave the value continuous.
    if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    return v;
}

void UIProgressBar::setValue(float v) {
    v = snapped(v);
    // Compared after snapping, so a drag within one step notifies nobody.
    if (std::fabs(v - value_) < 1e-6f) return;
    value_ = v;
    applyValue();
    onChange(value_);
}

void UIProgressBar::applyValue() {
    bool horizontal = direction_ == FillDirection::LeftToRight || direction_ == FillDirection::RightToLeft;
    bool inverted = direction_ == FillDirection::RightToLeft || direction_ == FillDirection::TopToBottom;
    if (UIWidget* fg = foreground_.get()) {
        auto* sprite = dynamic_cast<UISprite*>(fg);
        if (sprite && sprite->type() == UISpriteType::Filled) {
            sprite->setFillDirection(horizontal ? UIFillDirection::Horizontal : UIFillDirection::Vertical);
            sprite->setInvert(inverted);
            sprite->setFillAmount(value_);
        } else {
            // The size is taken once, before the first resize. Measuring each time would compound:
            // 200 wide at 0.5 gives 100, and applying it again would give 50.
            if (!captured_) {
                fullSize_ = fg->localSize();
                captured_ = true;
            }
            if (horizontal) fg->setWidth(static_cast<int>(std::lround(fullSize_.x * value_)));
            else fg->setHeight(static_cast<int>(std::lround(fullSize_.y * value_)));
        }
    }
    if (Transform* th = thumb_.get()) {
        UIWidget* bg = background();
        if (!bg) return;
        Rect r = bg->localRect();
        // RightToLeft at 0.25 puts the thumb 0.75 of the way from the left edge.
        float f = inverted ? 1.0f - value_ : value_;
        Vector3 local = horizontal ? Vector3{r.xMin() + r.width * f, r.center().y, 0}
                                   : Vector3{r.center().x, r.yMin() + r.height * f, 0};
        Vector3 world = bg->transform().transformPoint(local);
        // Keeps the thumb's own depth; only x and y follow the value.
        world.z = th->position().z;
        th->setPosition(world);
    }
}

bool UIProgressBar::valueAt(Vector2 screen, float& v) const {
    UIWidget* bg = background();
    Vector2 local;
    if (!bg || !bg->screenToLocal(screen, local)) return false;
    Rect r = bg->localRect();
    bool horizontal = direction_ == FillDirection::LeftToRight || direction_ == FillDirection::RightToLeft;
    bool inverted = direction_ == FillDirection::RightToLeft || direction_ == FillDirection::TopToBottom;
    // Not clamped here, as setValue does that. A zero-sized background gives 0 instead of a
    // division by zero.
    float f = horizontal ? (r.width > 0 ? (local.x - r.xMin()) / r.width : 0.0f)
                         : (r.height > 0 ? (local.y - r.yMin()) / r.height : 0.0f);
    v = inverted ? 1.0f - f : f;
    return true;
}

void UIProgressBar::awake() {
    // Snaps the stored value directly, so waking does not call onChange.
    value_ = snapped(value_);
    applyValue();
}

void UIProgressBar::fields(Fields& f) {
    f("value", value_);
    f("numberOfSteps", steps_);
    uienum::field(f, "fillDirection", direction_, kDirectionNames);
    f("foreground", foreground_);
    f("background", background_);
    f("thumb", thumb_);
}

void UISlider::onPointerPress(bool pressed) {
    if (!pressed || !enabled()) return;
    float v;
    if (valueAt(UICamera::currentTouch()->pos, v)) setValue(v);
}

void UISlider::onPointerDrag(Vector2) {
    if (!enabled()) return;
    float v;
    // Uses the absolute position, not the delta: with snapping, small deltas added one by one
    // would be rounded away.
    if (valueAt(UICamera::currentTouch()->pos, v)) setValue(v);
}

HV_REGISTER_COMPONENT(UIProgressBar);
HV_REGISTER_COMPONENT(UISlider);

}  // namespace hv
