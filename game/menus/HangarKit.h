// What the hangar screens share: the action button's states and look, grade sprites, the list
// paging of the weapon and chip choosers, the models drawn by the 3D overlay, and the menu
// tutorial's hints and pointing hand. Selling is menus/Purchase.h.
#pragma once

#include <optional>
#include <string>

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "battle_kit/BattleTypes.h"
#include "foundation/data/GameTypes.h"
#include "math/Math.h"
#include "ui/UIButton.h"
#include "ui/UIScrollView.h"

// The action button of a chooser.
enum class EquipmentState { Lock = 1, NoPurchase = 2, NoAssembling = 3, Assembling = 4, Highest = 5 };

namespace hangar {

// The grade letter sprite of grade 1..5 ("D".."S"), "" for any other grade; the upgrade
// dialogs' big letters prefix "upgrade".
std::string gradeSprite(int grade);
std::string upgradeGradeSprite(int grade);

// The money icon of a price's money type: 1 gold, anything else diamonds (menus/Purchase.h sells).
const char* moneyIcon(int moneyType);

// The action button's look: the sprite of its "Background" (tinted when a tint is given), the
// caption (the first label below it), the money icon "LabelType" shown with its sprite or hidden,
// and the button switched on or off.
struct ActionLook {
    std::string background;
    std::optional<hv::Color> tint;
    std::optional<std::string> text;
    bool iconShown = false;
    std::string icon;  // "" keeps the icon's sprite
    std::optional<bool> enabled;
};
void dressAction(hv::UIButton* button, const ActionLook& look);

// The tints of the robot and weapon choosers' action button.
inline constexpr hv::Color kTintGrey{0.75f, 0.75f, 0.75f, 1.0f};
inline constexpr hv::Color kTintEquip{0.627f, 0.596f, 1.0f, 1.0f};
inline constexpr hv::Color kTintUpgrade{0.7568f, 1.0f, 0.3686f, 1.0f};

// A bar's width: base + share x full, the share being value / max clamped to 0..1, truncated
// toward zero (a bar for a max of 0 or less is empty).
int barWidth(float value, float max, float base, float full);

// The paging of a horizontal list by a fixed step of 250 (the weapon and chip choosers): the
// target of a front or next click, and the delayed corrections that bring the view back within
// [2w - L, -w] (w the cell width, L the list length). N rounds half to even.
struct ListPaging {
    static constexpr float kStep = 250.0f;
    static constexpr float kStrength = 13.0f;
    static float nearest(float v);
    static float frontTarget(float x, float w);
    static float nextTarget(float x, float w, float L);
    static float frontCorrection(float x, float w);
    static float nextCorrection(float x, float w, float L);
    // Springs the view's panel to x, y rounded, z kept.
    static void springTo(hv::UIScrollView* view, float x);

    // A chooser's paging, host being the chooser: a front or next click springs the view to its
    // target and, unless the last scheduling was within interval seconds (real time), asks the
    // host for its "scrollViewFront" or "scrollViewNext" correction 0.2 seconds later.
    static void front(hv::Behaviour& host, hv::UIScrollView* view, float w, float& lastClick, float interval);
    static void next(hv::Behaviour& host, hv::UIScrollView* view, float w, float L, float& lastClick, float interval);
    static void correctFront(hv::UIScrollView* view, float w);
    static void correctNext(hv::UIScrollView* view, float w, float L);
};

// The cell width of the grid inside a scroll view (0 when it has none).
float gridCellWidth(const hv::UIScrollView* view);

// A model drawn by the overlay: its object and every drawable part below it on the layer "GUI".
void toOverlayLayer(hv::GameObject* model);
// The weapon model of a kind and equipment number from the template factory, or nullptr.
hv::GameObject* weaponModel(WeaponEmitterType kind, int equipmentID);
// The player's robot on its stand in the menu set, its weapons mounted; nullptr (and a warning
// that names the screen) without a robot or its template.
hv::GameObject* displayRobot(const char* screen);

// ---- the menu tutorial
// The hint banner shows one of its texts (made on first use).
void showHint(PlayHintType hint);
// The pointing hand: the existing hand moved, else a new copy of the hand template hung under
// parent; scale 1, the local position given, angles as given. nullptr without a hand template.
hv::GameObject* placeHand(hv::Ref<hv::GameObject>& hand, hv::Transform* parent, hv::Vector3 localPosition,
                          hv::Vector3 angles = hv::Vector3::zero);
// The local position of a widget (L) and that plus its parent's (G, UIMain.GetHintPosition).
hv::Vector3 localOf(const hv::Component* widget);
hv::Vector3 hintOf(const hv::Component* widget);
// The hangar's lesson gate: level n's saved unlock flag is 1 (level selection opens a level on
// any non-zero flag).
bool levelUnlocked(int level);

}  // namespace hangar
