/*
 * Creates menu and battle panels on request and keeps each kind single. Menu panels mostly pass
 * through open, which asks MenuPanels whether the kind is open, while the loading and battle
 * panels ask their own class for a live instance. Both ways take the copy from NewGameObject and
 * attach it to this factory's node. Code outside the menus reaches the factory through hooks that
 * look up the current instance at call time.
 */
#include "menus/UIControlLevel.h"

#include "base/Log.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_ui/BattleUIHooks.h"
#include "battle_ui/UILoading.h"
#include "battle_ui/UIPlayPause.h"
#include "battle_ui/UIPlayFail.h"
#include "battle_ui/UIPlaySuccess.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/FoundationHooks.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/UISalesPromotion.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIControlLevel);

namespace {
UIControlLevel* factory() { return UIControlLevel::instance(); }

// The hooks are filled during static initialisation, when no factory need exist yet. Each one
// fetches the factory when called; without one the create hooks do nothing and those that return
// an answer give false or nullptr.
const bool registered = [] {
    BattleKitHooks::createPlay = [] {
        if (UIControlLevel* f = factory()) f->createPlay();
    };
    BattleKitHooks::createPlaySuccess = [] {
        if (UIControlLevel* f = factory()) f->createPlaySuccess();
    };
    BattleKitHooks::createPlayFail = [] {
        if (UIControlLevel* f = factory()) f->createPlayFail();
    };
    BattleKitHooks::createPlayPause = [] {
        if (UIControlLevel* f = factory()) f->createPlayPause();
    };
    BattleKitHooks::factoryNode = []() -> Transform* {
        UIControlLevel* f = factory();
        return f ? &f->transform() : nullptr;
    };
    FoundationHooks::createLoading = [] {
        if (UIControlLevel* f = factory()) f->createLoading();
    };
    // The result panels learn whether the dialog they asked for stands: it opens only when its
    // template is set and none of its kind is open yet.
    BattleUIHooks::createRate = [] {
        UIControlLevel* f = factory();
        if (!f) return false;
        f->createRate();
        // The panel's state is read instead of a result from createRate, so the answer is also
        // true when the dialog was already open before this call.
        return MenuPanels::isOpen(MenuPanel::Rate);
    };
    BattleUIHooks::createSalePush = [] {
        UIControlLevel* f = factory();
        if (!f) return false;
        f->createSalePush();
        return MenuPanels::isOpen(MenuPanel::SalePush);
    };
    BattleUIHooks::salePromotionRunning = [] {
        UISalesPromotion::Init();
        return UISalesPromotion::running();
    };
    return true;
}();

NewGameObject* templates() {
    NewGameObject* t = NewGameObject::Instance();
    // Logged once under its key, since each create call would repeat it. Callers get nullptr and
    // open nothing.
    if (!t) Log::errorOnce("factory", "panel factory: no object-template factory (NewGameObject)");
    return t;
}
}  // namespace

void UIControlLevel::awake() {
    // A second interface root brought by a later scene destroys itself with its factory; the
    // kept factory stays the one every caller reaches.
    if (gameObject().isDestroying()) return;
    // A registered factory that is already being destroyed does not block a new one, which then
    // takes over the slot.
    if (UIControlLevel* live = instance_.get(); live && live != this && !live->gameObject().isDestroying()) return;
    instance_.take(this);
}

void UIControlLevel::onDestroy() { instance_.release(this); }

void UIControlLevel::fields(Fields& f) { f("houseSence", houseSence); }

// Parenting with false keeps the copy's local placement instead of its world placement, so a
// template's own offset survives under the new parent. The scale is then forced to 1, whatever the
// template held.
GameObject* UIControlLevel::hang(GameObject* panel) {
    if (!panel) return nullptr;
    panel->transform().setParent(&transform(), false);
    panel->transform().setLocalScale(Vector3::one);
    return panel;
}

// nullptr covers three cases alike: the kind is already open, there is no template factory, or the
// template gave no object. Only a non-null result means that this call made a new panel.
GameObject* UIControlLevel::open(MenuPanel kind, TemplateOp make) {
    if (MenuPanels::isOpen(kind)) return nullptr;
    NewGameObject* t = templates();
    return t ? hang((t->*make)()) : nullptr;
}

GameObject* UIControlLevel::openFull(MenuPanel kind, TemplateOp make) {
    // Runs before the open check, so asking for a full screen that already stands still closes the
    // listed pop-ups. A full screen of another kind is not closed here.
    DestroyUpBox();
    return open(kind, make);
}

void UIControlLevel::DestroyUpBox() {
    // Only these kinds are closed. A pop-up missing from the list, such as WeaponUpgrade or
    // Credits, stays open when the full screen changes, so a new pop-up kind that should go with
    // its screen has to be added here.
    static constexpr MenuPanel upBoxes[] = {MenuPanel::Setting,      MenuPanel::Shop,         MenuPanel::LevelChapter,
                                            MenuPanel::LevelStart,   MenuPanel::ChapterReward, MenuPanel::SevenDayLoad,
                                            MenuPanel::EveryDayTask, MenuPanel::RobotUpgrade, MenuPanel::PromptInfo};
    for (MenuPanel p : upBoxes) MenuPanels::destroy(p);
}

// ---- full screens

void UIControlLevel::createMain() { openFull(MenuPanel::Main, &NewGameObject::createUIMain); }
void UIControlLevel::createChangeLevel() { openFull(MenuPanel::ChangeLevel, &NewGameObject::createUIChangeLevel); }
void UIControlLevel::createRobotHouse() { openFull(MenuPanel::RobotHouse, &NewGameObject::createUIRobotHouse); }
void UIControlLevel::createRobotsShow() { openFull(MenuPanel::RobotsShow, &NewGameObject::createUIRobotShow); }
void UIControlLevel::createWeaponsShow() { openFull(MenuPanel::WeaponsShow, &NewGameObject::createUIWeaponsShow); }
void UIControlLevel::createSpecialEquipsShow() {
    openFull(MenuPanel::SpecialEquipsShow, &NewGameObject::createUISpecialEquipsShow);
}

// ---- pop-ups

void UIControlLevel::createLevelChapter(int nChapter) {
    // Set before the branch, so that both a refreshed view and a newly made one find the new
    // chapter.
    MenuPanels::levelChapterNumber = nChapter;
    if (MenuPanels::isOpen(MenuPanel::LevelChapter)) {
        MenuPanels::refresh(MenuPanel::LevelChapter);
        return;
    }
    open(MenuPanel::LevelChapter, &NewGameObject::createUILevelChapter);
}

// The pop-ups from here on close nothing: the screen beneath stays, and a second request while one
// is open is ignored.
void UIControlLevel::createLevelStart() { open(MenuPanel::LevelStart, &NewGameObject::createUILevelStart); }
void UIControlLevel::createChapterReward() { open(MenuPanel::ChapterReward, &NewGameObject::createUIChapterReward); }
void UIControlLevel::createRobotUpgrade() { open(MenuPanel::RobotUpgrade, &NewGameObject::createUIRobotUpgrade); }
void UIControlLevel::createWeaponUpgrade() { open(MenuPanel::WeaponUpgrade, &NewGameObject::createUIWeaponUpgrade); }
void UIControlLevel::createSpecialEquipUpgrade() {
    open(MenuPanel::SpecialEquipUpgrade, &NewGameObject::createUISpecilEquipUpgrade);
}
void UIControlLevel::createSetting() { open(MenuPanel::Setting, &NewGameObject::createUISetting); }
void UIControlLevel::createCredits() { open(MenuPanel::Credits, &NewGameObject::createUICredits); }

void UIControlLevel::createExit() {
    Log::debug("createExitFront");
    // The second line appears only when a dialog was really made, so a lone first line in the log
    // means that the request opened nothing.
    if (open(MenuPanel::Exit, &NewGameObject::createUIExit)) Log::debug("createExit");
}

void UIControlLevel::createPromptInfo() { open(MenuPanel::PromptInfo, &NewGameObject::createUIPromptInfo); }
void UIControlLevel::createShop() { open(MenuPanel::Shop, &NewGameObject::createUIShop); }
void UIControlLevel::createPurchaseGold() { open(MenuPanel::PurchaseGold, &NewGameObject::createUIPurchaseGold); }
void UIControlLevel::createEveryDayTask() { open(MenuPanel::EveryDayTask, &NewGameObject::createUIEveryDayTask); }
void UIControlLevel::createSevenDayLoad() { open(MenuPanel::SevenDayLoad, &NewGameObject::createUISevenDayLoad); }
void UIControlLevel::createSalesPromotion() {
    open(MenuPanel::SalesPromotion, &NewGameObject::createUISalesPromotion);
}

// Differs from open and hang in one step: the local position is set to zero, so the template's own
// offset is dropped.
void UIControlLevel::createSalePush() {
    if (MenuPanels::isOpen(MenuPanel::SalePush)) return;
    NewGameObject* t = templates();
    GameObject* panel = t ? t->createUISalePush() : nullptr;
    if (!panel) return;
    panel->transform().setParent(&transform(), false);
    panel->transform().setLocalPosition(Vector3::zero);
    panel->transform().setLocalScale(Vector3::one);
}

void UIControlLevel::createRate() { open(MenuPanel::Rate, &NewGameObject::createUIRate); }

void UIControlLevel::createLoading() {
    if (UILoading::instance()) return;
    if (NewGameObject* t = templates()) hang(t->createUILoading());
}

// ---- battle panels

void UIControlLevel::createPlay() {
    if (PlayDisplay::instance()) return;
    if (NewGameObject* t = templates()) hang(t->createUIPlay());
}

void UIControlLevel::createPlayPause() {
    // Pausing is refused once a result panel stands. The check runs one way: createPlayFail and
    // createPlaySuccess look only for their own kind, so a result can still open while the pause
    // panel is up.
    if (UIPlayPause::instanse() || UIPlayFail::instance() || UIPlaySuccess::instance()) return;
    if (NewGameObject* t = templates()) hang(t->createUIPlayPause());
}

void UIControlLevel::createPlayFail() {
    if (UIPlayFail::instance()) return;
    if (NewGameObject* t = templates()) hang(t->createUIPlayFail());
}

void UIControlLevel::createPlaySuccess() {
    if (UIPlaySuccess::instance()) return;
    if (NewGameObject* t = templates()) hang(t->createUIPlaySuccess());
}

// ---- the screen beneath a closing pop-up

void UIControlLevel::enableUI() {
    // The factory does not record which screen lies beneath, so each candidate is addressed in
    // turn.
    MenuPanels::enableUI(MenuPanel::Main);
    MenuPanels::enableUI(MenuPanel::RobotHouse);
    // An open upgrade dialog still stands over its chooser, so the chooser stays disabled until
    // the dialog is gone too.
    if (!MenuPanels::isOpen(MenuPanel::RobotUpgrade)) MenuPanels::enableUI(MenuPanel::RobotsShow);
    // With the weapon upgrade open, the dialog itself is the layer beneath. When a prompt closes
    // over it, the dialog is re-enabled and the weapon chooser under it is not.
    if (MenuPanels::isOpen(MenuPanel::WeaponUpgrade)) MenuPanels::enableUI(MenuPanel::WeaponUpgrade);
    else MenuPanels::enableUI(MenuPanel::WeaponsShow);
    if (!MenuPanels::isOpen(MenuPanel::SpecialEquipUpgrade)) MenuPanels::enableUI(MenuPanel::SpecialEquipsShow);
    MenuPanels::enableUI(MenuPanel::ChangeLevel);
}

void UIControlLevel::colseHouseSence() {
    GameObject* scenery = houseSence.get();
    // The top node's own flag stands for the whole set, so a repeated call does not walk the tree
    // again.
    if (scenery && scenery->activeSelf()) menu::setTreeActive(scenery, false);
}

void UIControlLevel::openHouseSence() {
    GameObject* scenery = houseSence.get();
    // Every node below is switched on, including one that had been switched off on its own before
    // the set was hidden.
    if (scenery && !scenery->activeSelf()) menu::setTreeActive(scenery, true);
}
