/*
 * Routes ad requests to one provider held in a function-local state and guards the calls against a
 * package that has not been started. Initialising reads the settings, falls back to LocalAds when
 * no provider was set, and hands the settings over. The show calls wrap the caller's callback so
 * that it cannot run twice, then pass it on or answer it at once when there is no provider. A
 * standing rewarded answer is looked at before the provider. An engine module offers the back key
 * to the ad on screen, and update forwards elapsed time to the provider.
 */
#include "ads/Ads.h"

#include <nlohmann/json.hpp>

#include "ads/LocalAds.h"
#include "base/Log.h"
#include "core/Engine.h"
#include "core/JsonText.h"
#include "input/Input.h"
#include "platform/Resources.h"

namespace hv {

using json = nlohmann::json;

namespace {
struct AdsState {
    // Null until initialize or setProvider fills it, and again after shutdown, so the forwarding
    // calls test it as well as initialized.
    std::unique_ptr<AdsProvider> provider;
    AdsSettings settings;
    bool initialized = false;
    RewardedAnswer answer = RewardedAnswer::Provider;
};
AdsState& state() {
    static AdsState s;
    return s;
}

// Wraps a callback so that it runs at most once.
std::function<void()> once(std::function<void()> f) {
    // The slot is shared by all copies of the returned function, so a provider may copy the
    // callback freely and still only the first call through any copy gets through.
    auto slot = std::make_shared<std::function<void()>>(std::move(f));
    return [slot] {
        if (!*slot) return;
        // The slot is emptied before the call, so a callback that leads back to this same wrapper
        // finds nothing left to run.
        auto f2 = std::move(*slot);
        *slot = nullptr;
        f2();
    };
}
std::function<void(bool)> once(std::function<void(bool)> f) {
    auto slot = std::make_shared<std::function<void(bool)>>(std::move(f));
    return [slot](bool ok) {
        if (!*slot) return;
        auto f2 = std::move(*slot);
        *slot = nullptr;
        f2(ok);
    };
}
}  // namespace

const char* adPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new position lacks a name.
    return "?";
}

int smartBannerHeight(float screenHeightUnits) {
    if (screenHeightUnits <= 400.0f) return 32;
    if (screenHeightUnits <= 720.0f) return 50;
    return 90;
}

bool Ads::parseSettings(const std::string& text, const std::string& file, AdsSettings& out) {
    json doc;
    try {
        doc = parseJsonText(text, file);
    } catch (const DataError& e) {
        Log::error(e.what());
        return false;
    }
    if (!doc.is_object()) {
        Log::error(str(file, ": expected an object"));
        return false;
    }
    auto text_ = [&](const json& v, const std::string& key, std::string& dst) {
        if (v.is_string()) dst = v.get<std::string>();
        else Log::error(str(file, ": \"", key, "\" must be text"));
    };
    auto seconds = [&](const json& v, const std::string& key, float& dst) {
        // Both ends are allowed, so 0 is valid here, while the layout sizes below start at 1.
        if (v.is_number() && v.get<float>() >= 0 && v.get<float>() <= 600) dst = v.get<float>();
        else Log::error(str(file, ": \"", key, "\" must be a number of seconds from 0 to 600"));
    };
    auto units = [&](const json& v, const std::string& key, int& dst) {
        if (v.is_number_integer() && v.get<int>() > 0 && v.get<int>() <= 2000) dst = v.get<int>();
        else Log::error(str(file, ": \"", key, "\" must be a whole number from 1 to 2000"));
    };
    // A bad value or an unknown key is logged and skipped: out keeps what it held for that
    // setting, the other keys still apply and the result stays true. Only unparsable text or a
    // document that is not an object gives false.
    for (auto& [key, v] : doc.items()) {
        // Keys that begin with // serve as comments in the JSON and are passed over without a
        // message.
        if (key.rfind("//", 0) == 0) continue;
        if (key == "appId") text_(v, key, out.appId);
        else if (key == "interstitialId") text_(v, key, out.interstitialId);
        else if (key == "rewardedVideoId") text_(v, key, out.rewardedVideoId);
        else if (key == "bannerId") text_(v, key, out.bannerId);
        else if (key == "interstitialSeconds") seconds(v, key, out.interstitialSeconds);
        else if (key == "interstitialClosableAfter") seconds(v, key, out.interstitialClosableAfter);
        else if (key == "rewardedVideoSeconds") seconds(v, key, out.rewardedVideoSeconds);
        else if (key == "reloadSeconds") seconds(v, key, out.reloadSeconds);
        else if (key == "bannerWidth") units(v, key, out.bannerWidth);
        else if (key == "bannerHeight") units(v, key, out.bannerHeight);
        else Log::error(str(file, ": unknown key '", key, "'"));
    }
    return true;
}

void Ads::initialize() {
    AdsState& s = state();
    if (s.initialized) return;
    s.settings = AdsSettings{};
    if (auto text = Resources::loadText("ads")) {
        // The result can be ignored because settings were just reset: whatever the text fails to
        // supply keeps its default.
        parseSettings(*text, Resources::path("ads"), s.settings);
    } else {
        Log::warning(str("missing ", Resources::root(), "/ads.json: the ads use their default timings"));
    }
    // A provider set before initialize is kept, which is how a test avoids the local cards.
    if (!s.provider) s.provider = std::make_unique<LocalAds>();
    s.provider->initialize(s.settings);
    s.initialized = true;
}

bool Ads::isInitialized() { return state().initialized; }

void Ads::setProvider(std::unique_ptr<AdsProvider> provider) {
    AdsState& s = state();
    s.provider = std::move(provider);
    // Before initialize there are no loaded settings to hand over; a provider set that early gets
    // them when initialize runs.
    if (s.initialized && s.provider) s.provider->initialize(s.settings);
}

AdsProvider* Ads::provider() { return state().provider.get(); }
const AdsSettings& Ads::settings() { return state().settings; }

void Ads::setRewardedAnswer(RewardedAnswer answer) { state().answer = answer; }
RewardedAnswer Ads::rewardedAnswer() { return state().answer; }

void Ads::shutdown() {
    AdsState& s = state();
    // The scripted answer is cleared too, so it cannot leak from one test into the next.
    s.answer = RewardedAnswer::Provider;
    s.provider.reset();
    s.initialized = false;
    s.settings = AdsSettings{};
}

namespace {
// Used by the show calls, which log a warning when they come too early. The queries and hideBanner
// make the same check silently, so polling them every frame does not fill the log.
AdsProvider* ready(const char* what) {
    AdsState& s = state();
    if (!s.initialized || !s.provider) {
        Log::warning(str("ads: ", what, " before Ads::initialize"));
        return nullptr;
    }
    return s.provider.get();
}
}  // namespace

bool Ads::isInterstitialReady() {
    AdsState& s = state();
    return s.initialized && s.provider && s.provider->isInterstitialReady();
}

void Ads::showInterstitial(std::function<void()> onClosed) {
    // An empty callback becomes one that does nothing, so the paths below can call cb without
    // testing it.
    auto cb = once(onClosed ? std::move(onClosed) : std::function<void()>([] {}));
    AdsProvider* p = ready("showInterstitial");
    if (!p) {
        cb();
        return;
    }
    p->showInterstitial(cb);
}

bool Ads::isRewardedVideoReady() {
    AdsState& s = state();
    // Watched and Closed both count as ready, even before initialize, since the provider is not
    // asked.
    if (s.answer != RewardedAnswer::Provider) return s.answer != RewardedAnswer::NotReady;
    return s.initialized && s.provider && s.provider->isRewardedVideoReady();
}

void Ads::showRewardedVideo(std::function<void(bool)> onResult) {
    auto cb = once(onResult ? std::move(onResult) : std::function<void(bool)>([](bool) {}));
    if (RewardedAnswer a = state().answer; a != RewardedAnswer::Provider) {
        const char* what = a == RewardedAnswer::Watched ? "watched" : a == RewardedAnswer::Closed ? "closed early" : "not ready";
        Log::info(str("ads: rewarded video answered as scripted: ", what));
        // Runs inside this call, so the caller has its result before showRewardedVideo returns.
        cb(a == RewardedAnswer::Watched);
        return;
    }
    AdsProvider* p = ready("showRewardedVideo");
    if (!p) {
        cb(false);
        return;
    }
    p->showRewardedVideo(cb);
}

void Ads::showBanner(AdPosition position, AdSize size) {
    if (AdsProvider* p = ready("showBanner")) p->showBanner(position, size);
}

void Ads::hideBanner() {
    AdsState& s = state();
    if (s.initialized && s.provider) s.provider->hideBanner();
}

bool Ads::isBannerShown() {
    AdsState& s = state();
    return s.initialized && s.provider && s.provider->isBannerShown();
}

bool Ads::isShowing() {
    AdsState& s = state();
    return s.initialized && s.provider && s.provider->isShowing();
}

bool Ads::takeBackKey() {
    AdsState& s = state();
    return s.initialized && s.provider && s.provider->isShowing() && s.provider->takeBackKey();
}

namespace {
// After the input module has made the frame's key state (-90), before the UI (-50) and every
// behaviour read it.
class AdsModule final : public EngineModule {
public:
    AdsModule() { order = -80; }
    void beginFrame() override {
        // The order of the tests matters: the ad is asked only on a frame where the key went down,
        // and the key is taken from the game only if the ad accepted it.
        if (Input::getKeyDown(BackKey) && Ads::takeBackKey()) Input::takeKeyDown(BackKey);
    }
};
}  // namespace

void installAds(Engine& engine) {
    Ads::initialize();
    engine.addModule(std::make_unique<AdsModule>());
}

void Ads::update(float dt) {
    AdsState& s = state();
    if (s.initialized && s.provider) s.provider->update(dt);
}

}  // namespace hv
