// The weapon upgrade dialog over the weapon chooser: the weapon on the mount being edited, its
// present and next grade, the stat bars of both rows, the next row's price, and the weapon's 3D
// model drawn by the hangar overlay (hidden while a refusal prompt lies over it). Each press of
// the upgrade button raises the grade by one step until S; the dialog stays open. It hosts the
// weapon-upgrade chain of the menu tutorial.
#pragma once

#include "core/Behaviour.h"
#include "ui/UIButton.h"
#include "ui/UISprite.h"

class WeaponDataShow;

class UIWeaponUpgrade : public hv::Behaviour {
public:
    static UIWeaponUpgrade* instance();

    hv::Ref<hv::UIButton> btnExit, btnUpgrade;
    hv::Ref<hv::UISprite> currentGrade, upgradeGrade;
    hv::Ref<WeaponDataShow> currentWeaponDataShow, upgradeWeaponDataShow;
    hv::Ref<hv::GameObject> weaponEquipment;
    hv::Ref<hv::GameObject> handHint;
    bool isNewPlayerLeadChange = false;

    void enableUI();
    void disableUI();
    // The menu tutorial's steps on the dialog.
    void newPlayerLeadChange();
    void overPlayerLeadChange();

    void OnClickExit();
    void OnClickUpgrade();
    void Destroy();

    void awake() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    void init();
    void showModel(bool on);
};
