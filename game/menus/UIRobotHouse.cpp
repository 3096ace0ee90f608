/*
 * Runs the hangar hub, where the robot stands on display and each mount button shows its weapon.
 * awake binds the buttons and hangs the weapon models on the overlay camera's anchors; start adds
 * the robot, the header, the chip picture and the tutorial step that is due. The models hang
 * outside this object, so the handlers that change screens go through leave, which destroys them
 * too. Settings and tutorial steps keep the screen and only switch it off with disableUI; enableUI
 * switches it on and refreshes the header.
 */
#include "menus/UIRobotHouse.h"

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/platform/AdsController.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "menus/HangarKit.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/OnGUICameraControl.h"
#include "menus/UIControlLevel.h"
#include "menus/UIPlayerInfo.h"
#include "platform/Application.h"
#include "platform/Commit.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIRobotHouse);

namespace {
const bool registered = [] {
    MenuPanels::setSwitches<UIRobotHouse>(MenuPanel::RobotHouse);
    return true;
}();

UIControlLevel* factory() { return UIControlLevel::instance(); }
OnGUICameraControl* overlay() { return OnGUICameraControl::Instance(); }
}  // namespace

UIRobotHouse* UIRobotHouse::instance() { return MenuPanels::get<UIRobotHouse>(MenuPanel::RobotHouse); }

void UIRobotHouse::fields(Fields& f) {
    f("ZqAd", ZqAd);
    f("btnBack", btnBack);
    f("btnSetting", btnSetting);
    f("btnChangeLevel", btnChangeLevel);
    f("btnSpecialEquip", btnSpecialEquip);
    f("btnWeaponLeft", btnWeaponLeft);
    f("btnWeaponRight", btnWeaponRight);
    f("btnWeaponTop", btnWeaponTop);
    f("btnChange", btnChange);
    f("leftGradePicture", leftGradePicture);
    f("rightGradePicture", rightGradePicture);
    f("topGradePicture", topGradePicture);
    f("handHintEulerAngles", handHintEulerAngles);
}

void UIRobotHouse::awake() {
    menu::bind(btnBack.get(), [this](GameObject*) { OnClickBack(); });
    menu::bind(btnSetting.get(), [this](GameObject*) { OnClickSet(); });
    menu::bind(btnChangeLevel.get(), [this](GameObject*) { OnClickChangeLevel(); });
    for (UIButton* mount : {btnWeaponLeft.get(), btnWeaponRight.get(), btnWeaponTop.get()})
        menu::bind(mount, [this](GameObject* pressed) { OnClickWeapon(pressed); });
    menu::bind(btnChange.get(), [this](GameObject*) { OnClickChange(); });
    menu::bind(btnSpecialEquip.get(), [this](GameObject*) { OnClickSpecialEquip(); });
    for (UIButton* b : {btnBack.get(), btnSetting.get(), btnChangeLevel.get(), btnWeaponLeft.get(), btnWeaponRight.get(),
                        btnWeaponTop.get(), btnChange.get(), btnSpecialEquip.get()})
        menu::addSound(b);
    menu::bind(ZqAd.get(), [this](GameObject*) { AddCoinsZq(); });
    MenuPanels::set(MenuPanel::RobotHouse, this);
    // The robot stands in the hangar set, which the armory and the level selection hide.
    if (UIControlLevel* f = factory()) f->openHouseSence();
    setWeaponNature();
}

GameObject* UIRobotHouse::createWeaponPicture(WeaponEmitterType kind, int weaponEquipmentID) {
    return hangar::weaponModel(kind, weaponEquipmentID);
}

// Gives the local pose of a weapon model under its mount's anchor. The angles are the same for all
// kinds and only x differs: 0.5 for missile pods, 1 for guns, 1.6 for lasers of model 1 or 2, 1
// for other lasers, and 0 for any other kind.
void UIRobotHouse::mountPose(WeaponEmitterType kind, int id, Vector3& position, Vector3& angles) {
    angles = {7.4f, -110.0f, 0.0f};
    position = Vector3::zero;
    switch (kind) {
        case WeaponEmitterType::MissileEmitter:
            // The pods keep their tubes along +z like the guns, so every pod, launchers 1 and 2
            // included, takes the guns' angles and shows its tube mouths (stood on end at
            // (90, -90, 0) they would spill out of the button).
            position = {0.5f, 0, 0};
            (void)id;
            break;
        case WeaponEmitterType::GunEmitter: position = {1, 0, 0}; break;
        case WeaponEmitterType::LaserEmitter: position = id == 1 || id == 2 ? Vector3{1.6f, 0, 0} : Vector3{1, 0, 0}; break;
        default: break;
    }
}

void UIRobotHouse::setWeaponNature() {
    // One row per mount. anchor is a pointer to a member of OnGUICameraControl, so the table can
    // be built without an overlay; the transform itself is read further down, once the overlay is
    // known to exist.
    struct Mount {
        const char* name;
        int nature;
        UISprite* grade;
        Ref<Transform> OnGUICameraControl::*anchor;
    };
    const Mount mounts[] = {
        {"left", GameData::leftWeaponNatureID, leftGradePicture.get(), &OnGUICameraControl::leftPosition},
        {"right", GameData::rightWeaponNatureID, rightGradePicture.get(), &OnGUICameraControl::rightPosition},
        {"top", GameData::topWeaponNatureID, topGradePicture.get(), &OnGUICameraControl::topPosition},
    };
    OnGUICameraControl* o = overlay();
    for (const Mount& m : mounts) {
        // The top mount has to stay last in the table: a robot without one hides the button and
        // breaks out of the loop, which would skip any row after it. Without a robot record the
        // mount counts as missing too.
        if (m.anchor == &OnGUICameraControl::topPosition) {
            const PlayerRobotStruct* robotRecord = GameData::currentPlayerRobot.get();
            if (!robotRecord || !hasTopMount(robotRecord->weaponNum)) {
                menu::setTreeActive(btnWeaponTop ? &btnWeaponTop->gameObject() : nullptr, false);
                break;
            }
        }
        const std::shared_ptr<PlayerWeapon> record = PlayerWeaponData::getPlayerWeaponData(m.nature);
        // A weapon without a saved record costs only its own mount; the loop goes on to the
        // others.
        if (!record) {
            Log::warning(str("hangar: the ", m.name, " mount's weapon ", m.nature, " has no saved record; it shows nothing"));
            continue;
        }
        menu::setSprite(m.grade, hangar::gradeSprite(static_cast<int>(record->weaponGrade)));
        const int id = static_cast<int>(record->weaponEquipmentID);
        GameObject* model = createWeaponPicture(record->weaponEmiiterType, id);
        if (model) {
            hangar::toOverlayLayer(model);
            // Without an overlay the anchor is null; the model then gets no parent but still
            // receives its pose and is still recorded for leave.
            Transform* anchor = o ? (o->*m.anchor).get() : nullptr;
            if (m.anchor == &OnGUICameraControl::leftPosition && !anchor)
                Log::debug("null == OnGUICameraControl.Instance.leftPosition");
            model->transform().setParent(anchor, false);
            Vector3 position, angles;
            mountPose(record->weaponEmiiterType, id, position, angles);
            model->transform().setLocalPosition(position);
            model->transform().setLocalEulerAngles(angles);
        } else {
            Log::warning(str("hangar: no model for the ", m.name, " mount's weapon (kind ",
                             static_cast<int>(record->weaponEmiiterType), ", model ", id, ")"));
        }
        // A missing model is stored as an empty reference, which is why leave tests each entry
        // before destroying it.
        weaponPictures.emplace_back(model);
    }
}

void UIRobotHouse::start() {
    if (GameObject* shown = hangar::displayRobot("hangar")) robot = shown;
    uiPlayerInfo = UIPlayerInfo::createUnder(transform());
    if (const PlayerSpecialEquipStruct* chip = GameData::currentPlayerSpecialEquip.get()) {
        const int group = chip->groupID;
        // Groups 1 to 8 sit at index group - 1, so group 3 takes entry 2; any other group passes
        // an empty sprite name.
        menu::setSprite(menu::childSprite(btnSpecialEquip.get(), "chip"),
                        group >= 1 && group <= 8 ? chipSpriteNames[static_cast<size_t>(group - 1)] : "");
        menu::setSprite(menu::childSprite(btnSpecialEquip.get(), "gradePicture"), hangar::gradeSprite(chip->gradeID));
    }
    menu::setTreeActive(menu::child(btnChangeLevel.get(), "aperture"), false);
    menu::setTreeActive(menu::child(btnChange.get(), "aperture"), false);
    // Has to come after the header is created: the tutorial steps call disableUI, which switches
    // off the header's shop buttons through uiPlayerInfo.
    startTutorial();
    if (OnGUICameraControl* o = overlay()) o->setRobotHouseWeapon();
    if (HouseSenceControl* house = HouseSenceControl::Instance()) house->setBackOriginPosition();
}

// Chooses at most one step from the saved flags, in the order of the tutorial. The chain stops at
// the first unfinished flag even when its level is still locked: with the weapon purchase open and
// level 2 locked, nothing is shown and the later flags are not looked at.
void UIRobotHouse::startTutorial() {
    if (GameData::isOverNewPlayerLeadEnterGame == 0) {
        newPlayerLeadEnterGame();
    } else if (GameData::isOverNewPlayerLeadWeaponBuy == 0) {
        if (hangar::levelUnlocked(2)) newPlayerLeadWeaponBuy();
    } else if (GameData::isOverNewPlayerLeadEnterLevelTwo == 0) {
        newPlayerLeadEnterGame();
    } else if (GameData::isOverNewPlayerLeadRobotBuy == 0) {
        if (hangar::levelUnlocked(3)) newPlayerLeadRobotChange();
    } else if (GameData::isOverNewPlayerLeadEnterLevelThree == 0 && hangar::levelUnlocked(3)) {
        // Marked as done when the step is shown, not when the level is started, so the pointer to
        // level three does not return on the next visit.
        GameData::setOverNewPlayerLeadEnterLevelThree();
        newPlayerLeadEnterGame();
    }
}

void UIRobotHouse::update() {
    // The phone's back key; a desktop's Escape does not leave the hangar.
    if (Application::isMobilePlatform() && Input::getKeyDown(KeyCode::Escape)) OnClickBack();
}

void UIRobotHouse::disableUI() {
    for (UIButton* b : {btnBack.get(), btnSetting.get(), btnChangeLevel.get(), btnSpecialEquip.get(), btnWeaponLeft.get(),
                        btnWeaponRight.get(), btnWeaponTop.get()})
        menu::setEnabled(b, false);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->disableUI();
    menu::setEnabled(btnChange.get(), false);
    // The screen's own component goes off along with the buttons; enableUI is the counterpart that
    // switches both on again.
    setEnabled(false);
}

void UIRobotHouse::enableUI() {
    // Enables the whole set, whichever single button a tutorial step had left on.
    for (UIButton* b : {btnBack.get(), btnSetting.get(), btnChangeLevel.get(), btnSpecialEquip.get(), btnWeaponLeft.get(),
                        btnWeaponRight.get(), btnWeaponTop.get(), btnChange.get()})
        menu::setEnabled(b, true);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) {
        h->enableUI();
        // The balance may have changed while the screen was off, for example in the shop, so the
        // labels are read again.
        h->init();
    }
    if (OnGUICameraControl* o = overlay()) {
        o->HideHideUpboxSmall();
        o->HideHideUpboxBig();
    }
    setEnabled(true);
}

void UIRobotHouse::AddCoinsZq() {
    AdsController::s_ShowRewardVideo([](bool earned) {
        if (earned) AddReward();
    });
}

void UIRobotHouse::AddReward() {
    // The scope object lives to the end of the function, so the diamonds and the gold fall within
    // the same commit.
    hv::Commit::Scope change;
    GameData::AddDiamond(50);
    GameData::AddGold(1000);
    MenuPanels::refresh(MenuPanel::PlayerInfo);
}

// Takes away what this screen put into the scene. The weapon models are children of the overlay's
// anchors, so destroying this object alone would leave them standing there.
void UIRobotHouse::leave() {
    if (GameObject* shown = robot.get()) destroy(shown);
    destroy(&gameObject());
    // weaponPictures is still read after the call that destroys this object, and the handlers go
    // on after leave as well, so the code counts on the object living until the handler has
    // returned.
    for (Ref<GameObject>& model : weaponPictures)
        if (GameObject* m = model.get()) destroy(m);
    weaponPictures.clear();
}

void UIRobotHouse::OnClickBack() {
    UIControlLevel* f = factory();
    // Tested before leave, because otherwise the hangar would be gone with no screen to take its
    // place.
    if (!f) return;
    leave();
    f->createMain();
}

void UIRobotHouse::OnClickSet() {
    UIControlLevel* f = factory();
    if (!f) return;
    // Settings open over the hangar, so the screen is switched off but not left, and robot and
    // weapon models stay.
    f->createSetting();
    disableUI();
}

void UIRobotHouse::OnClickChange() {
    leave();
    if (UIControlLevel* f = factory()) f->createRobotsShow();
}

void UIRobotHouse::OnClickChangeLevel() {
    UIControlLevel* f = factory();
    if (!f) return;
    leave();
    f->createChangeLevel();
}

void UIRobotHouse::OnClickSpecialEquip() {
    UIControlLevel* f = factory();
    if (!f) return;
    leave();
    f->createSpecialEquipsShow();
}

// Serves all three mount buttons and tells them apart by the name of the pressed object, so those
// objects have to keep the names compared here. The name yields both the mount and the id of the
// weapon on it.
void UIRobotHouse::OnClickWeapon(GameObject* pressed) {
    if (!pressed) return;
    EmitterPosition mount = EmitterPosition::NULLPosition;
    int nature = 0;
    if (pressed->name() == "btnWeaponLeft") {
        mount = EmitterPosition::Left;
        nature = GameData::leftWeaponNatureID;
    } else if (pressed->name() == "btnWeaponRight") {
        mount = EmitterPosition::Right;
        nature = GameData::rightWeaponNatureID;
    } else if (pressed->name() == "btnWeaponTop") {
        mount = EmitterPosition::Top;
        nature = GameData::topWeaponNatureID;
    } else {
        Log::warning(str("hangar: '", pressed->name(), "' is no mount button; nothing opens"));
        return;
    }
    // A mount without a saved record would leave the chooser nothing to edit.
    std::shared_ptr<PlayerWeapon> record = PlayerWeaponData::getPlayerWeaponData(nature);
    if (!record) {
        Log::warning(str("hangar: the mount's weapon ", nature, " has no saved record; the weapon chooser does not open"));
        return;
    }
    // createWeaponsShow takes no argument; the chosen mount and its weapon record are handed over
    // through GameData and are therefore set before the chooser is created.
    GameData::setCurrentEmitterPosition(mount);
    GameData::setCurrentWeanponNature(record);
    leave();
    if (UIControlLevel* f = factory()) f->createWeaponsShow();
}

void UIRobotHouse::Destroy() { MenuPanels::clear(MenuPanel::RobotHouse); }

// ---- the menu tutorial's steps on the hub

void UIRobotHouse::newPlayerLeadEnterGame() {
    // A button whose hint position is (100, 50, 0) gets the hand at (134, 26, 0). This step passes
    // its own hand angles, while the other three leave them to placeHand.
    handHintPosition = hangar::hintOf(btnChangeLevel.get()) + Vector3(34, -24, 0);
    hangar::placeHand(handHint, &transform(), handHintPosition, handHintEulerAngles);
    disableUI();
    // The order matters: disableUI switches off every button in its lists, this one included, so
    // the step's target is enabled afterwards and remains the only way on.
    menu::setEnabled(btnChangeLevel.get(), true);
}

// Leaves the left mount as the one enabled hangar button, which leads through OnClickWeapon to the
// weapon chooser. For mount buttons the hand is placed from localOf with an offset of (90, -54),
// not from hintOf with (34, -24).
void UIRobotHouse::newPlayerLeadWeaponBuy() {
    disableUI();
    menu::setEnabled(btnWeaponLeft.get(), true);
    hangar::showHint(PlayHintType::ClickNewWeapon);
    handHintPosition = hangar::localOf(btnWeaponLeft.get()) + Vector3(90, -54, 0);
    hangar::placeHand(handHint, &transform(), handHintPosition);
}

void UIRobotHouse::newPlayerLeadRobotChange() {
    disableUI();
    menu::setEnabled(btnChange.get(), true);
    // startTutorial calls this step only while the flag is 0, which gives ClickRobot; called with
    // the flag set, the same step invites the player to upgrade the robot.
    hangar::showHint(GameData::isOverNewPlayerLeadRobotBuy != 0 ? PlayHintType::LetTryUpgradeRobot : PlayHintType::ClickRobot);
    handHintPosition = hangar::hintOf(btnChange.get()) + Vector3(34, -24, 0);
    hangar::placeHand(handHint, &transform(), handHintPosition);
}

// Works like newPlayerLeadWeaponBuy but on the right mount and with the upgrade hint.
// startTutorial does not choose it, so it runs only when called directly.
void UIRobotHouse::newPlayerLeadWeaponUpgrade() {
    disableUI();
    menu::setEnabled(btnWeaponRight.get(), true);
    hangar::showHint(PlayHintType::LetTryUpgradeWeapon);
    handHintPosition = hangar::localOf(btnWeaponRight.get()) + Vector3(90, -54, 0);
    hangar::placeHand(handHint, &transform(), handHintPosition);
}
