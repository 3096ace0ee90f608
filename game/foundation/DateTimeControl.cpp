/*
 * Supplies local time counted from year 1 and runs the daily renewal when the platform's bonus
 * count has passed the stored day. A static initialiser puts the day check into the
 * FoundationServices slot, through which the start-up load can reach it. Both time getters prefer
 * the replacement clock when one is set.
 */
#include "foundation/DateTimeControl.h"

#include <chrono>
#include <ctime>

#include "foundation/FoundationServices.h"
#include "foundation/GameData.h"
#include "foundation/Platform.h"
#include "foundation/TaskControl.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

namespace {
const bool registered = [] {
    FoundationServices::dateTimeInit = [] { DateTimeControl::init(); };
    return true;
}();

// Local time as (seconds since year 1, 100 ns ticks within the second).
std::pair<std::int64_t, std::int64_t> localNow() {
    namespace chr = std::chrono;
    auto since = chr::system_clock::now().time_since_epoch();
    std::int64_t unixSeconds = chr::duration_cast<chr::seconds>(since).count();
    std::int64_t subTicks =
        chr::duration_cast<chr::nanoseconds>(since).count() / 100 - unixSeconds * DateTimeControl::TICKOFSECONDS;
    // duration_cast truncates toward zero, so half a second before 1970 comes out as 0 seconds and
    // -5,000,000 ticks; borrowing a second makes it -1 and 5,000,000.
    if (subTicks < 0) {
        subTicks += DateTimeControl::TICKOFSECONDS;
        --unixSeconds;
    }
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the zone's offset east of UTC in seconds, daylight saving included, so adding
    // it turns UTC into local time.
    return {unixSeconds + local.tm_gmtoff + DateTimeControl::EPOCHSECONDS, subTicks};
}
}  // namespace

void DateTimeControl::init() {
    currentDay = PlayerPrefs::getInt("CURRENTDAY", -1);
    int b = Platform::GetBonusCount();
    // A count of -1 leaves the missions and the stored day as they are.
    if (b == -1) return;
    // Strictly newer only: another start with the same count, or a lower one, renews nothing.
    if (currentDay < b) {
        GameData::setOpenShowShopSalePush();
        TaskControl::newTaskID();
        currentDay = b;
        saveDateTime();
    }
}

void DateTimeControl::saveDateTime() { PlayerPrefs::setInt("CURRENTDAY", currentDay); }

std::int64_t DateTimeControl::getNowTimeSeconds() {
    if (clock_) return clock_();
    return localNow().first;
}

std::int64_t DateTimeControl::getNowTimeTicks() {
    // A replacement clock counts whole seconds, so its ticks have no fraction.
    if (clock_) return clock_() * TICKOFSECONDS;
    auto [s, sub] = localNow();
    return s * TICKOFSECONDS + sub;
}

void DateTimeControl::setClock(std::function<std::int64_t()> secondsSinceYearOne) { clock_ = std::move(secondsSinceYearOne); }
