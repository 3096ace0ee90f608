/*
 * Gives the victory and defeat panels one shared replay and one shared way back to the Main scene,
 * and lets each panel withdraw from its own instance slot when it is destroyed.
 */
#include "battle_ui/UIPlayResults.h"

#include "battle_driver/GameController.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "foundation/state/GameData.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIPlaySuccess);
HV_REGISTER_COMPONENT(UIPlayFail);

namespace {
void replayFrom(Behaviour& panel) {
    destroy(&panel.gameObject());
    if (GameController* g = GameController::instance()) g->reset();
}

void backFrom(Behaviour& panel, UIName screen) {
    destroy(&panel.gameObject());
    GameData::gameUIName = screen;
    if (GameController* g = GameController::instance()) g->endGame();
    SceneManager::loadScene("Main");
}
}  // namespace

void UIPlaySuccess::onDestroy() {
    // Cleared only while it still names this panel, so an old panel destroyed after its successor
    // woke leaves the successor in place.
    if (instance_.rawUnchecked() == this) instance_ = nullptr;
}
void UIPlaySuccess::OnClickReplay() { replayFrom(*this); }
void UIPlaySuccess::OnClickBack() { backFrom(*this, UIName::Robots); }

void UIPlayFail::onDestroy() {
    if (instance_.rawUnchecked() == this) instance_ = nullptr;
}
void UIPlayFail::OnClickRetry() { replayFrom(*this); }
void UIPlayFail::OnClickBack() { backFrom(*this, UIName::Robots); }
