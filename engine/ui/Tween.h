// Tweens: components that move a value from `from` to `to` over `duration` seconds along an
// easing curve. A tween runs while it is enabled (a template that sets "enabled": false keeps it
// waiting for play): play(true) runs it forward, play(false) back
// toward `from`. A Once tween stops at its end, switches itself off and calls onFinished once;
// Loop starts over, PingPong turns around. ignoreTimeScale (the default) runs on real frame time,
// so tweens keep going while the game is paused.
#pragma once

#include "core/Behaviour.h"
#include "ui/UIEvents.h"

namespace hv {

class UIWidget;
class UIPanel;

class UITweener : public Behaviour {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, CubicIn, CubicOut, CubicInOut };
    enum class Style { Once, Loop, PingPong };

    UITweener() = default;
    UITweener(const UITweener& o);

    Method method = Method::Linear;
    Style style = Style::Once;
    float duration = 1.0f;
    float delay = 0.0f;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;

    UIEventList<> onFinished;
    // The tween whose onFinished handlers are running; nullptr otherwise.
    static UITweener* current;

    // 0 at `from`, 1 at `to` (before easing).
    float tweenFactor() const { return factor_; }
    void setTweenFactor(float f) { factor_ = Mathf::Clamp01(f); }
    bool forward() const { return direction_ > 0; }

    void play(bool forward = true);
    void playForward() { play(true); }
    void playReverse() { play(false); }
    void toggle() { play(!forward()); }
    // Back to the start of the current direction (from when forward, to when reversed).
    void resetToBeginning();
    // Applies the value at factor f (0..1) now.
    void sample(float f, bool finished);

    static float ease(Method m, float t);

    void start() override;
    void update() override;
    void fields(Fields& f) override;

protected:
    virtual void onUpdate(float value, bool finished) = 0;
    // Fills from/to of a tween started by begin().
    template <class T>
    static T* beginOn(GameObject* go, float duration);

private:
    float factor_ = 0.0f;
    float direction_ = 1.0f;
    bool started_ = false;
    float startTime_ = 0.0f;
};

class TweenPosition final : public UITweener {
public:
    TweenPosition() = default;
    TweenPosition(const TweenPosition& o) = default;
    Vector3 from, to;
    bool worldSpace = false;
    static TweenPosition* begin(GameObject* go, float duration, Vector3 pos, bool worldSpace = false);
    void fields(Fields& f) override;

protected:
    void onUpdate(float v, bool finished) override;
};

class TweenScale final : public UITweener {
public:
    TweenScale() = default;
    TweenScale(const TweenScale& o) = default;
    Vector3 from{1, 1, 1}, to{1, 1, 1};
    static TweenScale* begin(GameObject* go, float duration, Vector3 scale);
    void fields(Fields& f) override;

protected:
    void onUpdate(float v, bool finished) override;
};

// Turns the local rotation between two sets of Euler angles (degrees, blended per angle, so a
// turn of more than 180 degrees goes the long way as asked).
class TweenRotation final : public UITweener {
public:
    TweenRotation() = default;
    TweenRotation(const TweenRotation& o) = default;
    Vector3 from, to;
    static TweenRotation* begin(GameObject* go, float duration, Vector3 euler);
    void fields(Fields& f) override;

protected:
    void onUpdate(float v, bool finished) override;
};

// Fades the widget on the object (or, without one, its panel).
class TweenAlpha final : public UITweener {
public:
    TweenAlpha() = default;
    TweenAlpha(const TweenAlpha& o) = default;
    float from = 1.0f, to = 1.0f;
    static TweenAlpha* begin(GameObject* go, float duration, float alpha);
    float value() const;
    void fields(Fields& f) override;

protected:
    void onUpdate(float v, bool finished) override;
};

class TweenColor final : public UITweener {
public:
    TweenColor() = default;
    TweenColor(const TweenColor& o) = default;
    Color from = Color::white, to = Color::white;
    static TweenColor* begin(GameObject* go, float duration, Color color);
    void fields(Fields& f) override;

protected:
    void onUpdate(float v, bool finished) override;
};

}  // namespace hv
