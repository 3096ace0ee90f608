#include "menus/UIRobotHouse.h"

#include "base/Log.h"
#include "battle/RobotLoadWeaponEquipment.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/platform/AdsController.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/OnGUICameraControl.h"
#include "menus/UIControlLevel.h"
#include "menus/UIPlayerInfo.h"
#include "platform/Application.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIRobotHouse);

namespace {
const bool registered = [] {
    MenuPanels::setSwitches<UIRobotHouse>(MenuPanel::RobotHouse);
    return true;
}();

UIControlLevel* factory() { return UIControlLevel::instance(); }
}  // namespace

UIRobotHouse* UIRobotHouse::instance() { return MenuPanels::get<UIRobotHouse>(MenuPanel::RobotHouse); }

void UIRobotHouse::fields(Fields& f) {
    f("ZqAd", ZqAd);
    f("btnBack", btnBack);
    f("btnSetting", btnSetting);
    f("btnChangeLevel", btnChangeLevel);
}

void UIRobotHouse::awake() {
    menu::bindWithSound(btnBack.get(), [this] { OnClickBack(); });
    menu::bindWithSound(btnSetting.get(), [this] { OnClickSet(); });
    menu::bindWithSound(btnChangeLevel.get(), [this] { OnClickChangeLevel(); });
    menu::bind(ZqAd.get(), [this](GameObject*) { AddCoinsZq(); });
    MenuPanels::set(MenuPanel::RobotHouse, this);
}

void UIRobotHouse::start() {
    NewGameObject* t = NewGameObject::Instance();
    const PlayerRobotStruct* record = GameData::currentPlayerRobot.get();
    if (GameObject* shown = t && record ? t->createPlayerShowRobot(record->groupID) : nullptr) {
        if (auto* mounts = shown->getComponent<RobotLoadWeaponEquipment>()) mounts->initWeaponEquipment();
        shown->transform().setPosition({0, 0.8f, 2});
        shown->transform().setEulerAngles(Vector3::zero);
        robot = shown;
    } else {
        Log::warning(str("hangar: no display robot for robot group ", record ? record->groupID : 0));
    }
    if (GameObject* header = t ? t->createUIPlayerInfo() : nullptr) {
        header->transform().setParent(&transform(), false);
        header->transform().setLocalScale(Vector3::one);
        uiPlayerInfo = header->getComponent<UIPlayerInfo>();
    }
    menu::setTreeActive(menu::child(btnChangeLevel.get(), "aperture"), false);
    if (HouseSenceControl* house = HouseSenceControl::Instance()) house->setBackOriginPosition();
}

void UIRobotHouse::update() {
    // The phone's back key; a desktop's Escape does not leave the hangar.
    if (Application::isMobilePlatform() && Input::getKeyDown(KeyCode::Escape)) OnClickBack();
}

void UIRobotHouse::disableUI() {
    menu::setEnabled(btnBack.get(), false);
    menu::setEnabled(btnSetting.get(), false);
    menu::setEnabled(btnChangeLevel.get(), false);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) h->disableUI();
    setEnabled(false);
}

void UIRobotHouse::enableUI() {
    menu::setEnabled(btnBack.get(), true);
    menu::setEnabled(btnSetting.get(), true);
    menu::setEnabled(btnChangeLevel.get(), true);
    if (UIPlayerInfo* h = uiPlayerInfo.get()) {
        h->enableUI();
        h->init();
    }
    if (OnGUICameraControl* o = OnGUICameraControl::Instance()) {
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
    GameData::AddDiamond(50);
    GameData::AddGold(1000);
    MenuPanels::refresh(MenuPanel::PlayerInfo);
}

void UIRobotHouse::leave() {
    if (GameObject* shown = robot.get()) destroy(shown);
    destroy(&gameObject());
}

void UIRobotHouse::OnClickBack() {
    UIControlLevel* f = factory();
    if (!f) return;
    leave();
    f->createMain();
}

void UIRobotHouse::OnClickSet() {
    UIControlLevel* f = factory();
    if (!f) return;
    f->createSetting();
    disableUI();
}

void UIRobotHouse::OnClickChangeLevel() {
    UIControlLevel* f = factory();
    if (!f) return;
    leave();
    f->createChangeLevel();
}
