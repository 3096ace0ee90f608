// Running one battle without the menus, for tests and soak runs: the --level, --pilot, --gear and
// --quality flags, the start of the chosen level through the loading screen once the menu scene
// is reached, and the end of a headless or offscreen run two seconds after the battle result.
#pragma once

#include <string>

namespace hv {
class Engine;
}

struct BattleRunOptions {
    enum class Pilot { Player, Bot, Idle };
    int level = 0;  // 0: no battle run, the menus as usual
    Pilot pilot = Pilot::Player;
    bool gearSet = false;
    int robot = 0, left = 0, right = 0, top = 0, chip = 0;  // --gear R,L,G,T,C
    bool qualitySet = false;
    int quality = 0;  // a Quality value
};

// Exit status of a level run that --frames ended before its result.
constexpr int kBattleUnfinishedExitCode = 6;

// Reads the battle flag at argv[i]. Returns how many arguments it took (0 when argv[i] is not a
// battle flag) or -1 after printing why its value is refused.
int parseBattleFlag(int argc, char** argv, int i, BattleRunOptions& o);
// The usage lines of the battle flags.
const char* battleFlagsUsage();
// Installs the run's engine module (nothing for a plain start). exitAfterResult: the run ends
// two seconds after the battle result (headless and offscreen).
void installBattleRun(hv::Engine& engine, const BattleRunOptions& o, bool exitAfterResult);
// The exit status after the engine stopped with code: a level run without a result gives 6.
int finishBattleRun(int code);
