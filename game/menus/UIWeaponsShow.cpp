/*
 * Runs the weapon chooser from two pieces of state: the selected record currentWeaponNature and
 * the open tab currentWeaponEmitterType. awake wires the buttons, start loads the three lists, and
 * a frame later the coroutine draws the cells. Each selection passes through setBtnWeaponState,
 * which derives currentEquipmentState; OnClickBtnWeaponState then acts on that stored state, so it
 * has to be derived again after a purchase or an equip. Refusal prompts, settings and the upgrade
 * dialog switch the screen off with disableUI, and enableUI redraws it. The tutorial steps use the
 * same switch, turning everything off and then one button back on.
 */
#include "menus/UIWeaponsShow.h"

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/OnGUICameraControl.h"
#include "menus/Purchase.h"
#include "menus/UIControlLevel.h"
#include "menus/UIPlayerInfo.h"
#include "menus/WeaponDataShow.h"
#include "platform/Application.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIWeaponsShow);

namespace {
const bool registered = [] {
    MenuPanels::setSwitches<UIWeaponsShow>(MenuPanel::WeaponsShow);
    return true;
}();

UIControlLevel* factory() { return UIControlLevel::instance(); }
OnGUICameraControl* overlay() { return OnGUICameraControl::Instance(); }

// Compares identity, not contents, and two null records do not count as the same.
bool same(const std::shared_ptr<PlayerWeapon>& a, const std::shared_ptr<PlayerWeapon>& b) { return a && a == b; }

// An empty mount gives 0, so callers can compare nature IDs without a null check.
int natureOf(const std::shared_ptr<PlayerWeapon>& w) { return w ? w->weaponNatureID : 0; }

// Takes null because openCells returns null when no known tab is open.
void setCellsEnabled(std::vector<Ref<UIButton>>* cells, bool on) {
    if (!cells) return;
    for (Ref<UIButton>& c : *cells) menu::setEnabled(c.get(), on);
}
}  // namespace

UIWeaponsShow* UIWeaponsShow::instance() { return MenuPanels::get<UIWeaponsShow>(MenuPanel::WeaponsShow); }

// Only widgets and tuning values are bound here; the lists, the selection and the tutorial state
// are filled at run time.
void UIWeaponsShow::fields(Fields& f) {
    f("btnGun", btnGun);
    f("btnLaser", btnLaser);
    f("btnMissle", btnMissle);
    f("btnFront", btnFront);
    f("btnNext", btnNext);
    f("btnBack", btnBack);
    f("btnSetting", btnSetting);
    f("btnWeaponState", btnWeaponState);
    f("gridGun", gridGun);
    f("gridLaser", gridLaser);
    f("gridMissile", gridMissile);
    f("btnGunWeapons", btnGunWeapons);
    f("btnLaserWeapons", btnLaserWeapons);
    f("btnMissileWeapons", btnMissileWeapons);
    f("lableWeaponInfo", lableWeaponInfo);
    f("plane", plane);
    f("weaponDataShow", weaponDataShow);
    f("scrollView", scrollView);
    f("weaponCenter", weaponCenter);
    f("intervalTime", intervalTime);
}

void UIWeaponsShow::awake() {
    MenuPanels::set(MenuPanel::WeaponsShow, this);
    for (UIButton* tab : {btnGun.get(), btnLaser.get(), btnMissle.get()}) {
        // The three tabs share one handler, which tells them apart by the pressed object.
        menu::bind(tab, [this](GameObject* pressed) { OnClickEmitter(pressed); });
        menu::addSound(tab, menu::ClickSound::Tag);
    }
    menu::bindWithSound(btnBack.get(), [this] { OnClickBack(); });
    menu::bindWithSound(btnSetting.get(), [this] { OnClickSetting(); });
    menu::bindWithSound(btnFront.get(), [this] { OnClickFront(); });
    menu::bindWithSound(btnNext.get(), [this] { OnClickNext(); });
    // Bound without a sound: OnClickBtnWeaponState picks one by state, and stays silent for Lock
    // and Highest.
    menu::bind(btnWeaponState.get(), [this](GameObject*) { OnClickBtnWeaponState(); });
    for (auto* cells : {&btnGunWeapons, &btnLaserWeapons, &btnMissileWeapons})
        for (Ref<UIButton>& cell : *cells) {
            menu::bind(cell.get(), [this](GameObject* pressed) { OnClickWeapon(pressed); });
            menu::addSound(cell.get(), menu::ClickSound::Tag);
        }
    // Registers the two scroll corrections under names, so that they can be invoked by name after
    // a page turn.
    bindInvoke("scrollViewFront", [this] { scrollViewFront(); });
    bindInvoke("scrollViewNext", [this] { scrollViewNext(); });

    // The chooser opens on the weapon already on the mount. With an empty mount there is no
    // selection, and ClickEmitter later turns NULLEmitter into the gun tab.
    currentWeaponNature = GameData::currentWeanponNature;
    if (currentWeaponNature) currentWeaponEmitterType = currentWeaponNature->weaponEmiiterType;
    uiPlayerInfo = UIPlayerInfo::createUnder(transform());
    scrollViewCellWidth = hangar::gridCellWidth(scrollView.get());
    if (UIControlLevel* f = factory()) f->colseHouseSence();
    if (OnGUICameraControl* o = overlay()) o->OpenHideWeaponArrow();
}

void UIWeaponsShow::start() {
    if (OnGUICameraControl* o = overlay()) o->isStartUpdate = false;
    // The coroutine waits a frame before it draws, so the lists assigned below are filled by the
    // time init reads them.
    startCoroutine(initGridWeaponPicture());
    listGuns = PlayerWeaponData::getPlayerGunData();
    listLasers = PlayerWeaponData::getPlayerLaserData();
    listMissiles = PlayerWeaponData::getPlayerMissileData();
}

Coroutine UIWeaponsShow::initGridWeaponPicture() {
    co_await nextFrame();
    // The overlay prepares its weapon grid before init, which goes on to set the overlay's grid
    // position.
    if (OnGUICameraControl* o = overlay()) o->initGirdWeapon();
    init();
}

void UIWeaponsShow::init() {
    initUIInfo();
    // The tutorial has to start after initUIInfo. If its flag were already set, setBtnWeaponState
    // would find the equipped weapon in state Assembling and end the tutorial at once.
    if (GameData::isOverNewPlayerLeadWeaponBuy == 0 && hangar::levelUnlocked(2)) newPlayerLeadWeaponBuy();
}

// Redraws all three grids, not just the open one, then the tab, the action button and the stat
// bars. It runs on opening, after each press of the action button and whenever the chooser is
// switched back on.
void UIWeaponsShow::initUIInfo() {
    const std::pair<RecordList<PlayerWeapon>*, std::vector<Ref<UIButton>>*> grids[] = {
        {&listGuns, &btnGunWeapons}, {&listLasers, &btnLaserWeapons}, {&listMissiles, &btnMissileWeapons}};
    // Cells and records are paired by index and the shorter side sets the limit: with 8 cells and
    // 6 records, the last two cells are left untouched.
    for (const auto& [list, cells] : grids)
        for (size_t i = 0; i < cells->size() && i < list->size(); ++i) setWeaponState((*list)[i], (*cells)[i].get());
    // Must precede the overlay call, because it replaces NULLEmitter with the gun tab and the
    // overlay is given the result.
    ClickEmitter();
    if (OnGUICameraControl* o = overlay()) o->setCurrentGridPosition(currentWeaponEmitterType);
    setBtnWeaponState(currentWeaponNature);
    if (WeaponDataShow* bars = weaponDataShow.get()) bars->setWeaponShow(currentWeaponNature);
}

void UIWeaponsShow::setWeaponState(const std::shared_ptr<PlayerWeapon>& record, UIButton* cell) {
    if (!record || !cell) return;
    // Until a cell has been marked, the one holding the equipped weapon becomes the marked cell.
    // After that oldBtnWeapon follows the player's presses, so a redraw does not move the marker
    // back.
    if (!oldBtnWeapon && same(record, GameData::currentWeanponNature)) oldBtnWeapon = cell;
    if (UISprite* marker = menu::childSprite(cell, "lockPicture")) {
        if (cell == oldBtnWeapon.get()) {
            marker->setSpriteName("45");
            marker->setColor(kMarkerYellow);
        } else {
            marker->setSpriteName("NULL");
        }
    }
    menu::setSprite(menu::childSprite(cell, "gradePicture"), hangar::gradeSprite(static_cast<int>(record->weaponGrade)));
    const bool bought = record->weaponBuyState != WeaponBuyState::NoBuy;
    // Not bought gives 03, the weapon on the mount 01, and any other bought weapon 02. With nature
    // 4 on the mount, a bought weapon of nature 4 gets 01 and one of nature 5 gets 02; with an
    // empty mount both get 02.
    const char* badge = !bought ? "wuQiCao_ZhuangTai_03"
                        : record->weaponNatureID == natureOf(GameData::currentWeanponNature) ? "wuQiCao_ZhuangTai_01"
                                                                                            : "wuQiCao_ZhuangTai_02";
    menu::setSprite(menu::childSprite(cell, "assemblePicture"), badge);
    // Weapons not yet bought are drawn at half brightness. They can still be pressed, which is how
    // one is selected for buying.
    cell->setDefaultColor(bought ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1});
    cell->updateColor(true);
}

// Brings tabs, grids and scroll length in line with currentWeaponEmitterType. It does not touch
// the selected weapon.
void UIWeaponsShow::ClickEmitter() {
    if (currentWeaponEmitterType == WeaponEmitterType::NULLEmitter) currentWeaponEmitterType = WeaponEmitterType::GunEmitter;
    const float w = hangar::gridCellWidth(scrollView.get());
    // The cell counts are fixed here and do not come from the lists, so a weapon added to a grid
    // needs its count raised as well. At a cell width of 200, guns give a length of 1600 and
    // lasers 1200.
    int count = 0;
    switch (currentWeaponEmitterType) {
        case WeaponEmitterType::GunEmitter: count = 8; break;
        case WeaponEmitterType::LaserEmitter: count = 6; break;
        case WeaponEmitterType::MissileEmitter: count = 6; break;
        default: return;
    }
    // The three arrays are parallel: one index stands for the same weapon kind in each of them.
    const WeaponEmitterType kinds[] = {WeaponEmitterType::GunEmitter, WeaponEmitterType::LaserEmitter,
                                       WeaponEmitterType::MissileEmitter};
    UIButton* tabs[] = {btnGun.get(), btnLaser.get(), btnMissle.get()};
    GameObject* grids[] = {gridGun.get(), gridLaser.get(), gridMissile.get()};
    for (size_t i = 0; i < 3; ++i) {
        const bool open = kinds[i] == currentWeaponEmitterType;
        // The open tab's own button is switched off, so it cannot be pressed again while its grid
        // is showing.
        menu::setEnabled(tabs[i], !open);
        menu::setSprite(menu::childSprite(tabs[i], "Background"), open ? "FengLei_DiBan_XuanZhong" : "FengLei_DiBan");
        if (!open) menu::setTreeActive(grids[i], false);
    }
    // A second loop, so that both other grids are hidden before the open one is shown and two are
    // never active together.
    for (size_t i = 0; i < 3; ++i)
        if (kinds[i] == currentWeaponEmitterType) menu::setTreeActive(grids[i], true);
    scrollViewLength = w * static_cast<float>(count);
    // The loop above has just enabled the two closed tabs. During the tutorial they must go off
    // again, and the caller then enables the one button the step needs.
    if (isStartNewPlayerLeadWeaponBuy) disableUI();
}

// Derives the state in a fixed order: on the mount, then bought, then missing row, then grade. A
// weapon on the mount or already bought is therefore never shown as locked, whatever the player's
// grade.
void UIWeaponsShow::setBtnWeaponState(const std::shared_ptr<PlayerWeapon>& record) {
    if (!record) return;
    std::shared_ptr<WeaponStruct> row = WeaponData::getWeaponData(record->weaponID);
    if (record->weaponNatureID == natureOf(GameData::currentWeanponNature)) {
        currentEquipmentState = static_cast<int>(record->weaponGrade) >= 5 ? EquipmentState::Highest : EquipmentState::Assembling;
    } else if (record->weaponBuyState != WeaponBuyState::NoBuy) {
        currentEquipmentState = EquipmentState::NoAssembling;
    } else if (!row) {
        // Nothing to sell without a table row: the button refuses.
        Log::warning(str("weapon chooser: weapon ", record->weaponNatureID, " names weapon row ", record->weaponID,
                         ", which the weapon table does not have"));
        menu::setEnabled(btnWeaponState.get(), false);
        return;
    } else {
        // With an unlock grade of 5, a player of grade 3 gets Lock and the text "Lv 5"; at grade 5
        // the price appears instead.
        currentEquipmentState = GameData::gradeNum < row->unlockGrade ? EquipmentState::Lock : EquipmentState::NoPurchase;
    }
    if (row) menu::setText(lableWeaponInfo.get(), PublicTools::completionString(row->weaponDescription, 60).value_or(""));

    hangar::ActionLook look;
    look.background = "choose";
    // Lock and NoPurchase are only reached when the row exists, so their fallback values are there
    // for form. The other three states do not use the row.
    switch (currentEquipmentState) {
        case EquipmentState::Lock:
            look.enabled = false;
            look.text = "Lv " + std::to_string(row ? row->unlockGrade : 0);
            look.tint = hangar::kTintGrey;
            break;
        case EquipmentState::NoPurchase:
            look.enabled = true;
            look.text = "  " + std::to_string(row ? row->price : 0);
            look.tint = hangar::kTintGrey;
            look.iconShown = true;
            look.icon = hangar::moneyIcon(row ? row->buyMoneyType : 1);
            break;
        case EquipmentState::NoAssembling:
            look.enabled = true;
            look.text = "EQUIP";
            look.tint = hangar::kTintEquip;
            break;
        case EquipmentState::Assembling:
            look.enabled = true;
            look.text = "UPGRADE";
            look.tint = hangar::kTintUpgrade;
            break;
        case EquipmentState::Highest:
            look.enabled = false;
            look.text = "HIGHEST";
            look.tint = hangar::kTintUpgrade;
            break;
    }
    // In the tutorial, disableUI may have just switched this button off; look.enabled decides
    // whether it comes back on for the new state.
    hangar::dressAction(btnWeaponState.get(), look);
    // The tutorial advances by the state reached, not by counting presses. A first laser that is
    // already bought goes straight to the equip hint, and one already on the mount ends the step.
    if (!isStartNewPlayerLeadWeaponBuy) return;
    if (currentEquipmentState == EquipmentState::NoAssembling) hangar::showHint(PlayHintType::EquipWeapon);
    else if (currentEquipmentState == EquipmentState::Assembling || currentEquipmentState == EquipmentState::Highest)
        overNewPlayerLeadWeaponBuy();
}

// Acts on the state stored by the last setBtnWeaponState, so the press does what the button's text
// says. A purchase does not equip the weapon: the button changes to EQUIP and needs a second
// press.
void UIWeaponsShow::OnClickBtnWeaponState() {
    GameObject* pressed = btnWeaponState ? &btnWeaponState->gameObject() : nullptr;
    std::shared_ptr<WeaponStruct> row = currentWeaponNature ? WeaponData::getWeaponData(currentWeaponNature->weaponID) : nullptr;
    switch (currentEquipmentState) {
        case EquipmentState::Lock:
        case EquipmentState::Highest: break;
        case EquipmentState::NoPurchase:
            menu::playClick(menu::ClickSound::Button, pressed);
            if (row) buy(*row);
            else Log::warning("weapon chooser: the selected weapon has no row in the weapon table; nothing is sold");
            break;
        case EquipmentState::NoAssembling:
            menu::playClick(menu::ClickSound::Change, pressed);
            // The selection becomes the mount's weapon. The redraw below then finds the two equal,
            // and the same button offers UPGRADE, or HIGHEST from grade 5.
            GameData::setCurrentWeanponNature(currentWeaponNature);
            break;
        case EquipmentState::Assembling:
            menu::playClick(menu::ClickSound::Button, pressed);
            if (UIControlLevel* f = factory()) f->createWeaponUpgrade();
            // The hand would still point at this button under the dialog.
            // overPlayerLeadWeaponUpgrade places a new one once the dialog closes.
            if (GameObject* hand = handHint.get()) destroy(hand);
            disableUI();
            break;
    }
    // Buying or equipping can change badges, brightness, header and the button together, so
    // everything is redrawn whichever case ran.
    initUIInfo();
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->init();
    setBtnWeaponState(currentWeaponNature);
}

void UIWeaponsShow::buy(const WeaponStruct& row) {
    hangar::Offer offer(hangar::currency(row.buyMoneyType), row.price);
    // The store record names a gun 1, a laser 2, a missile launcher 3.
    if (row.weaponType >= 1 && row.weaponType <= 3) offer.reporting(static_cast<FlurryStoreNameID>(row.weaponType), row.groupID);
    // The tutorial step is marked as done by any purchase made here, even outside the tutorial, so
    // a player who has already bought a weapon is not led through buying one later.
    const hangar::Refusal refused = hangar::sell(offer, [this] {
        if (GameData::isOverNewPlayerLeadWeaponBuy == 0) GameData::setOverNewPlayerLeadWeaponBuy();
        PlayerWeaponData::setBuyWeapon(currentWeaponNature);
    });
    // A completed sale leaves here with the screen still on; only a refusal opens the prompt and
    // switches the chooser off.
    if (refused == hangar::Refusal::None) return;
    hangar::prompt(refused, offer.money, true);
    disableUI();
}

// Must name the same tab as openList: cell i of the one shows record i of the other.
std::vector<Ref<UIButton>>* UIWeaponsShow::openCells() {
    switch (currentWeaponEmitterType) {
        case WeaponEmitterType::GunEmitter: return &btnGunWeapons;
        case WeaponEmitterType::LaserEmitter: return &btnLaserWeapons;
        case WeaponEmitterType::MissileEmitter: return &btnMissileWeapons;
        default: return nullptr;
    }
}

// Null for any other emitter type, which OnClickWeapon treats as a press that matches nothing.
RecordList<PlayerWeapon>* UIWeaponsShow::openList() {
    switch (currentWeaponEmitterType) {
        case WeaponEmitterType::GunEmitter: return &listGuns;
        case WeaponEmitterType::LaserEmitter: return &listLasers;
        case WeaponEmitterType::MissileEmitter: return &listMissiles;
        default: return nullptr;
    }
}

void UIWeaponsShow::OnClickEmitter(GameObject* pressed) {
    // Only the cell number is reset. currentWeaponNature stays, so the action button and bars
    // still refer to the earlier weapon until a cell of the new tab is pressed.
    currentCheckedBtnWeapon = 1;
    if (btnGun && pressed == &btnGun->gameObject()) currentWeaponEmitterType = WeaponEmitterType::GunEmitter;
    else if (btnLaser && pressed == &btnLaser->gameObject()) currentWeaponEmitterType = WeaponEmitterType::LaserEmitter;
    else if (btnMissle && pressed == &btnMissle->gameObject()) currentWeaponEmitterType = WeaponEmitterType::MissileEmitter;
    if (OnGUICameraControl* o = overlay()) o->setCurrentGridPosition(currentWeaponEmitterType);
    ClickEmitter();
    // Each tab opens at the same scroll position, however far the previous one had been scrolled.
    hangar::ListPaging::springTo(scrollView.get(), -250.0f);
    // In the tutorial the new tab leaves a single cell live, the first laser, with the hand beside
    // it. The hand hangs under plane if there is one, otherwise under the chooser itself.
    if (isStartNewPlayerLeadWeaponBuy) {
        disableUI();
        if (!btnLaserWeapons.empty()) menu::setEnabled(btnLaserWeapons[0].get(), true);
        hangar::placeHand(handHint, plane ? &plane->transform() : &transform(), {-150, 0, 0});
        hangar::showHint(PlayHintType::ChooseThisLaser);
    }
}

void UIWeaponsShow::OnClickWeapon(GameObject* pressed) {
    // The number comes from the object's name: "btnWeapon_03" gives 3 and picks list index 2. n
    // stays 0 for a null object or any other name, so the cells must keep this naming.
    int n = 0;
    for (int i = 1; i <= 8 && pressed; ++i)
        if (pressed->name() == "btnWeapon_0" + std::to_string(i)) n = i;
    RecordList<PlayerWeapon>* list = openList();
    // Checked before anything changes, so a bad press keeps the old selection whole. A press on
    // cell 7 of a tab with 6 records ends here.
    if (n == 0 || !list || static_cast<size_t>(n) > list->size()) {
        Log::warning(str("weapon chooser: '", pressed ? pressed->name() : std::string("?"),
                         "' matches no weapon of the open tab; the selection stays"));
        return;
    }
    currentCheckedBtnWeapon = n;
    currentWeaponNature = (*list)[static_cast<size_t>(n - 1)];
    UIButton* cell = pressed->getComponent<UIButton>();
    if (UISprite* marker = menu::childSprite(cell, "lockPicture")) {
        marker->setSpriteName("45");
        marker->setColor(kMarkerYellow);
    }
    // The old marker is cleared only on a different cell; pressing the same cell twice would
    // otherwise wipe the marker set just above.
    if (UIButton* old = oldBtnWeapon.get(); old && old != cell) menu::setSprite(menu::childSprite(old, "lockPicture"), "NULL");
    oldBtnWeapon = cell;
    if (WeaponDataShow* bars = weaponDataShow.get()) bars->setWeaponShow(currentWeaponNature);
    setBtnWeaponState(currentWeaponNature);
    // Tested after setBtnWeaponState, which may have ended the tutorial and moved the hand to the
    // back button. In that case the hand must not be called back here.
    if (isStartNewPlayerLeadWeaponBuy) {
        menu::setEnabled(btnWeaponState.get(), true);
        hangar::placeHand(handHint, plane ? &plane->transform() : &transform(),
                          hangar::localOf(btnWeaponState.get()) + Vector3(80, -24, 0));
    }
}

// ---- paging the list

void UIWeaponsShow::OnClickFront() {
    // oldOnClickTime is shared with OnClickNext, so both directions are timed against the same
    // last press.
    hangar::ListPaging::front(*this, scrollView.get(), scrollViewCellWidth, oldOnClickTime, intervalTime);
}

void UIWeaponsShow::OnClickNext() {
    // Paging forward also needs scrollViewLength, which changes with the tab; paging back does
    // not.
    hangar::ListPaging::next(*this, scrollView.get(), scrollViewCellWidth, scrollViewLength, oldOnClickTime, intervalTime);
}

void UIWeaponsShow::scrollViewFront() { hangar::ListPaging::correctFront(scrollView.get(), scrollViewCellWidth); }
void UIWeaponsShow::scrollViewNext() { hangar::ListPaging::correctNext(scrollView.get(), scrollViewCellWidth, scrollViewLength); }

// ---- switching

void UIWeaponsShow::disableUI() {
    for (UIButton* b : {btnGun.get(), btnLaser.get(), btnMissle.get(), btnFront.get(), btnNext.get(), btnBack.get(),
                        btnSetting.get(), btnWeaponState.get()})
        menu::setEnabled(b, false);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->disableUI();
    // Only the open tab's cells are switched, as the other grids are hidden. After a tab change,
    // currentWeaponEmitterType must therefore already hold the new tab.
    setCellsEnabled(openCells(), false);
    // Switches the component itself off too, so update, and with it the back key, rests until
    // enableUI.
    setEnabled(false);
}

void UIWeaponsShow::enableUI() {
    for (UIButton* b : {btnGun.get(), btnLaser.get(), btnMissle.get(), btnFront.get(), btnNext.get(), btnWeaponState.get(),
                        btnBack.get(), btnSetting.get()})
        menu::setEnabled(b, true);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->enableUI();
    // The loop above enabled all three tabs, so the open one has to be switched off again.
    switch (currentWeaponEmitterType) {
        case WeaponEmitterType::GunEmitter: menu::setEnabled(btnGun.get(), false); break;
        case WeaponEmitterType::LaserEmitter: menu::setEnabled(btnLaser.get(), false); break;
        case WeaponEmitterType::MissileEmitter: menu::setEnabled(btnMissle.get(), false); break;
        default: break;
    }
    setCellsEnabled(openCells(), true);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->init();
    // Must follow the enabling above: it puts the action button back to its real state, so a
    // locked or highest weapon does not end up with a live button.
    initUIInfo();
    if (OnGUICameraControl* o = overlay()) {
        o->HideHideUpboxBig();
        o->HideHideUpboxSmall();
    }
    // Comes last because initUIInfo can call disableUI during the tutorial, which would switch the
    // component off again.
    setEnabled(true);
}

void UIWeaponsShow::update() {
    // The phone's back key; a desktop's Escape does not leave the chooser.
    if (Application::isMobilePlatform() && Input::getKeyDown(KeyCode::Escape)) OnClickBack();
}

void UIWeaponsShow::OnClickBack() {
    UIControlLevel* f = factory();
    // Without the factory the robot house could not be created, so the chooser stays open instead
    // of leaving the player with no screen.
    if (!f) return;
    destroy(&gameObject());
    if (OnGUICameraControl* o = overlay()) {
        // The overlay outlives the chooser, so it is told here that no weapon tab is open any
        // more.
        o->setCurrentGridPosition(WeaponEmitterType::NULLEmitter);
        o->HideHideWeaponArrow();
    }
    f->createRobotHouse();
}

void UIWeaponsShow::OnClickSetting() {
    UIControlLevel* f = factory();
    if (!f) return;
    f->createSetting();
    // The chooser stays alive under the settings and is only switched off; going back, by
    // contrast, destroys it.
    disableUI();
}

// Only empties the panel slot; the game object is not destroyed here.
void UIWeaponsShow::Destroy() { MenuPanels::clear(MenuPanel::WeaponsShow); }

// ---- the menu tutorial's steps on the chooser

void UIWeaponsShow::newPlayerLeadWeaponBuy() {
    disableUI();
    isStartNewPlayerLeadWeaponBuy = true;
    hangar::showHint(PlayHintType::ChooseLaser);
    menu::setEnabled(btnLaser.get(), true);
    hangar::placeHand(handHint, plane ? &plane->transform() : &transform(), hangar::localOf(btnLaser.get()) + Vector3(60, -24, 0));
}

void UIWeaponsShow::overNewPlayerLeadWeaponBuy() {
    // Cleared before anything else, so that later calls of setBtnWeaponState do not end the step a
    // second time.
    isStartNewPlayerLeadWeaponBuy = false;
    // A purchase has usually set this already. It is still unset when the first laser was owned
    // beforehand and the step never went through buy.
    if (GameData::isOverNewPlayerLeadWeaponBuy == 0) GameData::setOverNewPlayerLeadWeaponBuy();
    hangar::showHint(PlayHintType::TryNewWeapon);
    disableUI();
    menu::setEnabled(btnBack.get(), true);
    hangar::placeHand(handHint, plane ? &plane->transform() : &transform(), hangar::hintOf(btnBack.get()) + Vector3(60, -10, 0));
}

// Leaves only the action button live. With the equipped weapon selected and below grade 5,
// pressing it opens the upgrade dialog, which carries on the tutorial.
void UIWeaponsShow::newPlayerLeadWeaponUpgrade() {
    disableUI();
    hangar::showHint(PlayHintType::TryUpgradeWeapon);
    menu::setEnabled(btnWeaponState.get(), true);
    hangar::placeHand(handHint, plane ? &plane->transform() : &transform(),
                      hangar::localOf(btnWeaponState.get()) + Vector3(60, -24, 0));
}

// Called by the upgrade dialog on exit, after enableUI; its disableUI then leaves only the back
// button live.
void UIWeaponsShow::overPlayerLeadWeaponUpgrade() {
    GameData::setOverNewPlayerLeadWeaponUpgrade();
    hangar::showHint(PlayHintType::TryNewWeapon);
    disableUI();
    menu::setEnabled(btnBack.get(), true);
    // The hand was destroyed when the upgrade dialog opened, so it is normally placed anew; one
    // that still exists stays where it is.
    if (!handHint)
        hangar::placeHand(handHint, plane ? &plane->transform() : &transform(), hangar::hintOf(btnBack.get()) + Vector3(60, -10, 0));
}
