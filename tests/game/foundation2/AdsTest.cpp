/*
 * Drives the game's ad calls against a scripted provider and reads the outcome from its counters
 * and from the callbacks. SetUp installs a new provider for each test, and a test that needs a
 * live AdsController adds one with wrapper(). Interstitial requests made through the controller
 * wait for a frame step, while rewarded videos answer inside the call. Whether an interstitial or
 * banner appears is partly a random draw, so the tests retry or count over many rounds instead of
 * expecting one call to succeed.
 */
#include "Fixture.h"

#include "ads/Ads.h"
#include "ads/ScriptedAds.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "core/Time.h"
#include "foundation/platform/AdsController.h"
#include "foundation/platform/BubbleInfoUGUI.h"
#include "foundation/scene/NewGameObject.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

class AdsTest : public Foundation2Test {
protected:
    void SetUp() override {
        Foundation2Test::SetUp();
        Ads::shutdown();
        ads = new ScriptedAds;
        // Ownership moves into Ads here. The fixture keeps a plain borrowed pointer for setting
        // answers and reading counters, so it must not delete it.
        Ads::setProvider(std::unique_ptr<AdsProvider>(ads));
    }
    void TearDown() override {
        // The time scale and bInit are static and outlive a test. One test leaves the scale at 0,
        // which would otherwise carry over as a paused game.
        Time::setTimeScale(1.0f);
        Ads::shutdown();
        BubbleInfoUGUI::bInit = false;
        Foundation2Test::TearDown();
    }
    // Returns null when the template gives no object or the object has no AdsController, so
    // callers assert on it before going on.
    AdsController* wrapper() {
        GameObject* go = instantiate(TemplateRef("services/AdsController"));
        return go ? go->getComponent<AdsController>() : nullptr;
    }
    // Asks for interstitials (no delay) until one is shown; the real time of its close.
    double showOneInterstitial() {
        int before = ads->interstitialShows;
        // A single request can lose the draw, so up to 50 are made, with a frame after each to let
        // it be served. Comparing with the count taken beforehand ends the loop at the first show.
        for (int i = 0; i < 50 && ads->interstitialShows == before; ++i) {
            AdsController::s_ShowInterstitial(0.0f, nullptr);
            h().stepFrames(1);
        }
        EXPECT_EQ(ads->interstitialShows, before + 1);
        return Time::realtimeSinceStartupAsDouble();
    }
    ScriptedAds* ads = nullptr;
};

TEST_F(AdsTest, WithoutAWrapperCallbacksRunAtOnce) {
    int closed = 0, rewarded = 0;
    // The close callback runs inside this call despite the 5 s delay. The reward callback below is
    // not run, and neither the video nor the banner request reaches the provider.
    AdsController::s_ShowInterstitial(5.0f, [&] { ++closed; });
    AdsController::s_ShowRewardVideo([&](bool) { ++rewarded; });
    AdsController::AdsBannerShow(true, AdsController::BottomCenter);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(AdsController::s_IsVideoReady());
    EXPECT_EQ(ads->rewardedShows + ads->bannerShows, 0);
}

TEST_F(AdsTest, InterstitialDelayRunsOnRealTimeWhilePaused) {
    ASSERT_NE(wrapper(), nullptr);
    h().stepFrames(1);
    // With scaled time stopped, only a delay measured in real time can run out.
    Time::setTimeScale(0.0f);
    int first = 0, second = 0;
    AdsController::s_ShowInterstitial(0.2f, [&] { ++first; });
    h().stepFrames(1);
    h().engine().advanceRealTime(0.1);
    AdsController::s_ShowInterstitial(0.2f, [&] { ++second; });  // replaces the first
    h().stepFrames(1);
    h().engine().advanceRealTime(0.15);
    h().stepFrames(1);
    // The first request is by now more than 0.25 s old, past its own 0.2 s delay, so first staying
    // 0 shows that it was dropped and not just late.
    EXPECT_EQ(second, 0);  // 0.17 s after the second request
    h().engine().advanceRealTime(0.05);
    h().stepFrames(1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    // Further frames make sure that the callback does not fire twice and that the replaced one
    // does not turn up late.
    h().stepFrames(30);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

TEST_F(AdsTest, InterstitialsKeepAPauseAfterAClose) {
    ASSERT_NE(wrapper(), nullptr);
    h().stepFrames(1);
    double closedAt = showOneInterstitial();
    // Due 30 s after the close: nothing shows, the callback runs right away.
    h().engine().advanceRealTime(30.0 - (Time::realtimeSinceStartupAsDouble() - closedAt));
    int calls = 0;
    AdsController::s_ShowInterstitial(0.0f, [&] { ++calls; });
    h().stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ads->interstitialShows, 1);
    // Past 50 s the gate opens again (for about three draws in four).
    h().engine().advanceRealTime(21.0);
    showOneInterstitial();
    EXPECT_EQ(ads->interstitialShows, 2);
}

TEST_F(AdsTest, InterstitialDrawAndBannerShare) {
    ASSERT_NE(wrapper(), nullptr);
    h().stepFrames(1);
    EXPECT_TRUE(AdsLayer::configured());
    int banners = 0, shows = 0;
    for (int i = 0; i < 2000; ++i) {
        AdsController::AdsBannerShow(true, AdsController::BottomCenter);
        banners = ads->bannerShows;
        int calls = 0;
        // Clearing the time of the last close lifts the pause between ads, so each of the 2000
        // rounds depends on the draw alone. The callback must run once whether or not an ad was
        // shown.
        AdsLayer::lastInterstitialClose = -1.0;
        AdsLayer::showInterstitial([&] { ++calls; });
        EXPECT_EQ(calls, 1);
    }
    shows = ads->interstitialShows;
    EXPECT_NEAR(banners / 2000.0, 0.15, 0.03);
    EXPECT_NEAR(shows / 2000.0, 0.76, 0.03);
    AdsController::AdsBannerShow(false, AdsController::BottomCenter);
    EXPECT_EQ(ads->bannerHides, 1);
    EXPECT_EQ(ads->lastBannerPosition, AdPosition::Bottom);

    // The factory asks for the banner before the result panels, also without a template.
    NewGameObject empty;
    int before = ads->bannerShows;
    // The panel is null for lack of a template, yet the banner request still goes out. At a share
    // of about 0.15, 200 calls without a single banner are practically impossible.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(empty.createUIPlayFail(), nullptr);
    EXPECT_GT(ads->bannerShows, before);
}

TEST_F(AdsTest, RewardedVideos) {
    ASSERT_NE(wrapper(), nullptr);
    GameObject* bubbleObject = instantiate(TemplateRef("services/BubbleInfoUGUI"));
    ASSERT_NE(bubbleObject, nullptr);
    BubbleInfoUGUI* bubble = BubbleInfoUGUI::Instance();
    ASSERT_NE(bubble, nullptr);
    // A second bubble destroys itself.
    instantiate(TemplateRef("services/BubbleInfoUGUI"));
    h().stepFrames(1);
    EXPECT_EQ(BubbleInfoUGUI::Instance(), bubble);

    std::vector<bool> results;
    // Each show takes the next scripted result, so the first callback gets true and the second
    // false.
    ads->rewardedResults = {true, false};
    AdsController::s_ShowRewardVideo([&](bool r) { results.push_back(r); });
    AdsController::s_ShowRewardVideo([&](bool r) { results.push_back(r); });
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    ads->rewardedReady = false;
    AdsController::s_ShowRewardVideo([&](bool r) { results.push_back(r); });
    UILabel* text = bubble->m_Text.get();
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_EQ(text->text(), "The video is not ready!");
    // The message rises and fades while it is up: still active after 1.0 s, gone by 1.1 s. The
    // reward callback stays unrun throughout, so results keeps its two entries.
    h().stepSeconds(0.5);
    EXPECT_GT(text->transform().localPosition().y, 0.0f);
    EXPECT_LT(text->alpha(), 1.0f);
    h().stepSeconds(0.5);
    EXPECT_TRUE(text->gameObject().activeSelf());
    h().stepSeconds(0.1);
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_EQ(results.size(), 2u);

    // The interstitial-or-video path: without a video, an interstitial whose close reports true.
    AdsController::AdInstance()->ShowInterstitialOrVideo([&](bool r) { results.push_back(r); }, 0.0f);
    h().stepFrames(1);
    EXPECT_EQ(results.size(), 3u);
    EXPECT_TRUE(results.back());
}

TEST_F(AdsTest, AdsEveryFewSwitches) {
    ASSERT_NE(wrapper(), nullptr);
    h().stepFrames(1);
    // The counter is kept in PlayerPrefs under the given key. Calls one and two leave it at 1 and
    // 2; the third reaches the limit of 3, resets it to 0 and files an interstitial request. No
    // frame is stepped, so the request can still be seen in bShowInterstitial.
    for (int i = 0; i < 2; ++i) AdUtil::ShowAdWhenSwitch(0.0f, "SWITCHES", 3);
    EXPECT_EQ(PlayerPrefs::getInt("SWITCHES"), 2);
    EXPECT_FALSE(AdsController::AdInstance()->bShowInterstitial);
    AdUtil::ShowAdWhenSwitch(0.0f, "SWITCHES", 3);
    EXPECT_EQ(PlayerPrefs::getInt("SWITCHES"), 0);
    EXPECT_TRUE(AdsController::AdInstance()->bShowInterstitial);
}
