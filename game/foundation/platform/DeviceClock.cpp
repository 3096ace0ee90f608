/*
 * Gives local time as seconds or ticks since year 1, taken from FoundationHooks::clock when that
 * is set and from the system clock otherwise.
 */
#include "foundation/platform/DeviceClock.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "foundation/state/FoundationHooks.h"

namespace {
// Local time as (seconds since year 1, 100 ns ticks within the second).
std::pair<std::int64_t, std::int64_t> localNow() {
    namespace chr = std::chrono;
    auto since = chr::system_clock::now().time_since_epoch();
    std::int64_t unixSeconds = chr::duration_cast<chr::seconds>(since).count();
    std::int64_t subTicks =
        chr::duration_cast<chr::nanoseconds>(since).count() / 100 - unixSeconds * DeviceClock::TICKOFSECONDS;
    // duration_cast truncates toward zero, so a time before 1970 leaves a negative remainder. For
    // -0.25 s the values are 0 and -2500000; borrowing one second makes them -1 and 7500000,
    // keeping the ticks within 0 to 9999999.
    if (subTicks < 0) {
        subTicks += DeviceClock::TICKOFSECONDS;
        --unixSeconds;
    }
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return {unixSeconds + local.tm_gmtoff + DeviceClock::EPOCHSECONDS, subTicks};
}
}  // namespace

std::int64_t DeviceClock::nowSeconds() {
    if (FoundationHooks::clock) return FoundationHooks::clock();
    return localNow().first;
}

std::int64_t DeviceClock::nowTicks() {
    if (FoundationHooks::clock) return FoundationHooks::clock() * TICKOFSECONDS;
    auto [s, sub] = localNow();
    return s * TICKOFSECONDS + sub;
}
