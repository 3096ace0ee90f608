// The chip chooser: the eight chips (passive bonuses) in a scrolling row of cells, the selected
// chip's name and description, and one action button by its state: locked until a grade, buy
// (always for gold), equip, upgrade (the equipped chip), or highest. Any refusal opens a prompt
// and switches the chooser off until the prompt closes. The chip upgrade dialog over it raises the
// equipped chip one grade for gold, showing the effect now and at the next grade.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "foundation/data/DesignTables.h"
#include "menus/HangarKit.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIScrollView.h"
#include "ui/UISprite.h"

class UIPlayerInfo;
struct PlayerSpecialEquipStruct;

class UISpecialEquipsShow : public hv::Behaviour {
public:
    static UISpecialEquipsShow* instance();

    std::vector<hv::Ref<hv::UIButton>> btnDefenses;
    hv::Ref<hv::UIButton> btnDefenseState, btnSetting, btnBack, btnNext, btnFront;
    hv::Ref<hv::UIScrollView> scrollView;
    float scrollViewLength = 0.0f;
    float scrollViewCellWidth = 0.0f;
    hv::Ref<hv::UILabel> labelSpecialEquipIntr;
    EquipmentState currentEquipmentState = EquipmentState::Assembling;
    RecordList<PlayerSpecialEquipStruct> listplayerSpecialEquips;
    hv::Ref<UIPlayerInfo> uiPlayerInfo;
    std::shared_ptr<PlayerSpecialEquipStruct> currentPlayerSpecialEquip;
    float intervalTime = 0.2f;
    float oldOnClickTime = 0.0f;
    hv::Ref<hv::UIButton> oldBtnDefense;

    void disableUI();
    void enableUI();

    void OnClickBack();
    void OnClickSetting();
    void OnClickFront();
    void OnClickNext();
    void OnClickDefense(hv::GameObject* pressed);
    void OnClickDefenseState();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;

private:
    void init();
    void setSeacialEquipState(const std::shared_ptr<PlayerSpecialEquipStruct>& chip, hv::UIButton* cell);
    void setBtnDefenseState();
    void scrollViewFront();
    void scrollViewNext();
    void buy(const SpecialEquipStruct& row);
};

class UISpecialEquipUpgrade : public hv::Behaviour {
public:
    static UISpecialEquipUpgrade* instance();
    // Icons by chip group, in the order of the chip effects 1 to 9.
    static inline const std::array<std::string, 9> specialEquipmentNames = {
        "JiShaHuiFu", "ZiDongHuiXue", "ShouHuXueLiang", "DaoDanShangHai", "TiShengJingYan",
        "jiangLi",    "JiGuangJianSu", "YanChangShiJian", "JiPao2XShangHai"};

    hv::Ref<hv::UIButton> btnUpgrade, btnExit;
    hv::Ref<hv::UISprite> currentSpecialEquipment;
    hv::Ref<hv::UISprite> spriteOldgrade, spriteUpgrade;
    std::shared_ptr<PlayerSpecialEquipStruct> playerSpecialEquip;
    hv::Ref<hv::UILabel> currentPercentage, upgradePercentage;

    // An effect in percent: up to 7 significant digits, no trailing zeros, then "%".
    static std::string percentText(float value);

    void OnClickExit();
    void OnClickUpgrade();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;

private:
    void init();
};
