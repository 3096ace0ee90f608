/*
 * Sums the health the robot loses per source and turns the sums into shares. add counts to
 * whichever source is current, so a DamageTally::By must be alive around the hit; otherwise it
 * goes to Other.
 */
#include "battle_kit/DamageTally.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

DamageTally::Source DamageTally::boss(BossAttackType kind) {
    int k = static_cast<int>(kind);
    // Kinds 1 to 9 map onto Boss to Boss + 8, just below Other; anything else becomes Other.
    return k >= 1 && k <= kBossKinds ? static_cast<Source>(Boss + k - 1) : Other;
}

const char* DamageTally::name(Source s) {
    // The order must follow the Source enum; the assertion checks the count, not the order.
    static constexpr const char* names[Count] = {"lava",         "gun",        "laser",     "missile",  "boss-missile",
                                                 "boss-barrage", "boss-carpet", "boss-mine", "boss-fire", "boss-air",
                                                 "boss-laser",   "boss-call",   "boss-lock", "other"};
    static_assert(std::size(names) == Count, "a name for every source");
    return s >= 0 && s < Count ? names[s] : "other";
}

void DamageTally::add(float health) {
    if (health > 0.0f) taken_[current_] += health;
}

std::vector<std::pair<DamageTally::Source, float>> DamageTally::shareList(const Taken& taken) {
    float total = 0.0f;
    for (float t : taken) total += t;
    std::vector<std::pair<Source, float>> out;
    // Returning early avoids dividing by zero.
    if (!(total > 0.0f)) return out;
    for (int s = 0; s < Count; ++s)
        if (taken[s] > 0.0f) out.emplace_back(static_cast<Source>(s), taken[s] / total);
    return out;
}

std::string DamageTally::shares(const Taken& taken) {
    std::vector<std::pair<Source, float>> list = shareList(taken);
    if (list.empty()) return "none";
    // Stable, so equal shares keep source order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [source, share] : list) {
        char buf[48];
        // Each share is rounded alone: three equal ones print 0.33 each.
        std::snprintf(buf, sizeof buf, "%s%s:%.2f", out.empty() ? "" : ",", name(source), share);
        out += buf;
    }
    return out;
}
