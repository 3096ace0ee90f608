/*
 * Runs the chip chooser and the dialog that upgrades the equipped chip. The chooser keeps a
 * selection of its own, which starts as the equipped chip and moves with cell clicks.
 * setBtnDefenseState turns the selection into an EquipmentState, and OnClickDefenseState acts on
 * that stored state, so it has to be recomputed whenever the selection, ownership or grade
 * changes; init does this along with the cells. The dialog works on
 * GameData::currentPlayerSpecialEquip and, when closed, calls the chooser's enableUI, which
 * redraws it.
 */
#include "menus/UISpecialEquipsShow.h"

#include <algorithm>
#include <cstdio>

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/state/GameData.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/Purchase.h"
#include "menus/UIControlLevel.h"
#include "menus/UIPlayerInfo.h"

using namespace hv;

HV_REGISTER_COMPONENT(UISpecialEquipsShow);
HV_REGISTER_COMPONENT(UISpecialEquipUpgrade);

namespace {
// Runs once during static initialisation, for the sake of the setSwitches call; the value itself
// carries nothing.
const bool registered = [] {
    MenuPanels::setSwitches<UISpecialEquipsShow>(MenuPanel::SpecialEquipsShow);
    return true;
}();

UIControlLevel* factory() { return UIControlLevel::instance(); }

// When the padding helper gives no result, the text is used unpadded, so a label is not lost.
// centred does the same.
std::string padded(const std::string& text, int n) { return PublicTools::completionString(text, n).value_or(text); }
std::string centred(const std::string& text, int n) { return PublicTools::completionStringCenter(text, n).value_or(text); }

// Looks up the row of the same group one grade higher: a chip of group 2 at grade 3 asks for group
// 2, grade 4. The result can be null, so callers test it.
std::shared_ptr<SpecialEquipStruct> nextGrade(const PlayerSpecialEquipStruct& chip) {
    return SpecialEquipData::getSpecialEquipData(SpecialEquipData::findSpecialEquipID(chip.groupID, chip.gradeID + 1));
}
}  // namespace

// ======================================================================== the chooser

UISpecialEquipsShow* UISpecialEquipsShow::instance() {
    return MenuPanels::get<UISpecialEquipsShow>(MenuPanel::SpecialEquipsShow);
}

void UISpecialEquipsShow::fields(Fields& f) {
    f("btnDefenses", btnDefenses);
    f("btnDefenseState", btnDefenseState);
    f("btnSetting", btnSetting);
    f("btnBack", btnBack);
    f("btnNext", btnNext);
    f("btnFront", btnFront);
    f("scrollView", scrollView);
    f("labelSpecialEquipIntr", labelSpecialEquipIntr);
    f("intervalTime", intervalTime);
}

void UISpecialEquipsShow::awake() {
    MenuPanels::set(MenuPanel::SpecialEquipsShow, this);
    for (Ref<UIButton>& cell : btnDefenses) {
        menu::bind(cell.get(), [this](GameObject* pressed) { OnClickDefense(pressed); });
        menu::addSound(cell.get(), menu::ClickSound::Tag);
    }
    menu::bind(btnSetting.get(), [this](GameObject*) { OnClickSetting(); });
    menu::bind(btnBack.get(), [this](GameObject*) { OnClickBack(); });
    menu::bind(btnDefenseState.get(), [this](GameObject*) { OnClickDefenseState(); });
    menu::bind(btnFront.get(), [this](GameObject*) { OnClickFront(); });
    menu::bind(btnNext.get(), [this](GameObject*) { OnClickNext(); });
    for (UIButton* b : {btnSetting.get(), btnBack.get(), btnDefenseState.get(), btnFront.get(), btnNext.get()}) menu::addSound(b);
    // Makes the two scroll corrections callable by name; OnClickFront and OnClickNext hand this
    // component to ListPaging.
    bindInvoke("scrollViewFront", [this] { scrollViewFront(); });
    bindInvoke("scrollViewNext", [this] { scrollViewNext(); });

    // The selection starts on the equipped chip. It can be null, and then no cell counts as the
    // old one.
    currentPlayerSpecialEquip = GameData::currentPlayerSpecialEquip;
    if (currentPlayerSpecialEquip) {
        // Groups count from 1 and cells from 0, so group 3 belongs to cell 2. The range test
        // covers a group with no cell of its own.
        const int i = currentPlayerSpecialEquip->groupID - 1;
        if (i >= 0 && static_cast<size_t>(i) < btnDefenses.size()) oldBtnDefense = btnDefenses[static_cast<size_t>(i)].get();
    }
    // The list must be filled before init, which pairs cell i with chip i.
    listplayerSpecialEquips = PlayerSpecialEquipData::getPlayerSpecialEquip();
    uiPlayerInfo = UIPlayerInfo::createUnder(transform());
    const float w = hangar::gridCellWidth(scrollView.get());
    // The row is taken as eight cells long: a cell width of 100 gives a length of 800. Paging
    // forward needs this length, paging back does not.
    scrollViewLength = w * 8;
    scrollViewCellWidth = w;
    init();
}

// Redraws all that depends on the chips. The shorter of the two lists sets the bound, so surplus
// cells stay as they are. The action button comes from setBtnDefenseState, which also renews
// currentEquipmentState.
void UISpecialEquipsShow::init() {
    for (size_t i = 0; i < btnDefenses.size() && i < listplayerSpecialEquips.size(); ++i)
        setSeacialEquipState(listplayerSpecialEquips[i], btnDefenses[i].get());
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->init();
    setBtnDefenseState();
}

// Draws one cell. Ownership is tested first, so an unbought chip gets the _03 badge in any case; a
// bought one gets _01 when equipped and _02 otherwise. The equipped and the selected chip are
// recognised by pointer, not by group, so the list has to hold the same objects as GameData.
void UISpecialEquipsShow::setSeacialEquipState(const std::shared_ptr<PlayerSpecialEquipStruct>& chip, UIButton* cell) {
    if (!chip || !cell) return;
    const bool bought = chip->buyState == 1;
    // Unbought chips are drawn at half brightness with full opacity.
    cell->setDefaultColor(bought ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1});
    cell->updateColor(false);
    const char* badge = !bought ? "wuQiCao_ZhuangTai_03"
                        : chip == GameData::currentPlayerSpecialEquip ? "wuQiCao_ZhuangTai_01"
                                                                      : "wuQiCao_ZhuangTai_02";
    menu::setSprite(menu::childSprite(cell, "assemblePicture"), badge);
    menu::setSprite(menu::childSprite(cell, "gradePicture"), hangar::gradeSprite(chip->gradeID));
    menu::setSprite(menu::childSprite(cell, "lockPicture"), chip == currentPlayerSpecialEquip ? "suoDingHolder" : "ANULL");
}

// Moves the selection to the pressed cell. Just the old and new cells' frames change here, so the
// full init is not needed. Unset cells are passed over in the search, and a press that matches no
// cell, or a cell with no chip, leaves the selection alone.
void UISpecialEquipsShow::OnClickDefense(GameObject* pressed) {
    size_t i = 0;
    while (i < btnDefenses.size() && !(btnDefenses[i] && &btnDefenses[i]->gameObject() == pressed)) ++i;
    if (i >= btnDefenses.size() || i >= listplayerSpecialEquips.size()) {
        Log::warning(str("chip chooser: '", pressed ? pressed->name() : std::string("?"), "' is no chip cell; the selection stays"));
        return;
    }
    currentPlayerSpecialEquip = listplayerSpecialEquips[i];
    UIButton* cell = btnDefenses[i].get();
    menu::setSprite(menu::childSprite(cell, "lockPicture"), "ZhuangBeiCao_WQ_XuanZhong");
    // Without old != cell, a second click on the selected cell would wipe the frame set one line
    // earlier.
    if (UIButton* old = oldBtnDefense.get(); old && old != cell) menu::setSprite(menu::childSprite(old, "lockPicture"), "NULL");
    oldBtnDefense = cell;
    setBtnDefenseState();
}

// Derives the state from the selected chip, then the look of the action button from the state.
// With no chip or no table row it warns and returns, leaving the previous state and button in
// place.
void UISpecialEquipsShow::setBtnDefenseState() {
    const PlayerSpecialEquipStruct* chip = currentPlayerSpecialEquip.get();
    std::shared_ptr<SpecialEquipStruct> row = chip ? SpecialEquipData::getSpecialEquipData(chip->specialEquipID) : nullptr;
    if (!row) {
        Log::warning(str("chip chooser: chip ", chip ? chip->groupID : 0, " names chip row ", chip ? chip->specialEquipID : 0,
                         ", which the chip table does not have"));
        return;
    }
    const PlayerSpecialEquipStruct* equipped = GameData::currentPlayerSpecialEquip.get();
    // The equipped chip is tested first, so it is offered an upgrade and not EQUIP. From grade 5
    // on it counts as Highest.
    if (equipped && chip->groupID == equipped->groupID) {
        currentEquipmentState = chip->gradeID >= 5 ? EquipmentState::Highest : EquipmentState::Assembling;
    } else if (chip->buyState != 0) {
        currentEquipmentState = EquipmentState::NoAssembling;
    } else {
        // Reaching the unlock grade is enough: with unlockGrade 10, a gradeNum of 9 gives Lock and
        // 10 gives NoPurchase.
        currentEquipmentState = GameData::gradeNum < row->unlockGrade ? EquipmentState::Lock : EquipmentState::NoPurchase;
    }
    menu::setText(labelSpecialEquipIntr.get(), padded(row->equipName + ":", 35) + "\n" + padded(row->equipDescribe, 80));

    hangar::ActionLook look;
    switch (currentEquipmentState) {
        case EquipmentState::Lock:
            look.background = "TongYongAnNiu_Lvc";
            look.text = centred("Lv " + std::to_string(row->unlockGrade), 7);
            look.enabled = false;
            break;
        case EquipmentState::NoPurchase:
            look.background = "TongYongAnNiu_Lvc";
            look.text = centred("  " + std::to_string(row->upgradePirce), 7);
            look.enabled = true;
            look.iconShown = true;
            break;
        case EquipmentState::NoAssembling:
            look.background = "TongYongAnNiu_Lan";
            look.text = "  EQUIP  ";
            look.enabled = true;
            break;
        case EquipmentState::Assembling: {
            look.background = "TongYongAnNiu_JinSe";
            std::shared_ptr<SpecialEquipStruct> next = nextGrade(*chip);
            // The next grade has its own unlockGrade. While that is out of reach the button names
            // the level needed and stays off, so the upgrade dialog is not opened from here.
            if (next && GameData::gradeNum < next->unlockGrade) {
                look.text = "    Lv " + std::to_string(next->unlockGrade) + "   ";
                look.enabled = false;
            } else if (next) {
                look.text = "UPGRADE";
                look.enabled = true;
            }
            break;
        }
        case EquipmentState::Highest:
            look.background = "TongYongAnNiu_JinSe";
            look.text = "HIGHEST";
            look.enabled = false;
            break;
    }
    hangar::dressAction(btnDefenseState.get(), look);
}

// Acts on the state left by the last setBtnDefenseState, not on a fresh check. Lock and Highest do
// nothing. The closing init redraws the badges and the button, since equipping or buying changes
// both.
void UISpecialEquipsShow::OnClickDefenseState() {
    GameObject* pressed = btnDefenseState ? &btnDefenseState->gameObject() : nullptr;
    const PlayerSpecialEquipStruct* chip = currentPlayerSpecialEquip.get();
    std::shared_ptr<SpecialEquipStruct> row = chip ? SpecialEquipData::getSpecialEquipData(chip->specialEquipID) : nullptr;
    switch (currentEquipmentState) {
        case EquipmentState::Assembling:
            menu::playClick(menu::ClickSound::Button, pressed);
            // The dialog loads the equipped chip itself. In this state that chip has the same
            // group as the selection, so both mean the same chip.
            if (UIControlLevel* f = factory()) f->createSpecialEquipUpgrade();
            disableUI();
            break;
        case EquipmentState::NoAssembling:
            menu::playClick(menu::ClickSound::Change, pressed);
            GameData::setCurrentPlayerSpecialEquip(currentPlayerSpecialEquip);
            break;
        case EquipmentState::NoPurchase:
            menu::playClick(menu::ClickSound::Button, pressed);
            if (row) buy(*row);
            else Log::warning("chip chooser: the selected chip has no row in the chip table; nothing is sold");
            break;
        case EquipmentState::Lock:
        case EquipmentState::Highest: break;
    }
    init();
}

void UISpecialEquipsShow::buy(const SpecialEquipStruct& row) {
    // Chips are sold for gold only.
    const hangar::Offer offer = hangar::Offer(MoneyType::Gold, row.upgradePirce)
                                    .needingGrade(row.unlockGrade)
                                    .reporting(FlurryStoreNameID::SpecialEquip_Purchase, row.groupID);
    // The chip is marked as bought inside the callback. After a sale the caller's init redraws the
    // cell; a refusal shows the prompt and disables the chooser.
    const hangar::Refusal refused =
        hangar::sell(offer, [this] { PlayerSpecialEquipData::setBuySpecialEquip(currentPlayerSpecialEquip); });
    if (refused == hangar::Refusal::None) return;
    hangar::prompt(refused, offer.money, true);
    disableUI();
}

// ---- paging the row of chips

void UISpecialEquipsShow::OnClickFront() {
    hangar::ListPaging::front(*this, scrollView.get(), scrollViewCellWidth, oldOnClickTime, intervalTime);
}

void UISpecialEquipsShow::OnClickNext() {
    hangar::ListPaging::next(*this, scrollView.get(), scrollViewCellWidth, scrollViewLength, oldOnClickTime, intervalTime);
}

void UISpecialEquipsShow::scrollViewFront() { hangar::ListPaging::correctFront(scrollView.get(), scrollViewCellWidth); }
void UISpecialEquipsShow::scrollViewNext() { hangar::ListPaging::correctNext(scrollView.get(), scrollViewCellWidth, scrollViewLength); }

// ---- switching

void UISpecialEquipsShow::disableUI() {
    // The paging buttons btnFront and btnNext are not switched here or in enableUI.
    for (UIButton* b : {btnDefenseState.get(), btnSetting.get(), btnBack.get()}) menu::setEnabled(b, false);
    for (Ref<UIButton>& cell : btnDefenses) menu::setEnabled(cell.get(), false);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->disableUI();
}

void UISpecialEquipsShow::enableUI() {
    for (UIButton* b : {btnDefenseState.get(), btnSetting.get(), btnBack.get()}) menu::setEnabled(b, true);
    for (Ref<UIButton>& cell : btnDefenses) menu::setEnabled(cell.get(), true);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) {
        h->enableUI();
        h->init();
    }
    // Needed last: the loop above turns the action button on whatever the state, and init switches
    // it off again for a locked or highest-grade chip.
    init();
}

void UISpecialEquipsShow::OnClickBack() {
    UIControlLevel* f = factory();
    // With no control level there is nothing to build the robot house, so the chooser stays open
    // instead of vanishing with no successor.
    if (!f) return;
    destroy(&gameObject());
    f->createRobotHouse();
}

void UISpecialEquipsShow::OnClickSetting() {
    UIControlLevel* f = factory();
    if (!f) return;
    f->createSetting();
    disableUI();
}

void UISpecialEquipsShow::Destroy() { MenuPanels::clear(MenuPanel::SpecialEquipsShow); }

// ======================================================================== the upgrade dialog

UISpecialEquipUpgrade* UISpecialEquipUpgrade::instance() {
    return MenuPanels::get<UISpecialEquipUpgrade>(MenuPanel::SpecialEquipUpgrade);
}

void UISpecialEquipUpgrade::fields(Fields& f) {
    f("btnUpgrade", btnUpgrade);
    f("btnExit", btnExit);
    f("currentSpecialEquipment", currentSpecialEquipment);
    f("spriteOldgrade", spriteOldgrade);
    f("spriteUpgrade", spriteUpgrade);
    f("currentPercentage", currentPercentage);
    f("upgradePercentage", upgradePercentage);
}

// Prints up to seven significant digits without trailing zeros: 12.5 gives "12.5%" and 10 gives
// "10%". Seven digits also hide the float's rounding noise, so 0.1f reads "0.1%".
std::string UISpecialEquipUpgrade::percentText(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return std::string(buf) + "%";
}

void UISpecialEquipUpgrade::awake() {
    MenuPanels::set(MenuPanel::SpecialEquipUpgrade, this);
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    menu::bindWithSound(btnUpgrade.get(), [this] { OnClickUpgrade(); });
    // Must precede init, which returns at once without a chip.
    playerSpecialEquip = GameData::currentPlayerSpecialEquip;
    init();
}

// Shows the current and the next grade side by side and sets the upgrade button. It runs again
// after each attempt, because a chip that has gained a grade faces a new price and a new unlock
// grade.
void UISpecialEquipUpgrade::init() {
    const PlayerSpecialEquipStruct* chip = playerSpecialEquip.get();
    if (!chip) return;
    const int group = chip->groupID;
    menu::setSprite(currentSpecialEquipment.get(),
                    group >= 1 && group <= 9 ? specialEquipmentNames[static_cast<size_t>(group - 1)] : "");
    menu::setSprite(spriteOldgrade.get(), hangar::upgradeGradeSprite(chip->gradeID), true);
    // Capped at 5, so a chip of grade 4 shows 4 and 5, and one of grade 5 shows 5 twice.
    menu::setSprite(spriteUpgrade.get(), hangar::upgradeGradeSprite(std::min(chip->gradeID + 1, 5)), true);
    if (std::shared_ptr<SpecialEquipStruct> row = SpecialEquipData::getSpecialEquipData(chip->specialEquipID))
        menu::setText(currentPercentage.get(), percentText(row->effectTypeNum));
    if (std::shared_ptr<SpecialEquipStruct> next = nextGrade(*chip)) {
        menu::setText(upgradePercentage.get(), percentText(next->effectTypeNum));
        UISprite* icon = menu::childSprite(btnUpgrade.get(), "LabelType");
        // OnClickUpgrade relies on this switch, as its offer carries no grade condition. The
        // currency icon is hidden with it, since the label then holds a level and not a price.
        if (GameData::gradeNum < next->unlockGrade) {
            menu::setActive(icon ? &icon->gameObject() : nullptr, false);
            menu::setEnabled(btnUpgrade.get(), false);
            menu::setText(menu::firstLabel(btnUpgrade.get()), "    Lv " + std::to_string(next->unlockGrade) + "   ");
        } else {
            menu::setActive(icon ? &icon->gameObject() : nullptr, true);
            menu::setText(menu::firstLabel(btnUpgrade.get()), "   " + std::to_string(next->upgradePirce));
            menu::setEnabled(btnUpgrade.get(), true);
        }
    }
    MenuPanels::refresh(MenuPanel::PlayerInfo);
}

// The price comes from the row of the grade being bought, not the one owned: going from grade 2 to
// 3 costs the upgradePirce of the grade 3 row. With no chip, no id or no row the click does
// nothing.
void UISpecialEquipUpgrade::OnClickUpgrade() {
    const PlayerSpecialEquipStruct* chip = playerSpecialEquip.get();
    const int id = chip ? SpecialEquipData::findSpecialEquipID(chip->groupID, chip->gradeID + 1) : 0;
    if (id < 1) return;
    std::shared_ptr<SpecialEquipStruct> next = SpecialEquipData::getSpecialEquipData(id);
    if (!next) return;
    // No grade gate: the button stays off while the grade is short.
    const hangar::Offer offer(MoneyType::Gold, next->upgradePirce);
    // The upgrade happens in the callback, and the outcome goes straight to prompt, None included.
    // init then reads the chip again.
    hangar::prompt(hangar::sell(offer, [this] { PlayerSpecialEquipData::upgradeSpecialEquip(playerSpecialEquip); }),
                   offer.money);
    init();
}

void UISpecialEquipUpgrade::OnClickExit() {
    destroy(&gameObject());
    // The chooser's enableUI ends in init, so its grade picture and action button follow an
    // upgrade made here.
    if (UISpecialEquipsShow* chooser = UISpecialEquipsShow::instance()) chooser->enableUI();
}

void UISpecialEquipUpgrade::Destroy() { MenuPanels::clear(MenuPanel::SpecialEquipUpgrade); }
