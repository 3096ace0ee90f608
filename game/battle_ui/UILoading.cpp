#include "battle_ui/UILoading.h"

#include "battle_driver/GameController.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/SceneLoader.h"
#include "core/Time.h"

using namespace hv;

HV_REGISTER_COMPONENT(UILoading);

void UILoading::awake() {
    instance_ = this;
    time = 0.0f;
}

void UILoading::onDestroy() {
    if (instance_.rawUnchecked() == this) instance_ = nullptr;
}

void UILoading::start() {
    if (strSenceName.empty() || !sceneExists(strSenceName)) {
        Log::error(str("loading screen: there is no scene '", strSenceName, "' to load; the screen closes"));
        instance_ = nullptr;
        strSenceName.clear();
        destroy(&gameObject());
        return;
    }
    async = SceneManager::loadSceneAsync(strSenceName);
}

void UILoading::update() {
    time += Time::deltaTime();
    isOverLoad = async && async->isDone();
    if (time < fullTime || !isOverLoad) return;
    instance_ = nullptr;
    strSenceName.clear();
    if (GameController* g = GameController::instance()) g->startGame();
    destroy(&gameObject());
}
