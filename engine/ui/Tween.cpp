/*
 * Advances a 0..1 factor each frame, bends it with an easing curve and writes the blended value to
 * a transform, widget or panel. UITweener owns the clock, the direction and the end handling;
 * update() passes the new factor to sample(), which eases it and calls the subclass's onUpdate().
 * The static begin() functions go through beginOn() to reuse or add the component, then take the
 * object's present value as `from`. For a zero duration they apply the end value on the spot.
 */
#include "ui/Tween.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "ui/UIWidget.h"

namespace hv {

namespace {
// Kept in the order of the Method values, one name for each.
const char* const kMethodNames[] = {"Linear", "EaseIn", "EaseOut", "EaseInOut", "CubicIn", "CubicOut", "CubicInOut"};
const char* const kStyleNames[] = {"Once", "Loop", "PingPong"};
}  // namespace

UITweener* UITweener::current = nullptr;

// onFinished, started_ and startTime_ are not taken over: a copy has no handlers and counts its
// delay from its own first update.
UITweener::UITweener(const UITweener& o)
    : Behaviour(o),
      method(o.method),
      style(o.style),
      duration(o.duration),
      delay(o.delay),
      ignoreTimeScale(o.ignoreTimeScale),
      tweenGroup(o.tweenGroup),
      factor_(o.factor_),
      direction_(o.direction_) {}

float UITweener::ease(Method m, float t) {
    t = Mathf::Clamp01(t);
    switch (m) {
        case Method::Linear: return t;
        case Method::EaseIn: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Method::EaseOut: return std::sin(t * Mathf::PI * 0.5f);
        case Method::EaseInOut: return 0.5f - 0.5f * std::cos(t * Mathf::PI);
        case Method::CubicIn: return t * t * t;
        case Method::CubicOut: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        // Two cubic halves that meet at 0.5: t = 0.25 gives 4 * 0.015625 = 0.0625, and t = 0.75
        // gives u = 0.5 and 1 - 0.0625 = 0.9375.
        case Method::CubicInOut: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
    }
    return t;
}

// The factor stays where it is, so turning round halfway carries on from the present value without
// a jump. The delay is counted again.
void UITweener::play(bool forwardDir) {
    direction_ = forwardDir ? 1.0f : -1.0f;
    started_ = false;
    setEnabled(true);
}

// Goes by the current direction, so set that first: after play(false) the factor becomes 1. It
// neither enables the tween nor calls onFinished.
void UITweener::resetToBeginning() {
    started_ = false;
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    sample(factor_, false);
}

void UITweener::sample(float f, bool finished) {
    factor_ = Mathf::Clamp01(f);
    onUpdate(ease(method, factor_), finished);
}

// Shows the value at the current factor before the first step, so a delayed tween already sits at
// `from` while it waits.
void UITweener::start() { sample(factor_, false); }

void UITweener::update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    float now = ignoreTimeScale ? Time::realtimeSinceStartup() : Time::time();
    // The delay runs from the first update after play() or begin(), not from the call itself.
    if (!started_) {
        started_ = true;
        startTime_ = now + delay;
    }
    if (now < startTime_) return;
    // A duration of zero or less covers the whole range in one step and avoids the division.
    float step = duration > 0.0f ? dt / duration : 1.0f;
    float f = factor_ + direction_ * step;
    if (style == Style::Loop) {
        // Keeps the overshoot so that the speed stays even: 1.25 becomes 0.25, and in reverse
        // -0.25 becomes 0.75. Exactly 1 is left alone and shown.
        if (f > 1.0f) f -= std::floor(f);
        if (f < 0.0f) f += std::ceil(-f);
    } else if (style == Style::PingPong) {
        // Reflects the overshoot at the end: 1.2 becomes 0.8, now moving back.
        if (f > 1.0f) {
            f = 2.0f - f;
            direction_ = -1.0f;
        }
        if (f < 0.0f) {
            f = -f;
            direction_ = 1.0f;
        }
    }
    // The end depends on the direction, so a reversed tween standing at 1 does not count as
    // finished.
    bool finished = style == Style::Once && ((direction_ > 0 && f >= 1.0f) || (direction_ < 0 && f <= 0.0f));
    if (!finished) {
        sample(f, false);
        return;
    }
    // Lands exactly on the end, whatever the last step overshot.
    sample(direction_ > 0 ? 1.0f : 0.0f, true);
    setEnabled(false);  // before the handlers, so that one may play the tween again
    // Restored afterwards, so if a handler makes another tween finish, the outer one is current
    // again when that returns.
    UITweener* previous = current;
    current = this;
    onFinished();
    current = previous;
}

void UITweener::fields(Fields& f) {
    uienum::field(f, "method", method, kMethodNames);
    uienum::field(f, "style", style, kStyleNames);
    f("duration", duration);
    f("delay", delay);
    f("ignoreTimeScale", ignoreTimeScale);
    f("tweenGroup", tweenGroup);
}

// Restarts the object's existing tween of this type, if there is one, so repeated begin() calls do
// not pile up components. Handlers from the earlier run are dropped, but method, delay,
// ignoreTimeScale and tweenGroup keep their values. With no duration the tween is left disabled;
// the caller then samples the end, and onFinished is not called.
template <class T>
T* UITweener::beginOn(GameObject* go, float dur) {
    if (!go) return nullptr;
    T* t = go->getComponent<T>();
    if (!t) t = go->addComponent<T>();
    t->duration = dur;
    t->style = Style::Once;
    t->factor_ = 0.0f;
    t->direction_ = 1.0f;
    t->started_ = false;
    t->onFinished.clear();
    if (dur <= 0.0f) {
        t->setEnabled(false);
        return t;
    }
    t->setEnabled(true);
    return t;
}

// ---------------------------------------------------------------- position

TweenPosition* TweenPosition::begin(GameObject* go, float dur, Vector3 pos, bool world) {
    TweenPosition* t = beginOn<TweenPosition>(go, dur);
    if (!t) return nullptr;
    t->worldSpace = world;
    // Read in the same space that onUpdate() writes, so a move begun during another one continues
    // from where the object is.
    t->from = world ? go->transform().position() : go->transform().localPosition();
    t->to = pos;
    if (dur <= 0.0f) t->sample(1.0f, true);
    return t;
}

void TweenPosition::onUpdate(float v, bool) {
    Vector3 p = Vector3::LerpUnclamped(from, to, v);
    if (worldSpace) transform().setPosition(p);
    else transform().setLocalPosition(p);
}

void TweenPosition::fields(Fields& f) {
    UITweener::fields(f);
    f("from", from);
    f("to", to);
    f("worldSpace", worldSpace);
}

// ---------------------------------------------------------------- scale

TweenScale* TweenScale::begin(GameObject* go, float dur, Vector3 scale) {
    TweenScale* t = beginOn<TweenScale>(go, dur);
    if (!t) return nullptr;
    t->from = go->transform().localScale();
    t->to = scale;
    if (dur <= 0.0f) t->sample(1.0f, true);
    return t;
}

void TweenScale::onUpdate(float v, bool) { transform().setLocalScale(Vector3::LerpUnclamped(from, to, v)); }

void TweenScale::fields(Fields& f) {
    UITweener::fields(f);
    f("from", from);
    f("to", to);
}

// ---------------------------------------------------------------- rotation

TweenRotation* TweenRotation::begin(GameObject* go, float dur, Vector3 euler) {
    TweenRotation* t = beginOn<TweenRotation>(go, dur);
    if (!t) return nullptr;
    // Angles are blended as plain numbers: from 350 to 370 turns 20 degrees forward, while from
    // 350 to 10 turns 340 degrees back.
    t->from = go->transform().localEulerAngles();
    t->to = euler;
    if (dur <= 0.0f) t->sample(1.0f, true);
    return t;
}

void TweenRotation::onUpdate(float v, bool) {
    transform().setLocalRotation(Quaternion::Euler(Vector3::LerpUnclamped(from, to, v)));
}

void TweenRotation::fields(Fields& f) {
    UITweener::fields(f);
    f("from", from);
    f("to", to);
}

// ---------------------------------------------------------------- alpha

TweenAlpha* TweenAlpha::begin(GameObject* go, float dur, float alpha) {
    TweenAlpha* t = beginOn<TweenAlpha>(go, dur);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = alpha;
    if (dur <= 0.0f) t->sample(1.0f, true);
    return t;
}

// Looks in the same order as onUpdate(), widget before panel, so begin() starts from the alpha
// that will be changed. With neither, it reports opaque.
float TweenAlpha::value() const {
    if (auto* w = gameObject().getComponent<UIWidget>()) return w->alpha();
    if (auto* p = gameObject().getComponent<UIPanel>()) return p->alpha();
    return 1.0f;
}

void TweenAlpha::onUpdate(float v, bool) {
    float a = Mathf::LerpUnclamped(from, to, v);
    if (auto* w = gameObject().getComponent<UIWidget>()) w->setAlpha(a);
    else if (auto* p = gameObject().getComponent<UIPanel>()) p->setAlpha(a);
}

void TweenAlpha::fields(Fields& f) {
    UITweener::fields(f);
    f("from", from);
    f("to", to);
}

// ---------------------------------------------------------------- colour

TweenColor* TweenColor::begin(GameObject* go, float dur, Color color) {
    TweenColor* t = beginOn<TweenColor>(go, dur);
    if (!t) return nullptr;
    auto* w = go->getComponent<UIWidget>();
    // Without a widget the tween still runs and finishes, but onUpdate() changes nothing.
    t->from = w ? w->color() : Color::white;
    t->to = color;
    if (dur <= 0.0f) t->sample(1.0f, true);
    return t;
}

void TweenColor::onUpdate(float v, bool) {
    if (auto* w = gameObject().getComponent<UIWidget>()) {
        Color c{Mathf::LerpUnclamped(from.r, to.r, v), Mathf::LerpUnclamped(from.g, to.g, v),
                Mathf::LerpUnclamped(from.b, to.b, v), Mathf::LerpUnclamped(from.a, to.a, v)};
        w->setColor(c);
    }
}

void TweenColor::fields(Fields& f) {
    UITweener::fields(f);
    f("from", from);
    f("to", to);
}

HV_REGISTER_COMPONENT(TweenPosition);
HV_REGISTER_COMPONENT(TweenScale);
HV_REGISTER_COMPONENT(TweenRotation);
HV_REGISTER_COMPONENT(TweenAlpha);
HV_REGISTER_COMPONENT(TweenColor);

}  // namespace hv
