// Progress bars and sliders: a value 0..1 shown by a foreground widget (a filled sprite's
// fillAmount, or else its width or height as a share of its full size) and an optional thumb.
// A slider also takes presses and drags on its own widget and turns them into the value.
#pragma once

#include "core/Behaviour.h"
#include "ui/UIEvents.h"
#include "ui/UIWidget.h"

namespace hv {

class UIProgressBar : public Behaviour {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIProgressBar() = default;
    UIProgressBar(const UIProgressBar& o);

    float value() const { return value_; }
    // Clamped to 0..1 (and snapped to the steps when numberOfSteps > 1); calls onChange when it
    // changes.
    void setValue(float v);
    int numberOfSteps() const { return steps_; }
    void setNumberOfSteps(int n) { steps_ = n; }
    FillDirection fillDirection() const { return direction_; }
    void setFillDirection(FillDirection d);

    UIWidget* foreground() const { return foreground_.get(); }
    void setForeground(UIWidget* w);
    // The widget the value is measured along: the background, else this object's widget.
    UIWidget* background() const;
    void setBackground(UIWidget* w) { background_ = w; }
    Transform* thumb() const { return thumb_.get(); }
    void setThumb(Transform* t) { thumb_ = t; }

    UIEventList<float> onChange;

    // Shows the value on the foreground and thumb.
    void applyValue();

    void awake() override;
    void fields(Fields& f) override;

protected:
    float snapped(float v) const;
    // Value at a screen point along the background.
    bool valueAt(Vector2 screen, float& v) const;

    float value_ = 1.0f;
    int steps_ = 0;
    FillDirection direction_ = FillDirection::LeftToRight;
    Ref<UIWidget> foreground_;
    Ref<UIWidget> background_;
    Ref<Transform> thumb_;
    Vector2 fullSize_;  // the foreground's size at value 1
    bool captured_ = false;
};

class UISlider final : public UIProgressBar, public UIEventReceiver {
public:
    UISlider() = default;
    UISlider(const UISlider& o) : UIProgressBar(o), UIEventReceiver(o) {}

    void onPointerPress(bool pressed) override;
    void onPointerDrag(Vector2 delta) override;
};

}  // namespace hv
