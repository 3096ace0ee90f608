/*
 * Registers four components that add no behaviour of their own.
 */
#include "foundation/scene/EmptyComponents.h"

#include "core/Registry.h"

HV_REGISTER_COMPONENT(DontDestory);
HV_REGISTER_COMPONENT(InitializePlaymakerAds);
HV_REGISTER_COMPONENT(TalkingDataScript);
HV_REGISTER_COMPONENT(zq_test);
