/*
 * Draws numbers, points and rotations from one generator with a fixed starting seed, so the same
 * calls in the same order repeat the same values within a build. Seeding restarts the sequence for
 * every caller, and nothing locks, so calls must not overlap between threads.
 */
#include "math/Random.h"

namespace hv {

namespace {
std::mt19937_64& gen() {
    static std::mt19937_64 g{0x48616c76ull};
    return g;
}
float unit() {  // 0..1, both ends reachable
    // Keeps the top 53 bits, which a double holds exactly; dividing by 2^53 - 1 makes 1 reachable.
    return static_cast<float>(static_cast<double>(gen()() >> 11) / static_cast<double>((1ull << 53) - 1));
}
}  // namespace

std::mt19937_64& Random::engine() { return gen(); }
void Random::seed(std::uint64_t s) { gen().seed(s); }

int Random::rangeInclusive(int a, int b) {
    if (b < a) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(gen());
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // b > a here, so b - 1 cannot underflow.
    return std::uniform_int_distribution<int>(a, b - 1)(gen());
}

float Random::range(float a, float b) { return a + (b - a) * unit(); }
float Random::value() { return unit(); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(unit() * 2 - 1, unit() * 2 - 1, unit() * 2 - 1);
        // Redrawing points outside the sphere keeps the density even.
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(unit() * 2 - 1, unit() * 2 - 1);
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        float m = v.magnitude();
        // Very short vectors are redrawn, as dividing by a tiny length magnifies rounding.
        if (m > 1e-3f) return v / m;
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(range(0.0f, 360.0f), range(0.0f, 360.0f), range(0.0f, 360.0f));
}

}  // namespace hv
