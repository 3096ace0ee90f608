/*
 * Runs the start-up load and moves on to the menu only when it succeeds: the event record, the
 * effects set-up and the scene change all come after the design data.
 */
#include "foundation/state/LoadingControl.h"

#include "base/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "platform/Application.h"

using namespace hv;

HV_REGISTER_COMPONENT(LoadingControl);

void LoadingControl::start() {
    Log::info(Application::persistentDataPath());
    if (!GameData::init()) {
        Log::error("start-up stopped: the design data above is malformed");
        Application::quit(kBadDataExitCode);
        // Without this return the hooks would run and the menu would start loading after the
        // failed load.
        return;
    }
    FoundationHooks::call(FoundationHooks::flurryRecord, FlurryTitleID::Guide,
                             static_cast<int>(FlurryGuideNameID::Enter_Game), 0);
    FoundationHooks::call(FoundationHooks::sceneEffectInit);
    startCoroutine(loadMain());
}

Coroutine LoadingControl::loadMain() {
    co_await nextFrame();
    SceneManager::loadScene("Main");
}
