// The robot chooser: the robots one group at a time, each turning on its stand with four stat
// bars, the jump-or-push indicator and its description, and one action button by the robot's
// state: locked until a grade, for sale, equip, upgrade (the robot in use), or highest. The robot
// upgrade dialog over it compares the present grade with the next one and sells the step, with a
// preview of the robot drawn by the 3D overlay. TrunRobot turns every display robot slowly and
// says whether it jumps or pushes. Both screens host steps of the menu tutorial.
#pragma once

#include <memory>
#include <vector>

#include "core/Behaviour.h"
#include "core/Coroutine.h"
#include "menus/HangarKit.h"
#include "menus/HangarWidgets.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

class UIPlayerInfo;
struct PlayerRobotStruct;
struct PlayerStruct;

class UIRobotsShow : public hv::Behaviour, public RobotsShowWidgets {
public:
    static constexpr int UIBUTTONLABELLENGTH = 7;
    static UIRobotsShow* instance();

    hv::Ref<hv::UIButton> btnNext, btnFront, btnSetting, btnBack, btnRobotState;
    EquipmentState currentEquipmentState = EquipmentState::Assembling;
    hv::Ref<hv::GameObject> robot;
    std::shared_ptr<PlayerRobotStruct> currentPlayerRobot, nextPlayerRobot, frontPlayerRobot;
    hv::Ref<UIPlayerInfo> uiPlayerInfo;
    float maxRobotSpriteLength = 130.0f;
    float baseRobotSpriteLength = 80.0f;
    hv::Ref<hv::UISprite> robotBlood, robotShield, robotShieldBackSpeed, robotWalkSpeed;
    hv::Ref<hv::UISprite> robotJump, robotPush;
    hv::Color indicatorOn{1, 1, 1, 1};
    hv::Color indicatorOff{0.35f, 0.38f, 0.42f, 1};
    hv::Ref<hv::UILabel> robotInfo;
    hv::Ref<hv::GameObject> uiHintHand;
    // The bars' maxima (the upgrade dialog reads those of the open chooser, else these).
    static constexpr float kMaxBlood = 250000.0f, kMaxShield = 250000.0f, kMaxShieldBackSpeed = 3000.0f,
                           kMaxWalkSpeed = 30.0f;
    float maxRobotBlood = kMaxBlood;
    float maxRobotShield = kMaxShield;
    float maxRobotShieldBackSpeed = kMaxShieldBackSpeed;
    float maxRobotWalkSpeed = kMaxWalkSpeed;
    std::vector<bool> currentBtnEnables;
    bool isStartNewPlayerLead = false;

    void disableUI();
    void enableUI();

    // The menu tutorial's steps on the chooser.
    void newPlayerLeadRobotBuy();
    void overNewPlayerLeadRobotBuy();
    void newPlayerLeadRobotUpgrade(bool isLeadBuy);
    void overNewPlayerLeadRobotUpgrade();
    void newPlayerDestroy();

    void OnClickFront();
    void OnClickNext();
    void OnClickBack();
    void OnClickSetting();
    void OnClickRobotState();
    void OnClickShop();
    void Destroy();

    // The robot's description: "title:" and the text, each padded for the label.
    static std::string describe(const std::string& playerDecribe);

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void setNewRobot();
    void setRobotState();
    void page(bool next);
    void buy(const PlayerStruct& row);
};

class UIRobotUpgrade : public hv::Behaviour {
public:
    static constexpr int UIBUTTONLABELLENGTH = 10;
    static UIRobotUpgrade* instance();

    hv::Ref<hv::UIButton> btnExit, btnUpgrade;
    hv::Ref<hv::UILabel> btnUpgradeLabel;
    std::shared_ptr<PlayerRobotStruct> playerRobot;
    float maxRobotDataSpriteLength = 84.0f;
    hv::Ref<hv::UILabel> currentRobotGrade;
    hv::Ref<hv::UISprite> currentRobotBlood, currentRobotShield, currentRobotShieldBackSpeed, currentRobotWalkSpeed;
    hv::Ref<hv::UILabel> upgradeRobotGrade;
    hv::Ref<hv::UISprite> upgradeRobotBlood, upgradeRobotShield, upgradeRobotShieldBackSpeed, upgradeRobotWalkSpeed;
    hv::Ref<hv::UISprite> upgradeRobotBlood_01, upgradeRobotShield_01, upgradeRobotShieldBackSpeed_01,
        upgradeRobotWalkSpeed_01;
    hv::Ref<hv::GameObject> robot;
    hv::Ref<hv::GameObject> hintHand;
    bool isNewPlayerLeadRobotChange = false;

    void OnClickUpgrade();
    void OnClickExit();
    void Destroy();

    // The width of a dialog bar: share x 84 + 14, truncated.
    int barWidth(float value, float max) const;

    void awake() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    void init();
    hv::Coroutine showNewPlayerLead();
    void newPlayerLeadRobotChange();
    void overNewPlayerLeadRobotChange();
};

class TrunRobot : public hv::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 30.0f;
    bool isJumpRobot = true;

    void update() override;
    void fields(hv::Fields& f) override;
};
