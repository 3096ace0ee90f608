// The daily renewal of the missions, and the device clock (DeviceClock) under the names the
// game reads it by.
#pragma once

#include <cstdint>

#include "foundation/platform/DeviceClock.h"

class DateTimeControl {
public:
    static constexpr std::int64_t TICKOFSECONDS = DeviceClock::TICKOFSECONDS;
    static constexpr std::int64_t EPOCHSECONDS = DeviceClock::EPOCHSECONDS;

    // The bonus-day value at which the missions were last renewed; -1 before the first renewal.
    static inline int currentDay = -1;

    // The day check: on a bonus day newer than currentDay, turns the shop's sale push on and
    // draws new daily missions.
    static void init();
    static void saveDateTime();

    // The device's local date and time in whole seconds since the start of year 1.
    static std::int64_t getNowTimeSeconds() { return DeviceClock::nowSeconds(); }
    // The same in 100 ns ticks.
    static std::int64_t getNowTimeTicks() { return DeviceClock::nowTicks(); }
};
