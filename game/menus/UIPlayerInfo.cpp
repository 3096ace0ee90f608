/*
 * Builds the header and keeps its labels in step with GameData. createUnder makes it from the
 * template and hangs it in a screen; awake claims the panel slot and fills the labels through
 * init. init is also registered as the slot's refresh callback, so code that changes the balance
 * calls MenuPanels::refresh and needs no pointer to the header. The shop is opened by setting its
 * currency first and then switching off the screen below.
 */
#include "menus/UIPlayerInfo.h"

#include <algorithm>
#include <string>

#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/PublicTools.h"
#include "foundation/platform/AdsController.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/GameData.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/UIControlLevel.h"
#include "menus/UIShop.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIPlayerInfo);

namespace {
const bool registered = [] {
    MenuPanels::setSwitches<UIPlayerInfo>(MenuPanel::PlayerInfo,
                                          [](Behaviour& b) { static_cast<UIPlayerInfo&>(b).init(); });
    return true;
}();
}  // namespace

UIPlayerInfo* UIPlayerInfo::instance() { return MenuPanels::get<UIPlayerInfo>(MenuPanel::PlayerInfo); }

UIPlayerInfo* UIPlayerInfo::createUnder(Transform& screen) {
    NewGameObject* t = NewGameObject::Instance();
    GameObject* header = t ? t->createUIPlayerInfo() : nullptr;
    if (!header) return nullptr;
    header->transform().setParent(&screen, false);
    header->transform().setLocalScale(Vector3::one);
    return header->getComponent<UIPlayerInfo>();
}

void UIPlayerInfo::fields(Fields& f) {
    f("labelGrade", labelGrade);
    f("labelExperience", labelExperience);
    f("labelGold", labelGold);
    f("labelDiamond", labelDiamond);
    f("btnShop", btnShop);
    f("btnShopGold", btnShopGold);
    f("experienceSprite", experienceSprite);
    f("baseExperienceWidth", baseExperienceWidth);
    f("maxExperienceWidth", maxExperienceWidth);
}

void UIPlayerInfo::awake() {
    MenuPanels::set(MenuPanel::PlayerInfo, this);
    menu::bindWithSound(btnShopGold.get(), [this] { OnClickShopGold(); });
    menu::addSound(btnShop.get());
    init();
}

int UIPlayerInfo::experienceBarWidth(int exp, int need, int base, int full) {
    // A need of 0 is what init passes when there is no row for the next grade; returning here
    // keeps the division by zero out of the ratio.
    if (need <= 0 || full <= 0) return base;
    // With the defaults 30 and 170, 50 of 200 gives 30 + 42 (42.5 truncated) = 72, while 300 of
    // 200 is clamped to 1 and gives 200.
    const double ratio = std::clamp(static_cast<double>(exp) / static_cast<double>(need), 0.0, 1.0);
    return base + static_cast<int>(ratio * full);
}

void UIPlayerInfo::init() {
    // The goal comes from the row of the next grade, not the current one. If there is none, need
    // is 0: the label reads like "1200/0" and the bar stays at its base width.
    std::shared_ptr<LevelExperienceStruct> next = LevelExperience::getLevelExperienceData(GameData::gradeNum + 1);
    const int need = next ? next->experienceNum : 0;
    menu::setText(labelGrade.get(), PublicTools::completionStringCenter("Lv" + std::to_string(GameData::gradeNum), 4).value_or(""));
    menu::setText(labelExperience.get(), std::to_string(GameData::experienceNum) + "/" + std::to_string(need));
    if (UISprite* bar = experienceSprite.get())
        bar->setWidth(experienceBarWidth(GameData::experienceNum, need, baseExperienceWidth, maxExperienceWidth));
    menu::setText(labelGold.get(), std::to_string(GameData::goldNum));
    menu::setText(labelDiamond.get(), std::to_string(GameData::diamondNum));
}

void UIPlayerInfo::disableUI() {
    menu::setEnabled(btnShop.get(), false);
    menu::setEnabled(btnShopGold.get(), false);
}

void UIPlayerInfo::enableUI() {
    menu::setEnabled(btnShop.get(), true);
    menu::setEnabled(btnShopGold.get(), true);
}

void UIPlayerInfo::openShop(MoneyType type) {
    // createShop takes no argument, so the currency is passed through this static and has to be
    // set before the call.
    UIShop::currentType = type;
    if (UIControlLevel* f = UIControlLevel::instance()) f->createShop();
    // The first open screen of the list gives way to the shop (the chip chooser too).
    static constexpr MenuPanel below[] = {MenuPanel::RobotHouse, MenuPanel::RobotsShow, MenuPanel::WeaponsShow,
                                          MenuPanel::SpecialEquipsShow, MenuPanel::ChangeLevel};
    // The order of the list decides which screen is switched off: with RobotHouse and ChangeLevel
    // both open, it is RobotHouse.
    for (MenuPanel p : below)
        if (MenuPanels::isOpen(p)) {
            MenuPanels::disableUI(p);
            break;
        }
}

void UIPlayerInfo::OnClickShopGold() { openShop(MoneyType::Gold); }
void UIPlayerInfo::OnClickShop() { openShop(MoneyType::Diamond); }

void UIPlayerInfo::AddCoinsZq() {
    // The reward depends on the video's result, which arrives in the callback. The lambda captures
    // nothing and AddReward is static, so the header may already be gone by then.
    AdsController::s_ShowRewardVideo([](bool earned) {
        if (earned) AddReward();
    });
}

void UIPlayerInfo::AddReward() {
    menu::freeGrant("UIPlayerInfo.AddReward", 0, 10);
    MenuPanels::refresh(MenuPanel::PlayerInfo);
}

void UIPlayerInfo::Destroy() { MenuPanels::clear(MenuPanel::PlayerInfo); }
