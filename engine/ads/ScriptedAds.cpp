/*
 * Queues a callback for each ready show and runs the queue in order through deliver(), either at
 * once or when the test asks for it. An unready show skips the queue and the counters and answers
 * its caller directly.
 */
#include "ads/ScriptedAds.h"

namespace hv {

void ScriptedAds::showInterstitial(std::function<void()> onClosed) {
    if (!interstitialReady) {
        if (onClosed) onClosed();
        return;
    }
    ++interstitialShows;
    pending_.push_back([cb = std::move(onClosed)] {
        if (cb) cb();
    });
    if (deliverImmediately) deliver();
}

void ScriptedAds::showRewardedVideo(std::function<void(bool)> onResult) {
    if (!rewardedReady) {
        if (onResult) onResult(false);
        return;
    }
    ++rewardedShows;
    bool result = defaultRewardedResult;
    if (!rewardedResults.empty()) {
        result = rewardedResults.front();
        rewardedResults.pop_front();
    }
    pending_.push_back([cb = std::move(onResult), result] {
        if (cb) cb(result);
    });
    if (deliverImmediately) deliver();
}

void ScriptedAds::showBanner(AdPosition position, AdSize size) {
    ++bannerShows;
    banner_ = true;
    lastBannerPosition = position;
    lastBannerSize = size;
}

void ScriptedAds::hideBanner() {
    ++bannerHides;
    banner_ = false;
}

void ScriptedAds::deliver() {
    while (!pending_.empty()) {
        // The entry leaves the queue before it runs, because a callback may show another ad and so
        // re-enter deliver().
        auto next = std::move(pending_.front());
        pending_.erase(pending_.begin());
        next();
    }
}

}  // namespace hv
