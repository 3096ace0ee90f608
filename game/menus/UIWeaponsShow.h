// The weapon chooser for one mount of the robot: three kind tabs over a scrolling list of cells
// (guns 1-8, lasers 9-14, missiles 15-20), each cell marked bought, in use or for sale with its
// grade; the selected weapon's stat bars and description; one action button by its state: locked
// until a grade, buy, equip on the mount being edited, upgrade, or highest. Any kind fits any
// mount. The cells' 3D models belong to the hangar overlay, which aligns them to the cells one
// frame after the chooser opens and moves them with the list. It hosts the laser-buying step of
// the menu tutorial.
#pragma once

#include <memory>
#include <vector>

#include "core/Behaviour.h"
#include "core/Coroutine.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"
#include "menus/HangarKit.h"
#include "menus/HangarWidgets.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

class UIPlayerInfo;
class WeaponDataShow;
struct PlayerWeapon;

class UIWeaponsShow : public hv::Behaviour, public WeaponsShowWidgets {
public:
    static UIWeaponsShow* instance();
    static constexpr hv::Color kMarkerYellow{1.0f, 0.922f, 0.016f, 1.0f};

    hv::Ref<hv::UIButton> btnGun, btnLaser, btnMissle;
    hv::Ref<hv::UIButton> btnFront, btnNext, btnBack, btnSetting, btnWeaponState;
    EquipmentState currentEquipmentState = EquipmentState::Assembling;
    std::shared_ptr<PlayerWeapon> currentWeaponNature;
    hv::Ref<hv::GameObject> gridGun, gridLaser, gridMissile;
    hv::Ref<hv::UIButton> oldBtnWeapon;
    hv::Ref<hv::UILabel> lableWeaponInfo;
    RecordList<PlayerWeapon> listGuns, listLasers, listMissiles;
    WeaponEmitterType currentWeaponEmitterType = WeaponEmitterType::NULLEmitter;
    hv::Ref<hv::GameObject> plane;
    int currentCheckedBtnWeapon = -1;
    hv::Ref<hv::GameObject> handHint;
    hv::Ref<WeaponDataShow> weaponDataShow;
    float scrollViewLength = 0.0f;
    float scrollViewCellWidth = 250.0f;
    hv::Ref<UIPlayerInfo> uiPlayerInfo;
    float intervalTime = 0.2f;
    float oldOnClickTime = 0.0f;
    bool isStartNewPlayerLeadWeaponBuy = false;

    void init();
    void initUIInfo();
    void disableUI();
    void enableUI();

    // The menu tutorial's steps on the chooser.
    void newPlayerLeadWeaponBuy();
    void overNewPlayerLeadWeaponBuy();
    void newPlayerLeadWeaponUpgrade();
    void overPlayerLeadWeaponUpgrade();

    void OnClickBack();
    void OnClickSetting();
    void OnClickFront();
    void OnClickNext();
    void OnClickEmitter(hv::GameObject* pressed);
    void OnClickWeapon(hv::GameObject* pressed);
    void OnClickBtnWeaponState();
    void Destroy();

    void awake() override;
    void start() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void setWeaponState(const std::shared_ptr<PlayerWeapon>& weaponNature, hv::UIButton* btnWeapon);
    void ClickEmitter();
    void setBtnWeaponState(const std::shared_ptr<PlayerWeapon>& weaponNature);
    void scrollViewFront();
    void scrollViewNext();
    hv::Coroutine initGridWeaponPicture();
    void buy(const WeaponStruct& row);
    // The open tab's cells and saved records.
    std::vector<hv::Ref<hv::UIButton>>* openCells();
    RecordList<PlayerWeapon>* openList();
};
