// The calls the ads layer makes into the engine's ads package.
#pragma once

#include <functional>

#include "foundation/AdsController.h"

class AdsPackage {
public:
    static void initialise();
    static bool isInterstitialReady();
    static void showInterstitial(std::function<void()> onClosed);
    static bool isRewardedVideoReady();
    static void showRewardedVideo(std::function<void(bool)> onResult);
    static void showBanner(AdsController::BannerPosition pos);
    static void hideBanner();
};
