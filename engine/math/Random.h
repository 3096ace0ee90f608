// The seedable random source shared by the whole game.
#pragma once

#include <cstdint>
#include <random>

#include "math/Math.h"

namespace hv {

class Random {
public:
    static void seed(std::uint64_t s);
    // Whole number in a..b, both ends included.
    static int rangeInclusive(int a, int b);
    // Whole number in a..b-1 (b excluded); a when b <= a.
    static int range(int a, int b);
    // Float in the closed range a..b.
    static float range(float a, float b);
    static float value();  // 0..1 closed
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static std::mt19937_64& engine();
};

}  // namespace hv
