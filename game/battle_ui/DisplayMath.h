// Number rules of the battle screens: ratios that never divide by zero, bar widths that stay in
// their track, whole numbers that never come from an infinite or undefined value, and distances
// written the way the plates show them.
#pragma once

#include <cmath>
#include <string>

namespace displayMath {

// part / whole, or 0 when whole is not above zero or either side is not a finite number.
inline float ratio(float part, float whole) {
    if (!(whole > 0.0f) || !std::isfinite(part) || !std::isfinite(whole)) return 0.0f;
    float r = part / whole;
    return std::isfinite(r) ? r : 0.0f;
}

// The whole part (toward zero) of v, 0 for a value that is not finite; clamped to the int range.
inline int wholePart(float v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483520.0f) return 2147483520;
    if (v <= -2147483520.0f) return -2147483520;
    return static_cast<int>(v);
}

// A bar width: the whole part of v, clamped to [0, full].
inline int barWidth(float v, float full) {
    int w = wholePart(v);
    int f = wholePart(full);
    if (f < 0) f = 0;
    return w < 0 ? 0 : (w > f ? f : w);
}

// Nearest whole number, halves away from zero; 0 for a value that is not finite.
inline int rounded(float v) { return std::isfinite(v) ? wholePart(std::round(v)) : 0; }

// "37m": a distance in whole metres.
inline std::string metres(float d) { return std::to_string(rounded(d)) + "m"; }

}  // namespace displayMath
