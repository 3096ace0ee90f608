// The bridge to what a phone platform would offer: the banner, store pages, the daily-bonus
// counter and the clock. The purchase, full-screen, notification, toast, sharing and
// analytics-output operations do nothing and give fixed answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"

class Platform : public hv::Behaviour {
public:
    static constexpr std::int64_t XDAY = 86400;

    using OnPurcasePackageSuccess = std::function<void(const std::string& skuId)>;
    using OnFullSCreenExitClosedListener = std::function<void()>;

    // Index of the last claimed bonus day, -1 when never claimed; loaded when the bridge is created.
    static inline int bonusCount = 0;
    // Device time of the last claim in whole seconds, as decimal text.
    static inline std::string bonusTime = "0";

    // Never raised; kept so screens can register.
    std::vector<std::pair<int, OnPurcasePackageSuccess>> onPurcasePackageSuccess;
    std::vector<std::pair<int, OnFullSCreenExitClosedListener>> onFullSCreenExitClosed;

    // The bridge: the registered one, else one found in the loaded scenes, else a new object
    // "Platform" kept across scene loads. Without a running engine: nothing (the bonus state is
    // then read straight from the preference store).
    static Platform* Instance();

    static void ShowFeatureView();
    static void HideFeatureView();
    static void ShowMoreGames();
    static void Rating();
    static std::int64_t GetServerTime();
    static int GetBonusAlreadyGot();
    static int GetBonusCount();
    static void SetBonusCount();

    // Listener registration returns a token for removal.
    int RegisterOnPurchaseListener(OnPurcasePackageSuccess listener);
    void UnRegisterOnPurchaseListener(int token);
    int RegisterFullScreenExitClosedListener(OnFullSCreenExitClosedListener action);
    void UnRegisterFullScreenExitClosedListener(int token);

    static bool IsFullScreenSmallReady() { return false; }
    static bool IsFullScreenSmallShowing() { return false; }
    static bool CheckNetworkAccess() { return false; }
    static bool IsNotificationOn() { return false; }
    static int GetTimeLeft() { return -1; }
    static std::string GetPhoneModel() { return {}; }
    static int GetPhoneMemory() { return 512000; }
    static int GetAPILevel() { return 20; }
    void TakeScreenshot(std::function<void()> onStart, std::function<void(const std::string&)> onFinish);

    static void Init() {}
    static void Test() {}
    static void CreateBilling() {}
    static void Billing(const std::string&) {}
    static void OnPurchaseSuccess(const std::string&) {}
    static void HideFullScreenSmallFromAndroid() {}
    static void ShowFullScreenExitSmall() {}
    static void ShowFullScreenSmall() {}
    static void HideFullScreenSmall() {}
    static void HideFakeLoading() {}
    static void FlurryLogEvent(const std::string&) {}
    // The analytics sink: does nothing, but tools and tests may watch it through
    // FoundationHooks::analyticsObserver.
    static void FlurryLogEventMap(const std::string& title, const std::string& name, const std::string& value);
    static void ShareImage(const std::string&, const std::string&, const std::string&) {}
    static void ToastLong(const std::string&) {}
    static void ToastShort(const std::string&) {}
    static void SetNotificationStatus(bool) {}
    static void SetNotificationAlarm() {}

    // The day (whole days of the clock) of the last claim; the current day when bonusTime is
    // not a number.
    static std::int64_t lastClaimDay(std::int64_t now);
    // Reads the bonus state from the preference store; an unparsable "BonusTime" is replaced
    // by the current time.
    static void loadBonusState();

    void awake() override;
    void onDestroy() override;
    void onApplicationQuit() override;

private:
    static void MakeSureInstance();
    static inline InstanceSlot<Platform> _instance;
    static inline bool loadedWithoutEngine_ = false;
    int nextToken_ = 1;
};

// Opens store pages by deep link.
class StoreView : public hv::Behaviour {
public:
    static StoreView* Instance() { return instance_.get(); }
    static StoreView* GetInstance();
    static void RateGame();
    static void MoreGame();
    static void RegisterCallBack(std::function<void()>) {}

    // The link a store page opens with, or "" when the identifiers make no link.
    static std::string rateLink(const std::string& appId, const std::string& storename);
    static std::string moreGameLink(const std::string& appId, const std::string& devId);

    void onDestroy() override;

private:
    static void open(const std::string& link);
    static inline InstanceSlot<StoreView> instance_;
};
