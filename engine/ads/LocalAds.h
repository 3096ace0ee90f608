// The local ads provider: its own cards drawn over the game with the UI toolkit, no network.
//  - interstitial: a full-screen card; a tap closes it (after interstitialClosableAfter seconds),
//    or it closes itself after interstitialSeconds;
//  - rewarded video: a countdown card; reaching zero pays out (onResult(true)), its close button
//    ends it early (onResult(false));
//  - banner: a strip of the asked size at the asked position that does not take touches.
// The back key ends a card as its close button does (the package keeps that press from the game).
// The cards live on a persistent object "Ads Overlay" made on first use; they count down in real
// time, so they run while the game is paused. Without a running engine nothing can be shown.
#pragma once

#include <functional>

#include "ads/Ads.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"

namespace hv {

class UILabel;
class UIWidget;

class LocalAds final : public AdsProvider {
public:
    LocalAds() = default;
    ~LocalAds() override;

    void initialize(const AdsSettings& settings) override;
    bool isInterstitialReady() override;
    void showInterstitial(std::function<void()> onClosed) override;
    bool isRewardedVideoReady() override;
    void showRewardedVideo(std::function<void(bool)> onResult) override;
    void showBanner(AdPosition position, AdSize size) override;
    void hideBanner() override;
    bool isBannerShown() const override;
    bool isShowing() const override { return showing_ != Showing::None && overlay_.get(); }
    bool takeBackKey() override;
    void update(float realDeltaTime) override;

    // The overlay object (empty until something was shown).
    GameObject* overlay() const { return overlay_.get(); }
    // Ends the card on screen as its close button would (tests, the back key).
    void closeCard();

private:
    enum class Showing { None, Interstitial, Rewarded };
    bool buildOverlay();
    void showCard(Showing kind);
    void finish(bool watched);
    void placeBanner();
    void onBlockerClick();
    void showCountdown(const char* what, float left);

    AdsSettings settings_;
    Showing showing_ = Showing::None;
    float elapsed_ = 0;
    float interstitialWait_ = 0;  // seconds until the next interstitial is ready
    float rewardedWait_ = 0;
    std::function<void()> onClosed_;
    std::function<void(bool)> onResult_;
    bool bannerWanted_ = false;
    AdPosition bannerPosition_ = AdPosition::Bottom;
    AdSize bannerSize_ = AdSize::Banner;
    Ref<GameObject> overlay_;
    Ref<GameObject> card_;
    Ref<GameObject> banner_;
    Ref<UILabel> title_;
    Ref<UILabel> body_;
    Ref<UILabel> countdown_;
    int countdownShown_ = -1;  // whole seconds on the countdown label (-1: none yet)
    Ref<GameObject> closeButton_;
};

// Drives the cards each frame with the real frame time (on the overlay object).
class LocalAdsDriver final : public Behaviour {
public:
    LocalAdsDriver() = default;
    LocalAdsDriver(const LocalAdsDriver& o) = default;
    void update() override;
};

}  // namespace hv
