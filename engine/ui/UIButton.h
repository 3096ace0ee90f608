// Buttons: tint a target widget by state (normal, hover, pressed, disabled), optionally swap its
// sprite, and call their click handlers. A switched-off button (isEnabled false) shows its
// disabled look and is no hit area: presses pass it by and reach nothing on it.
// The button's object needs a widget for its hit area: its picture, or a bare UIWidget sized to
// the button (its picture then being a child, by default the one named "Background").
#pragma once

#include <string>

#include "core/Behaviour.h"
#include "ui/UIEvents.h"
#include "ui/UIWidget.h"

namespace hv {

class UIButton : public Behaviour, public UIEventReceiver {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    UIButton();
    UIButton(const UIButton& o);

    // The button being clicked, inside its click handlers; nullptr otherwise.
    static UIButton* current;

    // Click handlers, called with the button's object: onClick.add(h) appends, onClick.set(h)
    // replaces them all.
    UIEventList<GameObject*> onClick;

    bool isEnabled() const { return isEnabled_; }
    // Switches the button on or off (only when it is in the other condition), moving to the
    // normal or disabled look through the transition.
    void setIsEnabled(bool on);

    // The colour of the normal state (taken from the target widget when not set). Setting it
    // changes nothing on screen until updateColor.
    Color defaultColor();
    void setDefaultColor(Color c);
    // Shows the current state's colour: at once, or through the transition.
    void updateColor(bool instant);
    void setState(State s, bool instant);
    State state() const { return state_; }

    Color hoverColor() const { return hover_; }
    Color pressedColor() const { return pressed_; }
    Color disabledColor() const { return disabled_; }
    void setColors(Color hover, Color pressed, Color disabled);
    float duration() const { return duration_; }
    void setDuration(float s) { duration_ = s; }

    // The widget tinted by the states: the tweenTarget object's widget, else this object's
    // drawing widget, else the child "Background", else the first widget below.
    UIWidget* targetWidget();

    void onPointerPress(bool pressed) override;
    void onPointerClick() override;
    void onPointerHover(bool over) override;
    bool acceptsPointer() const override { return isEnabled_; }

    void awake() override;
    void update() override;
    void onDisable() override;
    void fields(Fields& f) override;

private:
    Color stateColor(State s);
    void applySprite(State s);

    Ref<GameObject> tweenTarget_;
    Color default_{1, 1, 1, -1};  // alpha < 0: not set yet
    Color hover_{0.85f, 0.85f, 0.85f, 1.0f};
    Color pressed_{0.7f, 0.7f, 0.7f, 1.0f};
    Color disabled_{0.5f, 0.5f, 0.5f, 1.0f};
    std::string normalSprite_, hoverSprite_, pressedSprite_, disabledSprite_;
    float duration_ = 0.2f;
    bool isEnabled_ = true;

    State state_ = State::Normal;
    bool hovered_ = false;
    bool held_ = false;
    Ref<UIWidget> target_;
    Color from_, to_;
    float t_ = 1.0f;
};

}  // namespace hv
