#include "menus/UIControlLevel.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "battle_ui/UILoading.h"
#include "battle_ui/UIPlay.h"
#include "battle_ui/UIPlayPause.h"
#include "battle_ui/UIPlayFail.h"
#include "battle_ui/UIPlaySuccess.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/scene/NewGameObject.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIControlLevel);
HV_REGISTER_COMPONENT(UIMyRoot);

namespace {
UIControlLevel* factory() { return UIControlLevel::instance(); }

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
    FoundationHooks::createLoading = [] {
        if (UIControlLevel* f = factory()) f->createLoading();
    };
    BattleKitHooks::createPlayPause = [] {
        if (UIControlLevel* f = factory()) f->createPlayPause();
    };
    BattleKitHooks::factoryNode = []() -> Transform* {
        UIControlLevel* f = factory();
        return f ? &f->transform() : nullptr;
    };
    return true;
}();

NewGameObject* templates() {
    NewGameObject* t = NewGameObject::Instance();
    if (!t) logMissingOnce("factory", "panel factory: no object-template factory (NewGameObject)");
    return t;
}
}  // namespace

void UIControlLevel::onDestroy() {
    if (instance_.rawUnchecked() == this) instance_ = nullptr;
}

void UIControlLevel::hang(GameObject* panel) {
    if (!panel) return;
    panel->transform().setParent(&transform(), false);
    panel->transform().setLocalScale(Vector3::one);
}

void UIControlLevel::createPlay() {
    if (PlayDisplay::instance()) return;
    if (NewGameObject* t = templates()) hang(t->createUIPlay());
}

void UIControlLevel::createPlaySuccess() {
    if (UIPlaySuccess::instance()) return;
    if (NewGameObject* t = templates()) hang(t->createUIPlaySuccess());
}

void UIControlLevel::createPlayFail() {
    if (UIPlayFail::instance()) return;
    if (NewGameObject* t = templates()) hang(t->createUIPlayFail());
}

void UIControlLevel::createLoading() {
    if (UILoading::instance()) return;
    if (NewGameObject* t = templates()) hang(t->createUILoading());
}

void UIControlLevel::createPlayPause() {
    if (UIPlayPause::instanse()) return;
    if (NewGameObject* t = templates()) hang(t->createUIPlayPause());
}
