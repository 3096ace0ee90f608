// The game's entry to advertising: interstitials shown after a delay with a callback when they
// close, rewarded videos with a result callback, and the banner. The ads layer in front of the
// ads package adds three gates: banners appear for a share of requests, interstitials only when
// some time has passed since the last one closed and a draw passes, and the interstitial-or-
// video path draws for the video.
#pragma once

#include <functional>
#include <string>

#include "core/Behaviour.h"
#include "foundation/platform/AdsPackage.h"
#include "foundation/state/Singleton.h"

class AdsController : public hv::Behaviour {
public:
    using BannerPosition = AdsBanner::Position;
    using enum AdsBanner::Position;

    static AdsController* AdInstance() { return adInstance_.get(); }

    bool bShowInterstitial = false;
    float fShowInterstitialTime = 0.0f;  // real time since start-up
    bool bShowVideo = false;
    float fShowVideoTime = 0.0f;
    std::function<void(bool)> onVideoClosed;
    std::function<void()> m_InterstitialClosed;

    // With a wrapper: an interstitial falls due delay seconds of real time from now (a newer
    // request replaces a pending one). Without one: the callback runs at once.
    static void s_ShowInterstitial(float delay, std::function<void()> InterstitialClosed);
    // With a wrapper: a rewarded video when one is ready, else the bubble "The video is not
    // ready!" (onReward is then not called). Without one: nothing.
    static void s_ShowRewardVideo(std::function<void(bool)> onReward);
    static void AdsBannerShow(bool bShow, BannerPosition pos);
    static bool s_IsInterstitialAvailable();
    static bool s_IsVideoReady();
    static void s_ShowInterstitialOrVideo(float val);

    void _ShowInterstitial(float delay, std::function<void()> InterstitialClosed);
    void _ShowRewardVideo(std::function<void(bool)> onReward);
    bool IsInterstitialAvailable() const;
    bool _IsVideoReady() const;
    void _ShowBannerView(BannerPosition pos);
    void _HideBannerView();
    void ShowInterstitialOrVideo(std::function<void(bool)> onVideoClosed, float delay);

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    static inline InstanceSlot<AdsController> adInstance_;
    bool registered_ = false;
};

// The gates of the ads layer, with the ads package behind them.
class AdsLayer {
public:
    static constexpr int bannerShare = 15;        // of 100
    static constexpr int interstitialShare = 75;  // of 100
    static constexpr int videoShare = 10;         // of 100
    static constexpr float minInterstitialPause = 50.0f;  // seconds of real time

    // Initialises the package once per process and runs the configuration step on owner.
    static void init(hv::Behaviour& owner);
    static bool configured() { return configured_; }
    // Shows an interstitial when the pause since the last close has passed and the draw allows;
    // otherwise (and when the package has none) onClosed runs at once. onClosed always runs.
    static void showInterstitial(std::function<void()> onClosed);
    static void showRewardedVideo(std::function<void(bool)> onResult);
    static bool isRewardedVideoReady();
    static bool isInterstitialReady();
    // Honoured for a share of requests once configured.
    static void showBanner(AdsController::BannerPosition pos);
    static void hideBanner();
    // The video-share draw.
    static bool drawVideo();

    // Real time of the latest interstitial close; negative when none closed yet.
    static inline double lastInterstitialClose = -1.0;
    // Back to a fresh process (tests).
    static void resetState();

private:
    static inline bool initialised_ = false;
    static inline bool configured_ = false;
};

// Ad pacing by a counter preference.
class AdUtil {
public:
    // Counts up the preference key; at maxCount resets it and asks for an interstitial after delay.
    static void ShowAdWhenSwitch(float delay, const std::string& key, int maxCount);
};
