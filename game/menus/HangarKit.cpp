/*
 * Supplies the hangar screens with stateless helpers for button looks, bar widths, list paging,
 * display models and tutorial hints. Paging works in two stages: a click springs the list to a
 * target that may overshoot its ends, and a delayed callback on the host screen then pulls it back
 * within bounds. The click's time stamp and the tutorial hand's reference belong to the calling
 * screen and are passed in by reference. Models come from the NewGameObject factory, and a missing
 * factory or template yields nullptr, which callers must expect.
 */
#include "menus/HangarKit.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "battle/RobotLoadWeaponEquipment.h"
#include "battle_ui/UIHintPanel.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/GameData.h"
#include "menus/MenuWidgets.h"
#include "render/Renderer.h"
#include "ui/UIGrid.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using namespace hv;

namespace hangar {

std::string gradeSprite(int grade) {
    static constexpr const char* letters[] = {"D", "C", "B", "A", "S"};
    // The range test guards the index: grade 4 reads letters[3], "A", while 0 or 6 gives the empty
    // name.
    return grade >= 1 && grade <= 5 ? letters[grade - 1] : "";
}

std::string upgradeGradeSprite(int grade) {
    const std::string letter = gradeSprite(grade);
    // An unknown grade stays empty rather than becoming the bare prefix "upgrade".
    return letter.empty() ? "" : "upgrade" + letter;
}

const char* moneyIcon(int moneyType) { return moneyType == 1 ? "gold_Xiao" : "zuanShi_Xiao"; }
// Optional parts left unset keep what the button already shows, so a look need only name what
// changes. The money icon's visibility is the exception: it is applied each time, and a look that
// does not ask for the icon hides it.
void dressAction(UIButton* button, const ActionLook& look) {
    if (!button) return;
    if (UISprite* back = menu::childSprite(button, "Background")) back->setSpriteName(look.background);
    if (look.tint) {
        // The button tints its face by state: the state's tint, darker when pressed or off.
        const Color t = *look.tint;
        // Scales the colour channels only and keeps alpha, so a darker state does not become more
        // transparent.
        auto shade = [t](float k) { return Color{t.r * k, t.g * k, t.b * k, t.a}; };
        button->setColors(shade(0.9f), shade(0.75f), shade(0.55f));
        button->setDefaultColor(t);
        button->updateColor(true);
    }
    if (look.text) menu::setText(menu::firstLabel(button), *look.text);
    if (UISprite* icon = menu::childSprite(button, "LabelType")) {
        menu::setActive(&icon->gameObject(), look.iconShown);
        if (!look.icon.empty()) icon->setSpriteName(look.icon);
    }
    if (look.enabled) menu::setEnabled(button, *look.enabled);
}

int barWidth(float value, float max, float base, float full) {
    // Written as a negated test so that a NaN max also ends here, before the clamp and the
    // division.
    if (!(max > 0.0f)) return static_cast<int>(base);
    // For value 30, max 120, base 20 and full 200 the ratio is 0.25 and the width 70; a value of
    // 150 is held at 120 and gives 220.
    const float ratio = std::clamp(value, 0.0f, max) / max;
    return static_cast<int>(base + ratio * full);
}

float ListPaging::nearest(float v) { return std::nearbyint(v); }

// Only a target beyond +w snaps straight to -w; a smaller overshoot is left for frontCorrection.
// With w 200, a view at -300 goes to -50, and the correction then takes it to -200.
float ListPaging::frontTarget(float x, float w) {
    x = nearest(x + kStep);
    return x > w ? -w : x;
}

// The mirror case at the far end. With w 200 and L 1600, a view at -1300 goes to -1550, which
// nextCorrection brings back to 2w - L = -1200; from -1400 the target -1650 lies past -L and
// becomes -1200 at once.
float ListPaging::nextTarget(float x, float w, float L) {
    x = nearest(x - kStep);
    return x < -L ? 2.0f * w - L : x;
}

float ListPaging::frontCorrection(float x, float w) {
    x = nearest(x);
    return x > -w ? -w : x;
}

float ListPaging::nextCorrection(float x, float w, float L) {
    x = nearest(x);
    return x < 2.0f * w - L ? 2.0f * w - L : x;
}

void ListPaging::springTo(UIScrollView* view, float x) {
    if (!view) return;
    const Vector3 p = view->transform().localPosition();
    SpringPanel::begin(&view->gameObject(), {x, nearest(p.y), p.z}, kStrength);
}

namespace {
float viewX(const UIScrollView* view) { return view->transform().localPosition().x; }
void scheduleCorrection(Behaviour& host, const char* name, float& lastClick, float interval) {
    const float now = Time::realtimeSinceStartup();
    // lastClick changes only when a correction is scheduled, so quick clicks within the interval
    // neither queue more corrections nor push the next one back.
    if (now - lastClick > interval) {
        host.invoke(name, 0.2f);
        lastClick = now;
    }
}
}  // namespace

void ListPaging::front(Behaviour& host, UIScrollView* view, float w, float& lastClick, float interval) {
    if (!view) return;
    // The step starts from where the view is now, even in mid-spring, so two fast clicks need not
    // add up to two full steps.
    springTo(view, frontTarget(viewX(view), w));
    scheduleCorrection(host, "scrollViewFront", lastClick, interval);
}

void ListPaging::next(Behaviour& host, UIScrollView* view, float w, float L, float& lastClick, float interval) {
    if (!view) return;
    springTo(view, nextTarget(viewX(view), w, L));
    scheduleCorrection(host, "scrollViewNext", lastClick, interval);
}

void ListPaging::correctFront(UIScrollView* view, float w) {
    if (view) springTo(view, frontCorrection(viewX(view), w));
}

void ListPaging::correctNext(UIScrollView* view, float w, float L) {
    if (view) springTo(view, nextCorrection(viewX(view), w, L));
}

float gridCellWidth(const UIScrollView* view) {
    const UIGrid* grid = view ? view->gameObject().getComponentInChildren<UIGrid>(true) : nullptr;
    return grid ? grid->cellWidth : 0.0f;
}

void toOverlayLayer(GameObject* model) {
    static const int gui = LayerMask::nameToLayer("GUI");
    // A negative number means there is no such layer; the model then keeps the layers it has.
    if (!model || gui < 0) return;
    model->setLayer(gui);
    for (Renderer* part : model->getComponentsInChildren<Renderer>(true)) part->gameObject().setLayer(gui);
}

GameObject* weaponModel(WeaponEmitterType kind, int equipmentID) {
    NewGameObject* t = NewGameObject::Instance();
    if (!t) return nullptr;
    switch (kind) {
        case WeaponEmitterType::GunEmitter: return t->createWeaponEquipmentGun(equipmentID);
        case WeaponEmitterType::LaserEmitter: return t->createWeaponEquipmentLaser(equipmentID);
        case WeaponEmitterType::MissileEmitter: return t->createWeaponEquipmentMissile(equipmentID);
        default: return nullptr;
    }
}

GameObject* displayRobot(const char* screen) {
    NewGameObject* t = NewGameObject::Instance();
    const PlayerRobotStruct* record = GameData::currentPlayerRobot.get();
    // Needs both the factory and a current robot; without a record the warning below reports group
    // 0.
    GameObject* shown = t && record ? t->createPlayerShowRobot(record->groupID) : nullptr;
    if (!shown) {
        Log::warning(str(screen, ": no display robot for robot group ", record ? record->groupID : 0));
        return nullptr;
    }
    if (auto* mounts = shown->getComponent<RobotLoadWeaponEquipment>()) mounts->initWeaponEquipment();
    shown->transform().setPosition({0, 0.8f, 2});
    shown->transform().setEulerAngles(Vector3::zero);
    return shown;
}

void showHint(PlayHintType hint) {
    if (UIHintPanel* banner = UIHintPanel::Instance()) banner->setHintInfo(hint);
}

GameObject* placeHand(Ref<GameObject>& hand, Transform* parent, Vector3 localPosition, Vector3 angles) {
    GameObject* h = hand.get();
    if (!h) {
        NewGameObject* t = NewGameObject::Instance();
        h = t ? t->createUIHandHint() : nullptr;
        if (!h) {
            Log::errorOnce("hand hint", "menu tutorial: no pointing hand template (NewGameObject.uiHandHint)");
            return nullptr;
        }
        // The parent matters only on creation. An existing hand is moved but keeps its old parent,
        // so localPosition has to be meant for that one.
        if (parent) h->transform().setParent(parent, false);
        hand = h;
    }
    h->transform().setLocalScale(Vector3::one);
    h->transform().setLocalPosition(localPosition);
    h->transform().setLocalEulerAngles(angles);
    return h;
}

Vector3 localOf(const Component* widget) { return widget ? widget->transform().localPosition() : Vector3::zero; }
Vector3 hintOf(const Component* widget) {
    // As UIMain::GetHintPosition: the widget's local position plus its parent's.
    if (!widget) return Vector3::zero;
    Vector3 p = widget->transform().localPosition();
    // Adds one level only and ignores the parent's scale and rotation: a widget at (10, 5) under a
    // parent at (100, -20) gives (110, -15).
    if (const Transform* parent = widget->transform().parent()) p = p + parent->localPosition();
    return p;
}

bool levelUnlocked(int level) {
    const auto record = PlayerLevelData::getPlayerLevelData(level);
    return record && record->isUnlock == 1;
}

}  // namespace hangar
