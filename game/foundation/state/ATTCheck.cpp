/*
 * Switches on the inactive ads objects, then its own object off, in one coroutine pass without
 * waiting.
 */
#include "foundation/state/ATTCheck.h"

#include "core/Registry.h"

using namespace hv;

HV_REGISTER_COMPONENT(ATTCheck);

void ATTCheck::start() { startCoroutine(activateAds()); }

Coroutine ATTCheck::activateAds() {
    for (const Ref<GameObject>& obj : adsObjs)
        if (obj && !obj->activeSelf()) obj->setActive(true);
    gameObject().setActive(false);
    co_return;
}
