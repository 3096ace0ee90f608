// The ads package: interstitials, rewarded videos and banners behind one static interface.
//
// The package runs a provider: LocalAds (the default) draws its own cards over the game with the
// UI toolkit and never touches the network; ScriptedAds answers as a test tells it. Every show
// calls its callback exactly once: an interstitial's onClosed when it closes (at once when none
// can be shown), a rewarded video's onResult(true) when it was watched to the end and
// onResult(false) when it was closed early or could not be shown.
//
// Settings come from resources/ads.json (timings of the local cards; the ad unit ids are
// settings with empty values, unused by the local provider).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hv {

class Engine;

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Banner sizes: Banner is the fixed bannerWidth x bannerHeight strip; SmartBanner spans the whole
// screen width and is 32, 50 or 90 layout units tall on a screen at most 400, at most 720, or
// more than 720 layout units tall.
enum class AdSize { Banner, SmartBanner };

struct AdsSettings {
    std::string appId;
    std::string interstitialId;
    std::string rewardedVideoId;
    std::string bannerId;
    float interstitialSeconds = 4.0f;       // the local interstitial closes itself after this
    float interstitialClosableAfter = 0.5f;  // a tap closes it once this much has passed
    float rewardedVideoSeconds = 5.0f;      // the countdown of the local rewarded video
    float reloadSeconds = 1.0f;             // after a show, the next ad of its kind is ready after this
    int bannerWidth = 320;                  // layout units
    int bannerHeight = 50;
};

class AdsProvider {
public:
    virtual ~AdsProvider() = default;
    virtual void initialize(const AdsSettings& settings) {}
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial(std::function<void()> onClosed) = 0;
    virtual bool isRewardedVideoReady() = 0;
    virtual void showRewardedVideo(std::function<void(bool)> onResult) = 0;
    virtual void showBanner(AdPosition position, AdSize size) = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerShown() const = 0;
    // An interstitial or video is on screen.
    virtual bool isShowing() const { return false; }
    // The back key went down: an ad on screen that takes it ends as its close button ends it and
    // answers true; false leaves the key to the game.
    virtual bool takeBackKey() { return false; }
    // Real seconds since the last call (cards count down with it).
    virtual void update(float realDeltaTime) {}
};

// A standing answer for rewarded videos that overrides the provider (scripted play): Watched and
// Closed show as ready and resolve every show at once with true or false; NotReady shows as not
// ready and resolves every show at once with false. Provider: the provider answers.
enum class RewardedAnswer { Provider, Watched, Closed, NotReady };

class Ads {
public:
    // Reads resources/ads.json and starts the provider (LocalAds unless one was set).
    static void initialize();
    static bool isInitialized();
    // Replaces the provider (tests: a ScriptedAds); initialises it when the package already is.
    static void setProvider(std::unique_ptr<AdsProvider> provider);
    static AdsProvider* provider();
    static const AdsSettings& settings();
    // Settings from JSON text; messages name `file`. False when the text is unusable.
    static bool parseSettings(const std::string& text, const std::string& file, AdsSettings& out);
    // Back to the state before initialize (tests).
    static void shutdown();

    static bool isInterstitialReady();
    static void showInterstitial(std::function<void()> onClosed);
    static bool isRewardedVideoReady();
    static void showRewardedVideo(std::function<void(bool)> onResult);
    static void showBanner(AdPosition position, AdSize size = AdSize::Banner);
    static void hideBanner();
    static bool isBannerShown();
    static bool isShowing();
    // The back key went down: the ad on screen takes it (see AdsProvider::takeBackKey).
    static bool takeBackKey();

    static void update(float realDeltaTime);

    static void setRewardedAnswer(RewardedAnswer answer);
    static RewardedAnswer rewardedAnswer();
};

const char* adPositionName(AdPosition p);
// Height of a smart banner on a screen this many layout units tall.
int smartBannerHeight(float screenHeightUnits);

// Start-up of the package for a running engine: initialises it (the local cards need the engine's
// UI module for drawing and touches) and adds the module through which an ad on screen takes the
// back key before the game reads it, so a back press closes the ad and nothing behind it.
void installAds(Engine& engine);

}  // namespace hv
