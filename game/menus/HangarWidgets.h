// The widgets of the hangar screens that the 3D overlay places its anchors over. Each screen
// carries its part as a base (UIRobotHouse : RobotHouseWidgets ...), and the overlay reaches the
// open screen through its panel slot with a cross cast, so the overlay and the screens, which
// call each other, never include each other's headers.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "ui/UIButton.h"
#include "ui/UIScrollView.h"

struct RobotHouseWidgets {
    virtual ~RobotHouseWidgets() = default;
    // The mount buttons; their objects are named "btnWeaponLeft", "btnWeaponRight", "btnWeaponTop".
    hv::Ref<hv::UIButton> btnWeaponLeft, btnWeaponRight, btnWeaponTop;
};

struct WeaponsShowWidgets {
    virtual ~WeaponsShowWidgets() = default;
    hv::Ref<hv::UIScrollView> scrollView;  // holds the three grids of cells
    // The cells of each grid in nature order (8, 6 and 6), named "btnWeapon_01" onward.
    std::vector<hv::Ref<hv::UIButton>> btnGunWeapons, btnLaserWeapons, btnMissileWeapons;
    hv::Ref<hv::GameObject> weaponCenter;  // where the upgrade dialog's model stands
};

struct RobotsShowWidgets {
    virtual ~RobotsShowWidgets() = default;
    hv::Ref<hv::Transform> robotCenter;  // where the upgrade dialog's robot stands
};
