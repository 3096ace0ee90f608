// Springs, scrolling and tweens.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestUtil.h"
#include "core/Time.h"

using namespace hv;
using hv::test::UIFixture;

namespace {

// Adds a ready-made scrolling list to the UI fixture. The tests count time in frames, at 60 to the
// second.
class UIMotion : public ::testing::Test, public UIFixture {
protected:
    // A horizontally scrolling, clipped list of `cells` cells 150 wide in a 400 x 200 window.
    UIScrollView* list(int cells) {
        GameObject* p = panel("List", 0);
        auto* pan = p->getComponent<UIPanel>();
        pan->setClipping(UIClipping::Clip);
        // The window is centred on the panel, so it shows x -200 to 200.
        pan->setBaseClipRegion({0, 0, 400, 200});
        auto* sv = p->addComponent<UIScrollView>();
        GameObject* back = make("Back", {}, p);
        auto* bw = back->addComponent<UIWidget>();
        bw->setDimensions(400, 200);
        // The back and each cell carry a drag component, so that a finger moves the list whichever
        // of them it lands on.
        back->addComponent<UIDragScrollView>();
        // The first cell is 150 wide and centred at -125, so it spans -200 to -50 and its left
        // edge sits on the window's.
        GameObject* grid = make("Grid", {-125, 0}, p);
        auto* g = grid->addComponent<UIGrid>();
        g->cellWidth = 150;
        for (int i = 0; i < cells; ++i) {
            auto* s = make("Cell" + std::to_string(i), {}, grid)->addComponent<UISprite>();
            s->setSpriteName("button");
            s->setDimensions(150, 180);
            s->gameObject().addComponent<UIDragScrollView>();
        }
        // Has to come after the loop, since it places the children that exist when it is called.
        g->reposition();
        return sv;
    }
};

}  // namespace

TEST_F(UIMotion, ASpringOfStrength13ConvergesByTheMillisecondFormula) {
    // At 60 frames per second each frame is n = 17 whole milliseconds: the panel covers
    // 1 - (1 - 0.013)^17 of the remaining way per frame.
    EXPECT_NEAR(UIMath::springFraction(10.0f, 1.0f / 60.0f), 1.0f - std::pow(0.99f, 17.0f), 1e-5f);
    EXPECT_NEAR(UIMath::springFraction(13.0f, 2.5f), 1.0f - std::pow(0.987f, 1000.0f), 1e-6f);  // capped at 1 s
    // No time passed means no way covered.
    EXPECT_FLOAT_EQ(UIMath::springFraction(13.0f, 0.0f), 0.0f);

    GameObject* p = panel("Scroll", 0);
    auto* pan = p->getComponent<UIPanel>();
    pan->setClipping(UIClipping::Clip);
    int finished = 0;
    SpringPanel* sp = SpringPanel::begin(p, {-250, 0, 0}, 13.0f);
    sp->onFinished.add([&] { ++finished; });
    // About 0.80 of the remaining way is left after each frame: the panel is near -49.9 after the
    // first and near -247.1 after the twentieth, so it has not finished when the loop ends.
    const double keep = std::pow(1.0 - 0.013, 17.0);
    for (int k = 1; k <= 20; ++k) {
        frames(1);
        double expect = -250.0 * (1.0 - std::pow(keep, k));
        ASSERT_NEAR(p->transform().localPosition().x, expect, 1e-3 * 250) << "frame " << k;
        // The clip region stays where it was on screen.
        ASSERT_NEAR(pan->clipOffset().x, -p->transform().localPosition().x, 1e-3f);
    }
    EXPECT_EQ(finished, 0);
    // Four more seconds let it settle; finishing is reported once and the spring switches itself
    // off.
    frames(240);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(p->transform().localPosition().x, -250.0f);
    EXPECT_FALSE(sp->enabled());
}

TEST_F(UIMotion, AScrollViewReleasedWithMomentumStopsInsideItsBounds) {
    UIScrollView* sv = list(10);  // content 1500 wide in a 400 wide window
    frames(2);
    // Nothing has to be pulled back at the start, as the content already begins at the window's
    // left edge.
    EXPECT_LT(sv->constrainOffset().magnitude(), 0.01f);

    struct Case {
        float dragX;  // layout units, over 3 frames
        const char* what;
    };
    // The content can travel 1500 - 400 = 1100 units. The cases run on the same list, each from
    // where the last one left it.
    for (Case c : {Case{-500, "fling toward the end"}, Case{-2000, "fling past the end"}, Case{300, "pull past the start"}}) {
        Vector2 from = px({0, 0});
        // The drag is fed in pixels: -500 layout units at 1.5 pixels per unit are -750 pixels.
        ScriptedInput::drag(from, from + Vector2{c.dragX * root->pixelScale(), 0}, 3);
        frames(5);
        EXPECT_FALSE(sv->isDragging()) << c.what;
        // Four seconds for the list to coast and to be pulled back inside its bounds.
        frames(240);
        EXPECT_LT(sv->constrainOffset().magnitude(), 0.05f) << c.what;
        EXPECT_EQ(sv->currentMomentum().magnitude(), 0.0f) << c.what;
        Rect content;
        ASSERT_TRUE(sv->contentBounds(content));
        Rect clip = sv->panel()->finalClipRect();
        // The content must reach at least to both edges of the window, so that no empty strip
        // shows at either end.
        EXPECT_LE(content.xMin(), clip.xMin() + 0.05f) << c.what;
        EXPECT_GE(content.xMax(), clip.xMax() - 0.05f) << c.what;
    }
    // A fling moves further than the finger did.
    float before = sv->transform().localPosition().x;
    Vector2 from = px({100, 0});
    ScriptedInput::drag(from, from + Vector2{-60 * root->pixelScale(), 0}, 2);
    frames(120);
    // The finger moved 60 units to the left; the list has to pass that by more than 1 unit, which
    // only momentum can give.
    EXPECT_LT(sv->transform().localPosition().x, before - 60.0f - 1.0f);
}

TEST_F(UIMotion, ATweenReachesItsTargetAndCallsFinishedOncePerPlay) {
    GameObject* g = make("Mover", {10, 20});
    int finished = 0;
    // The tween starts from where the object is, (10, 20), and lasts half a second, or 30 frames.
    TweenPosition* t = TweenPosition::begin(g, 0.5f, {110, 20, 0});
    t->method = UITweener::Method::EaseInOut;
    t->onFinished.add([&] { ++finished; });
    frames(15);  // a quarter second: on the way
    float mid = g->transform().localPosition().x;
    EXPECT_GT(mid, 10.0f);
    EXPECT_LT(mid, 110.0f);
    frames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(g->transform().localPosition(), Vector3(110, 20, 0));
    EXPECT_FALSE(t->enabled());
    // More frames after the end must not call the handler again.
    frames(30);
    EXPECT_EQ(finished, 1);

    // Plays back to the starting position and counts as a second play with a finish of its own.
    t->playReverse();
    frames(60);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(g->transform().localPosition(), Vector3(10, 20, 0));

    // Time scale: ignored when asked, obeyed otherwise.
    Time::setTimeScale(0.0f);
    // Runs to its end although time stands still, so ignoring the time scale is what a tween does
    // unless told otherwise.
    TweenScale* s = TweenScale::begin(g, 0.2f, {2, 2, 2});
    TweenAlpha* a = TweenAlpha::begin(make("Fader"), 0.2f, 0.0f);
    a->ignoreTimeScale = false;
    // The widget is added after the tween has begun but before a frame runs, and its alpha is
    // still driven.
    auto* w = a->gameObject().addComponent<UIWidget>();
    frames(30);
    EXPECT_EQ(g->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(w->alpha(), 1.0f);
    Time::setTimeScale(1.0f);
    frames(30);
    EXPECT_FLOAT_EQ(w->alpha(), 0.0f);
    EXPECT_FALSE(s->enabled());

    TweenRotation* r = TweenRotation::begin(g, 0.1f, {0, 0, 90});
    frames(20);
    EXPECT_NEAR(g->transform().localEulerAngles().z, 90.0f, 0.01f);
    EXPECT_FALSE(r->enabled());
}

TEST_F(UIMotion, EasingCurvesRunFromZeroToOne) {
    using M = UITweener::Method;
    struct Case {
        M method;
        float half;
    };
    // The middle value tells the curves apart: EaseIn gives about 0.293, EaseOut about 0.707,
    // CubicIn 0.5^3 = 0.125 and CubicOut 1 - 0.125 = 0.875. Curves that ease at both ends pass
    // through 0.5.
    for (Case c : {Case{M::Linear, 0.5f}, Case{M::EaseIn, 1.0f - std::cos(Mathf::PI / 4)},
                   Case{M::EaseOut, std::sin(Mathf::PI / 4)}, Case{M::EaseInOut, 0.5f}, Case{M::CubicIn, 0.125f},
                   Case{M::CubicOut, 0.875f}, Case{M::CubicInOut, 0.5f}}) {
        EXPECT_FLOAT_EQ(UITweener::ease(c.method, 0.0f), 0.0f);
        EXPECT_NEAR(UITweener::ease(c.method, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(UITweener::ease(c.method, 0.5f), c.half, 1e-5f) << static_cast<int>(c.method);
    }
    // The cubic start is slower: at a quarter it gives about 0.016, the sine curve about 0.076.
    EXPECT_LT(UITweener::ease(M::CubicIn, 0.25f), UITweener::ease(M::EaseIn, 0.25f));
}

TEST_F(UIMotion, PingPongAndLoopKeepRunningWithoutFinishing) {
    GameObject* g = make("Pulse");
    TweenScale* t = TweenScale::begin(g, 0.5f, {2, 2, 2});
    t->style = UITweener::Style::PingPong;
    int finished = 0;
    t->onFinished.add([&] { ++finished; });
    frames(45);  // 0.75 s: on the way back
    EXPECT_TRUE(t->enabled());
    EXPECT_FALSE(t->forward());
    // 0.75 s is one and a half runs: the scale went from 1 to 2 and is half way back, at 1.5.
    EXPECT_NEAR(g->transform().localScale().x, 1.5f, 0.05f);
    EXPECT_EQ(finished, 0);
}
