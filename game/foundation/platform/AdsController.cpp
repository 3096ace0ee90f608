/*
 * Schedules and gates the game's ads. Static calls reach the single AdsController, which stores a
 * request with its due time; update polls the real-time clock and hands a due request to AdsLayer.
 * AdsLayer applies its pause and random draws before calling AdsPackage, and its state is static,
 * so it outlives any one controller. AdUtil sits in front and asks for an interstitial after a
 * counted number of calls.
 */
#include "foundation/data/Saturating.h"
#include "foundation/platform/AdsController.h"

#include "base/Log.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/platform/AdsPackage.h"
#include "foundation/platform/BubbleInfoUGUI.h"
#include "math/Random.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

HV_REGISTER_COMPONENT(AdsController);

namespace {
double realNow() { return Time::realtimeSinceStartupAsDouble(); }
}  // namespace

// ---- AdsLayer

void AdsLayer::resetState() {
    lastInterstitialClose = -1.0;
    initialised_ = false;
    configured_ = false;
}

void AdsLayer::init(Behaviour& owner) {
    if (initialised_) return;
    initialised_ = true;
    AdsPackage::initialise();
    // The configuration step asks nothing of a server; it completes in its first step.
    owner.startCoroutine([]() -> Coroutine {
        configured_ = true;
        co_return;
    }());
}

void AdsLayer::showInterstitial(std::function<void()> onClosed) {
    // After a close at 100 s, a request at 130 s is refused and one at 150 s may pass. The
    // negative start value means there is no close to wait for.
    bool paused = lastInterstitialClose >= 0.0 && realNow() - lastInterstitialClose < minInterstitialPause;
    if (!paused && Random::rangeInclusive(0, 99) <= interstitialShare && AdsPackage::isInterstitialReady()) {
        AdsPackage::showInterstitial([cb = std::move(onClosed)] {
            // The time is stored before the callback runs, so a callback that asks for another
            // interstitial already meets the pause.
            lastInterstitialClose = realNow();
            if (cb) cb();
        });
        return;
    }
    if (onClosed) onClosed();
}

void AdsLayer::showRewardedVideo(std::function<void(bool)> onResult) {
    AdsPackage::showRewardedVideo(std::move(onResult));
}

bool AdsLayer::isRewardedVideoReady() { return AdsPackage::isRewardedVideoReady(); }
bool AdsLayer::isInterstitialReady() { return AdsPackage::isInterstitialReady(); }

void AdsLayer::showBanner(AdsController::BannerPosition pos) {
    // Requests made before configuration are dropped, not queued.
    if (!configured_ || bannerShare < 2) return;
    if (Random::range(0, 100) < bannerShare) AdsPackage::showBanner(pos);
}

void AdsLayer::hideBanner() { AdsPackage::hideBanner(); }

bool AdsLayer::drawVideo() { return Random::range(0, 100) < videoShare; }

// ---- AdsController

void AdsController::awake() {
    // The first controller keeps the slot; a later one destroys its whole game object before it
    // can initialise the layer.
    if (!adInstance_.claim(this)) {
        destroy(&gameObject());
        return;
    }
    registered_ = true;
    dontDestroyOnLoad(&gameObject());
    AdsLayer::init(*this);
    bShowInterstitial = false;
    fShowInterstitialTime = 0.0f;
}

void AdsController::onDestroy() { adInstance_.release(this); }

void AdsController::update() {
    float now = Time::realtimeSinceStartup();
    if (bShowInterstitial && now >= fShowInterstitialTime) {
        // The flags are cleared before the call because the callback may run at once and schedule
        // a new request, which clearing afterwards would erase. A due interstitial also drops a
        // pending video.
        bShowInterstitial = false;
        bShowVideo = false;
        // The callback is passed as a copy, so it may replace m_InterstitialClosed while it runs.
        AdsLayer::showInterstitial(m_InterstitialClosed);
    } else if (bShowVideo && now >= fShowVideoTime) {
        bShowInterstitial = false;
        bShowVideo = false;
        AdsLayer::showRewardedVideo(onVideoClosed);
    }
}

void AdsController::_ShowInterstitial(float delay, std::function<void()> InterstitialClosed) {
    m_InterstitialClosed = std::move(InterstitialClosed);
    bShowInterstitial = true;
    fShowInterstitialTime = Time::realtimeSinceStartup() + delay;
}

void AdsController::_ShowRewardVideo(std::function<void(bool)> onReward) {
    if (AdsLayer::isRewardedVideoReady()) {
        AdsLayer::showRewardedVideo(std::move(onReward));
    } else {
        BubbleInfoUGUI::s_ShowText("The video is not ready!");
    }
}

bool AdsController::IsInterstitialAvailable() const { return AdsLayer::isInterstitialReady(); }
bool AdsController::_IsVideoReady() const { return AdsLayer::isRewardedVideoReady(); }
void AdsController::_ShowBannerView(BannerPosition pos) { AdsLayer::showBanner(pos); }
void AdsController::_HideBannerView() { AdsLayer::hideBanner(); }

void AdsController::ShowInterstitialOrVideo(std::function<void(bool)> onClosed, float delay) {
    // Readiness is tested first, so the draw is made only when a video could be shown. The
    // interstitial path reports true once it closes, or straight away when the layer declines to
    // show one.
    if (AdsLayer::isRewardedVideoReady() && AdsLayer::drawVideo()) {
        onVideoClosed = std::move(onClosed);
        bShowVideo = true;
        fShowVideoTime = Time::realtimeSinceStartup() + delay;
    } else {
        _ShowInterstitial(delay, [cb = std::move(onClosed)] {
            if (cb) cb(true);
        });
    }
}

void AdsController::s_ShowInterstitial(float delay, std::function<void()> InterstitialClosed) {
    if (AdsController* a = AdInstance()) {
        a->_ShowInterstitial(delay, std::move(InterstitialClosed));
    } else if (InterstitialClosed) {
        InterstitialClosed();
    }
}

void AdsController::s_ShowRewardVideo(std::function<void(bool)> onReward) {
    if (AdsController* a = AdInstance()) a->_ShowRewardVideo(std::move(onReward));
}

void AdsController::AdsBannerShow(bool bShow, BannerPosition pos) {
    AdsController* a = AdInstance();
    if (!a) return;
    if (bShow)
        a->_ShowBannerView(pos);
    else
        a->_HideBannerView();
}

bool AdsController::s_IsInterstitialAvailable() {
    AdsController* a = AdInstance();
    return a && a->IsInterstitialAvailable();
}

bool AdsController::s_IsVideoReady() {
    AdsController* a = AdInstance();
    return a && a->_IsVideoReady();
}

void AdsController::s_ShowInterstitialOrVideo(float val) {
    if (AdsController* a = AdInstance()) a->ShowInterstitialOrVideo([](bool) {}, val);
}

// ---- AdUtil

void AdUtil::ShowAdWhenSwitch(float delay, const std::string& key, int maxCount) {
    int count = countUp(PlayerPrefs::getInt(key, 0));
    if (count >= maxCount) {
        // The counter restarts whether or not the layer then shows an ad. With maxCount 3, two
        // calls store 1 and 2, and the third stores 0 and asks.
        PlayerPrefs::setInt(key, 0);
        AdsController::s_ShowInterstitial(delay, nullptr);
    } else {
        PlayerPrefs::setInt(key, count);
    }
}
