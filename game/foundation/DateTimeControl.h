// The device clock and the daily renewal of the missions.
#pragma once

#include <cstdint>
#include <functional>

class DateTimeControl {
public:
    static constexpr std::int64_t TICKOFSECONDS = 10000000;  // 100 ns ticks per second
    // Seconds from 0001-01-01 00:00 to 1970-01-01 00:00.
    static constexpr std::int64_t EPOCHSECONDS = 62135596800;

    // The bonus-day value at which the missions were last renewed; -1 before the first renewal.
    static inline int currentDay = -1;

    // The day check: on a bonus day newer than currentDay, turns the shop's sale push on and
    // draws new daily missions.
    static void init();
    static void saveDateTime();

    // The device's local date and time in whole seconds since the start of year 1.
    static std::int64_t getNowTimeSeconds();
    // The same in 100 ns ticks.
    static std::int64_t getNowTimeTicks();

    // Replaces the device clock (seconds since year 1); an empty function restores it. Tests and
    // tools use it to move between days.
    static void setClock(std::function<std::int64_t()> secondsSinceYearOne);

private:
    static inline std::function<std::int64_t()> clock_;
};
