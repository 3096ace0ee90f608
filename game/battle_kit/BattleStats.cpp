#include "battle_kit/BattleStats.h"

#include <set>

#include "base/Log.h"
#include "core/Time.h"

float BattleClock::now() { return hv::Time::realtimeSinceStartup(); }

namespace {
bool firstTime(const std::string& key) {
    static std::set<std::string> seen;
    return seen.insert(key).second;
}
}  // namespace

void logMissingOnce(const std::string& key, const std::string& message) {
    if (firstTime(key)) hv::Log::error(message);
}

void logNoteOnce(const std::string& key, const std::string& message) {
    if (firstTime(key)) hv::Log::info(message);
}
