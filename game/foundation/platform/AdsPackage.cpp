/*
 * Passes ad calls through to the engine's Ads interface, translating the banner position on the
 * way.
 */
#include "foundation/platform/AdsPackage.h"

#include "ads/Ads.h"

using namespace hv;

namespace {
AdPosition toPosition(AdsBanner::Position p) {
    switch (p) {
        case AdsBanner::Top: return AdPosition::Top;
        case AdsBanner::TopLeft: return AdPosition::TopLeft;
        case AdsBanner::TopRight: return AdPosition::TopRight;
        case AdsBanner::BottomLeft: return AdPosition::BottomLeft;
        case AdsBanner::BottomRight: return AdPosition::BottomRight;
        // Bottom shares the final return, which also serves BottomCenter, an alias of the same
        // value, and any value outside the enum. With no default case, compilers can warn about an
        // enumerator left out.
        case AdsBanner::Bottom: break;
    }
    return AdPosition::Bottom;
}
}  // namespace

void AdsPackage::initialise() {
    // AdsLayer::resetState forgets its own flag but not this one, so a second init does not start
    // the package twice.
    if (!Ads::isInitialized()) Ads::initialize();
}
bool AdsPackage::isInterstitialReady() { return Ads::isInterstitialReady(); }
void AdsPackage::showInterstitial(std::function<void()> onClosed) { Ads::showInterstitial(std::move(onClosed)); }
bool AdsPackage::isRewardedVideoReady() { return Ads::isRewardedVideoReady(); }
void AdsPackage::showRewardedVideo(std::function<void(bool)> onResult) { Ads::showRewardedVideo(std::move(onResult)); }
void AdsPackage::showBanner(AdsBanner::Position pos) { Ads::showBanner(toPosition(pos), AdSize::SmartBanner); }
void AdsPackage::hideBanner() { Ads::hideBanner(); }
