/*
 * Requests scene 1 on start from a coroutine that ends without awaiting the load.
 */
#include "foundation/state/ATTScript.h"

#include "core/Registry.h"
#include "core/Scene.h"

using namespace hv;

HV_REGISTER_COMPONENT(ATTScript);

void ATTScript::start() { startCoroutine(loadLoading()); }

Coroutine ATTScript::loadLoading() {
    SceneManager::loadSceneAsync(1);
    co_return;
}
