// The main menu, the first screen of the menu scene: the player's robot on display and the ways
// to the hangar, the settings, the developer's other games, the seven-day bonus and the offer.
// Until the first battle is won its hangar button starts the current level directly. Escape
// opens the quit dialog. The seven-day bonus may open by itself, at most once per run.
#pragma once

#include <string>

#include "core/Behaviour.h"
#include "core/Coroutine.h"
#include "math/Math.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

class UIMain : public hv::Behaviour {
public:
    static UIMain* instance();
    static inline bool isFristEnter = true;         // the program's first main menu has not run a frame yet
    static inline bool isOpenFlashSale = false;     // open the offer when the menu begins
    static inline bool isShowSevenDayLoading = false;  // the bonus opened by itself in this run
    static inline bool isOnClickMoreGame = false;   // the more-games button was ever pressed

    hv::Ref<hv::UIButton> btnSetting;  // a second settings button (no sound)
    hv::Ref<hv::UIButton> btnBack;     // bound to QuitZq, which does nothing
    hv::Ref<hv::UIButton> btnRobotHouse, btnTaskDay, btnLoadSevenDay, btnSet, btnStartGame;
    hv::Ref<hv::UILabel> timeShow;
    hv::Ref<hv::GameObject> moreGameRemind;
    hv::Ref<hv::GameObject> robot;
    bool isShowFullScrenSmall = false;
    hv::Ref<hv::GameObject> uiShowFullScreenSmall;
    hv::Vector3 handHintPosition, handHintEulerAngles;
    hv::Ref<hv::GameObject> handHint;
    hv::Vector3 orginPosSeven{327, 90, 0};
    std::string hour, minute, seconds;
    bool isEnableUI = true;

    void disableUI();
    void enableUI();
    void SetInit();

    void OnClickRobotHouse();
    void OnClickSetting();
    void OnClickSet();
    void OnClickMoreGame();
    void OnClickSales();
    void OnClickLoadSevenDay();
    void QuitZq() {}
    // The menu tutorial's step on the main menu (menus/MenuTutorial.cpp).
    void newPlayerLead();
    // A node's local position plus its parent's.
    static hv::Vector3 GetHintPosition(const hv::Transform* t);
    void Destroy();

    void awake() override;
    void start() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    hv::Coroutine hideFakeLoading();
    hv::Coroutine showFullScreenSmall();
    void setSaleTime();
    int enabledFrame_ = -1;  // the frame in which a closing dialog gave the menu back
};
