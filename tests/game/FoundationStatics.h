// The foundation's process-wide state back to a new process's: game state, missions, the day
// check, the bonus counter, the analytics once-flags, the ads layer and the settings. Test
// fixtures that boot the game call it before and after each test.
#pragma once

#include "foundation/platform/AdsController.h"
#include "foundation/platform/DateTimeControl.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/Globals.h"

inline void resetFoundationStatics() {
    GameData::resetState();
    TaskControl::resetState();
    DateTimeControl::currentDay = -1;
    Platform::bonusCount = 0;
    Platform::bonusTime = "0";
    FlurryRecordControl::levelFirstPlay = {};
    FlurryRecordControl::levelFirstWin = {};
    FlurryRecordControl::playerLevels = {};
    AdsLayer::resetState();
    Globals::reloadSettings();
}

// Seconds since year 1 for noon of day d (counted from an arbitrary fixed day).
inline std::int64_t noonOfTestDay(int d) { return (738000 + static_cast<std::int64_t>(d)) * 86400 + 43200; }
