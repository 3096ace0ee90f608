// The two star goals of a level (its design row's evaluate types and numbers): the line each
// prints, shared by the victory and defeat panels and the briefing, and whether one is met.
#pragma once

#include <string>

struct StarGoalState {
    float playGameTime = 0.0f;  // seconds from the wiring to the end, the pause panel's total excluded
    int seaAiNum = 0;           // enemies destroyed in this attempt
    float robotBloodRatio = 0.0f;     // the player's robot: health left of full
    bool defenseLevel = false;        // a Defense level with its building
    float buildingBloodRatio = 0.0f;  // the defended building: health left of full
};

namespace starConditions {

// "Complete the level in 90 seconds." and the like; "" for a type outside 1 to 4.
std::string text(int evaluateType, int evaluateNum);

// Type 1: play time at most N s; 2: robot health above N %; 3: building health above N % (only
// in a Defense level); 4: at least N enemies destroyed; any other type: never.
bool met(int evaluateType, int evaluateNum, const StarGoalState& s);

}  // namespace starConditions
