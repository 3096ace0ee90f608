// The panel factory: every full screen, pop-up and battle panel is copied from its template (the
// object-template factory NewGameObject) and hung under the factory's node of the interface tree,
// each only while no panel of its kind is open. Opening a full screen first closes the pop-ups
// that may stand over it; closing a pop-up re-enables the screen beneath (enableUI). It also
// holds the three refusal texts and the hangar backdrop that two screens hide.
#pragma once

#include <string>

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"
#include "menus/MenuPanels.h"

class NewGameObject;

class UIControlLevel : public hv::Behaviour {
public:
    static UIControlLevel* instance() { return instance_.get(); }

    static inline const std::string strGradeInfo = "not enough grade";
    static inline const std::string strGoldInfo = "not enough gold";
    static inline const std::string strDiamond = "not enough diamond";

    // Scenery that the level selection and the weapon chooser hide (set in the scene).
    hv::Ref<hv::GameObject> houseSence;

    // Full screens (close the pop-ups first).
    void createMain();
    void createChangeLevel();
    void createRobotHouse();
    void createRobotsShow();
    void createWeaponsShow();
    void createSpecialEquipsShow();
    // Sets the chapter to show; rebuilds the open chapter view instead of opening a second one.
    void createLevelChapter(int nChapter);
    void createLevelStart();
    void createChapterReward();
    void createRobotUpgrade();
    void createWeaponUpgrade();
    void createSpecialEquipUpgrade();
    void createSetting();
    void createCredits();
    void createExit();
    void createPromptInfo();
    void createShop();
    void createPurchaseGold();
    void createEveryDayTask();
    void createSevenDayLoad();
    void createSalesPromotion();
    void createSalePush();
    void createLoading();
    void createRate();
    // Battle panels.
    void createPlay();
    void createPlayPause();
    void createPlayFail();
    void createPlaySuccess();

    // Re-enables the base screen after a pop-up closed.
    void enableUI();
    // The hangar set (houseSence): hidden by the level selection and the weapon chooser, shown
    // again by the main menu and the hangar hub.
    void colseHouseSence();
    void openHouseSence();
    // Clears the factory's slot.
    void Destroy() { instance_.clear(); }

    void awake() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    using TemplateOp = hv::GameObject* (NewGameObject::*)() const;
    // The four steps of a create operation: nothing when the panel is open; else a copy of
    // its template hung under the factory's node at scale 1. The new object, or nullptr.
    hv::GameObject* open(MenuPanel kind, TemplateOp make);
    hv::GameObject* openFull(MenuPanel kind, TemplateOp make);
    hv::GameObject* hang(hv::GameObject* panel);
    void DestroyUpBox();

    static inline InstanceSlot<UIControlLevel> instance_;
};
