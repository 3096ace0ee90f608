// Whole-number arithmetic for stored values that only count: it stops at the ends of int, so a
// stored value at its limit can never overflow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// A sum or difference worked out in 64 bits, brought back to the range of int.
inline int saturatingInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int saturatingAdd(int a, int b) { return saturatingInt(static_cast<std::int64_t>(a) + b); }
inline int saturatingSub(int a, int b) { return saturatingInt(static_cast<std::int64_t>(a) - b); }

// A counter one further, stopping at its limit.
inline int countUp(int counter) { return saturatingAdd(counter, 1); }
