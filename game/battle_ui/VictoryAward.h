// The award of a won battle: the stars graded by the level's two goals, the gold and experience
// (raised by the chip bonuses), the level's stars, the next level's unlock, the chapter, the win
// counters of the daily missions, the win streak and the first wins' tutorial flags, all stored
// as one compound change. The victory panel takes the battle's facts from here, has them paid
// once and shows what the award returns, so what the screen shows and what is paid cannot
// differ. Not the panel's titles, pop-ups or buttons.
#pragma once

#include <array>
#include <string>

#include "battle_ui/StarConditions.h"
#include "foundation/data/GameTypes.h"

struct VictoryFacts {
    int levelID = 0;
    LevelMode mode = LevelMode::WipeOut;
    StarGoalState goals;
    int rewardPercent = 0;      // added to the level's gold
    int experiencePercent = 0;  // added to the level's experience
};

struct VictoryAward {
    bool paid = false;  // false: the level has no row or no saved record, and nothing changed
    int stars = 1;      // 1 to 3
    // The second and third stars: each condition's line text and whether its star counts.
    std::array<std::string, 2> goalText;
    std::array<bool, 2> starEarned{};
    int gold = 0;
    int experience = 0;
    int gradeBefore = 0;
    int gradeAfter = 0;
    bool levelUp() const { return gradeAfter > gradeBefore; }
};

namespace victoryAward {

// A star counts when its goal is met in this win or was met in an earlier one.
inline bool starCounts(bool metNow, bool heldBefore) { return metNow || heldBefore; }

// amount * (percent * 0.01 + 1) in single precision, its whole part.
int withBonus(int amount, int percent);

// What the battle that just ended gives the award: the current level, its mode, the play time,
// the kills and the health left of the robot and of a Defense level's building, with the chip
// bonuses given.
VictoryFacts battleFacts(int rewardPercent, int experiencePercent);

// Pays the victory and stores it whole.
VictoryAward pay(const VictoryFacts& facts);

}  // namespace victoryAward
