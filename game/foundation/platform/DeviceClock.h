// The device's local clock, counted from 0001-01-01 00:00. A leaf that the day check
// (DateTimeControl), the platform bridge and the publisher's store all read; tests and tools
// replace it through FoundationHooks::clock.
#pragma once

#include <cstdint>

class DeviceClock {
public:
    static constexpr std::int64_t TICKOFSECONDS = 10000000;  // 100 ns ticks per second
    // Seconds from 0001-01-01 00:00 to 1970-01-01 00:00.
    static constexpr std::int64_t EPOCHSECONDS = 62135596800;

    // Local date and time in whole seconds.
    static std::int64_t nowSeconds();
    // The same in 100 ns ticks.
    static std::int64_t nowTicks();
};
