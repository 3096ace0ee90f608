#include "menus/OnGUICameraControl.h"

#include "battle_kit/BattleKitHooks.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "menus/MenuWidgets.h"

using namespace hv;

HV_REGISTER_COMPONENT(OnGUICameraControl);
HV_REGISTER_COMPONENT(HouseSenceControl);

namespace {
const bool registered = [] {
    BattleKitHooks::setHangarOverlayActive = [](bool on) { OnGUICameraControl::setActive(on); };
    return true;
}();
}  // namespace

void OnGUICameraControl::fields(Fields& f) {
    f("hideUpbox_01", hideUpbox_01);
    f("hideUpboxBig", hideUpboxBig);
    f("weaponArrow", weaponArrow);
}

void OnGUICameraControl::setActive(bool on) {
    if (OnGUICameraControl* o = Instance()) menu::setTreeActive(&o->gameObject(), on);
}

void OnGUICameraControl::init() {
    HideHideUpboxSmall();
    HideHideUpboxBig();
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

void HouseSenceControl::setRobotsShowPosition() { transform().setPosition(robotsShowPosition); }
void HouseSenceControl::setBackOriginPosition() { transform().setPosition(mainPosition); }
