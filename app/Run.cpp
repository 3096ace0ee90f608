// The run's settings and hooks.
#include "Run.h"

#include <vector>

#include "platform/Application.h"

namespace app {

namespace {
// Holds the run's shared settings and three lists of hooks, which are run in the order they were
// added. Local statics let other files register hooks during static initialisation, before main.
std::vector<std::function<bool(std::string&)>>& checkHooks() {
    static std::vector<std::function<bool(std::string&)>> hooks;
    return hooks;
}
std::vector<std::function<bool(hv::Engine&)>>& startHooks() {
    static std::vector<std::function<bool(hv::Engine&)>> hooks;
    return hooks;
}
std::vector<std::function<void(hv::Engine&, int&)>>& endHooks() {
    static std::vector<std::function<void(hv::Engine&, int&)>> hooks;
    return hooks;
}
}  // namespace

RunConfig& config() {
    static RunConfig c;
    return c;
}

void addCheckHook(std::function<bool(std::string&)> hook) { checkHooks().push_back(std::move(hook)); }
void addStartHook(std::function<bool(hv::Engine&)> hook) { startHooks().push_back(std::move(hook)); }
void addEndHook(std::function<void(hv::Engine&, int&)> hook) { endHooks().push_back(std::move(hook)); }

// Stops at the first refusal, so error comes from that hook and later ones do not run.
bool runCheckHooks(std::string& error) {
    for (auto& h : checkHooks())
        if (!h(error)) return false;
    return true;
}

bool runStartHooks(hv::Engine& engine) {
    for (auto& h : startHooks())
        if (!h(engine)) return false;
    return true;
}

// Unlike the other two runners this one never stops early, and a hook sees the status left by
// those before it.
void runEndHooks(hv::Engine& engine, int& exitStatus) {
    for (auto& h : endHooks()) h(engine, exitStatus);
}

}  // namespace app
