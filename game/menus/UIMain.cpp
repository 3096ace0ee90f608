/*
 * Runs the main menu: awake claims the panel slot and binds the buttons, start decides what opens
 * by itself, and update polls for the end of the full-screen view, for Escape and for the offer's
 * countdown. Opening a dialog goes together with disableUI; enableUI gives the buttons back and
 * lays them out again through SetInit. isEnableUI gates both Escape and the countdown. The static
 * flags outlive the object, which is how a later menu knows that it is not the first of the run.
 */
#include "menus/UIMain.h"

#include "base/Log.h"
#include "battle_ui/UILoading.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "foundation/data/LevelData.h"
#include "foundation/platform/DateTimeControl.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "menus/DailyScreens.h"
#include "menus/HangarKit.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/OnGUICameraControl.h"
#include "menus/UIControlLevel.h"
#include "menus/UISalesPromotion.h"
#include "platform/PlayerPrefs.h"
#include "ui/UIAnchor.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIMain);

namespace {
// Initialising this constant registers the panel's switches as a side effect, so no function has
// to be called for it.
const bool registered = [] {
    MenuPanels::setSwitches<UIMain>(MenuPanel::Main);
    return true;
}();

UIControlLevel* factory() { return UIControlLevel::instance(); }
bool firstTutorialOver() { return GameData::isOverNewPlayerLeadEnterGame != 0; }
}  // namespace

UIMain* UIMain::instance() { return MenuPanels::get<UIMain>(MenuPanel::Main); }

void UIMain::fields(Fields& f) {
    f("btnSetting", btnSetting);
    f("btnBack", btnBack);
    f("btnRobotHouse", btnRobotHouse);
    f("btnTaskDay", btnTaskDay);
    f("btnLoadSevenDay", btnLoadSevenDay);
    f("timeShow", timeShow);
    f("btnSet", btnSet);
    f("btnStartGame", btnStartGame);
    f("handHintEulerAngles", handHintEulerAngles);
    f("orginPosSeven", orginPosSeven);
}

void UIMain::awake() {
    MenuPanels::set(MenuPanel::Main, this);
    // The robot stands in the hangar set, which the armory and the level selection hide.
    if (UIControlLevel* f = factory()) f->openHouseSence();
    menu::bindWithSound(btnRobotHouse.get(), [this] { OnClickRobotHouse(); });
    menu::bindWithSound(btnSet.get(), [this] { OnClickSetting(); });
    menu::bindWithSound(btnStartGame.get(), [this] { OnClickMoreGame(); });
    menu::bindWithSound(btnTaskDay.get(), [this] { OnClickSales(); });
    menu::bindWithSound(btnLoadSevenDay.get(), [this] { OnClickLoadSevenDay(); });
    menu::bind(btnBack.get(), [this](GameObject*) { QuitZq(); });
    menu::bind(btnSetting.get(), [this](GameObject*) { OnClickSetting(); });
    // The key's presence is what counts, not its value; OnClickMoreGame writes it on the first
    // press, and from then on the reminder stays hidden in later runs too.
    if (PlayerPrefs::hasKey("ISONCLICKMOREGAME")) isOnClickMoreGame = true;
    moreGameRemind = menu::child(btnStartGame.get(), "remind");
    startCoroutine(hideFakeLoading());
    SetInit();
}

Coroutine UIMain::hideFakeLoading() {
    // Puts the call off by a frame, so that awake has finished setting up the menu before the fake
    // loading picture goes.
    co_await nextFrame();
    Platform::HideFakeLoading();
}

// Lays out the offer and bonus buttons for the offer's present state. It may run repeatedly:
// awake, enableUI and an expired countdown all call it. Without a running offer its button is
// hidden and the bonus button moves up by 90, from the default (327, 90, 0) to (327, 180, 0). The
// position is computed from orginPosSeven each time, so repeated calls do not add up.
void UIMain::SetInit() {
    UISalesPromotion::Init();
    if (!UISalesPromotion::running()) {
        menu::setActive(btnTaskDay.get(), false);
        menu::setEnabled(btnTaskDay.get(), false);
        if (UIButton* seven = btnLoadSevenDay.get()) UIAnchor::placeAt(seven->transform(), orginPosSeven + Vector3(0, 90, 0));
    } else {
        if (UIButton* seven = btnLoadSevenDay.get()) UIAnchor::placeAt(seven->transform(), orginPosSeven);
        menu::setActive(btnTaskDay.get(), true);
        menu::setEnabled(btnTaskDay.get(), true);
    }
    UISevenDayLoad::lookIsGetRewrad();
    menu::setSprite(menu::childSprite(btnLoadSevenDay.get(), "Background"), "daily701");
    menu::setActive(moreGameRemind.get(), !isOnClickMoreGame);
}

void UIMain::start() {
    if (GameObject* shown = hangar::displayRobot("main menu")) robot = shown;
    if (HouseSenceControl* house = HouseSenceControl::Instance()) house->setBackOriginPosition();
    // At most one thing opens, in this order: the tutorial step, an offer requested through
    // isOpenFlashSale, then the bonus or the offer. On the first menu an untaken bonus opens, and
    // a taken one makes room for a running offer. On later menus only an untaken bonus that has
    // not yet opened by itself does.
    if (!firstTutorialOver()) {
        newPlayerLead();
    } else if (isOpenFlashSale) {
        OnClickSales();
        isOpenFlashSale = false;
    } else {
        const bool taken = UISevenDayLoad::lookIsGetRewrad();
        if (isFristEnter) {
            if (taken && UISalesPromotion::running()) {
                OnClickSales();
                isOpenFlashSale = false;
            } else if (!taken) {
                isShowSevenDayLoading = true;
                OnClickLoadSevenDay();
            }
        } else if (!taken && !isShowSevenDayLoading) {
            isShowSevenDayLoading = true;
            OnClickLoadSevenDay();
        }
    }
    startCoroutine(showFullScreenSmall());
}

Coroutine UIMain::showFullScreenSmall() {
    co_await nextFrame();
    if (isFristEnter) {
        FlurryRecordControl::FlurryRecord(FlurryTitleID::View, 2, 0);
        if (NewGameObject* t = NewGameObject::Instance()) {
            if (GameObject* backdrop = t->createUIShowFullScreenSmall()) {
                backdrop->transform().setParent(&transform(), false);
                backdrop->transform().setLocalScale(Vector3::one);
                uiShowFullScreenSmall = backdrop;
            }
        }
        isShowFullScrenSmall = true;
        // During the first tutorial the menu is not switched off here, nor switched on again in
        // update, so the button state of the tutorial step stands.
        if (firstTutorialOver()) disableUI();
    }
    // Lowered a frame after start and not earlier, because start reads it to choose what opens by
    // itself.
    isFristEnter = false;
}

void UIMain::update() {
    if (isShowFullScrenSmall && !Platform::IsFullScreenSmallShowing()) {
        if (GameObject* backdrop = uiShowFullScreenSmall.get()) destroy(backdrop);
        isShowFullScrenSmall = false;
        // start may have opened the offer or the bonus under the full-screen view; the buttons
        // then stay off until that dialog gives them back.
        if (firstTutorialOver() && !UISalesPromotion::Instance() && !MenuPanels::isOpen(MenuPanel::SevenDayLoad)) enableUI();
    }
    // A press that closed a dialog in this frame does not open the quit dialog again.
    if (Input::getKeyDown(KeyCode::Escape) && isEnableUI && Time::frameCount() != enabledFrame_) {
        if (UIControlLevel* f = factory()) f->createExit();
        disableUI();
    }
    if (isEnableUI) setSaleTime();
}

void UIMain::setSaleTime() {
    if (!UISalesPromotion::running() || !btnTaskDay || !btnTaskDay->gameObject().activeSelf()) return;
    // The text is renewed on every 20th frame only, which is three times a second at 60 frames per
    // second.
    if (Time::frameCount() % 20 != 0) return;
    const int i = UISalesPromotion::currentGiftPackageIndex;
    if (i < 0 || i >= UISalesPromotion::giftPackageCount) return;
    const std::string left = UISalesPromotion::timeLeftText(DateTimeControl::getNowTimeSeconds());
    // An empty text means no time is left to show, so the buttons are laid out afresh instead of
    // writing the label.
    if (left.empty()) {
        SetInit();
        return;
    }
    menu::setText(timeShow.get(), left);
}

void UIMain::disableUI() {
    for (auto* b : {&btnRobotHouse, &btnSet, &btnStartGame, &btnTaskDay, &btnLoadSevenDay}) menu::setEnabled(b->get(), false);
    // The second settings button too: settings opened over the bonus would give the menu back
    // its buttons while the bonus is still open.
    menu::setEnabled(btnSetting.get(), false);
    isEnableUI = false;
}

void UIMain::enableUI() {
    for (auto* b : {&btnRobotHouse, &btnSet, &btnStartGame, &btnTaskDay, &btnLoadSevenDay}) menu::setEnabled(b->get(), true);
    menu::setEnabled(btnSetting.get(), true);
    isEnableUI = true;
    enabledFrame_ = Time::frameCount();
    // Has to follow the loop above, which enables the offer button as well; SetInit disables it
    // again when no offer is running.
    SetInit();
}

void UIMain::OnClickRobotHouse() {
    Platform::HideFullScreenSmall();
    if (firstTutorialOver()) {
        // The slot is emptied before the object is destroyed, so instance() does not hand out this
        // menu while the next screen is being built.
        MenuPanels::clear(MenuPanel::Main);
        if (UIControlLevel* f = factory()) {
            destroy(&gameObject());
            // The displayed robot is destroyed separately, since the hangar puts up its own in its
            // start.
            if (GameObject* shown = robot.get()) destroy(shown);
            f->createRobotHouse();
        }
        return;
    }
    // First play: straight into the current level.
    const PlayerLevelStruct* chosen = GameData::currentPlayerLevel.get();
    std::shared_ptr<LevelStruct> row = chosen ? LevelData::getLevelData(chosen->levelID) : nullptr;
    // Checked before the menu is torn down, so a level that cannot start leaves the player on a
    // working menu.
    if (!row) {
        Log::warning(str("main menu: level ", chosen ? chosen->levelID : 0, " has no row in the level table; it cannot start"));
        return;
    }
    MenuPanels::clear(MenuPanel::Main);
    FlurryRecordControl::FlurryRecord(FlurryTitleID::Level, 0, row->levelID);
    FlurryRecordControl::FlurryRecord(FlurryTitleID::Guide, static_cast<int>(FlurryGuideNameID::Enter_Game), 0);
    UILoading::strSenceName = row->mapStr;
    destroy(&gameObject());
    if (UIControlLevel* f = factory()) f->createLoading();
}

void UIMain::OnClickSetting() {
    UIControlLevel* f = factory();
    // Without the factory no dialog would open to give the buttons back later, so they are not
    // switched off either.
    if (!f) return;
    f->createSetting();
    disableUI();
}

void UIMain::OnClickSet() { OnClickSetting(); }

void UIMain::OnClickMoreGame() {
    isOnClickMoreGame = true;
    PlayerPrefs::setInt("ISONCLICKMOREGAME", 1);
    menu::setActive(moreGameRemind.get(), false);
    FlurryRecordControl::FlurryRecord(FlurryTitleID::View, 0, 0);
    Platform::ShowMoreGames();
}

void UIMain::OnClickSales() {
    UISalesPromotion::Init();
    const int i = UISalesPromotion::currentGiftPackageIndex;
    // start calls this as well as the button, so the check sits here. An index outside the
    // packages, or a package already bought, opens nothing and leaves the buttons on. The range
    // test comes first because it guards the array access after it.
    if (i < 0 || i >= UISalesPromotion::giftPackageCount || UISalesPromotion::isOverGiftPackagePurchase[static_cast<size_t>(i)] == 1)
        return;
    if (UIControlLevel* f = factory()) f->createSalesPromotion();
    disableUI();
}

void UIMain::OnClickLoadSevenDay() {
    if (UIControlLevel* f = factory()) f->createSevenDayLoad();
    disableUI();
}

// A node at (10, 5, 0) under a parent at (100, 50, 0) gives (110, 55, 0). Higher ancestors,
// rotation and scale do not count, and a null node gives zero.
Vector3 UIMain::GetHintPosition(const Transform* t) {
    if (!t) return Vector3::zero;
    Vector3 p = t->localPosition();
    if (const Transform* parent = t->parent()) p = p + parent->localPosition();
    return p;
}

void UIMain::Destroy() { MenuPanels::clear(MenuPanel::Main); }
