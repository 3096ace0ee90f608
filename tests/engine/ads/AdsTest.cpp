/*
 * Drives the static Ads interface against two providers: a scripted one whose answers the test
 * sets, and a local one that draws its adverts into the overlay. The provider and its state belong
 * to Ads and not to a fixture, so both fixtures shut Ads down before initialising it and again at
 * the end. Shows are asked for through Ads and answered by callback; the tests count those calls
 * to prove that a show ends once and with the right result. Cards and banners are followed by
 * stepping frames, so the waits are frame counts at 60 to the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestUtil.h"
#include "ads/Ads.h"
#include "ads/LocalAds.h"
#include "ads/ScriptedAds.h"
#include "core/Behaviour.h"
#include "input/Input.h"

using namespace hv;

namespace {

// Ownership of the provider passes to Ads, and the fixture keeps a plain pointer to script it and
// read its counters. The log capture is a member, so it is already listening when the constructor
// body initialises Ads.
class ScriptedAdsTest : public ::testing::Test {
protected:
    ScriptedAdsTest() {
        Ads::shutdown();
        ads = new ScriptedAds;
        // The provider has to be in place before initialize(), which is expected to reach it
        // exactly once.
        Ads::setProvider(std::unique_ptr<AdsProvider>(ads));
        Ads::initialize();
    }
    ~ScriptedAdsTest() override { Ads::shutdown(); }
    hv::testing::LogCapture log;
    ScriptedAds* ads = nullptr;
};

// What the game behind the cards hears of the back key.
class BackKeyReader final : public Behaviour {
public:
    int presses = 0;
    // The bool adds 0 or 1, so a press counts once for each frame that reports it as newly down.
    void update() override { presses += Input::getKeyDown(BackKey); }
};

// Sets no provider of its own and takes what Ads::initialize() leaves in place; the cast gives
// null if that is not a LocalAds, hence the ASSERT_NE opening each test. UIFixture is a base
// class, so it outlives the Ads::shutdown() in the destructor body.
class LocalAdsTest : public ::testing::Test, public hv::test::UIFixture {
protected:
    LocalAdsTest() {
        Ads::shutdown();
        Ads::initialize();
        local = dynamic_cast<LocalAds*>(Ads::provider());
    }
    ~LocalAdsTest() override { Ads::shutdown(); }
    LocalAds* local = nullptr;
};

}  // namespace

TEST_F(ScriptedAdsTest, CallbacksFireOncePerShowWithTheScriptedResult) {
    EXPECT_EQ(ads->initializeCalls, 1);
    // Results are used from the front, and the default answers once the list is empty: three shows
    // give true, false, then the default true.
    ads->rewardedResults = {true, false};
    ads->defaultRewardedResult = true;
    std::vector<bool> results;
    int closed = 0;
    for (int i = 0; i < 3; ++i) Ads::showRewardedVideo([&](bool ok) { results.push_back(ok); });
    Ads::showInterstitial([&] { ++closed; });
    Ads::showInterstitial([&] { ++closed; });
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(ads->rewardedShows, 3);
    EXPECT_EQ(ads->interstitialShows, 2);

    // Delivered later: nothing until deliver(), then each callback once.
    ads->deliverImmediately = false;
    ads->rewardedResults = {false};
    Ads::showRewardedVideo([&](bool ok) { results.push_back(ok); });
    Ads::showInterstitial([&] { ++closed; });
    EXPECT_EQ(results.size(), 3u);
    EXPECT_TRUE(Ads::isShowing());
    ads->deliver();
    // The second call must find nothing left to deliver; a repeated callback would make five
    // results and raise closed to 4.
    ads->deliver();
    EXPECT_EQ(results, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(closed, 3);

    // Not ready: closed (or failed) at once, not counted as a show.
    ads->interstitialReady = ads->rewardedReady = false;
    EXPECT_FALSE(Ads::isInterstitialReady());
    EXPECT_FALSE(Ads::isRewardedVideoReady());
    Ads::showInterstitial([&] { ++closed; });
    Ads::showRewardedVideo([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(closed, 4);
    EXPECT_EQ(results.back(), false);
    // Two immediate shows and one delivered later make 3; the refused one called back but added
    // nothing.
    EXPECT_EQ(ads->interstitialShows, 3);

    Ads::showBanner(AdPosition::Top);
    EXPECT_TRUE(Ads::isBannerShown());
    EXPECT_EQ(ads->lastBannerPosition, AdPosition::Top);
    Ads::hideBanner();
    EXPECT_FALSE(Ads::isBannerShown());
    EXPECT_EQ(ads->bannerShows, 1);
    EXPECT_EQ(ads->bannerHides, 1);
}

TEST_F(ScriptedAdsTest, BeforeInitialiseShowsCallBackAtOnceAndSettingsNameTheirFile) {
    Ads::shutdown();
    int closed = 0;
    // Starts as true so that the false expected below can only come from the callback.
    bool result = true;
    Ads::showInterstitial([&] { ++closed; });
    Ads::showRewardedVideo([&](bool ok) { result = ok; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(Ads::isRewardedVideoReady());
    EXPECT_TRUE(log.contains("before Ads::initialize"));

    AdsSettings s;
    // An unknown key or an out-of-range number is logged under the file's name and parsing still
    // succeeds: here -2 seconds becomes 1. Only text that is not valid JSON, as in the second
    // call, makes it return false.
    EXPECT_TRUE(Ads::parseSettings(R"({"rewardedVideoSeconds": 3, "bannerId": "", "speed": 1, "reloadSeconds": -2})",
                                   "ads-test.json", s));
    EXPECT_FLOAT_EQ(s.rewardedVideoSeconds, 3.0f);
    EXPECT_FLOAT_EQ(s.reloadSeconds, 1.0f);
    EXPECT_TRUE(log.contains("ads-test.json: unknown key 'speed'"));
    EXPECT_TRUE(log.contains("ads-test.json: \"reloadSeconds\""));
    EXPECT_FALSE(Ads::parseSettings("[1,", "ads-broken.json", s));
    EXPECT_TRUE(log.contains("ads-broken.json"));
}

TEST_F(LocalAdsTest, TheInterstitialCardClosesByTapOrByItselfOnce) {
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(Ads::settings().interstitialSeconds, 4.0f);  // from resources/ads.json
    ASSERT_TRUE(Ads::isInterstitialReady());
    int closed = 0;
    Ads::showInterstitial([&] { ++closed; });
    EXPECT_FALSE(Ads::isInterstitialReady());
    frames(60);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Ads::isShowing());
    ASSERT_NE(local->overlay(), nullptr);
    // The card is drawn over everything and takes the touch.
    ScriptedInput::tap(px({0, 0}));
    frames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Ads::isShowing());
    frames(90);  // reloaded
    EXPECT_TRUE(Ads::isInterstitialReady());

    // Left alone it closes after its seconds, in real time also while the game is paused.
    Time::setTimeScale(0.0f);
    Ads::showInterstitial([&] { ++closed; });
    // 180 frames are 3 s, short of the 4 s setting; the 70 after them make 250, just past the 240
    // at which the card is due to close.
    frames(3 * 60);
    EXPECT_EQ(closed, 1);
    frames(70);
    EXPECT_EQ(closed, 2);
    // A further second shows that the timed close does not call back again.
    frames(60);
    EXPECT_EQ(closed, 2);
    // The scale is set through a static call, so it is put back by hand. The checks above are
    // EXPECTs, which do not leave the test, so this line runs even when one fails.
    Time::setTimeScale(1.0f);
}

TEST_F(LocalAdsTest, TheRewardedVideoPaysAfterItsCountdownAndFailsWhenClosedEarly) {
    ASSERT_NE(local, nullptr);
    int gameClicks = 0;
    GameObject* p = panel("Game", 5);
    // The button reaches 400 by 240 units from the centre, so it lies beneath both points tapped
    // below. The single click at the end therefore also shows that the tap on the close button did
    // not fall through.
    button("Under", {0, 0}, 800, 480, 0, p, &gameClicks);
    std::vector<bool> results;
    Ads::showRewardedVideo([&](bool ok) { results.push_back(ok); });
    frames(60);
    ScriptedInput::tap(px({0, 0}));  // a tap on the card itself does not end a video
    frames(3);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(gameClicks, 0) << "the card covers the game";
    frames(4 * 60 + 10);
    EXPECT_EQ(results, (std::vector<bool>{true}));

    frames(90);
    ASSERT_TRUE(Ads::isRewardedVideoReady());
    Ads::showRewardedVideo([&](bool ok) { results.push_back(ok); });
    frames(30);
    ScriptedInput::tap(px({250, 130}));  // the close button
    frames(3);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // Longer than the 313 frames the first video was given to finish, so a countdown still running
    // after the early close would show up as a third result.
    frames(400);
    EXPECT_EQ(results.size(), 2u);
    ScriptedInput::tap(px({0, 0}));
    frames(3);
    EXPECT_EQ(gameClicks, 1) << "the game takes touches again";
}

// As a phone's full-screen advert takes the back key: a card on screen closes on it, as by its
// close button (also before a tap could close it), and the game behind hears nothing of it.
TEST_F(LocalAdsTest, TheBackKeyClosesTheCardOnScreenAndNeverReachesTheGame) {
    ASSERT_NE(local, nullptr);
    installAds(h.engine());
    auto* game = GameObject::create("Game")->addComponent<BackKeyReader>();
    auto back = [&] {
        ScriptedInput::keyPress(BackKey);
        frames(2);
    };
    // A press with no card up proves that the reader hears the key; without it, an unchanged count
    // later could just mean a deaf reader.
    back();
    EXPECT_EQ(game->presses, 1) << "no card: the game's";

    int closed = 0;
    Ads::showInterstitial([&] { ++closed; });
    frames(5);
    back();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Ads::isShowing());
    EXPECT_EQ(game->presses, 1);
    back();
    EXPECT_EQ(game->presses, 2) << "the card gone, the next press is the game's";

    frames(90);  // reloaded
    std::vector<bool> results;
    Ads::showRewardedVideo([&](bool ok) { results.push_back(ok); });
    frames(30);
    back();
    EXPECT_EQ(results, (std::vector<bool>{false})) << "ended early";
    EXPECT_EQ(game->presses, 2);
}

TEST_F(LocalAdsTest, TheBannerIsAStripAtTheAskedPosition) {
    ASSERT_NE(local, nullptr);
    struct Case {
        AdPosition pos;
        float yMin, yMax;  // pixels
    };
    const float bh = 50 * root->pixelScale();
    for (Case c : {Case{AdPosition::Bottom, 0, bh}, Case{AdPosition::Top, 720 - bh, 720}}) {
        Ads::showBanner(c.pos);
        frames(2);
        EXPECT_TRUE(Ads::isBannerShown());
        // The limits start inside out, so an empty overlay leaves them at 1e9 and fails the
        // checks. They span every batch: on the second pass, a strip left at the bottom would pull
        // y0 down to 0.
        float y0 = 1e9f, y1 = -1e9f, x0 = 1e9f, x1 = -1e9f;
        for (const OverlayBatch& b : Overlay::batches())
            for (const OverlayVertex& v : b.vertices) {
                y0 = std::min(y0, v.y);
                y1 = std::max(y1, v.y);
                x0 = std::min(x0, v.x);
                x1 = std::max(x1, v.x);
            }
        EXPECT_NEAR(y0, c.yMin, 1.0f) << adPositionName(c.pos);
        EXPECT_NEAR(y1, c.yMax, 1.0f) << adPositionName(c.pos);
        EXPECT_NEAR((x0 + x1) * 0.5f, 640.0f, 1.0f);
        EXPECT_NEAR(x1 - x0, 320 * root->pixelScale(), 1.0f);
    }
    Ads::hideBanner();
    frames(2);
    EXPECT_FALSE(Ads::isBannerShown());
    EXPECT_TRUE(Overlay::batches().empty());
}

TEST_F(LocalAdsTest, ASmartBannerSpansTheScreenWidthAndAPlainOneGoesBackToItsSize) {
    ASSERT_NE(local, nullptr);
    struct Extent {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    auto extent = [] {
        Extent r;
        for (const OverlayBatch& b : Overlay::batches())
            for (const OverlayVertex& v : b.vertices) {
                r.x0 = std::min(r.x0, v.x);
                r.y0 = std::min(r.y0, v.y);
                r.x1 = std::max(r.x1, v.x);
                r.y1 = std::max(r.y1, v.y);
            }
        return r;
    };
    const float s = root->pixelScale();
    Ads::showBanner(AdPosition::Bottom, AdSize::SmartBanner);
    frames(2);
    Extent e = extent();
    EXPECT_NEAR(e.x0, 0.0f, 1.0f);
    EXPECT_NEAR(e.x1, 1280.0f, 1.0f);
    EXPECT_NEAR(e.y0, 0.0f, 1.0f);
    // smartBannerHeight() works in UI units, from the active height; the pixel scale turns its
    // answer into the pixels of the overlay's vertices.
    EXPECT_NEAR(e.y1, smartBannerHeight(root->activeHeight()) * s, 1.0f);

    // Asked for without hiding the smart banner first, so both the position and the full-width
    // size have to be replaced.
    Ads::showBanner(AdPosition::Top, AdSize::Banner);
    frames(2);
    e = extent();
    EXPECT_NEAR(e.x1 - e.x0, 320 * s, 1.0f);
    EXPECT_NEAR(e.y1 - e.y0, 50 * s, 1.0f);
    EXPECT_NEAR(e.y1, 720.0f, 1.0f);

    struct Case {
        float units;
        int height;
    };
    // The height goes up in steps: 400 units still give 32 and 480 give 50, while 720 still give
    // 50 and 900 give 90.
    for (Case c : {Case{320, 32}, Case{400, 32}, Case{480, 50}, Case{720, 50}, Case{900, 90}})
        EXPECT_EQ(smartBannerHeight(c.units), c.height) << c.units;
}
