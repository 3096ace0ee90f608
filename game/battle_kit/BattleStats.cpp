#include "battle_kit/BattleStats.h"

#include <set>

#include "base/Log.h"
#include "core/Time.h"

float BattleClock::now() { return hv::Time::realtimeSinceStartup(); }

void logMissingOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> seen;
    if (!seen.insert(key).second) return;
    hv::Log::error(message);
}
