// What took the player's robot's health in the running attempt, by source: a diagnostic for the
// result line and the state dump. It changes nothing in play. A damage entry point names its
// source for the hits it passes on (DamageTally::By); the robot adds the health each hit took.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "foundation/data/GameTypes.h"

struct DamageTally {
    static constexpr int kBossKinds = 9;  // BossAttackType 1..9
    enum Source : int { Lava, Gun, Laser, Missile, Boss, Other = Boss + kBossKinds, Count };

    // The source of a boss projectile of this attack kind.
    static Source boss(BossAttackType kind);
    static const char* name(Source s);

    // Names the source of the hits made while it lives (one level deep: the kit's entry points
    // never nest).
    class By {
    public:
        explicit By(Source s) : before_(current_) { current_ = s; }
        ~By() { current_ = before_; }
        By(const By&) = delete;
        By& operator=(const By&) = delete;

    private:
        Source before_;
    };

    using Taken = std::array<float, Count>;  // health taken by each source

    // Health a hit took from the robot, counted to the source named at the time.
    static void add(float health);
    static void reset() { taken_.fill(0.0f); }
    static const Taken& taken() { return taken_; }
    // Each source's share of the health taken, largest first, two decimals:
    // "lava:0.62,gun:0.30,boss-missile:0.08"; "none" when nothing was taken.
    static std::string shares(const Taken& taken);
    // The same shares by source, in source order, nothing for a source that took none.
    static std::vector<std::pair<Source, float>> shareList(const Taken& taken);

private:
    static inline Source current_ = Other;
    static inline Taken taken_{};
};
