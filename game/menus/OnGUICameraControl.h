// The hangar's 3D overlay: one persistent object whose orthographic camera draws the models of
// the render layer "GUI" after the interface, so that weapons and robots stand inside their
// widgets. Its one job is geometry: it moves an anchor until, seen through the overlay camera, it
// covers a widget as the interface shows it. The hub's mount models, the weapon chooser's grids
// of models (one slot per list cell, following the list as it scrolls) and the two upgrade
// dialogs' models hang under its anchors. Its two covers stand in front of the models while a
// pop-up is open: a model behind a shown cover is not drawn (the overlay camera's far plane stops
// at the nearest shown cover). HouseSenceControl moves the hangar's 3D set between its two places.
#pragma once

#include <vector>

#include "core/Behaviour.h"
#include "foundation/data/GameTypes.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

namespace hv {
class Camera;
}
struct WeaponsShowWidgets;

class OnGUICameraControl : public SingletonDontDestroy<OnGUICameraControl> {
public:
    hv::Ref<hv::Transform> uiRoot;  // the interface root whose scale the overlay copies (default: the first)
    float sizeProportion = 240.0f;
    hv::Ref<hv::Transform> leftPosition, rightPosition, topPosition;
    hv::Ref<hv::Transform> gridGunPosition, gridLaserPositon, gridMissilePosition;
    hv::Ref<hv::Transform> weaponEquipmentPosition;
    hv::Ref<hv::Transform> currentRobotPostion;
    hv::Ref<hv::Transform> currentGirdPosition;  // the grid of the kind shown, or none
    std::vector<hv::Ref<hv::Transform>> girdGunChilds, girdLaserChilds, girdMissileChilds;
    hv::Ref<hv::GameObject> hideUpbox_01;  // the small cover
    hv::Ref<hv::GameObject> hideUpboxBig;  // the big cover
    hv::Ref<hv::GameObject> weaponArrow;
    hv::Ref<hv::Camera> thisCamera;
    bool isStartUpdate = false;

    // Anchors over the hub's three mount buttons (the top one also when its button is hidden).
    void setRobotHouseWeapon();
    // The weapon upgrade dialog's anchor over the weapon chooser's weaponCenter.
    void setRobotWeaponUpgrade();
    // The robot upgrade dialog's anchor over the robot chooser's robotCenter.
    void setRobotUpgrade();
    // The three grids follow the weapon list, each slot over its cell; then following is on.
    void initGirdWeapon();
    // Shows the grid of one weapon kind (none for NULLEmitter; other values change nothing).
    void setCurrentGridPosition(WeaponEmitterType kind);
    // Hides both covers, the three grids and the weapon arrow.
    void init();
    void OpenHideUpboxSmall();
    void HideHideUpboxSmall();
    void setCloseRobotWeaponUpgrade() { HideHideUpboxSmall(); }
    void OpenHideUpboxBig();
    void HideHideUpboxBig();
    void OpenHideWeaponArrow();
    void HideHideWeaponArrow();

    // Puts anchor's world position where the overlay camera sees the widget's screen point, at
    // the anchor's own depth; with horizontalOnly the anchor keeps its screen height.
    void placeOver(hv::Transform* anchor, const hv::Transform* widget, bool horizontalOnly = false) const;
    // The overlay scale for an interface root scale: sizeProportion times it, axis by axis.
    hv::Vector3 overlayScale(hv::Vector3 rootScale) const;

    // A grid slot's model shows while its cell's centre (x in the list panel's space) lies inside
    // the clip region by at least a quarter of the cell width.
    static bool slotShown(float cellX, hv::Rect clip, float cellWidth);

    void start() override;
    void lateUpdate() override;
    void fields(hv::Fields& f) override;

    // The overlay's whole object on or off (the battle's start, the menu scene's start).
    static void setActive(bool on);

private:
    // Its own scale = sizeProportion x the interface root's (at the start and after a resize).
    void followRootScale();
    void clipSlots(const WeaponsShowWidgets& chooser);
    // The overlay camera's far plane: the distance of the nearest shown cover, else its own.
    void applyCovers();
    float farPlane_ = -1.0f;  // the camera's far plane without covers (read at the first use)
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
