/*
 * Runs the start-up load when the component starts, then reports the game entry, sets up scene
 * effects and moves on to the Main scene from a coroutine.
 */
#include "foundation/LoadingControl.h"

#include "base/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "foundation/FoundationServices.h"
#include "foundation/GameData.h"
#include "platform/Application.h"

using namespace hv;

HV_REGISTER_COMPONENT(LoadingControl);

void LoadingControl::start() {
    Log::info(Application::persistentDataPath());
    if (!GameData::init()) {
        Log::error("start-up stopped: the design data above is malformed");
        Application::quit(kBadDataExitCode);
        // Returning here keeps the Main scene from being loaded over incomplete design data.
        return;
    }
    // Comes after GameData::init, which loads the analytics once-flags.
    FoundationServices::call(FoundationServices::flurryRecord, FlurryTitleID::Guide,
                             static_cast<int>(FlurryGuideNameID::Enter_Game), 0);
    FoundationServices::call(FoundationServices::sceneEffectInit);
    startCoroutine(loadMain());
}

Coroutine LoadingControl::loadMain() {
    co_await nextFrame();
    SceneManager::loadScene("Main");
}
