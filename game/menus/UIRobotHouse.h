// The hangar hub: the player's robot turning on its stand with its weapons, the three mount
// buttons with the 3D model and grade of each mount's weapon, the chip button with the equipped
// chip's icon and grade, and the ways to the robot, weapon and chip choosers, the level
// selection, the settings and back to the main menu; a reward video pays 50 diamonds and 1000
// gold. It hosts four steps of the menu tutorial. The mount models hang under the 3D overlay's
// anchors, so the hub destroys them itself when it closes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "foundation/data/GameTypes.h"
#include "math/Math.h"
#include "menus/HangarWidgets.h"
#include "ui/UIButton.h"
#include "ui/UISprite.h"

class UIPlayerInfo;
struct PlayerWeapon;

class UIRobotHouse : public hv::Behaviour, public RobotHouseWidgets {
public:
    static UIRobotHouse* instance();
    // The header the hub made for itself.
    static inline hv::Ref<UIPlayerInfo> uiPlayerInfo;
    // Chip icons by chip group - 1.
    static inline const std::array<std::string, 8> chipSpriteNames = {
        "JiShaHuiFu", "ZiDongHuiXue", "ShouHuXueLiang", "DaoDanShangHai",
        "TiShengJingYan", "jiangLi", "JiGuangJianSu", "JiPao2XShangHai"};

    hv::Ref<hv::UIButton> ZqAd, btnBack, btnSetting, btnChangeLevel, btnSpecialEquip, btnChange;
    hv::Ref<hv::UISprite> leftGradePicture, rightGradePicture, topGradePicture;
    hv::Ref<hv::GameObject> robot;
    hv::Vector3 handHintPosition;
    hv::Vector3 handHintEulerAngles;
    hv::Ref<hv::GameObject> handHint;
    std::vector<hv::Ref<hv::GameObject>> weaponPictures;  // the mount models, left, right, top

    void disableUI();
    void enableUI();
    void AddCoinsZq();
    // The video's reward; paid also when the hub has closed meanwhile.
    static void AddReward();

    // The menu tutorial's steps on the hub.
    void newPlayerLeadEnterGame();
    void newPlayerLeadWeaponBuy();
    void newPlayerLeadRobotChange();
    void newPlayerLeadWeaponUpgrade();

    void OnClickBack();
    void OnClickSet();
    void OnClickChange();
    void OnClickChangeLevel();
    void OnClickSpecialEquip();
    void OnClickWeapon(hv::GameObject* pressed);
    void Destroy();

    // The mount model of a weapon kind and equipment number, or nullptr.
    static hv::GameObject* createWeaponPicture(WeaponEmitterType kind, int weaponEquipmentID);
    // Where a mount model stands under its anchor: local position and angles by kind and model.
    static void mountPose(WeaponEmitterType kind, int weaponEquipmentID, hv::Vector3& position, hv::Vector3& angles);

    void awake() override;
    void start() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void setWeaponNature();
    // The tutorial's dispatch when the hub begins.
    void startTutorial();
    // Destroys the display robot, the hub and the mount models.
    void leave();
};
