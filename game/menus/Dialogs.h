// The small pop-ups: settings (music, sound and notification switches, the way to the credits),
// credits, the quit confirmation that Escape opens on the main menu, the rate invitation over the
// victory panel, the refusal prompt of the shop and the hangar, and the dim backdrop behind the
// platform's small full-screen view. Each closes itself by destroying its object.
#pragma once

#include <string>

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

class UISetting : public hv::Behaviour {
public:
    static UISetting* instance();

    hv::Ref<hv::UIButton> btnExit, btnMusic, btnSound, btnCredits, btnNotification;

    // Shows the three switches as the settings stand.
    void init();
    void disableUI();
    void enableUI();

    void OnClickExit();
    void OnClickMusic();
    void OnClickSound();
    void OnClickNotification();
    void OnClickCredits();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;
};

class UICredits : public Singleton<UICredits> {
public:
    hv::Ref<hv::UIButton> btnExit;

    void OnClickExit();

    void awake() override;
    void start() override;
    void fields(hv::Fields& f) override;
};

class UIExit : public hv::Behaviour {
public:
    static UIExit* instance();

    hv::Ref<hv::UIButton> btnExit, btnBack, btnMoreGames;
    hv::Ref<hv::GameObject> titlePosition, buttonPosioton;
    hv::Ref<hv::UISprite> spriteBack;

    void OnCilckExit();
    void OnClickBack();
    void OnClickMoreGames();
    // The platform's exit-view-closed callback: as OnClickBack.
    void OnClcikBackShow() { OnClickBack(); }
    void Destroy();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    void unregister();
    int actionToken_ = 0;     // the registered platform callback (0: none)
    int createdFrame_ = -1;   // the frame whose Escape opened the dialog
};

class UIRate : public hv::Behaviour {
public:
    static UIRate* Instance();

    hv::Ref<hv::UIButton> btnRate, btnExit;

    void OnClickRate();
    void OnClickExit();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;
};

class UIPromptInfo : public hv::Behaviour {
public:
    static UIPromptInfo* instance();
    // The message of the next prompt, set by its opener.
    static inline std::string strInfo;

    hv::Ref<hv::GameObject> btWatchAd;
    hv::Ref<hv::UIButton> btnExit, btnShop;
    hv::Ref<hv::UILabel> promptInfo;

    void OnClickExit();
    void OnClickShop();
    // The timed close of a grade refusal (1.5 s).
    void DestroySelf();
    // Grants 1000 gold and 50 diamonds, then closes; bound to no button.
    void WatchAd() { rewardAd(); }
    void rewardAd();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;

private:
    void hideCover(bool unlessWeaponUpgrade);
};

class UIShowFullScreenSmall : public hv::Behaviour {
public:
    bool isShowFullScreenSmalling = true;
    hv::Ref<hv::UISprite> spriteBack;

    void awake() override;
    void fields(hv::Fields& f) override;
};
