/*
 * Keeps two tables indexed by panel kind, one holding the live panel and one its registered
 * operations. Enable, disable and refresh share one path: find the panel, pick the operation by
 * member pointer, run it. Operations belong to the kind, so they outlast one panel and serve the
 * next.
 */
#include "menus/MenuPanels.h"

#include <array>

#include "core/GameObject.h"
#include "foundation/state/Singleton.h"

using namespace hv;

namespace {
constexpr size_t kCount = static_cast<size_t>(MenuPanel::Count);

// Function-local statics are built on first use, so registration works even during static
// initialisation of another source file.
std::array<InstanceSlot<Behaviour>, kCount>& slots() {
    static std::array<InstanceSlot<Behaviour>, kCount> s;
    return s;
}
std::array<MenuPanelOps, kCount>& ops() {
    static std::array<MenuPanelOps, kCount> o;
    return o;
}
// A value outside the real kinds, Count included, becomes kCount, which must be ruled out before
// indexing.
size_t index(MenuPanel kind) {
    size_t i = static_cast<size_t>(kind);
    return i < kCount ? i : kCount;
}
}  // namespace

bool MenuPanels::call(MenuPanel kind, Op MenuPanelOps::*op) {
    Behaviour* p = get(kind);
    if (!p) return false;
    // No range check is needed here: get returned a panel, so the index is below kCount.
    Op f = ops()[index(kind)].*op;
    if (!f) return false;
    f(*p);
    return true;
}

Behaviour* MenuPanels::get(MenuPanel kind) {
    size_t i = index(kind);
    return i < kCount ? slots()[i].get() : nullptr;
}

void MenuPanels::set(MenuPanel kind, Behaviour* panel) {
    if (size_t i = index(kind); i < kCount) slots()[i].take(panel);
}

void MenuPanels::destroy(MenuPanel kind) {
    if (Behaviour* p = get(kind)) hv::destroy(&p->gameObject());
}

void MenuPanels::setOps(MenuPanel kind, MenuPanelOps o) {
    if (size_t i = index(kind); i < kCount) ops()[i] = o;
}

bool MenuPanels::enableUI(MenuPanel kind) { return call(kind, &MenuPanelOps::enableUI); }
bool MenuPanels::disableUI(MenuPanel kind) { return call(kind, &MenuPanelOps::disableUI); }
bool MenuPanels::refresh(MenuPanel kind) { return call(kind, &MenuPanelOps::refresh); }

const char* MenuPanels::name(MenuPanel kind) {
    // Entries must follow the enum's order, since the kind's number picks the text.
    static constexpr const char* names[kCount] = {
        "UIMain",        "UIChangeLevel",  "UILevelChapter",      "UILevelStart", "UIChapterReward",
        "UIRobotHouse",  "UIRobotsShow",   "UIWeaponsShow",       "UISpecialEquipsShow",
        "UIRobotUpgrade", "UIWeaponUpgrade", "UISpecialEquipUpgrade", "UISetting", "UICredits",
        "UIExit",        "UIPromptInfo",   "UIShop",              "UIPurchaseGold", "UIEveryDayTask",
        "UISevenDayLoad", "UISalesPromotion", "UISalePush",       "UIRate", "UIPlayerInfo"};
    size_t i = index(kind);
    return i < kCount ? names[i] : "?";
}
