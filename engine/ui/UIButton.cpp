/*
 * Turns pointer events into handler calls and into colour and sprite changes on a button's target
 * widget. Press, hover and enable changes each pick a state and pass it to setState, which swaps
 * the sprite and then either writes the colour at once or arms a fade for update() to advance. The
 * fade lives in from_, to_ and t_, and t_ at 1 means none is running. The normal colour has to be
 * read before the first tint, so awake and setState both begin with defaultColor.
 */
#include "ui/UIButton.h"

#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "ui/UISprite.h"

namespace hv {

// ---------------------------------------------------------------- listener

UIEventListener* UIEventListener::get(GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->getComponent<UIEventListener>()) return l;
    return go->addComponent<UIEventListener>();
}

// A release fires two lists, onPress with false and then onRelease. enabled() is tested once, so
// an onPress handler that disables the listener does not hold back onRelease.
void UIEventListener::onPointerPress(bool pressed) {
    if (!enabled()) return;
    GameObject* go = &gameObject();
    onPress(go, pressed);
    if (!pressed) onRelease(go);
}
void UIEventListener::onPointerClick() {
    if (enabled()) onClick(&gameObject());
}
void UIEventListener::onPointerDragStart() {
    if (enabled()) onDragStart(&gameObject());
}
void UIEventListener::onPointerDrag(Vector2 delta) {
    if (enabled()) onDrag(&gameObject(), delta);
}
void UIEventListener::onPointerDragEnd() {
    if (enabled()) onDragEnd(&gameObject());
}
void UIEventListener::onPointerHover(bool over) {
    if (enabled()) onHover(&gameObject(), over);
}

// ---------------------------------------------------------------- button

UIButton* UIButton::current = nullptr;

UIButton::UIButton() = default;

// Handlers, pointer flags, the fade and the cached target_ keep their defaults, so the copy looks
// up its own target. A captured default_ does come along, which spares the copy from reading a
// widget that may be tinted at that moment.
UIButton::UIButton(const UIButton& o)
    : Behaviour(o),
      UIEventReceiver(o),
      tweenTarget_(o.tweenTarget_),
      default_(o.default_),
      hover_(o.hover_),
      pressed_(o.pressed_),
      disabled_(o.disabled_),
      normalSprite_(o.normalSprite_),
      hoverSprite_(o.hoverSprite_),
      pressedSprite_(o.pressedSprite_),
      disabledSprite_(o.disabledSprite_),
      duration_(o.duration_),
      isEnabled_(o.isEnabled_) {}

UIWidget* UIButton::targetWidget() {
    if (UIWidget* w = target_.get()) return w;
    UIWidget* found = nullptr;
    // An explicit tweenTarget has no fallback: if its object carries no widget, the result is
    // null.
    if (GameObject* t = tweenTarget_.get()) {
        found = t->getComponent<UIWidget>();
    } else {
        // drawsContent() passes over a bare hit-area widget, so the search goes on to the children
        // for the picture.
        for (auto& c : gameObject().components())
            if (auto* w = dynamic_cast<UIWidget*>(c.get()); w && w->drawsContent()) {
                found = w;
                break;
            }
        if (!found)
            if (Transform* bg = transform().find("Background")) found = bg->gameObject().getComponent<UIWidget>();
        if (!found) {
            for (Transform* child : transform().children())
                if ((found = child->gameObject().getComponentInChildren<UIWidget>(true))) break;
        }
        // Last resort: this object's own widget, even though it draws nothing.
        if (!found) found = gameObject().getComponent<UIWidget>();
    }
    target_ = found;
    return found;
}

Color UIButton::defaultColor() {
    if (default_.a < 0) {
        UIWidget* w = targetWidget();
        // White is returned without being stored, so a widget found later can still supply the
        // normal colour.
        if (!w) return Color::white;
        default_ = w->color();
    }
    return default_;
}

void UIButton::setDefaultColor(Color c) { default_ = c; }

void UIButton::setColors(Color hover, Color pressed, Color disabled) {
    hover_ = hover;
    pressed_ = pressed;
    disabled_ = disabled;
}

Color UIButton::stateColor(State s) {
    switch (s) {
        case State::Hover: return hover_;
        case State::Pressed: return pressed_;
        case State::Disabled: return disabled_;
        case State::Normal: break;
    }
    return defaultColor();
}

void UIButton::applySprite(State s) {
    const std::string* name = &normalSprite_;
    // A state without a sprite of its own uses the normal one; if that is empty too, the widget
    // keeps what it shows.
    if (s == State::Hover && !hoverSprite_.empty()) name = &hoverSprite_;
    else if (s == State::Pressed && !pressedSprite_.empty()) name = &pressedSprite_;
    else if (s == State::Disabled && !disabledSprite_.empty()) name = &disabledSprite_;
    if (name->empty()) return;
    if (auto* sp = dynamic_cast<UISprite*>(targetWidget())) sp->setSpriteName(*name);
}

void UIButton::setState(State s, bool instant) {
    defaultColor();  // the normal colour is captured before the first change
    state_ = s;
    applySprite(s);
    UIWidget* w = targetWidget();
    if (!w) return;
    Color c = stateColor(s);
    // A fade needs update() to move it, so an inactive or disabled button takes its colour
    // directly. Setting t_ to 1 also cancels a fade in progress, which would otherwise overwrite
    // that colour.
    if (instant || duration_ <= 0.0f || !isActiveAndEnabled()) {
        w->setColor(c);
        t_ = 1.0f;
        return;
    }
    // Starting from the colour on screen lets a fade that interrupts another continue without a
    // jump.
    from_ = w->color();
    to_ = c;
    t_ = 0.0f;
}

void UIButton::updateColor(bool instant) { setState(state_, instant); }

void UIButton::setIsEnabled(bool on) {
    if (on == isEnabled_) return;
    isEnabled_ = on;
    // A held_ left over from before would make onPointerHover ignore hovering once the button is
    // on again.
    if (!on) held_ = false;
    setState(on ? (hovered_ ? State::Hover : State::Normal) : State::Disabled, false);
}

void UIButton::awake() {
    defaultColor();
    if (!isEnabled_) setState(State::Disabled, true);
}

void UIButton::update() {
    if (t_ >= 1.0f) return;
    UIWidget* w = targetWidget();
    if (!w) {
        t_ = 1.0f;
        return;
    }
    // With duration 0.2 and a 0.05 s frame, t_ grows by 0.25, so the fade takes about four frames.
    // The duration is tested again because setDuration can make it zero during a fade.
    t_ = duration_ > 0 ? Mathf::Min(1.0f, t_ + Time::unscaledDeltaTime() / duration_) : 1.0f;
    w->setColor(Color::Lerp(from_, to_, t_));
}

void UIButton::onDisable() {
    // Finishes the fade now, so the widget is not left at a colour halfway between two states.
    if (t_ < 1.0f) {
        if (UIWidget* w = targetWidget()) w->setColor(to_);
        t_ = 1.0f;
    }
    held_ = false;
}

void UIButton::onPointerPress(bool pressed) {
    if (!enabled() || !isEnabled_) return;
    held_ = pressed;
    // Hover changes during a hold are recorded but not shown, so a release after the pointer has
    // left goes to Normal.
    setState(pressed ? State::Pressed : (hovered_ ? State::Hover : State::Normal), false);
}

void UIButton::onPointerClick() {
    if (!enabled() || !isEnabled_) return;
    // Restoring the previous value keeps current right when a click handler triggers another
    // button's click.
    UIButton* previous = current;
    current = this;
    onClick(&gameObject());
    current = previous;
}

void UIButton::onPointerHover(bool over) {
    // Recorded before the tests, so that a later release or setIsEnabled(true) picks the right
    // look.
    hovered_ = over;
    if (!enabled() || !isEnabled_ || held_) return;
    setState(over ? State::Hover : State::Normal, false);
}

void UIButton::fields(Fields& f) {
    f("tweenTarget", tweenTarget_);
    f("defaultColor", default_);
    f("hover", hover_);
    f("pressed", pressed_);
    f("disabledColor", disabled_);
    f("duration", duration_);
    f("isEnabled", isEnabled_);
    f("normalSprite", normalSprite_);
    f("hoverSprite", hoverSprite_);
    f("pressedSprite", pressedSprite_);
    f("disabledSprite", disabledSprite_);
}

HV_REGISTER_COMPONENT(UIEventListener);
HV_REGISTER_COMPONENT(UIButton);

}  // namespace hv
