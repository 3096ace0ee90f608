#include "battle_ui/UIHintPanel.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/scene/NewGameObject.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIHintPanel);

namespace {
const bool registered = [] {
    BattleKitHooks::setHintInfo = [](int type) {
        if (UIHintPanel* h = UIHintPanel::Instance()) h->setHintInfo(static_cast<UIHintPanel::PlayHintType>(type));
    };
    return true;
}();
}  // namespace

UIHintPanel* UIHintPanel::Instance() {
    if (UIHintPanel* h = instance_.get()) return h;
    NewGameObject* factory = NewGameObject::Instance();
    GameObject* go = factory ? factory->createUIHintPanel() : nullptr;
    if (!go) {
        logMissingOnce("hint banner", "hint banner: no template in the factory (NewGameObject.uiHintPanel)");
        return nullptr;
    }
    UIHintPanel* h = go->getComponent<UIHintPanel>();
    if (!h) h = go->addComponent<UIHintPanel>();
    if (Transform* parent = BattleKitHooks::factoryNode ? BattleKitHooks::factoryNode() : nullptr) go->transform().setParent(parent, false);
    go->transform().setLocalScale(Vector3::one);
    instance_ = h;
    return h;
}

void UIHintPanel::setDestroy() {
    if (UIHintPanel* h = instance_.get()) {
        h->currentHint = -1;
        h->hideAfter = 0.0f;
    }
}

void UIHintPanel::setHintInfo(PlayHintType type) {
    int t = static_cast<int>(type);
    if (t < 0 || t > 22) return;
    currentHint = t;
    bool timed = type == PlayHintType::DefenseLevel || type == PlayHintType::BossLevel || type == PlayHintType::SnipeLevel;
    hideAfter = timed ? 10.0f : 0.0f;
    Log::info(str("hint: ", t));
}

void UIHintPanel::update() {
    if (hideAfter <= 0.0f) return;
    hideAfter -= Time::deltaTime();
    if (hideAfter <= 0.0f) setDestroy();
}
