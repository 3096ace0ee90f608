/*
 * Runs the pause panel from opening to one of three ways out: resume, leave for the main scene, or
 * restart the attempt. awake notes the clock and the frame, takes the instance slot and loads the
 * sensitivity slider; each way out saves the slider and ends in close. The slot doubles as the
 * open flag: the battle kit reads it through a hook, and the handlers that leave the panel check
 * it before acting. Only resuming adds the open span to the static pauseTime, which outlives the
 * panel until the reset hook zeroes it.
 */
#include "battle_ui/UIPlayPause.h"

#include "base/Log.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "battle_ui/PanelButtons.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "foundation/platform/AdsController.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprite.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIPlayPause);

namespace {
// The initialiser runs at program start for its side effect: it installs the hooks, so the battle
// kit can query the panel and reset its time without including this class.
const bool registered = [] {
    BattleKitHooks::isPausePanelOpen = [] { return UIPlayPause::instanse() != nullptr; };
    BattleKitHooks::resetPausePanelTime = [] { UIPlayPause::pauseTime = 0.0f; };
    return true;
}();

void switchSprite(const Ref<UIButton>& b, bool on) {
    UIButton* button = b.get();
    if (!button) return;
    // Only direct children are searched, and the first one named "state" that has a sprite is
    // switched. Music and sound share the same two sprite names.
    for (Transform* child : button->transform().children())
        if (auto* s = child->gameObject().getComponent<UISprite>(); s && child->name() == "state") {
            s->setSpriteName(on ? "Sound_Kai" : "Sound_Guan");
            return;
        }
}
}  // namespace

void UIPlayPause::fields(Fields& f) {
    f("btnContinue", btnContinue);
    f("btnFinish", btnFinish);
    f("btnReset", btnReset);
    f("btnExit", btnExit);
    f("btnMusic", btnMusic);
    f("btnSound", btnSound);
    f("sliderScreen", sliderScreen);
}

void UIPlayPause::awake() {
    panelButtons::bind(btnContinue, [this] { OnClickContinue(); });
    // The exit button resumes just as continue does; it does not leave the battle.
    panelButtons::bind(btnExit, [this] { OnClickContinue(); });
    panelButtons::bind(btnFinish, [this] { OnClickFinish(); });
    panelButtons::bind(btnReset, [this] { OnClickReset(); });
    panelButtons::bind(btnMusic, [this] { OnClickMusic(); });
    panelButtons::bind(btnSound, [this] { OnClickSound(); });
    startTime = BattleClock::now();
    // update compares against this frame, so the key press that opened the panel cannot close it
    // again at once.
    openedFrame_ = Time::frameCount();
    instanse_.take(this);
    if (UISlider* s = sliderScreen.get()) s->setValue(GameData::screenSensitivityRatio);
    setSound();
    Platform::ShowFeatureView();
    const PlayerLevelStruct* level = GameData::currentPlayerLevel.get();
    FlurryRecordControl::FlurryRecord(FlurryTitleID::Level, static_cast<int>(FlurryLevelNameID::Level_Pause), level ? level->levelID : 0);
    if (GameData::isOverNewPlayerLeadEnterGame == 0) newPlayerLead();
    Log::info("pause panel: open");
}

void UIPlayPause::onDestroy() { instanse_.release(this); }

void UIPlayPause::update() {
    // The back key resumes; not in the frame whose back key opened the panel.
    if (Time::frameCount() != openedFrame_ && Input::getKeyDown(BackKey) && btnContinue && btnContinue->isEnabled())
        OnClickContinue();
}

void UIPlayPause::setSound() {
    switchSprite(btnMusic, GameData::isMusicOpen);
    switchSprite(btnSound, GameData::isSoundOpen);
}

void UIPlayPause::newPlayerLead() {
    // Until the introduction is over the player can only resume: restarting and leaving are both
    // off.
    panelButtons::setOn(btnReset, false);
    panelButtons::setOn(btnFinish, false);
}

void UIPlayPause::saveSensitivity() {
    if (UISlider* s = sliderScreen.get()) GameData::setScreenSensitivityRatio(s->value());
}

void UIPlayPause::close() {
    // Clearing the slot first makes the open-panel hook answer false straight away and turns
    // further clicks on this panel into no-ops.
    instanse_.clear();
    destroy(&gameObject());
}

void UIPlayPause::OnClickContinue() {
    if (instanse_.get() != this) return;  // already closed this frame
    AdsController::AdsBannerShow(false, AdsController::BottomCenter);
    saveSensitivity();
    // Kept in a local because it is needed again after close, when the panel is already on its way
    // out.
    GameController* g = GameController::instance();
    if (g) g->setContinue();
    Platform::HideFeatureView();
    // The open span goes into the total before a pending end completes: the end is stamped now,
    // so the victory panel leaves the whole span out, once.
    const float paused = BattleClock::now() - startTime;
    pauseTime += paused;
    Log::info(str("pause panel: resumed after ", paused, " s (", pauseTime, " s paused in this attempt)"));
    close();
    // Runs after close, so the pause hook already reports the panel as closed when the pending end
    // completes.
    if (g && g->isSetComplete) g->setComplete();
}

void UIPlayPause::OnClickFinish() {
    // A second click in the same frame, on this button or after another way out, must not end the
    // game and load the scene twice.
    if (instanse_.get() != this) return;
    AdsController::AdsBannerShow(false, AdsController::BottomCenter);
    AdsController::s_ShowInterstitial(0.2f, nullptr);
    saveSensitivity();
    Platform::HideFeatureView();
    // Chosen before Main is loaded, so the choice is already stored when that scene starts.
    GameData::gameUIName = UIName::Levels;
    close();
    if (GameController* g = GameController::instance()) g->endGame();
    SceneManager::loadScene("Main");
}

void UIPlayPause::OnClickReset() {
    if (instanse_.get() != this) return;
    AdsController::AdsBannerShow(false, AdsController::BottomCenter);
    Platform::HideFeatureView();
    saveSensitivity();
    // The panel closes before the restart, so reset already finds no pause panel open.
    close();
    if (GameController* g = GameController::instance()) g->reset();
}

void UIPlayPause::OnClickMusic() {
    if (GameData::isMusicOpen)
        GameData::CloseMusic();
    else
        GameData::OpenMusic();
    // The icons are read back from GameData after the switch, so they show the stored state and
    // not an assumed one.
    setSound();
}

void UIPlayPause::OnClickSound() {
    if (GameData::isSoundOpen)
        GameData::CloseSound();
    else
        GameData::OpenSound();
    setSound();
}
