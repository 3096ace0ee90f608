// A run of the executable, for the parts of app/ that act on it: the settings every run has, the
// exit statuses, and hooks that check the command line against the resources, run once the
// engine has booted and once its frames are over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace hv {
class Engine;
}

namespace app {

// Exit statuses of the executable (documented in the README).
enum ExitStatus : int {
    kExitOk = 0,
    kExitBadInput = 2,        // bad command line, design data or script
    kExitSceneFailed = 3,     // a scene, template or the resources folder cannot be loaded
    kExitNoWindow = 4,        // the window cannot be opened
    kExitNotWritten = 5,      // a screenshot or a state dump could not be written
    kExitScriptFailed = 6,    // a scripted run did not get what it waited for
    kExitBadDataFolder = 7,   // the data folder cannot be used
    kExitUnstored = 8,        // progress that could not be stored by the end of the run
};

struct RunConfig {
    bool headless = false;
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    std::string screenshot;
    std::string dataDir;
    int frames = -1;  // -1: no limit
    std::uint64_t seed = 0;
    bool seedSet = false;
    double fixedDt = 1.0 / 60.0;
    bool endsItself = false;  // set by a start hook whose run ends on its own (a script, a level run)
    bool window() const { return !headless && !offscreen; }
};
RunConfig& config();  // filled by the command line

// Runs once the command line is read and the resources folder is found, before the data folder
// is touched: a check of option values against the game's resources. Returning false with error
// set (naming the option) refuses the command line with status 2.
void addCheckHook(std::function<bool(std::string& error)> hook);

// Runs after the engine booted its first scene, before the first frame, in the order added.
// Returning false ends the run before any frame with Application::exitCode() (2 when that is 0).
void addStartHook(std::function<bool(hv::Engine&)> hook);
// Runs after the last frame, before the screenshot; may set the exit status (only when it is 0).
void addEndHook(std::function<void(hv::Engine&, int& exitStatus)> hook);

// For main: runs the hooks.
bool runCheckHooks(std::string& error);
bool runStartHooks(hv::Engine& engine);
void runEndHooks(hv::Engine& engine, int& exitStatus);

}  // namespace app
