// An ads provider for tests: readiness and results as scripted, every call counted.
//   auto* ads = new ScriptedAds; Ads::setProvider(std::unique_ptr<AdsProvider>(ads));
//   ads->rewardedResults = {true, false};   // the next two videos: watched, then closed early
// Shows resolve at once, or, with deliverImmediately false, when deliver() is called.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "ads/Ads.h"

namespace hv {

class ScriptedAds final : public AdsProvider {
public:
    bool interstitialReady = true;
    bool rewardedReady = true;
    std::deque<bool> rewardedResults;    // used first, one per video
    bool defaultRewardedResult = true;   // when the list is empty
    bool deliverImmediately = true;

    int initializeCalls = 0;
    int interstitialShows = 0;  // shows that were ready (an unready show closes at once, uncounted)
    int rewardedShows = 0;
    int bannerShows = 0;
    int bannerHides = 0;
    AdPosition lastBannerPosition = AdPosition::Bottom;
    AdSize lastBannerSize = AdSize::Banner;

    void initialize(const AdsSettings&) override { ++initializeCalls; }
    bool isInterstitialReady() override { return interstitialReady; }
    void showInterstitial(std::function<void()> onClosed) override;
    bool isRewardedVideoReady() override { return rewardedReady; }
    void showRewardedVideo(std::function<void(bool)> onResult) override;
    void showBanner(AdPosition position, AdSize size) override;
    void hideBanner() override;
    bool isBannerShown() const override { return banner_; }
    bool isShowing() const override { return !pending_.empty(); }

    // Resolves every pending show, in order.
    void deliver();
    size_t pending() const { return pending_.size(); }

private:
    std::vector<std::function<void()>> pending_;
    bool banner_ = false;
};

}  // namespace hv
