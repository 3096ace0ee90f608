// Whole-number arithmetic for stored values that only count: it stops at the ends of int, so a
// stored value at its limit can never overflow.
#pragma once

#include <cstdint>
#include <limits>

inline int saturatingAdd(int a, int b) {
    const std::int64_t v = static_cast<std::int64_t>(a) + b;
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

inline int saturatingSub(int a, int b) {
    const std::int64_t v = static_cast<std::int64_t>(a) - b;
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// A counter one further, stopping at its limit.
inline int countUp(int counter) { return saturatingAdd(counter, 1); }
