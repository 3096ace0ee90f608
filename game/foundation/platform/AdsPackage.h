// The calls the ads layer makes into the engine's ads package.
#pragma once

#include <functional>

// Where a banner sits; AdsController offers the same names (AdsController::BottomCenter).
struct AdsBanner {
    enum Position { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, BottomCenter = Bottom };
};

class AdsPackage {
public:
    static void initialise();
    static bool isInterstitialReady();
    static void showInterstitial(std::function<void()> onClosed);
    static bool isRewardedVideoReady();
    static void showRewardedVideo(std::function<void(bool)> onResult);
    static void showBanner(AdsBanner::Position pos);
    static void hideBanner();
};
