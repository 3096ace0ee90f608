// The hangar's 3D overlay in its first form: the persistent object whose covers the pop-ups show
// while they are open, switched off by a battle and on again by the menu scene, and the hangar
// set's two positions (HouseSenceControl). Placing anchors over widgets, the weapon grids and
// the arrow come with the hangar screens.
#pragma once

#include "foundation/state/Singleton.h"
#include "math/Math.h"

class OnGUICameraControl : public SingletonDontDestroy<OnGUICameraControl> {
public:
    hv::Ref<hv::GameObject> hideUpbox_01;  // the small cover
    hv::Ref<hv::GameObject> hideUpboxBig;  // the big cover
    hv::Ref<hv::GameObject> weaponArrow;

    // Hides both covers and the weapon arrow.
    void init();
    void OpenHideUpboxSmall();
    void HideHideUpboxSmall();
    void setCloseRobotWeaponUpgrade() { HideHideUpboxSmall(); }
    void OpenHideUpboxBig();
    void HideHideUpboxBig();
    void OpenHideWeaponArrow();
    void HideHideWeaponArrow();

    void fields(hv::Fields& f) override;

    // The overlay's whole object on or off (the battle's start, the menu scene's start).
    static void setActive(bool on);
};

// Moves the hangar's 3D set between its main-menu place and its robot-chooser place.
class HouseSenceControl : public Singleton<HouseSenceControl> {
public:
    hv::Vector3 robotsShowPosition;
    hv::Vector3 mainPosition;

    void setRobotsShowPosition();
    void setBackOriginPosition();

    void fields(hv::Fields& f) override;
};
