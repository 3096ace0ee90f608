// The object-template factory: every robot, enemy, weapon mount, emitter and screen is a copy
// of a template set on this component. A create call only copies: the caller places, parents
// and initialises the copy, and owns it.
#pragma once

#include <vector>

#include "core/Template.h"
#include "foundation/state/Singleton.h"

// Pairs each public template member with a const create call that copies it, so a call leaves the
// component unchanged and repeated calls give separate objects. Callers must be ready for null,
// which is the only sign of a bad index or an unset template.
class NewGameObject : public SingletonDontDestroy<NewGameObject> {
public:
    // The position in a list is part of the contract, since the create calls select by number:
    // inserting an entry in the middle shifts every later index. An unset entry keeps its place
    // and yields null.
    std::vector<hv::TemplateRef> playerRobots;
    // Indexed on its own, with its own length; an index that is valid in playerRobots is valid
    // here only if this list is long enough too.
    std::vector<hv::TemplateRef> playerShowRobots;
    std::vector<hv::TemplateRef> AIRobots;
    std::vector<hv::TemplateRef> flyNPCs;
    std::vector<hv::TemplateRef> npcBOSSs;
    // A single template and not a list, which is why createNPCDefense has nothing to choose by
    // index.
    hv::TemplateRef npcDefenses;
    std::vector<hv::TemplateRef> npcSnipes;
    // The three equipment lists are numbered separately, so an index has a meaning only together
    // with its kind: gun 2 and laser 2 are entries of different lists.
    std::vector<hv::TemplateRef> gunWeaponEquipments;
    std::vector<hv::TemplateRef> laserWeaponEquipments;
    std::vector<hv::TemplateRef> missileWeaponEquipments;
    // Only the gun emitters form a list. Laser and missile have one template each, so their create
    // calls take no index.
    std::vector<hv::TemplateRef> gunWeaponEmitters;
    hv::TemplateRef laserWeaponEmitter;
    // The spelling with one t is also the key in fields(); the key does not follow if the member
    // alone is renamed.
    hv::TemplateRef missileWeaponEmiter;
    hv::TemplateRef mineMissile;
    // The screen templates are independent of each other: one left unset makes only its own create
    // call return null.
    hv::TemplateRef uiPlay;
    hv::TemplateRef uiMain;
    hv::TemplateRef uiChangeLevel;
    hv::TemplateRef uiPlayerInfo;
    hv::TemplateRef uiPromptInfo;
    hv::TemplateRef uiSetting;
    hv::TemplateRef uiEveryDayTask;
    hv::TemplateRef uiSevenDayLoad;
    hv::TemplateRef uiSalesPromotion;
    hv::TemplateRef uiRobotHouse;
    hv::TemplateRef uiChapterReward;
    hv::TemplateRef uiLevelChapter;
    hv::TemplateRef uiRobotUpgrade;
    hv::TemplateRef uiRobotsShow;
    hv::TemplateRef uiWeaponsShow;
    hv::TemplateRef uiSpecialEquipsShow;
    hv::TemplateRef uiWeaponUpgrade;
    hv::TemplateRef uiSpecialEquipUpgrade;
    hv::TemplateRef uiLevelStart;
    hv::TemplateRef uiShop;
    hv::TemplateRef uiPurchaseGold;
    hv::TemplateRef uiPlayPause;
    // This template and uiPlayFail are copied by functions defined out of line, because those also
    // drive the ad banner.
    hv::TemplateRef uiPlaySuccess;
    hv::TemplateRef uiPlayFail;
    hv::TemplateRef uiLoading;
    hv::TemplateRef uiExit;
    hv::TemplateRef uiRate;
    hv::TemplateRef uiHintPanel;
    hv::TemplateRef uiShowFullScreenSmall;
    hv::TemplateRef uiHandHint;
    hv::TemplateRef uiCredits;
    hv::TemplateRef uiSalePush;
    // The weapon kind is chosen by calling the matching create function, not by an index as with
    // the equipment lists.
    hv::TemplateRef uiBtnWeaponBullet;
    hv::TemplateRef uiBtnWeaponLaser;
    hv::TemplateRef uiBtnWeaponMissile;

    // Families: a copy of element index - 1; nothing outside 1..list length.
    hv::GameObject* createPlayerRobot(int index) const { return copyOf(playerRobots, index); }
    hv::GameObject* createPlayerShowRobot(int index) const { return copyOf(playerShowRobots, index); }
    // Makes one robot per call, despite the plural name.
    hv::GameObject* createAIRobots(int index) const { return copyOf(AIRobots, index); }
    hv::GameObject* createFlyNPC(int index) const { return copyOf(flyNPCs, index); }
    hv::GameObject* createNPCBoss(int index) const { return copyOf(npcBOSSs, index); }
    hv::GameObject* createNpcSnipe(int index) const { return copyOf(npcSnipes, index); }
    hv::GameObject* createWeaponEquipmentGun(int index) const { return copyOf(gunWeaponEquipments, index); }
    hv::GameObject* createWeaponEquipmentLaser(int index) const { return copyOf(laserWeaponEquipments, index); }
    hv::GameObject* createWeaponEquipmentMissile(int index) const { return copyOf(missileWeaponEquipments, index); }
    hv::GameObject* createWeaponEmitterGun(int index) const { return copyOf(gunWeaponEmitters, index); }
    // Single templates: a copy; nothing when the template is unset.
    hv::GameObject* createNPCDefense(int index) const;  // index is ignored
    hv::GameObject* createWeaponEmitterLaser() const { return copyOf(laserWeaponEmitter); }
    hv::GameObject* createWeaponEmitterMissile() const { return copyOf(missileWeaponEmiter); }
    hv::GameObject* createMineMissile() const { return copyOf(mineMissile); }
    hv::GameObject* createUIPlay() const { return copyOf(uiPlay); }
    hv::GameObject* createUIMain() const { return copyOf(uiMain); }
    hv::GameObject* createUIChangeLevel() const { return copyOf(uiChangeLevel); }
    hv::GameObject* createUIPlayerInfo() const { return copyOf(uiPlayerInfo); }
    hv::GameObject* createUIPromptInfo() const { return copyOf(uiPromptInfo); }
    hv::GameObject* createUISetting() const { return copyOf(uiSetting); }
    hv::GameObject* createUIEveryDayTask() const { return copyOf(uiEveryDayTask); }
    hv::GameObject* createUISevenDayLoad() const { return copyOf(uiSevenDayLoad); }
    hv::GameObject* createUISalesPromotion() const { return copyOf(uiSalesPromotion); }
    hv::GameObject* createUIRobotHouse() const { return copyOf(uiRobotHouse); }
    hv::GameObject* createUIChapterReward() const { return copyOf(uiChapterReward); }
    hv::GameObject* createUILevelChapter() const { return copyOf(uiLevelChapter); }
    hv::GameObject* createUIRobotUpgrade() const { return copyOf(uiRobotUpgrade); }
    // The call says Robot where the member says uiRobots; both mean the same template.
    hv::GameObject* createUIRobotShow() const { return copyOf(uiRobotsShow); }
    hv::GameObject* createUIWeaponsShow() const { return copyOf(uiWeaponsShow); }
    hv::GameObject* createUISpecialEquipsShow() const { return copyOf(uiSpecialEquipsShow); }
    hv::GameObject* createUIWeaponUpgrade() const { return copyOf(uiWeaponUpgrade); }
    // Callers must use the spelling Specil; the member and its key are spelled
    // uiSpecialEquipUpgrade.
    hv::GameObject* createUISpecilEquipUpgrade() const { return copyOf(uiSpecialEquipUpgrade); }
    hv::GameObject* createUILevelStart() const { return copyOf(uiLevelStart); }
    hv::GameObject* createUIShop() const { return copyOf(uiShop); }
    hv::GameObject* createUIPurchaseGold() const { return copyOf(uiPurchaseGold); }
    hv::GameObject* createUIPlayPause() const { return copyOf(uiPlayPause); }
    // Shows the bottom banner first, also when the template is unset.
    hv::GameObject* createUIPlaySuccess() const;
    // Shows the bottom banner first, also when the template is unset.
    hv::GameObject* createUIPlayFail() const;
    // From here on the calls are plain copies again and leave the banner as it is.
    hv::GameObject* createUILoading() const { return copyOf(uiLoading); }
    hv::GameObject* createUIExit() const { return copyOf(uiExit); }
    hv::GameObject* createUIRate() const { return copyOf(uiRate); }
    hv::GameObject* createUIHintPanel() const { return copyOf(uiHintPanel); }
    hv::GameObject* createUIShowFullScreenSmall() const { return copyOf(uiShowFullScreenSmall); }
    hv::GameObject* createUIHandHint() const { return copyOf(uiHandHint); }
    hv::GameObject* createUICredits() const { return copyOf(uiCredits); }
    hv::GameObject* createUISalePush() const { return copyOf(uiSalePush); }
    hv::GameObject* createUIBtnWeaponBullet() const { return copyOf(uiBtnWeaponBullet); }
    hv::GameObject* createUIBtnWeaponLaser() const { return copyOf(uiBtnWeaponLaser); }
    hv::GameObject* createUIBtnWeaponMissile() const { return copyOf(uiBtnWeaponMissile); }

    // Binds the template members by name. Before it has filled them the lists are empty, so the
    // indexed create calls return null.
    void fields(hv::Fields& f) override;

private:
    // The index is signed so that zero and negative numbers can be rejected before the cast; as
    // size_t, -1 would turn into a huge value.
    static hv::GameObject* copyOf(const std::vector<hv::TemplateRef>& list, int index);
    // The one place where a template is instantiated, so a rule meant for every copy belongs here.
    static hv::GameObject* copyOf(const hv::TemplateRef& t);
};
