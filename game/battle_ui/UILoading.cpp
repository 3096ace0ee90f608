/*
 * Ties the loading screen to two things that must both finish: a clock that update advances by
 * frame time, and a coroutine that waits for the scene and then raises isOverLoad. An empty or
 * unknown scene name is refused in start, before any load begins. Once both are done, update hands
 * over to the battle driver and destroys the screen. The failure paths end in giveUp, after which
 * failed_ keeps update idle.
 */
#include "battle_ui/UILoading.h"

#include "base/Log.h"
#include "battle_driver/GameController.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/SceneLoader.h"
#include "core/Time.h"
#include "foundation/state/GameData.h"
#include "math/Random.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using namespace hv;

HV_REGISTER_COMPONENT(UILoading);

const std::array<std::string, 8> UILoading::strTips = {
    "The missile will be blocked by obstacles",
    "Please fire the lasers after full charged ",
    "The mechine guns can't hit distant enemies",
    "Move horizontally can help you avoid bullets",
    "You can aim your enemy by slide on fire button",
    "Please upgrade your equipments frequently",
    "Choose the right chip can help you a lot",
    "It's danger to fight with too many enemies",
};

void UILoading::fields(Fields& f) {
    f("labelInfo", labelInfo);
    f("labelProgress", labelProgress);
    f("sprProgress", sprProgress);
    f("maxProgress", maxProgress);
}

void UILoading::awake() { instance_.take(this); }

void UILoading::onDestroy() { instance_.release(this); }

void UILoading::start() {
    // The bound 8 is the size of strTips, so the two have to change together.
    if (UILabel* l = labelInfo.get()) l->setText("Tips:" + strTips[static_cast<size_t>(Random::range(0, 8))]);
    time = 0.0f;
    showProgress();
    if (strSenceName.empty() || !sceneExists(strSenceName)) {
        giveUp(strSenceName.empty() ? std::string("no scene was named to load")
                                    : str("there is no scene '", strSenceName, "'"));
        return;
    }
    startCoroutine(loadRoutine());
}

Coroutine UILoading::loadRoutine() {
    isOverLoad = false;
    async = SceneManager::loadSceneAsync(strSenceName);
    co_await async;
    isOverLoad = true;
}

// Callers build why from strSenceName beforehand, so the name can be cleared here. gameUIName is
// set before Main is loaded, so the choice is in place when that scene starts.
void UILoading::giveUp(const std::string& why) {
    failed_ = true;
    Log::error(str("loading screen: ", why, "; back to the level selection"));
    instance_.clear();
    strSenceName.clear();
    destroy(&gameObject());
    GameData::gameUIName = UIName::Levels;
    SceneManager::loadScene("Main");
}

void UILoading::showProgress() {
    // A timeCount of zero or less counts as done, which avoids the division. At 2.5 of 5 seconds
    // share is 0.5: the bar is 284 of 568 wide and the label reads 50%.
    const float share = timeCount > 0.0f ? time / timeCount : 1.0f;
    if (UISprite* bar = sprProgress.get()) {
        const int w = static_cast<int>(share * maxProgress);
        bar->gameObject().setActive(w > 0);
        if (w > 0) bar->setWidth(w);
    }
    if (UILabel* l = labelProgress.get()) l->setText(str(static_cast<int>(share * 100.0f), "%"));
}

void UILoading::update() {
    if (failed_) return;
    time += Time::deltaTime();
    if (time >= timeCount) {
        // Held at the limit, so the display stays at 100% while a slow load goes on.
        time = timeCount;
        if (isOverLoad) {
            GameController* g = GameController::instance();
            if (!g || g->wiringFailed) {
                giveUp(str("the scene '", strSenceName, "' has ", g ? "a battle that could not be set up" : "no battle driver"));
                return;
            }
            instance_.clear();
            strSenceName.clear();
            showProgress();
            g->startGame();
            destroy(&gameObject());
            return;
        }
    }
    showProgress();
}
