/*
 * Keeps the overlay's 3D models lined up with the interface by converting positions between two
 * cameras through their common screen space. The set... methods place anchors once, on request,
 * from whichever menu panel is open, and do nothing without that panel. Each lateUpdate then
 * copies the interface root's scale, moves the current weapon grid with its list, hides slots
 * outside the list's clip region and sets the camera's far plane from the shown covers. Grid
 * following needs both initGirdWeapon, which turns it on, and setCurrentGridPosition, which picks
 * the grid.
 */
#include "menus/OnGUICameraControl.h"

#include <algorithm>

#include "battle_kit/BattleKitHooks.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "menus/HangarKit.h"
#include "menus/HangarWidgets.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "render/Camera.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using namespace hv;

HV_REGISTER_COMPONENT(OnGUICameraControl);
HV_REGISTER_COMPONENT(HouseSenceControl);

namespace {
// Runs during static initialisation, before any overlay need exist: the hook looks up the live
// instance only when it is called, and without one the call does nothing.
const bool registered = [] {
    BattleKitHooks::setHangarOverlayActive = [](bool on) { OnGUICameraControl::setActive(on); };
    return true;
}();

// Passes an unset widget on as nullptr, which placeOver accepts, so callers need no check of their
// own.
Transform* nodeOf(const Component* c) { return c ? &c->transform() : nullptr; }
}  // namespace

// The strings are the names the fields are exposed under, odd spellings included, so correcting a
// spelling here changes the key too. currentGirdPosition, isStartUpdate and farPlane_ are left out
// because they are worked out at run time.
void OnGUICameraControl::fields(Fields& f) {
    f("uiRoot", uiRoot);
    f("sizeProportion", sizeProportion);
    f("leftPosition", leftPosition);
    f("rightPosition", rightPosition);
    f("topPosition", topPosition);
    f("gridGunPosition", gridGunPosition);
    f("gridLaserPositon", gridLaserPositon);
    f("gridMissilePosition", gridMissilePosition);
    f("weaponEquipmentPosition", weaponEquipmentPosition);
    f("currentRobotPostion", currentRobotPostion);
    f("girdGunChilds", girdGunChilds);
    f("girdLaserChilds", girdLaserChilds);
    f("girdMissileChilds", girdMissileChilds);
    f("hideUpbox_01", hideUpbox_01);
    f("hideUpboxBig", hideUpboxBig);
    f("weaponArrow", weaponArrow);
    f("thisCamera", thisCamera);
}

// Switching on reaches every node below the overlay, so covers, grids or an arrow hanging there
// come on as well, until init() or the single hide calls switch them off.
void OnGUICameraControl::setActive(bool on) {
    if (OnGUICameraControl* o = Instance()) menu::setTreeActive(&o->gameObject(), on);
}

Vector3 OnGUICameraControl::overlayScale(Vector3 rootScale) const { return rootScale * sizeProportion; }

// With a root scale of 0.003 and sizeProportion 240 the overlay gets 0.72 on that axis. The scale
// is written only when it differs, so a frame without a resize leaves the transform untouched;
// with no interface root at all the last scale stays.
void OnGUICameraControl::followRootScale() {
    Transform* root = uiRoot.get();
    if (!root)
        if (UIRoot* first = UIRoot::first()) root = &first->transform();
    if (!root) return;
    const Vector3 scale = overlayScale(root->localScale());
    if (transform().localScale() != scale) transform().setLocalScale(scale);
}

void OnGUICameraControl::start() {
    followRootScale();
    // The grids' models are nested weapon templates: every drawable part goes to the overlay's layer.
    for (const Ref<Transform>* grid : {&gridGunPosition, &gridLaserPositon, &gridMissilePosition})
        if (Transform* t = grid->get()) hangar::toOverlayLayer(&t->gameObject());
    setCurrentGridPosition(WeaponEmitterType::NULLEmitter);
    HideHideUpboxSmall();
    HideHideUpboxBig();
}

void OnGUICameraControl::lateUpdate() {
    // A desktop window can change size: the interface root rescales, and the overlay with it.
    followRootScale();
    // Two conditions, because following may be on while no weapon kind is chosen. The chooser is
    // looked up afresh each frame, so a closed chooser just pauses the following. Only x follows
    // the list; the grid keeps its own screen height.
    if (isStartUpdate && currentGirdPosition) {
        if (auto* chooser = MenuPanels::get<WeaponsShowWidgets>(MenuPanel::WeaponsShow)) {
            placeOver(currentGirdPosition.get(), nodeOf(chooser->scrollView.get()), true);
            clipSlots(*chooser);
        }
    }
    // Runs every frame, whether or not a grid is followed: opening or hiding a cover only switches
    // its node, and the far plane catches up here.
    applyCovers();
}

// For a clip region from -400 to 400 and cells 200 wide the margin is 50: a cell centred at -350
// is shown, one at -351 is hidden. Both limits count as inside.
bool OnGUICameraControl::slotShown(float cellX, Rect clip, float cellWidth) {
    const float margin = cellWidth * 0.25f;
    return cellX >= clip.xMin() + margin && cellX <= clip.xMax() - margin;
}

void OnGUICameraControl::clipSlots(const WeaponsShowWidgets& chooser) {
    // The overlay draws over the interface, unclipped: a slot's model shows only while its cell's
    // centre lies inside the list's clip region, a quarter of a cell in from either edge.
    const UIScrollView* view = chooser.scrollView.get();
    const UIPanel* panel = view ? view->gameObject().getComponent<UIPanel>() : nullptr;
    // Without a clipping panel there is nothing to measure against, and the slots keep whatever
    // state they had.
    if (!panel || !panel->hasClipping()) return;
    const Rect clip = panel->finalClipRect();
    const float width = hangar::gridCellWidth(view);
    auto clipGrid = [&](std::vector<Ref<Transform>>& slots, const std::vector<Ref<UIButton>>& cells) {
        // Slots and cells are paired by index up to the shorter list, so a surplus slot is left as
        // it is.
        for (size_t i = 0; i < slots.size() && i < cells.size(); ++i) {
            Transform* slot = slots[i].get();
            const UIButton* cell = cells[i].get();
            if (!slot || !cell) continue;
            // The cell's centre is brought into the panel's own space because it is compared there
            // with the clip region; a world x would be off by the panel's position and scale.
            const float x = panel->transform().inverseTransformPoint(cell->transform().position()).x;
            const bool shown = slotShown(x, clip, width);
            if (slot->gameObject().activeSelf() != shown) menu::setActive(&slot->gameObject(), shown);
        }
    };
    clipGrid(girdGunChilds, chooser.btnGunWeapons);
    clipGrid(girdLaserChilds, chooser.btnLaserWeapons);
    clipGrid(girdMissileChilds, chooser.btnMissileWeapons);
}

// Screen pixels are the meeting point of the two cameras. An anchor seen at (100, 200) with depth
// 5 and a widget at (640, 360) give the world point behind (640, 360) at depth 5, or behind (640,
// 200) with horizontalOnly. Keeping the depth keeps the anchor's order against the covers.
void OnGUICameraControl::placeOver(Transform* anchor, const Transform* widget, bool horizontalOnly) const {
    Camera* cam = thisCamera.get();
    if (!anchor || !widget || !cam) return;
    const Vector3 own = cam->worldToScreenPoint(anchor->position());
    const Vector3 s = UICamera::worldToScreenPoint(widget->position());
    anchor->setPosition(cam->screenToWorldPoint({s.x, horizontalOnly ? own.y : s.y, own.z}));
}

void OnGUICameraControl::applyCovers() {
    Camera* cam = thisCamera.get();
    if (!cam) return;
    // A negative value means not read yet. The camera's own far plane must be taken before the
    // first change below, or a shortened one would be remembered as the full range.
    if (farPlane_ < 0.0f) farPlane_ = cam->farClipPlane();
    float far = farPlane_;
    const Vector3 eye = cam->transform().position(), ahead = cam->transform().forward();
    for (const Ref<GameObject>* cover : {&hideUpbox_01, &hideUpboxBig}) {
        const GameObject* c = cover->get();
        if (!c || !c->activeInHierarchy()) continue;
        // Distance is measured along the view direction, not straight to the cover, since that is
        // how a far plane cuts. With an own far plane of 100 and shown covers at 12 and 8 the
        // result is 8; once both are hidden it returns to 100.
        far = std::min(far, Vector3::Dot(c->transform().position() - eye, ahead));
    }
    // A cover at or behind the camera would give a far plane in front of the near one; this keeps
    // the view range at least 0.01 deep.
    far = std::max(far, cam->nearClipPlane() + 0.01f);
    if (cam->farClipPlane() != far) cam->setFarClipPlane(far);
}

// Places the anchors once. lateUpdate does not repeat it, so a later move of the buttons needs
// another call.
void OnGUICameraControl::setRobotHouseWeapon() {
    auto* hub = MenuPanels::get<RobotHouseWidgets>(MenuPanel::RobotHouse);
    if (!hub) return;
    placeOver(leftPosition.get(), nodeOf(hub->btnWeaponLeft.get()));
    placeOver(rightPosition.get(), nodeOf(hub->btnWeaponRight.get()));
    placeOver(topPosition.get(), nodeOf(hub->btnWeaponTop.get()));
}

void OnGUICameraControl::setRobotWeaponUpgrade() {
    auto* chooser = MenuPanels::get<WeaponsShowWidgets>(MenuPanel::WeaponsShow);
    // weaponCenter is tested here because its transform is taken directly, without nodeOf. The
    // target belongs to the weapon chooser, so that panel has to be open, not just the upgrade
    // dialog.
    if (!chooser || !chooser->weaponCenter) return;
    placeOver(weaponEquipmentPosition.get(), &chooser->weaponCenter->transform());
}

void OnGUICameraControl::setRobotUpgrade() {
    auto* chooser = MenuPanels::get<RobotsShowWidgets>(MenuPanel::RobotsShow);
    if (!chooser) return;
    placeOver(currentRobotPostion.get(), chooser->robotCenter.get());
}

void OnGUICameraControl::initGirdWeapon() {
    isStartUpdate = false;
    if (auto* chooser = MenuPanels::get<WeaponsShowWidgets>(MenuPanel::WeaponsShow)) {
        const Transform* list = nodeOf(chooser->scrollView.get());
        // The grids move before the slots: a slot hanging under its grid is carried along, and
        // would lose its place over its cell if the grid moved afterwards.
        for (const Ref<Transform>* grid : {&gridGunPosition, &gridLaserPositon, &gridMissilePosition})
            placeOver(grid->get(), list, true);
        // The slots of the gun and laser grids stand one unit to the right of their cells.
        auto alignSlots = [this](std::vector<Ref<Transform>>& slots, const std::vector<Ref<UIButton>>& cells, bool shift) {
            for (size_t i = 0; i < slots.size() && i < cells.size(); ++i) {
                Transform* slot = slots[i].get();
                placeOver(slot, nodeOf(cells[i].get()));
                if (slot && shift) slot->setPosition(slot->position() + Vector3::right);
            }
        };
        alignSlots(girdGunChilds, chooser->btnGunWeapons, true);
        alignSlots(girdLaserChilds, chooser->btnLaserWeapons, true);
        alignSlots(girdMissileChilds, chooser->btnMissileWeapons, false);
    }
    // Turned on even without an open chooser, since lateUpdate checks for one itself.
    isStartUpdate = true;
}

void OnGUICameraControl::setCurrentGridPosition(WeaponEmitterType kind) {
    currentGirdPosition = nullptr;
    bool gun = false, laser = false, missile = false;
    switch (kind) {
        case WeaponEmitterType::GunEmitter: gun = true; currentGirdPosition = gridGunPosition.get(); break;
        case WeaponEmitterType::LaserEmitter: laser = true; currentGirdPosition = gridLaserPositon.get(); break;
        case WeaponEmitterType::MissileEmitter: missile = true; currentGirdPosition = gridMissilePosition.get(); break;
        case WeaponEmitterType::NULLEmitter: break;
        default: return;
    }
    auto show = [](const Ref<Transform>& grid, bool on) {
        if (Transform* t = grid.get()) menu::setActive(&t->gameObject(), on);
    };
    // All three are set each time, so going from gun to laser hides the one and shows the other,
    // and NULLEmitter, which leaves all three false, hides them all.
    show(gridGunPosition, gun);
    show(gridLaserPositon, laser);
    show(gridMissilePosition, missile);
}

// Hides the grid nodes but leaves currentGirdPosition and isStartUpdate as they were;
// setCurrentGridPosition is what shows a grid again.
void OnGUICameraControl::init() {
    HideHideUpboxSmall();
    HideHideUpboxBig();
    for (const Ref<Transform>* grid : {&gridGunPosition, &gridLaserPositon, &gridMissilePosition})
        if (Transform* t = grid->get()) menu::setActive(&t->gameObject(), false);
    HideHideWeaponArrow();
}

void OnGUICameraControl::OpenHideUpboxSmall() { menu::setActive(hideUpbox_01.get(), true); }
void OnGUICameraControl::HideHideUpboxSmall() { menu::setActive(hideUpbox_01.get(), false); }
void OnGUICameraControl::OpenHideUpboxBig() { menu::setActive(hideUpboxBig.get(), true); }
void OnGUICameraControl::HideHideUpboxBig() { menu::setActive(hideUpboxBig.get(), false); }
void OnGUICameraControl::OpenHideWeaponArrow() { menu::setActive(weaponArrow.get(), true); }
void OnGUICameraControl::HideHideWeaponArrow() { menu::setActive(weaponArrow.get(), false); }

void HouseSenceControl::fields(Fields& f) {
    f("robotsShowPosition", robotsShowPosition);
    f("mainPosition", mainPosition);
}

// Both moves set a fixed world position rather than adding an offset, so repeating one changes
// nothing.
void HouseSenceControl::setRobotsShowPosition() { transform().setPosition(robotsShowPosition); }
void HouseSenceControl::setBackOriginPosition() { transform().setPosition(mainPosition); }
