// The hangar hub in its first form: the player's robot on display with the player header, and
// the ways back to the main menu, to the settings and to the level selection, and the reward
// video (50 diamonds and 1000 gold). The robot, weapon and chip choosers with their mount
// buttons, the mounts' 3D models and the tutorial steps come with the hangar screens.
#pragma once

#include "core/Behaviour.h"
#include "ui/UIButton.h"

class UIPlayerInfo;

class UIRobotHouse : public hv::Behaviour {
public:
    static UIRobotHouse* instance();
    // The header the hub made for itself.
    static inline hv::Ref<UIPlayerInfo> uiPlayerInfo;

    hv::Ref<hv::UIButton> ZqAd, btnBack, btnSetting, btnChangeLevel;
    hv::Ref<hv::GameObject> robot;

    void disableUI();
    void enableUI();
    void AddCoinsZq();
    // The video's reward; paid also when the hub has closed meanwhile.
    static void AddReward();

    void OnClickBack();
    void OnClickSet();
    void OnClickChangeLevel();

    void awake() override;
    void start() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    // Destroys the display robot and the hub.
    void leave();
};
