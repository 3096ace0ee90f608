/*
 * Shows one robot group at a time and lets the player buy, equip or upgrade it, and runs the
 * dialog that sells the next grade. Paging moves three records, front, current and next, then
 * rebuilds the display robot and its bars, and setRobotState derives the action button from the
 * shown record and the robot in use. A press acts on that derived state, so whatever changes
 * ownership or equipment must be followed by setRobotState. The dialog disables the chooser while
 * it is open and hands control back through enableUI. Both screens reach each other through the
 * MenuPanels slots, and tutorial steps narrow which buttons are live.
 */
#include "menus/UIRobotsShow.h"

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/OnGUICameraControl.h"
#include "menus/Purchase.h"
#include "menus/UIControlLevel.h"
#include "menus/UIPlayerInfo.h"
#include "platform/Application.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIRobotsShow);
HV_REGISTER_COMPONENT(UIRobotUpgrade);
HV_REGISTER_COMPONENT(TrunRobot);

namespace {
// The constant exists only for its initialiser, which registers the chooser's type under its panel
// slot while the program's static data is set up, before a chooser is opened.
const bool registered = [] {
    MenuPanels::setSwitches<UIRobotsShow>(MenuPanel::RobotsShow);
    return true;
}();

UIControlLevel* factory() { return UIControlLevel::instance(); }

// Both helpers fall back to the unpadded text when PublicTools gives no value, so a label still
// shows its words.
std::string centred(const std::string& text, int n) { return PublicTools::completionStringCenter(text, n).value_or(text); }
std::string padded(const std::string& text, int n) { return PublicTools::completionString(text, n).value_or(text); }

void refreshHeader(UIPlayerInfo* header) {
    if (header) header->init();
}
}  // namespace

// ======================================================================== the chooser

UIRobotsShow* UIRobotsShow::instance() { return MenuPanels::get<UIRobotsShow>(MenuPanel::RobotsShow); }

// Runtime state is left out: the three robot records, the display robot, the header, the hint hand
// and the saved button states are filled by the code as the chooser runs.
void UIRobotsShow::fields(Fields& f) {
    f("btnNext", btnNext);
    f("btnFront", btnFront);
    f("btnSetting", btnSetting);
    f("btnBack", btnBack);
    f("btnRobotState", btnRobotState);
    f("maxRobotSpriteLength", maxRobotSpriteLength);
    f("baseRobotSpriteLength", baseRobotSpriteLength);
    f("robotBlood", robotBlood);
    f("robotShield", robotShield);
    f("robotShieldBackSpeed", robotShieldBackSpeed);
    f("robotWalkSpeed", robotWalkSpeed);
    f("robotJump", robotJump);
    f("robotPush", robotPush);
    f("indicatorOn", indicatorOn);
    f("indicatorOff", indicatorOff);
    f("robotInfo", robotInfo);
    f("robotCenter", robotCenter);
    f("maxRobotBlood", maxRobotBlood);
    f("maxRobotShield", maxRobotShield);
    f("maxRobotShieldBackSpeed", maxRobotShieldBackSpeed);
    f("maxRobotWalkSpeed", maxRobotWalkSpeed);
}

// The order matters. The records come before setNewRobot, which draws the current one, and the
// header is made before the tutorial step, whose disableUI also freezes it. The tutorial comes
// last because it replaces the records and the display robot just set up.
void UIRobotsShow::awake() {
    MenuPanels::set(MenuPanel::RobotsShow, this);
    menu::bind(btnFront.get(), [this](GameObject*) { OnClickFront(); });
    menu::bind(btnNext.get(), [this](GameObject*) { OnClickNext(); });
    menu::bind(btnBack.get(), [this](GameObject*) { OnClickBack(); });
    menu::bind(btnSetting.get(), [this](GameObject*) { OnClickSetting(); });
    menu::bind(btnRobotState.get(), [this](GameObject*) { OnClickRobotState(); });
    // The action button is left out because OnClickRobotState plays its own sound, which differs
    // between equipping and the other actions.
    for (UIButton* b : {btnFront.get(), btnNext.get(), btnBack.get(), btnSetting.get()}) menu::addSound(b);

    currentPlayerRobot = GameData::currentPlayerRobot;
    // Without a robot in use the group counts as 0, so the neighbours looked up are groups -1 and
    // 1. A neighbour that is not found switches its arrow off, and page relies on that: it moves
    // to the stored neighbour without checking it first.
    const int group = currentPlayerRobot ? currentPlayerRobot->groupID : 0;
    frontPlayerRobot = PlayerRobotData::getPlayerRobotData(group - 1);
    nextPlayerRobot = PlayerRobotData::getPlayerRobotData(group + 1);
    if (!frontPlayerRobot) menu::setEnabled(btnFront.get(), false);
    if (!nextPlayerRobot) menu::setEnabled(btnNext.get(), false);

    uiPlayerInfo = UIPlayerInfo::createUnder(transform());
    if (HouseSenceControl* house = HouseSenceControl::Instance()) house->setRobotsShowPosition();
    setNewRobot();
    if (GameData::isOverNewPlayerLeadRobotBuy == 0 && hangar::levelUnlocked(3)) newPlayerLeadRobotBuy();
}

void UIRobotsShow::update() {
    // The phone's back key; a desktop's Escape does not leave the chooser.
    if (Application::isMobilePlatform() && Input::getKeyDown(KeyCode::Escape)) OnClickBack();
}

// Splits the table text at the first bar. "Alpha|Strong legs" becomes "Alpha:" padded to 15, a
// line break, and "Strong legs" padded to 60. Without a bar, find returns npos, so the whole
// string is the title and the text is empty.
std::string UIRobotsShow::describe(const std::string& playerDecribe) {
    const size_t bar = playerDecribe.find('|');
    const std::string title = playerDecribe.substr(0, bar);
    const std::string text = bar == std::string::npos ? "" : playerDecribe.substr(bar + 1);
    return padded(title + ":", 15) + "\n" + padded(text, 60);
}

// Rebuilds everything that depends on the shown robot. The old model goes first and the reference
// is cleared, so when there is no record or no model can be made the stand is left empty instead
// of pointing at the former robot.
void UIRobotsShow::setNewRobot() {
    if (GameObject* old = robot.get()) destroy(old);
    robot = nullptr;
    if (!currentPlayerRobot) return;
    if (NewGameObject* t = NewGameObject::Instance())
        if (GameObject* shown = t->createPlayerShowRobot(currentPlayerRobot->groupID)) {
            shown->transform().setPosition({3, 0.8f, 7});
            shown->transform().setEulerAngles(Vector3::zero);
            robot = shown;
        }
    // The model is chosen by group, but the stats come from the row named by playerID, which is
    // specific to the grade in the record.
    std::shared_ptr<PlayerStruct> row = PlayerData::getPlayerData(currentPlayerRobot->playerID);
    // Whether the robot jumps or pushes is read from the model's own component and not from the
    // robot table. One indicator is lit and the other dimmed; without a model both keep their
    // colours.
    if (TrunRobot* turn = robot ? robot->getComponent<TrunRobot>() : nullptr) {
        if (UISprite* push = robotPush.get()) push->setColor(turn->isJumpRobot ? indicatorOff : indicatorOn);
        if (UISprite* jump = robotJump.get()) jump->setColor(turn->isJumpRobot ? indicatorOn : indicatorOff);
    }
    if (row) {
        const float base = baseRobotSpriteLength, full = maxRobotSpriteLength;
        if (UISprite* s = robotBlood.get()) s->setWidth(hangar::barWidth(row->bloodNum, maxRobotBlood, base, full));
        if (UISprite* s = robotShield.get()) s->setWidth(hangar::barWidth(row->shieldNum, maxRobotShield, base, full));
        if (UISprite* s = robotShieldBackSpeed.get())
            s->setWidth(hangar::barWidth(row->shieldBackSpeed, maxRobotShieldBackSpeed, base, full));
        if (UISprite* s = robotWalkSpeed.get()) s->setWidth(hangar::barWidth(row->walkSpeed, maxRobotWalkSpeed, base, full));
        menu::setText(robotInfo.get(), describe(row->playerDecribe));
    }
    setRobotState();
}

// Derives the state afresh from the records, then dresses the button. The tests run from the
// strongest claim down: in use, then owned, then locked or for sale. An owned robot is therefore
// never shown as locked, whatever its unlock grade.
void UIRobotsShow::setRobotState() {
    if (!currentPlayerRobot) return;
    std::shared_ptr<PlayerStruct> row = PlayerData::getPlayerData(currentPlayerRobot->playerID);
    const PlayerRobotStruct* inUse = GameData::currentPlayerRobot.get();
    // The robot in use is recognised by its group, not by comparing pointers, so a separately held
    // record of the same group still counts as equipped.
    if (inUse && currentPlayerRobot->groupID == inUse->groupID) {
        currentEquipmentState =
            currentPlayerRobot->gradeID >= GameData::ROBOTMAXGRADE ? EquipmentState::Highest : EquipmentState::Assembling;
    } else if (currentPlayerRobot->buyState != 0) {
        currentEquipmentState = EquipmentState::NoAssembling;
    } else if (row) {
        // The unlock grade itself is enough: with unLockGrade 5, a player at grade 4 sees "Lv 5"
        // on a dead button, and at grade 5 sees the price.
        currentEquipmentState = GameData::gradeNum < row->unLockGrade ? EquipmentState::Lock : EquipmentState::NoPurchase;
    } else {
        Log::warning(str("robot chooser: robot group ", currentPlayerRobot->groupID, " names robot row ",
                         currentPlayerRobot->playerID, ", which the robot table does not have"));
    }

    hangar::ActionLook look;
    look.background = "choose";
    switch (currentEquipmentState) {
        case EquipmentState::Lock:
            look.text = centred("Lv " + std::to_string(row ? row->unLockGrade : 0), UIBUTTONLABELLENGTH);
            look.enabled = false;
            break;
        case EquipmentState::NoPurchase:
            look.tint = hangar::kTintGrey;
            look.text = centred("  " + std::to_string(row ? row->priceNum : 0), UIBUTTONLABELLENGTH);
            look.enabled = true;
            look.iconShown = true;
            look.icon = hangar::moneyIcon(row ? row->moneyType : 1);
            break;
        case EquipmentState::NoAssembling:
            look.tint = hangar::kTintEquip;
            look.text = "  EQUIP  ";
            look.enabled = true;
            break;
        case EquipmentState::Assembling:
            look.tint = hangar::kTintUpgrade;
            look.text = centred("UPGRADE", UIBUTTONLABELLENGTH);
            look.enabled = true;
            break;
        case EquipmentState::Highest:
            // Nothing is left to buy or equip, so the tutorial step ends here. It clears
            // isStartNewPlayerLead, which keeps the block after dressAction from ending it a
            // second time.
            if (isStartNewPlayerLead) overNewPlayerLeadRobotBuy();
            look.tint = hangar::kTintUpgrade;
            look.text = centred("HIGHEST", UIBUTTONLABELLENGTH);
            look.enabled = false;
            break;
    }
    hangar::dressAction(btnRobotState.get(), look);
    // This must follow dressAction. An owned robot gets the hint to equip it; once it is in use
    // the step ends, and its disableUI switches off the action button that dressAction has just
    // enabled, leaving Back as the way on.
    if (isStartNewPlayerLead) {
        if (currentEquipmentState == EquipmentState::NoAssembling) hangar::showHint(PlayHintType::EquipRobot);
        else if (currentEquipmentState == EquipmentState::Assembling) overNewPlayerLeadRobotBuy();
    }
}

// Shifts the three records by one and looks up only the new outer neighbour. From group 2, Next
// makes front 2, current 3 and next the result for group 4; if there is no group 4, Next is
// switched off.
void UIRobotsShow::page(bool next) {
    // Moving one way always leaves a robot behind, so the arrow back to it can be switched on
    // before the shift.
    UIButton* opposite = next ? btnFront.get() : btnNext.get();
    if (!menu::isEnabled(opposite)) menu::setEnabled(opposite, true);
    if (next) {
        frontPlayerRobot = currentPlayerRobot;
        currentPlayerRobot = nextPlayerRobot;
    } else {
        nextPlayerRobot = currentPlayerRobot;
        currentPlayerRobot = frontPlayerRobot;
    }
    const int group = currentPlayerRobot ? currentPlayerRobot->groupID : 0;
    std::shared_ptr<PlayerRobotStruct>& neighbour = next ? nextPlayerRobot : frontPlayerRobot;
    neighbour = PlayerRobotData::getPlayerRobotData(next ? group + 1 : group - 1);
    if (!neighbour) menu::setEnabled(next ? btnNext.get() : btnFront.get(), false);
    setNewRobot();
}

void UIRobotsShow::OnClickFront() { page(false); }
void UIRobotsShow::OnClickNext() { page(true); }

// Acts on the state setRobotState stored last, not on a new reading of the records. Locked and
// highest robots do nothing even if a press arrives.
void UIRobotsShow::OnClickRobotState() {
    GameObject* pressed = btnRobotState ? &btnRobotState->gameObject() : nullptr;
    switch (currentEquipmentState) {
        case EquipmentState::Assembling:
            menu::playClick(menu::ClickSound::Button, pressed);
            if (UIControlLevel* f = factory()) f->createRobotUpgrade();
            // The hand points at this button and would stay on the chooser behind the dialog, so
            // it is removed before the chooser is disabled.
            if (GameObject* hand = uiHintHand.get()) destroy(hand);
            disableUI();
            break;
        case EquipmentState::NoAssembling:
            menu::playClick(menu::ClickSound::Change, pressed);
            // Once the record is in use, setRobotState finds the same group and turns the button
            // from EQUIP to UPGRADE or HIGHEST; during the tutorial that also ends the step.
            GameData::setCurrentPlayerRobot(currentPlayerRobot);
            setRobotState();
            break;
        case EquipmentState::NoPurchase: {
            menu::playClick(menu::ClickSound::Button, pressed);
            std::shared_ptr<PlayerStruct> row = currentPlayerRobot ? PlayerData::getPlayerData(currentPlayerRobot->playerID) : nullptr;
            if (!row) {
                Log::warning(str("robot chooser: the shown robot has no row in the robot table; nothing is sold"));
                break;
            }
            buy(*row);
            break;
        }
        case EquipmentState::Lock:
        case EquipmentState::Highest: break;
    }
}

// Sells the shown robot. The caller's shared pointer keeps the row alive for the duration of the
// call. A sale marks the robot as bought but does not equip it: the refreshed button then offers
// EQUIP as a separate press.
void UIRobotsShow::buy(const PlayerStruct& row) {
    const hangar::Offer offer = hangar::Offer(hangar::currency(row.moneyType), row.priceNum)
                                    .needingGrade(row.unLockGrade)
                                    .reporting(FlurryStoreNameID::Robot_Purchase, currentPlayerRobot->groupID);
    // The work in the callback belongs to a completed sale: the tutorial flag and the purchase are
    // recorded together, and a refusal must leave both untouched.
    const hangar::Refusal refused = hangar::sell(offer, [this] {
        GameData::setOverNewPlayerLeadRobotBuy();
        PlayerRobotData::setBuyState(currentPlayerRobot);
    });
    // Short of money the chooser waits for the prompt; short of grade it stays live.
    if (refused == hangar::Refusal::Money) disableUI();
    hangar::prompt(refused, offer.money);
    refreshHeader(uiPlayerInfo.get());
    setRobotState();
}

// Saves each button's state before switching it off, so that enableUI does not revive an arrow
// that had no neighbour. Each call replaces the saved list: a second call before enableUI saves
// the states as they are then, not the original ones.
void UIRobotsShow::disableUI() {
    currentBtnEnables.clear();
    for (UIButton* b : {btnNext.get(), btnFront.get(), btnSetting.get(), btnBack.get(), btnRobotState.get()}) {
        currentBtnEnables.push_back(menu::isEnabled(b));
        menu::setEnabled(b, false);
    }
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->disableUI();
    setEnabled(false);
}

void UIRobotsShow::enableUI() {
    // The order must match the list in disableUI, since states are restored by position. Without
    // an earlier disableUI the saved list is empty and the loop changes no button.
    UIButton* buttons[] = {btnNext.get(), btnFront.get(), btnSetting.get(), btnBack.get(), btnRobotState.get()};
    for (size_t i = 0; i < std::size(buttons) && i < currentBtnEnables.size(); ++i)
        menu::setEnabled(buttons[i], currentBtnEnables[i]);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) {
        // The header is initialised again as well as enabled, because money may have been spent
        // while the chooser was waiting.
        h->enableUI();
        h->init();
    }
    setEnabled(true);
}

void UIRobotsShow::OnClickBack() {
    UIControlLevel* f = factory();
    // Without the factory the hub could not be opened, so the chooser stays instead of leaving an
    // empty screen. The display robot is destroyed separately from the chooser's own object.
    if (!f) return;
    if (GameObject* shown = robot.get()) destroy(shown);
    destroy(&gameObject());
    f->createRobotHouse();
}

void UIRobotsShow::OnClickSetting() {
    UIControlLevel* f = factory();
    if (!f) return;
    f->createSetting();
    disableUI();
}

void UIRobotsShow::OnClickShop() {
    if (UIControlLevel* f = factory()) f->createShop();
    disableUI();
}

// Only empties the panel slot; the chooser's object is not destroyed here.
void UIRobotsShow::Destroy() { MenuPanels::clear(MenuPanel::RobotsShow); }

// ---- the menu tutorial's steps on the chooser

void UIRobotsShow::newPlayerLeadRobotBuy() {
    // Set before OnClickNext, because paging ends in setRobotState, which reads this flag to
    // choose the tutorial's hints.
    isStartNewPlayerLead = true;
    // Seeds the records one step early and lets the normal paging do the rest: after OnClickNext
    // the front is group 1, the shown robot group 2 and the next one group 3 if it exists, with
    // the arrows and the model set to match.
    nextPlayerRobot = PlayerRobotData::getPlayerRobotData(2);
    currentPlayerRobot = PlayerRobotData::getPlayerRobotData(1);
    OnClickNext();
    disableUI();
    // Comes after disableUI, which switches this button off with the others; it is then the
    // chooser's only live button.
    menu::setEnabled(btnRobotState.get(), true);
    hangar::showHint(PlayHintType::BuyNewRobot);
    hangar::placeHand(uiHintHand, &transform(), hangar::localOf(btnRobotState.get()) + Vector3(80, -24, 0));
}

// Ends the buying step and points the player to Back. The flag is recorded only if still 0, since
// a purchase made through buy has already recorded it.
void UIRobotsShow::overNewPlayerLeadRobotBuy() {
    isStartNewPlayerLead = false;
    if (GameData::isOverNewPlayerLeadRobotBuy == 0) GameData::setOverNewPlayerLeadRobotBuy();
    disableUI();
    menu::setEnabled(btnBack.get(), true);
    hangar::showHint(PlayHintType::TryNewRobot);
    hangar::placeHand(uiHintHand, &transform(), hangar::hintOf(btnBack.get()) + Vector3(60, -24, 0));
}

// Brings group 2 onto the stand in the same way as the buying step, but leaves
// isStartNewPlayerLead alone. With isLeadBuy true only the action button stays live; with false
// the other buttons keep their states.
void UIRobotsShow::newPlayerLeadRobotUpgrade(bool isLeadBuy) {
    nextPlayerRobot = PlayerRobotData::getPlayerRobotData(2);
    currentPlayerRobot = PlayerRobotData::getPlayerRobotData(1);
    OnClickNext();
    if (isLeadBuy) {
        disableUI();
        menu::setEnabled(btnRobotState.get(), true);
    }
    hangar::showHint(PlayHintType::UpgradeRobot);
    hangar::placeHand(uiHintHand, &transform(), hangar::localOf(btnRobotState.get()) + Vector3(80, -24, 0));
}

// Called when the upgrade dialog closes during its tutorial, after enableUI. It locks the chooser
// again except for Back, and places a hand only if the chooser holds none.
void UIRobotsShow::overNewPlayerLeadRobotUpgrade() {
    GameData::setOverNewPlayerLeadRobotUpgrade();
    disableUI();
    menu::setEnabled(btnBack.get(), true);
    hangar::showHint(PlayHintType::TryNewRobot);
    if (!uiHintHand) hangar::placeHand(uiHintHand, &transform(), hangar::hintOf(btnBack.get()) + Vector3(60, -24, 0));
}

// Unlike OnClickBack this closes the chooser even without the factory, and it empties the panel
// slot itself before the hub is created.
void UIRobotsShow::newPlayerDestroy() {
    if (GameObject* shown = robot.get()) destroy(shown);
    destroy(&gameObject());
    MenuPanels::clear(MenuPanel::RobotsShow);
    if (UIControlLevel* f = factory()) f->createRobotHouse();
}

// ======================================================================== the upgrade dialog

UIRobotUpgrade* UIRobotUpgrade::instance() { return MenuPanels::get<UIRobotUpgrade>(MenuPanel::RobotUpgrade); }

void UIRobotUpgrade::fields(Fields& f) {
    f("btnExit", btnExit);
    f("btnUpgrade", btnUpgrade);
    f("maxRobotDataSpriteLength", maxRobotDataSpriteLength);
    f("currentRobotGrade", currentRobotGrade);
    f("currentRobotBlood", currentRobotBlood);
    f("currentRobotShield", currentRobotShield);
    f("currentRobotShieldBackSpeed", currentRobotShieldBackSpeed);
    f("currentRobotWalkSpeed", currentRobotWalkSpeed);
    f("upgradeRobotGrade", upgradeRobotGrade);
    f("upgradeRobotBlood", upgradeRobotBlood);
    f("upgradeRobotShield", upgradeRobotShield);
    f("upgradeRobotShieldBackSpeed", upgradeRobotShieldBackSpeed);
    f("upgradeRobotWalkSpeed", upgradeRobotWalkSpeed);
    f("upgradeRobotBlood_01", upgradeRobotBlood_01);
    f("upgradeRobotShield_01", upgradeRobotShield_01);
    f("upgradeRobotShieldBackSpeed_01", upgradeRobotShieldBackSpeed_01);
    f("upgradeRobotWalkSpeed_01", upgradeRobotWalkSpeed_01);
}

// Uses the smaller base of 14. With the default length of 84, a value of 125000 against a maximum
// of 250000 gives 0.5 x 84 + 14 = 56.
int UIRobotUpgrade::barWidth(float value, float max) const { return hangar::barWidth(value, max, 14.0f, maxRobotDataSpriteLength); }

// The record and the button's label must be set before init, which reads the one and writes the
// price into the other. The preview is optional: without a record or a model the dialog still
// opens.
void UIRobotUpgrade::awake() {
    MenuPanels::set(MenuPanel::RobotUpgrade, this);
    menu::bindWithSound(btnUpgrade.get(), [this] { OnClickUpgrade(); });
    menu::bindWithSound(btnExit.get(), [this] { OnClickExit(); });
    playerRobot = GameData::currentPlayerRobot;
    btnUpgradeLabel = menu::firstLabel(btnUpgrade.get());
    init();
    NewGameObject* t = NewGameObject::Instance();
    if (GameObject* preview = t && playerRobot ? t->createPlayerShowRobot(playerRobot->groupID) : nullptr) {
        hangar::toOverlayLayer(preview);
        OnGUICameraControl* o = OnGUICameraControl::Instance();
        if (o) o->setRobotUpgrade();
        // Passing false drops the model's world placement, so its position is then set relative to
        // the overlay's anchor. Without an overlay control it gets no parent and stands at the
        // origin.
        preview->transform().setParent(o ? o->currentRobotPostion.get() : nullptr, false);
        preview->transform().setLocalPosition(Vector3::zero);
        // The turning component is switched off so that the preview keeps the fixed angle set on
        // the next line.
        if (TrunRobot* turn = preview->getComponent<TrunRobot>()) turn->setEnabled(false);
        preview->transform().setLocalEulerAngles({0, 210, 0});
        robot = preview;
    }
    startCoroutine(showNewPlayerLead());
}

void UIRobotUpgrade::onDestroy() {
    // The preview hangs under the overlay: it goes with the dialog however the dialog closes.
    if (GameObject* preview = robot.get()) destroy(preview);
}

// Fills both columns from the record's present grade and the grade after it. It runs when the
// dialog opens and again after an upgrade attempt, so it must stay repeatable and read the record
// anew.
void UIRobotUpgrade::init() {
    const PlayerRobotStruct* record = playerRobot.get();
    if (!record) return;
    const UIRobotsShow* chooser = UIRobotsShow::instance();
    struct Maxima {
        float maxRobotBlood, maxRobotShield, maxRobotShieldBackSpeed, maxRobotWalkSpeed;
    };
    // The open chooser's maxima are preferred because its fields may differ from the constants;
    // the same stat is then measured on the same scale in both screens.
    const Maxima maxima = chooser ? Maxima{chooser->maxRobotBlood, chooser->maxRobotShield, chooser->maxRobotShieldBackSpeed,
                                           chooser->maxRobotWalkSpeed}
                                  : Maxima{UIRobotsShow::kMaxBlood, UIRobotsShow::kMaxShield,
                                           UIRobotsShow::kMaxShieldBackSpeed, UIRobotsShow::kMaxWalkSpeed};
    std::shared_ptr<PlayerStruct> cur = PlayerData::getPlayerData(record->playerID);
    if (cur) {
        menu::setText(currentRobotGrade.get(), "Grade  " + std::to_string(cur->gradeID));
        // Each present value sets two bars, one in each column. The bar in the upgrade column is
        // the base against which the separate _01 bar shows the next grade.
        const std::pair<UISprite*, UISprite*> bars[] = {{currentRobotBlood.get(), upgradeRobotBlood.get()},
                                                         {currentRobotShield.get(), upgradeRobotShield.get()},
                                                         {currentRobotShieldBackSpeed.get(), upgradeRobotShieldBackSpeed.get()},
                                                         {currentRobotWalkSpeed.get(), upgradeRobotWalkSpeed.get()}};
        const int widths[] = {barWidth(cur->bloodNum, maxima.maxRobotBlood), barWidth(cur->shieldNum, maxima.maxRobotShield),
                              barWidth(cur->shieldBackSpeed, maxima.maxRobotShieldBackSpeed),
                              barWidth(cur->walkSpeed, maxima.maxRobotWalkSpeed)};
        for (size_t i = 0; i < std::size(bars); ++i) {
            if (bars[i].first) bars[i].first->setWidth(widths[i]);
            if (bars[i].second) bars[i].second->setWidth(widths[i]);
        }
    }
    std::shared_ptr<PlayerStruct> next = PlayerData::getPlayerData(PlayerData::findPlayerID(record->groupID, record->gradeID + 1));
    if (next) {
        menu::setText(upgradeRobotGrade.get(), "Grade  " + std::to_string(next->gradeID));
        // A fixed extra on the next grade's bars, so they reach past the present ones even when a
        // stat does not change. With length 84 it is 4.2, truncated to 4: an unchanged stat at 56
        // is drawn at 60.
        const int gain = static_cast<int>(maxRobotDataSpriteLength * 0.05f);
        const std::pair<UISprite*, int> bars[] = {
            {upgradeRobotBlood_01.get(), barWidth(next->bloodNum, maxima.maxRobotBlood)},
            {upgradeRobotShield_01.get(), barWidth(next->shieldNum, maxima.maxRobotShield)},
            {upgradeRobotShieldBackSpeed_01.get(), barWidth(next->shieldBackSpeed, maxima.maxRobotShieldBackSpeed)},
            {upgradeRobotWalkSpeed_01.get(), barWidth(next->walkSpeed, maxima.maxRobotWalkSpeed)}};
        for (const auto& [bar, width] : bars)
            if (bar) bar->setWidth(width + gain);
        menu::setSprite(menu::childSprite(btnUpgrade.get(), "LabelType"), hangar::moneyIcon(next->moneyType));
        menu::setText(btnUpgradeLabel.get(), centred("  " + std::to_string(next->priceNum), UIBUTTONLABELLENGTH));
    } else {
        // No row for the next grade means there is nothing to sell, so the button goes dead. The
        // next-grade label, the bars and the price keep what they showed before.
        menu::setEnabled(btnUpgrade.get(), false);
    }
    MenuPanels::refresh(MenuPanel::PlayerInfo);
}

// The price, currency and required grade all come from the next grade's row, not the present one.
// The row is looked up at each press, so consecutive upgrades are charged step by step.
void UIRobotUpgrade::OnClickUpgrade() {
    const PlayerRobotStruct* record = playerRobot.get();
    std::shared_ptr<PlayerStruct> next =
        record ? PlayerData::getPlayerData(PlayerData::findPlayerID(record->groupID, record->gradeID + 1)) : nullptr;
    if (next) {
        const hangar::Offer offer = hangar::Offer(hangar::currency(next->moneyType), next->priceNum).needingGrade(next->unLockGrade);
        const hangar::Refusal refused = hangar::sell(offer, [this] {
            GameData::setOverNewPlayerLeadRobotUpgrade();
            PlayerRobotData::upgradeRobot(playerRobot);
        });
        hangar::prompt(refused, offer.money);
        // A refusal for grade changes nothing shown here; otherwise the bars, price and header are
        // drawn again.
        if (refused != hangar::Refusal::Grade) init();
    }
    // Runs whether or not the sale went through. The tutorial had switched Exit off, so a player
    // who cannot pay would otherwise be held in the dialog.
    if (isNewPlayerLeadRobotChange) overNewPlayerLeadRobotChange();
}

void UIRobotUpgrade::OnClickExit() {
    if (GameObject* preview = robot.get()) destroy(preview);
    destroy(&gameObject());
    UIRobotsShow* chooser = UIRobotsShow::instance();
    // Must come before the tutorial step below. That step saves the button states and then enables
    // Back; restoring afterwards would overwrite Back with its saved state.
    if (chooser) chooser->enableUI();
    if (isNewPlayerLeadRobotChange && chooser) chooser->overNewPlayerLeadRobotUpgrade();
}

void UIRobotUpgrade::Destroy() { MenuPanels::clear(MenuPanel::RobotUpgrade); }

// Waits one frame after awake before checking the tutorial, so the dialog's setup has finished
// when the hand is placed by the button's position.
Coroutine UIRobotUpgrade::showNewPlayerLead() {
    co_await nextFrame();
    if (GameData::isOverNewPlayerLeadRobotUpgrade == 0 && hangar::levelUnlocked(3)) newPlayerLeadRobotChange();
}

// Leaves Upgrade as the dialog's only way on by switching Exit off; overNewPlayerLeadRobotChange
// reverses the two after the first press.
void UIRobotUpgrade::newPlayerLeadRobotChange() {
    isNewPlayerLeadRobotChange = true;
    menu::setEnabled(btnExit.get(), false);
    hangar::placeHand(hintHand, &transform(), hangar::localOf(btnUpgrade.get()) + Vector3(80, -24, 0));
}

void UIRobotUpgrade::overNewPlayerLeadRobotChange() {
    menu::setEnabled(btnUpgrade.get(), false);
    menu::setEnabled(btnExit.get(), true);
    if (hintHand) hangar::placeHand(hintHand, &transform(), hangar::localOf(btnExit.get()) + Vector3(40, -24, 0));
}

// ======================================================================== the turning stand

void TrunRobot::fields(Fields& f) { f("isJumpRobot", isJumpRobot); }

// Scaling by the frame's time keeps the speed independent of the frame rate: 30 degrees a second
// is half a degree in a frame of 1/60 s, and a full turn in 12 seconds.
void TrunRobot::update() { transform().rotate(Vector3::up, kDegreesPerSecond * Time::deltaTime(), Space::Self); }
