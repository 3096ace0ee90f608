/*
 * Forwards ad requests to the engine's static Ads interface and keeps no state of its own.
 * Callbacks are moved through to the engine, and a banner request has its position translated
 * first and always uses the smart banner size.
 */
#include "foundation/AdsPackage.h"

#include "ads/Ads.h"

using namespace hv;

namespace {
AdPosition toPosition(AdsController::BannerPosition p) {
    switch (p) {
        case AdsController::Top: return AdPosition::Top;
        case AdsController::TopLeft: return AdPosition::TopLeft;
        case AdsController::TopRight: return AdPosition::TopRight;
        case AdsController::BottomLeft: return AdPosition::BottomLeft;
        case AdsController::BottomRight: return AdPosition::BottomRight;
        // Bottom shares the final return with any value outside the enum, so a banner always gets
        // a position.
        case AdsController::Bottom: break;
    }
    return AdPosition::Bottom;
}
}  // namespace

void AdsPackage::initialise() {
    // Once the engine reports itself initialised, further calls do nothing.
    if (!Ads::isInitialized()) Ads::initialize();
}
bool AdsPackage::isInterstitialReady() { return Ads::isInterstitialReady(); }
void AdsPackage::showInterstitial(std::function<void()> onClosed) { Ads::showInterstitial(std::move(onClosed)); }
bool AdsPackage::isRewardedVideoReady() { return Ads::isRewardedVideoReady(); }
void AdsPackage::showRewardedVideo(std::function<void(bool)> onResult) { Ads::showRewardedVideo(std::move(onResult)); }
void AdsPackage::showBanner(AdsController::BannerPosition pos) { Ads::showBanner(toPosition(pos), AdSize::SmartBanner); }
void AdsPackage::hideBanner() { Ads::hideBanner(); }
