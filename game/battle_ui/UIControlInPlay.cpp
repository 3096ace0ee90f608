/*
 * Opens result and pause panels on request and runs a small result box. UIControlInPlay checks
 * that the wanted panel is not already open, has the factory create it and hangs it under its own
 * node. UIComplete wires its buttons in awake and, when shown, moves under that host if there is
 * one.
 */
#include "battle_ui/UIControlInPlay.h"

#include <functional>

#include "battle_driver/GameController.h"
#include "battle_ui/UIPlayFail.h"
#include "battle_ui/UIPlayPause.h"
#include "battle_ui/UIPlaySuccess.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "foundation/scene/NewGameObject.h"
#include "ui/UIButton.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIControlInPlay);
HV_REGISTER_COMPONENT(UIComplete);

void UIControlInPlay::onDestroy() { instance_.release(this); }

void UIControlInPlay::hang(GameObject* panel) {
    if (!panel) return;
    panel->transform().setParent(&transform(), false);
    panel->transform().setLocalScale(Vector3::one);
}

void UIControlInPlay::complete() {
    NewGameObject* factory = NewGameObject::Instance();
    GameController* g = GameController::instance();
    if (!factory) return;
    // Without a game controller the battle counts as not won, so the defeat panel is chosen.
    if (g && g->isSuccess) {
        if (!UIPlaySuccess::instance()) hang(factory->createUIPlaySuccess());
    } else if (!UIPlayFail::instance()) {
        hang(factory->createUIPlayFail());
    }
}

void UIControlInPlay::pause() {
    NewGameObject* factory = NewGameObject::Instance();
    if (factory && !UIPlayPause::instanse()) hang(factory->createUIPlayPause());
}

void UIComplete::fields(Fields& f) {
    f("btRetry", btRetry);
    f("btMenu", btMenu);
}

void UIComplete::awake() {
    instance_.take(this);
    if (UIButton* b = btRetry.get()) b->onClick.set([this](GameObject*) { retry(); });
    if (UIButton* b = btMenu.get()) b->onClick.set([this](GameObject*) { menu(); });
}

void UIComplete::onDestroy() { instance_.release(this); }

void UIComplete::retry() {
    if (GameController* g = GameController::instance()) g->reset();
}

void UIComplete::show() {
    if (UIControlInPlay* host = UIControlInPlay::instance()) transform().setParent(&host->transform(), false);
    // The function captures itself by reference in order to recurse; that holds because it is only
    // called before show returns.
    std::function<void(Transform&)> unit = [&unit](Transform& t) {
        t.setLocalScale(Vector3::one);
        for (Transform* c : t.children()) unit(*c);
    };
    unit(transform());
}

// The whole object goes, not just its drawing, so the box cannot be shown again afterwards.
void UIComplete::hide() { destroy(&gameObject()); }
