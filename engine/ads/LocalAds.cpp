/*
 * Draws interstitials, rewarded videos and banners as UI cards on an overlay that is built at the
 * first show and survives scene changes. A show stores the callback, marks which kind is on screen
 * and activates the card. The driver component on the overlay then feeds unscaled time through
 * Ads::update back into update, which runs the countdown. Timeout, close button, back key and tap
 * all end in finish, which hides the card, starts the reload wait and answers the callback.
 */
#include "ads/LocalAds.h"

#include <cmath>

#include "base/Log.h"
#include "core/Engine.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIRoot.h"
#include "ui/UISprite.h"

namespace hv {

namespace {
GameObject* child(GameObject* parent, const char* name, Vector3 pos = {}) {
    GameObject* g = GameObject::create(name);
    g->transform().setParent(&parent->transform(), false);
    g->transform().setLocalPosition(pos);
    return g;
}

UISprite* sprite(GameObject* go, const char* name, int w, int h, int depth) {
    auto* s = go->addComponent<UISprite>();
    s->setSpriteName(name);
    s->setDimensions(w, h);
    s->setDepth(depth);
    return s;
}

UILabel* label(GameObject* go, const std::string& text, int size, int w, int h, int depth, Color c) {
    auto* l = go->addComponent<UILabel>();
    l->setDimensions(w, h);
    l->setFontSize(size);
    l->setText(text);
    l->setDepth(depth);
    l->setColor(c);
    l->setAlignment(UILabelAlignment::Center);
    return l;
}

// Depths of the two panels; the depths given to sprites and labels order them inside their panel:
// shade 0, frame 1, texts 2, close button 3.
constexpr int kCardDepth = 30000;  // above every game panel
constexpr int kBannerDepth = 29990;
}  // namespace

LocalAds::~LocalAds() = default;

void LocalAds::initialize(const AdsSettings& settings) { settings_ = settings; }

// Builds the objects once and reuses them while the overlay lives. When the overlay is gone it is
// built anew, and without an engine nothing is built and callers must give up the show.
bool LocalAds::buildOverlay() {
    if (overlay_.get()) return true;
    if (!Engine::instance()) return false;
    card_ = nullptr;
    banner_ = nullptr;
    GameObject* root = GameObject::create("Ads Overlay");
    root->addComponent<UIRoot>();
    root->addComponent<LocalAdsDriver>();
    Object::dontDestroyOnLoad(root);
    overlay_ = root;

    GameObject* banner = child(root, "Banner");
    banner->addComponent<UIPanel>()->setDepth(kBannerDepth);
    GameObject* strip = child(banner, "Strip");
    sprite(strip, "ads_banner", settings_.bannerWidth, settings_.bannerHeight, 0);
    GameObject* stripText = child(strip, "Label");
    // The font follows the strip height but stays at least 10: a height of 50 gives 20, and a
    // height of 20 would give 8 and is raised to 10.
    label(stripText, "AD  Halvaster: robot combat", std::max(10, settings_.bannerHeight * 2 / 5),
          settings_.bannerWidth - 16, settings_.bannerHeight - 8, 1, Color::white);
    banner->setActive(false);
    banner_ = banner;

    GameObject* card = child(root, "Card");
    card->addComponent<UIPanel>()->setDepth(kCardDepth);
    GameObject* blocker = child(card, "Blocker");
    UISprite* shade = sprite(blocker, "ads_shade", 4000, 4000, 0);
    // The collider on the oversized shade catches touches around the card, so they do not reach
    // the game behind it.
    shade->setCollider(true);
    UIEventListener::get(blocker)->onClick.add([this](GameObject*) { onBlockerClick(); });
    GameObject* frame = child(card, "Frame");
    sprite(frame, "ads_card", 560, 320, 1);
    title_ = label(child(card, "Title", {0, 112, 0}), "", 30, 480, 40, 2, Color::rgba8(255, 214, 90));
    body_ = label(child(card, "Body", {0, 10, 0}), "", 22, 500, 130, 2, Color::white);
    countdown_ = label(child(card, "Countdown", {0, -112, 0}), "", 20, 480, 30, 2, Color::rgba8(190, 200, 220));
    GameObject* close = child(card, "Close", {250, 130, 0});
    sprite(close, "ads_close", 48, 48, 3);
    close->addComponent<UIButton>()->onClick.add([this](GameObject*) { closeCard(); });
    closeButton_ = close;
    card->setActive(false);
    card_ = card;
    return true;
}

bool LocalAds::isInterstitialReady() {
    // One card serves both kinds, so a show of either blocks both, but each kind has its own
    // reload wait: a closed interstitial does not delay a rewarded video.
    return Engine::instance() && showing_ == Showing::None && interstitialWait_ <= 0.0f;
}

bool LocalAds::isRewardedVideoReady() {
    return Engine::instance() && showing_ == Showing::None && rewardedWait_ <= 0.0f;
}

void LocalAds::showInterstitial(std::function<void()> onClosed) {
    // The old show gets its answer first. Otherwise showing_ would stay set and block later shows.
    if (showing_ != Showing::None && !overlay_.get()) finish(false);  // the engine went away mid-show
    if (!isInterstitialReady() || !buildOverlay()) {
        if (onClosed) onClosed();
        return;
    }
    onClosed_ = std::move(onClosed);
    showCard(Showing::Interstitial);
}

void LocalAds::showRewardedVideo(std::function<void(bool)> onResult) {
    if (showing_ != Showing::None && !overlay_.get()) finish(false);
    if (!isRewardedVideoReady() || !buildOverlay()) {
        if (onResult) onResult(false);
        return;
    }
    onResult_ = std::move(onResult);
    showCard(Showing::Rewarded);
}

void LocalAds::showCard(Showing kind) {
    showing_ = kind;
    elapsed_ = 0;
    // No countdown reaches -1, so the first showCountdown of this show always writes its text,
    // even if the last show ended on the same number.
    countdownShown_ = -1;
    if (kind == Showing::Interstitial) {
        title_->setText("ADVERTISEMENT");
        body_->setText("HALVASTER\nBuild your robot. Win the arena.\n(tap to close)");
    } else {
        title_->setText("REWARDED VIDEO");
        body_->setText("HALVASTER\nWatch to the end for your reward.");
    }
    // Fills in the countdown before the card becomes visible, so it does not appear with the text
    // of the previous show.
    update(0.0f);
    card_->setActive(true);
}

// Single end of a show. Watched matters only for a rewarded video; with nothing showing, neither
// branch runs and no callback is called.
void LocalAds::finish(bool watched) {
    Showing kind = showing_;
    // Cleared before the callback runs, so code in the callback already sees no ad on screen.
    showing_ = Showing::None;
    if (GameObject* c = card_.get()) c->setActive(false);
    if (kind == Showing::Interstitial) {
        interstitialWait_ = settings_.reloadSeconds;
        // The callback is moved out of the member first, so a new show started from inside it can
        // store its own without being overwritten afterwards.
        auto cb = std::move(onClosed_);
        onClosed_ = nullptr;
        if (cb) cb();
    } else if (kind == Showing::Rewarded) {
        rewardedWait_ = settings_.reloadSeconds;
        auto cb = std::move(onResult_);
        onResult_ = nullptr;
        if (cb) cb(watched);
    }
}

void LocalAds::closeCard() {
    if (showing_ != Showing::None) finish(false);
}

bool LocalAds::takeBackKey() {
    if (!isShowing()) return false;
    closeCard();
    return true;
}

void LocalAds::onBlockerClick() {
    // Taps on the shade never end a rewarded video. With the default 0.5 seconds, a tap at 0.3 is
    // ignored and one at 0.6 closes the interstitial.
    if (showing_ == Showing::Interstitial && elapsed_ >= settings_.interstitialClosableAfter) finish(false);
}

void LocalAds::showBanner(AdPosition position, AdSize size) {
    bannerWanted_ = true;
    bannerPosition_ = position;
    bannerSize_ = size;
    if (!buildOverlay()) return;
    // Placed before it is activated, so the strip does not flash at its former position.
    placeBanner();
    banner_->setActive(true);
}

void LocalAds::hideBanner() {
    bannerWanted_ = false;
    if (GameObject* b = banner_.get()) b->setActive(false);
}

bool LocalAds::isBannerShown() const {
    GameObject* b = banner_.get();
    return bannerWanted_ && b && b->activeSelf();
}

// Runs at each update while the banner is shown, so the strip follows a change of screen size. The
// origin is the screen centre with y upwards: on 800 x 480 units a 320 x 50 banner at BottomLeft
// lands at x = -400 + 160 = -240 and y = -240 + 25 = -215.
void LocalAds::placeBanner() {
    GameObject* root = overlay_.get();
    GameObject* b = banner_.get();
    if (!root || !b) return;
    UIRoot* r = root->getComponent<UIRoot>();
    float aw = r ? r->activeWidth() : 800.0f, ah = r ? r->activeHeight() : 480.0f;
    int w = settings_.bannerWidth, h = settings_.bannerHeight;
    if (bannerSize_ == AdSize::SmartBanner) {
        // Rounded up so that a fractional width leaves no gap at the edge: 853.3 units give a
        // strip of 854.
        w = static_cast<int>(std::ceil(aw));
        h = smartBannerHeight(ah);
    }
    const float bw = static_cast<float>(w), bh = static_cast<float>(h);
    float x = 0, y = 0;
    switch (bannerPosition_) {
        case AdPosition::TopLeft:
        case AdPosition::BottomLeft: x = -aw * 0.5f + bw * 0.5f; break;
        case AdPosition::TopRight:
        case AdPosition::BottomRight: x = aw * 0.5f - bw * 0.5f; break;
        default: break;
    }
    switch (bannerPosition_) {
        case AdPosition::Top:
        case AdPosition::TopLeft:
        case AdPosition::TopRight: y = ah * 0.5f - bh * 0.5f; break;
        case AdPosition::Bottom:
        case AdPosition::BottomLeft:
        case AdPosition::BottomRight: y = -ah * 0.5f + bh * 0.5f; break;
        case AdPosition::Center: break;
    }
    if (Transform* strip = b->transform().find("Strip")) {
        Vector3 want{x, y, 0};
        // Position and size are written only when they differ, which spares the UI needless
        // changes on ordinary frames.
        if (strip->localPosition() != want) strip->setLocalPosition(want);
        if (auto* sp = strip->gameObject().getComponent<UISprite>(); sp && (sp->width() != w || sp->height() != h)) {
            sp->setDimensions(w, h);
            if (Transform* text = strip->find("Label"))
                if (auto* l = text->gameObject().getComponent<UILabel>()) {
                    l->setFontSize(std::max(10, h * 2 / 5));
                    l->setDimensions(std::max(1, w - 16), std::max(1, h - 8));
                }
        }
    }
}

void LocalAds::update(float dt) {
    // The waits run down before the early return below, so they also pass while no card is on
    // screen.
    if (interstitialWait_ > 0) interstitialWait_ -= dt;
    if (rewardedWait_ > 0) rewardedWait_ -= dt;
    if (isBannerShown()) placeBanner();
    if (showing_ == Showing::None) return;
    if (!overlay_.get()) {
        // The card vanished with its overlay, so even a rewarded video counts as not watched.
        finish(false);
        return;
    }
    elapsed_ += dt;
    if (showing_ == Showing::Interstitial) {
        float left = settings_.interstitialSeconds - elapsed_;
        if (left <= 0) {
            // Returning at once matters because the callback may have started another show, whose
            // state must not be touched here.
            finish(false);
            return;
        }
        showCountdown("closes in ", left);
    } else {
        float left = settings_.rewardedVideoSeconds - elapsed_;
        if (left <= 0) {
            finish(true);
            return;
        }
        showCountdown("reward in ", left);
    }
}

// The label text changes once a second; it is built only then.
void LocalAds::showCountdown(const char* what, float left) {
    // Rounding up keeps the number from reaching 0 while the card is open: 3.2 seconds left shows
    // 4, and 0.4 shows 1.
    const int seconds = static_cast<int>(std::ceil(left));
    if (seconds == countdownShown_) return;
    if (UILabel* c = countdown_.get()) {
        c->setText(str(what, seconds));
        countdownShown_ = seconds;
    }
}

// Unscaled time keeps the countdown going when the game has set its time scale to zero.
void LocalAdsDriver::update() { Ads::update(Time::unscaledDeltaTime()); }

HV_REGISTER_COMPONENT(LocalAdsDriver);

}  // namespace hv
