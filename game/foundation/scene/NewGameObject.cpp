/*
 * Turns the templates bound to this component into new objects. The create calls end in one of two
 * copyOf overloads: the list form checks the index and hands the entry to the single form, which
 * checks the template and instantiates it. The two result screens also ask for the ad banner
 * before they copy.
 */
#include "foundation/scene/NewGameObject.h"

#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/platform/AdsController.h"

using namespace hv;

HV_REGISTER_COMPONENT(NewGameObject);

// index counts from 1: with three entries, 1 to 3 pick list[0] to list[2], while 0 or 4 gives
// null.
GameObject* NewGameObject::copyOf(const std::vector<TemplateRef>& list, int index) {
    if (index < 1 || index > static_cast<int>(list.size())) return nullptr;
    return copyOf(list[static_cast<size_t>(index - 1)]);
}

// Null stands both for an empty reference and for one without a prototype, so callers must test
// the result.
GameObject* NewGameObject::copyOf(const TemplateRef& t) {
    if (t.empty() || !t.prototype()) return nullptr;
    return instantiate(t);
}

GameObject* NewGameObject::createNPCDefense(int) const { return copyOf(npcDefenses); }

GameObject* NewGameObject::createUIPlaySuccess() const {
    AdsController::AdsBannerShow(true, AdsController::BottomCenter);
    return copyOf(uiPlaySuccess);
}

GameObject* NewGameObject::createUIPlayFail() const {
    AdsController::AdsBannerShow(true, AdsController::BottomCenter);
    return copyOf(uiPlayFail);
}

// Each string is the key its member is bound under, odd spellings such as missileWeaponEmiter
// included; changing one cuts the link to data stored under the old key. A new template member
// needs a line here as well as a create call.
void NewGameObject::fields(Fields& f) {
    f("playerRobots", playerRobots);
    f("playerShowRobots", playerShowRobots);
    f("AIRobots", AIRobots);
    f("flyNPCs", flyNPCs);
    f("npcBOSSs", npcBOSSs);
    f("npcDefenses", npcDefenses);
    f("npcSnipes", npcSnipes);
    f("gunWeaponEquipments", gunWeaponEquipments);
    f("laserWeaponEquipments", laserWeaponEquipments);
    f("missileWeaponEquipments", missileWeaponEquipments);
    f("gunWeaponEmitters", gunWeaponEmitters);
    f("laserWeaponEmitter", laserWeaponEmitter);
    f("missileWeaponEmiter", missileWeaponEmiter);
    f("mineMissile", mineMissile);
    f("uiPlay", uiPlay);
    f("uiMain", uiMain);
    f("uiChangeLevel", uiChangeLevel);
    f("uiPlayerInfo", uiPlayerInfo);
    f("uiPromptInfo", uiPromptInfo);
    f("uiSetting", uiSetting);
    f("uiEveryDayTask", uiEveryDayTask);
    f("uiSevenDayLoad", uiSevenDayLoad);
    f("uiSalesPromotion", uiSalesPromotion);
    f("uiRobotHouse", uiRobotHouse);
    f("uiChapterReward", uiChapterReward);
    f("uiLevelChapter", uiLevelChapter);
    f("uiRobotUpgrade", uiRobotUpgrade);
    f("uiRobotsShow", uiRobotsShow);
    f("uiWeaponsShow", uiWeaponsShow);
    f("uiSpecialEquipsShow", uiSpecialEquipsShow);
    f("uiWeaponUpgrade", uiWeaponUpgrade);
    f("uiSpecialEquipUpgrade", uiSpecialEquipUpgrade);
    f("uiLevelStart", uiLevelStart);
    f("uiShop", uiShop);
    f("uiPurchaseGold", uiPurchaseGold);
    f("uiPlayPause", uiPlayPause);
    f("uiPlaySuccess", uiPlaySuccess);
    f("uiPlayFail", uiPlayFail);
    f("uiLoading", uiLoading);
    f("uiExit", uiExit);
    f("uiRate", uiRate);
    f("uiHintPanel", uiHintPanel);
    f("uiShowFullScreenSmall", uiShowFullScreenSmall);
    f("uiHandHint", uiHandHint);
    f("uiCredits", uiCredits);
    f("uiSalePush", uiSalePush);
    f("uiBtnWeaponBullet", uiBtnWeaponBullet);
    f("uiBtnWeaponLaser", uiBtnWeaponLaser);
    f("uiBtnWeaponMissile", uiBtnWeaponMissile);
}
