/*
 * Keeps the daily-bonus counter, hands out purchase and full-screen listener tokens, forwards
 * analytics to an observer hook and opens store pages. The bonus state is static and mirrored in
 * PlayerPrefs; the bonus methods first call MakeSureInstance, which loads it through awake or,
 * without an engine, directly. GetBonusCount tells which day can be claimed and SetBonusCount
 * performs the claim by the same rule. StoreView builds links and opens them from a coroutine, or
 * at once when there is no engine.
 */
#include "foundation/data/Saturating.h"
#include "foundation/platform/Platform.h"

#include <charconv>

#include "base/Log.h"
#include "core/Engine.h"
#include "core/Registry.h"
#include "foundation/platform/AdsController.h"
#include "foundation/platform/DeviceClock.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/Globals.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/Commit.h"

using namespace hv;

HV_REGISTER_COMPONENT(Platform);
HV_REGISTER_COMPONENT(StoreView);

namespace {
const bool registered = [] {
    FoundationHooks::setNotificationStatus = [](bool on) { Platform::SetNotificationStatus(on); };
    FoundationHooks::setNotificationAlarm = [] { Platform::SetNotificationAlarm(); };
    return true;
}();

// Accepts only text that is a number from end to end: "", "12a", " 12" and values too large for 64
// bits fail. After "12a" out already holds 12, so it must not be used when the result is false.
bool parseSeconds(const std::string& text, std::int64_t& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && !text.empty();
}

template <class T>
T* findInScenes() {
    Engine* engine = Engine::instance();
    if (!engine) return nullptr;
    for (Transform* root : engine->roots())
        if (T* t = root->gameObject().getComponentInChildren<T>()) return t;
    return nullptr;
}
}  // namespace

// ---- Platform

Platform* Platform::Instance() {
    // The search through the scenes comes before creation so that a Platform placed in a scene is
    // used instead of a second one being made.
    if (Platform* p = _instance.get()) return p;
    if (!Engine::instance()) return nullptr;
    if (Platform* found = findInScenes<Platform>()) return found;
    GameObject* go = GameObject::create("Platform");
    Platform* p = go->addComponent<Platform>();  // awake registers it and keeps it across loads
    return p;
}

void Platform::MakeSureInstance() {
    if (_instance.get()) return;
    if (Engine::instance()) {
        Instance();
    } else if (!loadedWithoutEngine_) {
        loadBonusState();
        loadedWithoutEngine_ = true;
    }
}

// A duplicate removes its whole game object and returns before loadBonusState, so it does not
// reload the shared bonus state.
void Platform::awake() {
    if (!_instance.claim(this)) {
        Log::warning(str("There is already an instance created (", _instance.get()->gameObject().name(),
                         "). Destroying new one."));
        destroy(&gameObject());
        return;
    }
    dontDestroyOnLoad(&gameObject());
    Log::info("Platform Awake========");
    loadBonusState();
}

void Platform::onDestroy() { _instance.release(this); }

void Platform::onApplicationQuit() {
    _instance.release(this);
    destroy(&gameObject());
}

void Platform::loadBonusState() {
    bonusCount = PlayerPrefs::getInt("BonusCount", -1);
    bonusTime = PlayerPrefs::getString("BonusTime", "0");
    std::int64_t t = 0;
    // The default "0" parses and counts as day 0. Unreadable text becomes the current time, so a
    // player who has claimed before must wait for the next day.
    if (!parseSeconds(bonusTime, t)) {
        std::int64_t now = GetServerTime();
        Log::warning(str("preference BonusTime holds '", bonusTime, "', not a time in seconds; the current time ",
                         now, " replaces it"));
        bonusTime = std::to_string(now);
        PlayerPrefs::setString("BonusTime", bonusTime);
    }
}

std::int64_t Platform::lastClaimDay(std::int64_t now) {
    std::int64_t t = 0;
    if (!parseSeconds(bonusTime, t)) t = now;
    // Whole division turns seconds into a day number: 86399 is day 0 and 86400 is day 1, so days
    // change at local midnight.
    return t / XDAY;
}

void Platform::ShowFeatureView() { AdsController::AdsBannerShow(true, AdsController::BottomCenter); }
void Platform::HideFeatureView() { AdsController::AdsBannerShow(false, AdsController::BottomCenter); }
void Platform::ShowMoreGames() { StoreView::MoreGame(); }
void Platform::Rating() { StoreView::RateGame(); }

std::int64_t Platform::GetServerTime() { return DeviceClock::nowSeconds(); }

int Platform::GetBonusAlreadyGot() {
    MakeSureInstance();
    return bonusCount;
}

// Returns the index of the bonus day that can be claimed now, or -1 if there is none. After a
// claim at 8640000 (day 100), a call at 8726399 still gives -1, while 8726400 is day 101 and gives
// the next index. A clock set back also gives -1.
int Platform::GetBonusCount() {
    MakeSureInstance();
    std::int64_t now = GetServerTime();
    if (now == -1) return -1;
    if (bonusCount == -1) return 0;
    if (now / XDAY <= lastClaimDay(now)) return -1;
    return countUp(bonusCount);
}

void Platform::SetBonusCount() {
    MakeSureInstance();
    std::int64_t now = GetServerTime();
    if (now == -1) return;
    // The first claim needs no day check and takes index 0. Later claims on the same day return
    // before anything changes.
    if (bonusCount == -1) {
        bonusCount = 0;
    } else if (now / XDAY <= lastClaimDay(now)) {
        return;
    } else {
        bonusCount = countUp(bonusCount);
    }
    bonusTime = std::to_string(now);
    // Count and time belong together: a stored count with the old time would let the same day be
    // claimed again after a reload.
    Commit::Scope change;
    PlayerPrefs::setInt("BonusCount", bonusCount);
    PlayerPrefs::setString("BonusTime", bonusTime);
}

int Platform::RegisterOnPurchaseListener(OnPurcasePackageSuccess listener) {
    // Both listener lists draw from one counter, so a token is unique across them, and removing
    // with an unknown token changes nothing.
    int token = nextToken_++;
    onPurcasePackageSuccess.emplace_back(token, std::move(listener));
    return token;
}

void Platform::UnRegisterOnPurchaseListener(int token) {
    std::erase_if(onPurcasePackageSuccess, [&](const auto& p) { return p.first == token; });
}

int Platform::RegisterFullScreenExitClosedListener(OnFullSCreenExitClosedListener action) {
    int token = nextToken_++;
    onFullSCreenExitClosed.emplace_back(token, std::move(action));
    return token;
}

void Platform::UnRegisterFullScreenExitClosedListener(int token) {
    std::erase_if(onFullSCreenExitClosed, [&](const auto& p) { return p.first == token; });
}

void Platform::TakeScreenshot(std::function<void()>, std::function<void(const std::string&)>) {
    startCoroutine([]() -> Coroutine { co_return; }());
}

void Platform::FlurryLogEventMap(const std::string& title, const std::string& name, const std::string& value) {
    FoundationHooks::call(FoundationHooks::analyticsObserver, title, name, value);
}

// ---- StoreView

StoreView* StoreView::GetInstance() {
    if (StoreView* s = instance_.get()) return s;
    // Callers must handle null: RateGame and MoreGame then open the link directly.
    if (!Engine::instance()) return nullptr;
    GameObject* go = GameObject::create("#StoreView");
    dontDestroyOnLoad(go);
    instance_.take(go->addComponent<StoreView>());
    return instance_.get();
}

void StoreView::onDestroy() { instance_.release(this); }

std::string StoreView::rateLink(const std::string& appId, const std::string& storename) {
    if (appId.empty() || storename.empty()) return {};
    if (storename == "gp") return "market://details?id=" + appId;
    // Any store name other than "gp" ends up with this form.
    return "amzn://apps/android?p=" + appId;
}

std::string StoreView::moreGameLink(const std::string& appId, const std::string& devId) {
    // A developer id takes precedence over the app id. MoreGame passes an empty app id, so without
    // a developer id the link is empty and open only logs.
    if (!devId.empty()) return "market://developer?id=" + devId;
    if (appId.empty()) return {};
    return "amzn://apps/android?p=" + appId + "&showAll=1";
}

void StoreView::open(const std::string& link) {
    if (link.empty()) {
        Log::info("store page not opened: no store identifier is set in settings.json");
        return;
    }
    Application::openURL(link);
}

void StoreView::RateGame() {
    StoreView* s = GetInstance();
    std::string link = rateLink(Globals::BundleId(), "gp");
    if (!s) {
        open(link);
        return;
    }
    // The link is a parameter, not a capture, because a coroutine copies its parameters into its
    // own frame. A capture would live in the temporary lambda, which is gone once this statement
    // ends.
    s->startCoroutine([](std::string l) -> Coroutine {
        open(l);
        co_return;
    }(link));
}

void StoreView::MoreGame() {
    StoreView* s = GetInstance();
    std::string link = moreGameLink("", Globals::settings().developerId);
    if (!s) {
        open(link);
        return;
    }
    // Passed as a parameter for the same lifetime reason as in RateGame.
    s->startCoroutine([](std::string l) -> Coroutine {
        open(l);
        co_return;
    }(link));
}
