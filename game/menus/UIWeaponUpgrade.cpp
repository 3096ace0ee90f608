/*
 * Keeps the upgrade dialog in step with one shared record, GameData::currentWeanponNature. awake
 * places the weapon's model under the overlay and init fills the grades, bars and price; each
 * upgrade press offers the next row through hangar::sell and runs init again, so the widgets are
 * reread from the record. The model is not a child of the dialog, so each way of closing has to
 * destroy it separately. The tutorial flag isNewPlayerLeadChange, set in awake, lasts until exit,
 * where it tells the chooser to carry on with its own step.
 */
#include "menus/UIWeaponUpgrade.h"

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/state/GameData.h"
#include "menus/HangarKit.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/OnGUICameraControl.h"
#include "menus/Purchase.h"
#include "menus/UIControlLevel.h"
#include "menus/UIPlayerInfo.h"
#include "menus/UIWeaponsShow.h"
#include "menus/WeaponDataShow.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIWeaponUpgrade);

namespace {
// The constant exists for its initializer: the lambda runs during static initialization, not when
// a dialog awakes.
const bool registered = [] {
    MenuPanels::setSwitches<UIWeaponUpgrade>(MenuPanel::WeaponUpgrade);
    return true;
}();

OnGUICameraControl* overlay() { return OnGUICameraControl::Instance(); }
}  // namespace

UIWeaponUpgrade* UIWeaponUpgrade::instance() { return MenuPanels::get<UIWeaponUpgrade>(MenuPanel::WeaponUpgrade); }

// weaponEquipment and handHint are not bound here because they are filled at run time.
void UIWeaponUpgrade::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnUpgrade", btnUpgrade);
    f("currentGrade", currentGrade);
    f("upgradeGrade", upgradeGrade);
    f("currentWeaponDataShow", currentWeaponDataShow);
    f("upgradeWeaponDataShow", upgradeWeaponDataShow);
}

void UIWeaponUpgrade::awake() {
    MenuPanels::set(MenuPanel::WeaponUpgrade, this);
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    menu::bindWithSound(btnUpgrade.get(), [this] { OnClickUpgrade(); });
    OnGUICameraControl* o = overlay();
    if (o) o->OpenHideUpboxSmall();
    // With no weapon on the mount the dialog opens without a model, and init leaves its widgets as
    // they are.
    if (const PlayerWeapon* record = GameData::currentWeanponNature.get()) {
        if (GameObject* model = hangar::weaponModel(record->weaponEmiiterType, static_cast<int>(record->weaponEquipmentID))) {
            // The parent is set first, so the local position and angles below are relative to the
            // overlay's mount point.
            model->transform().setParent(o ? o->weaponEquipmentPosition.get() : nullptr, false);
            hangar::toOverlayLayer(model);
            model->transform().setLocalPosition({1, 0, 0});
            model->transform().setEulerAngles({12, 250, 0});
            weaponEquipment = model;
            if (o) o->setRobotWeaponUpgrade();
        }
    }
    if (GameData::isOverNewPlayerLeadWeaponUpgrade == 0 && hangar::levelUnlocked(2)) newPlayerLeadChange();
    init();
}

void UIWeaponUpgrade::onDestroy() {
    // The model hangs under the overlay: it goes with the dialog however the dialog closes.
    if (GameObject* model = weaponEquipment.get()) destroy(model);
}

// Runs on opening and after each upgrade press, so it must be able to redraw from any grade. At
// grade 4 it shows the row of grade 5 and its price; at grade 5 it turns the upgrade button off.
void UIWeaponUpgrade::init() {
    const PlayerWeapon* record = GameData::currentWeanponNature.get();
    if (!record) return;
    const int g = static_cast<int>(record->weaponGrade);
    if (g == 5) menu::setEnabled(btnUpgrade.get(), false);
    menu::setSprite(currentGrade.get(), hangar::upgradeGradeSprite(g), true);
    if (WeaponDataShow* bars = currentWeaponDataShow.get()) bars->setWeaponShow(WeaponData::getWeaponData(record->weaponID));
    // The next row is found by the weapon's nature and grade + 1, not by the present row's ID. If
    // there is none, the next-grade sprite, bars and price keep what they last showed and only the
    // button goes off.
    std::shared_ptr<WeaponStruct> next = WeaponData::getWeaponData(WeaponData::getWeaponID(record->weaponNatureID, g + 1));
    if (next) {
        menu::setSprite(upgradeGrade.get(), hangar::upgradeGradeSprite(g + 1), true);
        if (WeaponDataShow* bars = upgradeWeaponDataShow.get()) bars->setWeaponShow(next);
        menu::setText(menu::firstLabel(btnUpgrade.get()), " " + std::to_string(next->price) + "  ");
        menu::setSprite(menu::childSprite(btnUpgrade.get(), "LabelType"), hangar::moneyIcon(next->buyMoneyType));
    } else {
        menu::setEnabled(btnUpgrade.get(), false);
    }
    // The player header belongs to the chooser beneath, so it is refreshed through it; otherwise
    // it would still show the values from before a purchase.
    if (UIWeaponsShow* chooser = UIWeaponsShow::instance())
        if (UIPlayerInfo* header = chooser->uiPlayerInfo.get()) header->init();
}

void UIWeaponUpgrade::OnClickUpgrade() {
    // The copy keeps the record alive through the sale. The callback below captures this local by
    // reference, so it may only run while sell is running.
    const std::shared_ptr<PlayerWeapon> record = GameData::currentWeanponNature;
    const int id = record ? WeaponData::getWeaponID(record->weaponNatureID, static_cast<int>(record->weaponGrade) + 1) : -1;
    std::shared_ptr<WeaponStruct> next = WeaponData::getWeaponData(id);
    Log::debug(str("weapon upgrade: next row ", id));
    if (next) {
        // Price, currency and required grade come from the row being bought: going from grade 2 to
        // 3 costs the price of row 3.
        const hangar::Offer offer = hangar::Offer(hangar::currency(next->buyMoneyType), next->price).needingGrade(next->unlockGrade);
        const hangar::Refusal refused = hangar::sell(offer, [&record] { PlayerWeaponData::upgradeWeapon(record); });
        hangar::prompt(refused, offer.money, true);
        // The model would be drawn over the prompt; the dialog's enableUI shows it again.
        if (refused == hangar::Refusal::Money) showModel(false);
    }
    // The tutorial's step is over at the first press, whatever it bought.
    GameData::setOverNewPlayerLeadWeaponUpgrade();
    // The flag is not cleared here, because OnClickExit reads it to hand the tutorial on to the
    // chooser.
    if (isNewPlayerLeadChange) overPlayerLeadChange();
    init();
}

void UIWeaponUpgrade::OnClickExit() {
    OnGUICameraControl* o = overlay();
    if (o) o->HideHideUpboxSmall();
    if (GameObject* model = weaponEquipment.get()) destroy(model);
    // isNewPlayerLeadChange is still read below, so this relies on the component outliving the
    // destroy call until the method returns.
    destroy(&gameObject());
    if (o) o->setCloseRobotWeaponUpgrade();
    UIWeaponsShow* chooser = UIWeaponsShow::instance();
    // enableUI must come before overPlayerLeadWeaponUpgrade, which switches the chooser off again
    // except for its back button. In the reverse order every button would be live during the
    // tutorial step.
    if (chooser) chooser->enableUI();
    if (isNewPlayerLeadChange && chooser) chooser->overPlayerLeadWeaponUpgrade();
}

void UIWeaponUpgrade::showModel(bool on) { menu::setTreeActive(weaponEquipment.get(), on); }

void UIWeaponUpgrade::enableUI() {
    menu::setEnabled(btnExit.get(), true);
    menu::setEnabled(btnUpgrade.get(), true);
    showModel(true);
}

void UIWeaponUpgrade::disableUI() {
    menu::setEnabled(btnExit.get(), false);
    menu::setEnabled(btnUpgrade.get(), false);
    showModel(false);
}

// Closes the dialog without waking the chooser or advancing the tutorial, and empties its panel
// slot.
void UIWeaponUpgrade::Destroy() {
    if (GameObject* model = weaponEquipment.get()) destroy(model);
    destroy(&gameObject());
    if (OnGUICameraControl* o = overlay()) o->setCloseRobotWeaponUpgrade();
    MenuPanels::clear(MenuPanel::WeaponUpgrade);
}

// With exit switched off, the upgrade button is the only way on, and the hand is placed beside it.
void UIWeaponUpgrade::newPlayerLeadChange() {
    isNewPlayerLeadChange = true;
    menu::setEnabled(btnExit.get(), false);
    hangar::placeHand(handHint, &transform(), hangar::localOf(btnUpgrade.get()) + Vector3(80, -24, 0));
}

void UIWeaponUpgrade::overPlayerLeadChange() {
    disableUI();
    // Has to follow disableUI, which has just switched exit off along with upgrade.
    menu::setEnabled(btnExit.get(), true);
    if (handHint) hangar::placeHand(handHint, &transform(), hangar::localOf(btnExit.get()) + Vector3(40, -24, 0));
}
