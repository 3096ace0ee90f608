/*
 * Renews the daily missions once per bonus day: init, reached through the
 * FoundationHooks::dateTimeInit hook, compares the stored day with the one Platform offers and
 * saves the new day after the draw.
 */
#include "foundation/platform/DateTimeControl.h"

#include "foundation/platform/Platform.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "platform/PlayerPrefs.h"
#include "platform/Commit.h"

using namespace hv;

namespace {
const bool registered = [] {
    FoundationHooks::dateTimeInit = [] { DateTimeControl::init(); };
    return true;
}();
}  // namespace

void DateTimeControl::init() {
    currentDay = PlayerPrefs::getInt("CURRENTDAY", -1);
    int b = Platform::GetBonusCount();
    if (b == -1) return;
    // With nothing stored, currentDay is -1 and b is 0, so missions are drawn; a second run finds
    // 0 < 0 false.
    if (currentDay < b) {
        Commit::Scope change;  // a new day's missions and the day they were drawn, as one
        GameData::setOpenShowShopSalePush();
        TaskControl::newTaskID();
        currentDay = b;
        saveDateTime();
    }
}

void DateTimeControl::saveDateTime() { PlayerPrefs::setInt("CURRENTDAY", currentDay); }
