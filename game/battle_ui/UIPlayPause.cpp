#include "battle_ui/UIPlayPause.h"

#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "foundation/state/GameData.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIPlayPause);

namespace {
const bool registered = [] {
    BattleKitHooks::isPausePanelOpen = [] { return UIPlayPause::instanse() != nullptr; };
    BattleKitHooks::resetPausePanelTime = [] { UIPlayPause::pauseTime = 0.0f; };
    return true;
}();
}  // namespace

void UIPlayPause::awake() {
    instanse_ = this;
    openedAt = BattleClock::now();
}

void UIPlayPause::onDestroy() {
    if (instanse_.rawUnchecked() == this) instanse_ = nullptr;
}

void UIPlayPause::OnClickContinue() {
    GameController* g = GameController::instance();
    if (g) g->setContinue();
    pauseTime += BattleClock::now() - openedAt;
    instanse_ = nullptr;
    destroy(&gameObject());
    if (g && g->isSetComplete) g->setComplete();
}

void UIPlayPause::OnClickRestart() {
    instanse_ = nullptr;
    destroy(&gameObject());
    if (GameController* g = GameController::instance()) g->reset();
}

void UIPlayPause::OnClickFinish() {
    instanse_ = nullptr;
    destroy(&gameObject());
    GameData::gameUIName = UIName::Levels;
    if (GameController* g = GameController::instance()) g->endGame();
    SceneManager::loadScene("Main");
}
