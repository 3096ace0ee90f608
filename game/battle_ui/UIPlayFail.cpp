/*
 * Runs the defeat panel from awake: the buttons are bound, the instance slot is taken, then record
 * fills the goal labels and books the loss, while two coroutines do what has to wait for the end
 * of the frame or for the next one. GameData carries what outlives the panel: the level just lost,
 * the stored result that decides whether the offer opens, and the screen to show after leaving.
 * Both click handlers clear the instance slot themselves instead of leaving it to onDestroy.
 */
#include "battle_ui/UIPlayFail.h"

#include "base/Log.h"
#include "battle_driver/GameController.h"
#include "battle_ui/AdvertClock.h"
#include "battle_ui/BattleUIHooks.h"
#include "battle_ui/PanelButtons.h"
#include "battle_ui/StarConditions.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "foundation/data/LevelData.h"
#include "foundation/platform/AdsController.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/scene/PlaySoundControl.h"
#include "foundation/state/GameData.h"
#include "platform/Application.h"
#include "ui/UILabel.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIPlayFail);

void UIPlayFail::getEvaluateInfo(std::string& info, int evaluateType, int evaluateNum) {
    info = starConditions::text(evaluateType, evaluateNum);
}

void UIPlayFail::fields(Fields& f) {
    f("btnBackRobots", btnBackRobots);
    f("btnReset", btnReset);
    f("evaluateInfo_01", evaluateInfo_01);
    f("evaluateInfo_02", evaluateInfo_02);
    f("evaluateInfo_03", evaluateInfo_03);
}

// Both click handlers have cleared the slot by now; this covers a panel destroyed in some other
// way.
void UIPlayFail::onDestroy() { instance_.release(this); }

void UIPlayFail::awake() {
    panelButtons::bind(btnReset, [this] { OnClickReset(); });
    panelButtons::bind(btnBackRobots, [this] { OnClickBackRobots(); });
    instance_.take(this);
    startCoroutine(loseSound());
    record();
    if (GameData::isOverNewPlayerLeadEnterGame == 0) newPlayerLead();
}

Coroutine UIPlayFail::loseSound() {
    co_await endOfFrame();
    if (PlaySoundControl* s = PlaySoundControl::Instance()) s->PlaySound(SoundID::UI_Lose, true);
}

void UIPlayFail::record() {
    const PlayerLevelStruct* level = GameData::currentPlayerLevel.get();
    // Without a current level the ID falls back to 0, which is then looked up and reported like
    // any other.
    const int levelID = level ? level->levelID : 0;
    std::shared_ptr<LevelStruct> row = LevelData::getLevelData(levelID);
    auto line = [](const Ref<UILabel>& l, const std::string& text) {
        if (UILabel* label = l.get()) label->setText(text);
    };
    line(evaluateInfo_01, "1:Complete the level.");
    std::string two, three;
    // Goal 1 is fixed, so the row's evaluateOne pair is goal 2 and its evaluateTwo pair is goal 3.
    // Without a row the two lines show only "2:" and "3:".
    if (row) {
        getEvaluateInfo(two, row->evaluateOneType, row->evaluateOneNum);
        getEvaluateInfo(three, row->evaluateTwoType, row->evaluateTwoNum);
    }
    line(evaluateInfo_02, "2:" + two);
    line(evaluateInfo_03, "3:" + three);
    startCoroutine(followUp());
    GameData::setGameFail();
    FlurryRecordControl::FlurryRecord(FlurryTitleID::Level, static_cast<int>(FlurryLevelNameID::Level_Fail), levelID);
    Log::info(str("defeat: level ", levelID));
}

Coroutine UIPlayFail::followUp() {
    co_await nextFrame();
    const bool offer = BattleUIHooks::offerRunning();
    // While an offer runs, a stored 0 tries to open it and stores 1; the next defeat finds the 1
    // and stores 0. If nothing else writes the value, back-to-back defeats therefore try it every
    // second time. The buttons go off only if the offer really opened, or the player would be
    // stuck on a dead panel.
    if (offer && GameData::lastTimeGameResult == 0) {
        const bool opened = BattleUIHooks::openSalePush();
        GameData::setLastTimeGameResult(1);
        if (opened) disableUI();
    } else {
        GameData::setLastTimeGameResult(0);
    }
    if (Application::isMobilePlatform()) {
        advertClock::add();
        Platform::ShowFeatureView();
    }
}

void UIPlayFail::newPlayerLead() {
    UIButton* retry = btnReset.get();
    NewGameObject* factory = NewGameObject::Instance();
    if (GameObject* hand = retry && factory ? factory->createUIHandHint() : nullptr) {
        // The hand gets the retry button's own parent so that both local positions are in the same
        // space: a button at (100, 0) puts the hand at (160, -24).
        Transform* parent = retry->transform().parent() ? retry->transform().parent() : &transform();
        hand->transform().setParent(parent, false);
        hand->transform().setLocalScale(Vector3::one);
        hand->transform().setLocalPosition(retry->transform().localPosition() + Vector3(60.0f, -24.0f, 0.0f));
        handHint = hand;
    }
    panelButtons::setOn(btnBackRobots, false);
}

void UIPlayFail::enableUI() {
    panelButtons::setOn(btnBackRobots, true);
    panelButtons::setOn(btnReset, true);
}

void UIPlayFail::disableUI() {
    panelButtons::setOn(btnBackRobots, false);
    panelButtons::setOn(btnReset, false);
}

void UIPlayFail::leaveAds() {
    AdsController::AdsBannerShow(false, AdsController::BottomCenter);
    AdsController::s_ShowInterstitial(0.2f, nullptr);
    Platform::HideFeatureView();
}

void UIPlayFail::OnClickBackRobots() {
    leaveAds();
    GameData::gameUIName = UIName::Robots;
    instance_.clear();
    destroy(&gameObject());
    if (GameController* g = GameController::instance()) g->endGame();
    SceneManager::loadScene("Main");
}

void UIPlayFail::OnClickReset() {
    leaveAds();
    if (GameController* g = GameController::instance()) g->reset();
    instance_.clear();
    destroy(&gameObject());
}
