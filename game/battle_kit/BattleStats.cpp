/*
 * Reads the battle clock from the engine's real time since startup.
 */
#include "battle_kit/BattleStats.h"

#include "core/Time.h"

float BattleClock::now() { return hv::Time::realtimeSinceStartup(); }
