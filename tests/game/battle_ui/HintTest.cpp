// The hint banner and the pointing hand: the attention line and colours by hint type, the line
// shown under every hint and nothing of the banner on screen once it has slid away (after every
// hint type), the padding in code points, an unknown type, a banner made again when its object is
// gone, an earlier hint's self-hide that slides out the next hint, a slide-out asked for during a
// slide-in and one of a hidden banner, and the hand's pulse on every fifth frame, slow until its
// first turn.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "battle_ui/UIHintPanel.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "foundation/scene/NewGameObject.h"
#include "ui/UILabel.h"
#include "ui/UIWidget.h"

using namespace hv;
using Hint = UIHintPanel::PlayHintType;

namespace {
bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The banner's parts the last frame showed: something to draw, not see-through, its rectangle
// reaching onto the screen.
std::vector<std::string> shownParts(const UIHintPanel& h) {
    std::vector<std::string> out;
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (UIWidget* w : h.getComponentsInChildren<UIWidget>()) {
        if (!w->wasDrawn() || !w->drawsContent() || w->finalAlpha() <= 0.002f) continue;
        const Rect r = w->localRect();
        const Vector2 a = w->drawAffine().apply({r.xMin(), r.yMin()}), b = w->drawAffine().apply({r.xMax(), r.yMax()});
        const Rect px{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        if (px.overlaps(screen)) out.push_back(w->gameObject().name());
    }
    return out;
}
}  // namespace

TEST_F(ScreensTest, TheAttentionLineAndColoursFollowTheHintType) {
    UIHintPanel* h = UIHintPanel::Instance();
    ASSERT_NE(h, nullptr);
    h->setHintInfo(Hint::LaserFire);
    EXPECT_EQ(h->hintLaser->text(), h->laserAttention);
    // Type 1 after type 3: the turning text, the main text red.
    h->setHintInfo(Hint::RobotRotate);
    EXPECT_EQ(h->hintLaser->text(), "Slide on screen to find the target.");
    EXPECT_TRUE(same(h->hintInfoLabel->color(), UIHintPanel::red));
    EXPECT_TRUE(same(h->hintLaser->color(), UIHintPanel::yellow));
    // Type 2 after type 1: yellow at the normal place; the attention line keeps its text, red.
    h->setHintInfo(Hint::GunFire);
    EXPECT_EQ(h->hintLaser->text(), "Slide on screen to find the target.");
    EXPECT_TRUE(same(h->hintInfoLabel->color(), UIHintPanel::yellow));
    EXPECT_TRUE(same(h->hintLaser->color(), UIHintPanel::red));
    EXPECT_EQ(h->hintInfoLabel->transform().localPosition(), Vector3(-210.0f, 215.0f, 0.0f));
    // The mission texts are red.
    h->setHintInfo(Hint::BossLevel);
    EXPECT_TRUE(same(h->hintInfoLabel->color(), UIHintPanel::red));
}

TEST_F(ScreensTest, EveryHintShowsTheAttentionLineRedUnlessItWritesItsOwn) {
    UIHintPanel* h = UIHintPanel::Instance();
    ASSERT_NE(h, nullptr);
    const UIPanel* panel = h->getComponent<UIPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->alpha(), 0.0f) << "made hidden";
    UILabel* line = h->hintLaser.get();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->transform().isChildOf(&h->transform())) << "slides and hides with the banner";
    std::string last = line->text();  // the template's, until a hint writes its own
    for (int t = 0; t < UIHintPanel::kHintCount; ++t) {
        SCOPED_TRACE(t);
        const Hint type = static_cast<Hint>(t);
        h->setHintInfo(type);
        if (type == Hint::RobotRotate) last = h->robotRotateAttention;
        if (type == Hint::LaserFire) last = h->laserAttention;
        const bool own = type == Hint::RobotRotate || type == Hint::LaserFire;
        const bool mission = t >= 6 && t <= 8;
        EXPECT_TRUE(line->gameObject().activeInHierarchy());
        EXPECT_EQ(line->text(), last);
        EXPECT_TRUE(same(line->color(), own ? UIHintPanel::yellow : UIHintPanel::red));
        EXPECT_TRUE(same(h->hintInfoLabel->color(), own || mission ? UIHintPanel::red : UIHintPanel::yellow));
        EXPECT_EQ(panel->alpha(), 1.0f);
    }
    stepSeconds(2.5);  // the slide-in over
    h->setThisDestroy();
    stepSeconds(2.5);
    EXPECT_EQ(h->transform().localPosition(), h->disappearUIPos);
    EXPECT_EQ(panel->alpha(), 0.0f) << "out of sight on any screen, the attention line with it";
    h->setHintInfo(Hint::GunFire);
    EXPECT_EQ(panel->alpha(), 1.0f);
}

// Each hint's text sits where its type puts it (the weapon hints' lower, the banner raised less
// far above them); slid away, none of it shows, the attention line under the text included.
TEST_F(ScreensTest, NothingOfTheBannerShowsOnceItHasSlidAwayAfterAnyHint) {
    playLevelTwo();  // the banner under the interface root, as in a battle
    UIHintPanel* h = UIHintPanel::Instance();
    ASSERT_NE(h, nullptr);
    for (int t = 0; t < UIHintPanel::kHintCount; ++t) {
        SCOPED_TRACE(t);
        h->setHintInfo(static_cast<Hint>(t));
        h->cancelInvoke("setThisDestroy");  // the test hides each hint itself
        stepSeconds(1.5);
        const std::vector<std::string> shown = shownParts(*h);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "hintInfoLabel"), shown.end());
        EXPECT_NE(std::find(shown.begin(), shown.end(), "hintLaser"), shown.end());
        h->setThisDestroy();
        stepSeconds(0.5);
        EXPECT_FALSE(shownParts(*h).empty()) << "on its way out";
        stepSeconds(0.55);  // out after 1 s; the slide-out runs on to 2 s
        EXPECT_EQ(h->transform().localPosition(), h->disappearUIPos);
        EXPECT_EQ(shownParts(*h), std::vector<std::string>{});
        stepSeconds(1.0);
        EXPECT_EQ(shownParts(*h), std::vector<std::string>{});
    }
}

TEST_F(ScreensTest, HintsArePaddedByCodePoints) {
    EXPECT_EQ(UIHintPanel::padded(std::string(35, 'a'), 60), std::string(35, 'a') + std::string(52, ' '));
    // Four code points of eight bytes each count as four.
    EXPECT_EQ(UIHintPanel::padded("关卡关卡", 6), "关卡关卡" + std::string(6, ' '));
    const std::string& longest = UIHintPanel::playHintInfos[1];
    ASSERT_GT(longest.size(), 60u);
    EXPECT_EQ(UIHintPanel::padded(longest, 60), longest);
    UIHintPanel* h = UIHintPanel::Instance();
    ASSERT_NE(h, nullptr);
    h->setHintInfo(Hint::RobotRotate);
    EXPECT_EQ(h->hintInfoLabel->text(), longest);
}

TEST_F(ScreensTest, AnUnknownHintTypeShowsNothing) {
    UIHintPanel* h = UIHintPanel::Instance();
    ASSERT_NE(h, nullptr);
    h->setHintInfo(Hint::GunFire);
    const std::string before = h->hintInfoLabel->text();
    for (int t : {-1, UIHintPanel::kHintCount, 99}) {
        h->setHintInfo(static_cast<Hint>(t));
        EXPECT_EQ(h->currentHint, static_cast<int>(Hint::GunFire));
        EXPECT_EQ(h->hintInfoLabel->text(), before);
    }
}

TEST_F(ScreensTest, ABannerWhoseObjectIsGoneIsMadeAgain) {
    UIHintPanel* h = UIHintPanel::Instance();
    ASSERT_NE(h, nullptr);
    destroy(&h->gameObject());
    stepFrames(1);
    EXPECT_EQ(UIHintPanel::existing(), nullptr);
    UIHintPanel* again = UIHintPanel::Instance();
    ASSERT_NE(again, nullptr);
    again->setHintInfo(Hint::GunFire);
    EXPECT_EQ(again->currentHint, static_cast<int>(Hint::GunFire));
}

TEST_F(ScreensTest, AnEarlierSelfHideSlidesOutTheNextHint) {
    UIHintPanel* h = UIHintPanel::Instance();
    ASSERT_NE(h, nullptr);
    h->setHintInfo(Hint::TryNewWeapon);  // slides out by itself 3 s later
    stepSeconds(1.0);
    h->setHintInfo(Hint::EquipWeapon);
    stepSeconds(1.5);
    EXPECT_EQ(h->transform().localPosition(), Vector3(0.0f, 60.0f, 0.0f)) << "shown until the first hint's 3 s";
    stepSeconds(2.0);  // 1 s past the first hint's self-hide, which is not withdrawn
    EXPECT_EQ(h->transform().localPosition(), h->disappearUIPos);
}

TEST_F(ScreensTest, ASlideOutStartsFromTheShownPlaceEvenWhenTheBannerIsHidden) {
    UIHintPanel* h = UIHintPanel::Instance();
    ASSERT_NE(h, nullptr);
    const UIPanel* panel = h->getComponent<UIPanel>();
    ASSERT_NE(panel, nullptr);
    const Vector3 shown(0.0f, 25.0f, 0.0f);  // GunFire's place
    h->setHintInfo(Hint::GunFire);
    stepFrames(10);
    // Asked for during the slide-in, a slide-out puts the banner at the hidden place and ends; the
    // slide-in carries on from its next step.
    h->setThisDestroy();
    EXPECT_EQ(h->transform().localPosition(), h->disappearUIPos);
    stepFrames(1);
    EXPECT_GT(h->transform().localPosition().y, shown.y);
    EXPECT_LT(h->transform().localPosition().y, h->disappearUIPos.y);
    EXPECT_EQ(panel->alpha(), 1.0f);
    stepSeconds(1.5);  // the slide-in over
    EXPECT_EQ(h->transform().localPosition(), shown);
    EXPECT_EQ(panel->alpha(), 1.0f);
    h->setThisDestroy();
    stepSeconds(2.5);
    ASSERT_EQ(h->transform().localPosition(), h->disappearUIPos);
    ASSERT_EQ(panel->alpha(), 0.0f);

    // Hidden already: it shows at the shown place again and slides out over 1 s.
    h->setThisDestroy();
    EXPECT_EQ(h->transform().localPosition(), shown);
    EXPECT_EQ(panel->alpha(), 1.0f);
    stepSeconds(0.5);
    const Vector3 half = h->transform().localPosition();
    EXPECT_GT(half.y, shown.y);
    EXPECT_LT(half.y, h->disappearUIPos.y);
    stepSeconds(2.0);
    EXPECT_EQ(h->transform().localPosition(), h->disappearUIPos);
    EXPECT_EQ(panel->alpha(), 0.0f);
}

TEST_F(ScreensTest, TheHandStartsSlowlyThenPulsesAndNeverTurnsInsideOut) {
    GameObject* go = NewGameObject::Instance()->createUIHandHint();
    ASSERT_NE(go, nullptr);
    auto* c = go->getComponent<HandHintConttrol>();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->hand && c->handFloor);
    // Until the phase first leaves its range it moves at 0.003 per second on every fifth frame:
    // 12 s of 50 frames move it by 120 steps of 0.02 s.
    const float startHand = c->hand->localScale().x, startFloor = c->handFloor->localScale().x;
    stepFrames(600);
    EXPECT_NEAR(startHand - c->hand->localScale().x, 120 * 0.02f * 0.003f, 1e-4f);
    EXPECT_NEAR(c->handFloor->localScale().x - startFloor, 120 * 0.02f * 0.003f, 1e-4f);
    EXPECT_NEAR(c->scaleNumCount, 1.0f + 120 * 0.02f * 0.003f, 1e-4f);

    // From the first turning point on: +/-3 per second.
    c->scaleNumCount = c->maxScaleNum + 0.001f;
    float lo = 1e9f, hi = -1e9f, floorLo = 1e9f;
    int changes = 0;
    float last = c->hand->localScale().x;
    for (int i = 0; i < 600; ++i) {  // 12 s
        stepFrames(1);
        if (c->hand->localScale().x != last) ++changes;
        last = c->hand->localScale().x;
        lo = std::min(lo, c->hand->localScale().x);
        hi = std::max(hi, c->hand->localScale().x);
        floorLo = std::min(floorLo, c->handFloor->localScale().x);
    }
    EXPECT_FLOAT_EQ(std::abs(c->intervalScale), 3.0f);
    EXPECT_GT(hi - lo, 0.3f) << "a visible pulse";
    EXPECT_LE(changes, 600 / 5 + 1) << "it steps on every fifth frame only";
    EXPECT_GE(lo, 0.0f);
    EXPECT_GE(floorLo, 0.0f);
}
