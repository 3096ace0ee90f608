/*
 * Shows a short message that rises, fades and is then hidden. ShowText restarts the whole effect
 * on one shared label, so a new message replaces the one on screen.
 */
#include "foundation/platform/BubbleInfoUGUI.h"

#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "ui/Tween.h"

using namespace hv;

HV_REGISTER_COMPONENT(BubbleInfoUGUI);

void BubbleInfoUGUI::fields(Fields& f) {
    f("m_Text", m_Text);
    f("m_TextAndIcons", m_TextAndIcons);
}

void BubbleInfoUGUI::awake() {
    if (bInit) {
        destroy(&gameObject());
        return;
    }
    instance_.take(this);
    bInit = true;
    dontDestroyOnLoad(&gameObject());
}

void BubbleInfoUGUI::onDestroy() { instance_.release(this); }

void BubbleInfoUGUI::s_ShowText(const std::string& s) {
    if (BubbleInfoUGUI* b = Instance()) b->ShowText(s);
}

void BubbleInfoUGUI::ShowText(const std::string& s) {
    UILabel* label = m_Text.get();
    if (!label) return;
    GameObject& text = label->gameObject();
    text.transform().setLocalPosition(Vector3::zero);
    text.setActive(true);
    // The earlier message's pending hide would otherwise switch off the new text too early.
    stopCoroutine(hide_);
    label->setText(s);
    Color c = label->color();
    // The previous fade may have left the label transparent.
    c.a = 1.0f;
    label->setColor(c);
    if (auto* move = TweenPosition::begin(&text, 1.0f, Vector3(0, 80, 0))) {
        move->method = UITweener::Method::CubicIn;
        // The tweens and the hide timer all run on real time, so the bubble still finishes when
        // game time is stopped.
        move->ignoreTimeScale = true;
    }
    if (auto* fade = TweenAlpha::begin(&text, 1.0f, 0.0f)) fade->ignoreTimeScale = true;
    hide_ = startCoroutine(hideAfter(1.0f));
}

void BubbleInfoUGUI::ShowTextAndIcon(int) {}

Coroutine BubbleInfoUGUI::hideAfter(float t) {
    // The extra 0.05 s lets the one-second tweens end first: text shown at 10.0 is hidden from
    // 11.05.
    double until = Time::realtimeSinceStartupAsDouble() + t + 0.05;
    while (Time::realtimeSinceStartupAsDouble() < until) co_await nextFrame();
    if (UILabel* label = m_Text.get()) label->gameObject().setActive(false);
}
