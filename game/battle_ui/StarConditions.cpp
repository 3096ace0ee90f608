/*
 * Maps a goal's type and number to its printed line and to a test against the end-of-battle
 * figures; both switches must agree on the type numbers.
 */
#include "battle_ui/StarConditions.h"

namespace starConditions {

std::string text(int type, int n) {
    const std::string number = std::to_string(n);
    switch (type) {
        case 1: return "Complete the level in " + number + " seconds.";
        case 2: return "The core robot has more than " + number + "% health.";
        case 3: return "Has more than " + number + " health.";
        case 4: return "Destroy more than " + number + " robots.";
        default: return "";
    }
}

bool met(int type, int n, const StarGoalState& s) {
    switch (type) {
        case 1: return s.playGameTime <= static_cast<float>(n);
        // The ratios run as fractions while n is a percentage: n = 50 needs a ratio above 0.5.
        case 2: return s.robotBloodRatio > static_cast<float>(n) * 0.01f;
        case 3: return s.defenseLevel && s.buildingBloodRatio > static_cast<float>(n) * 0.01f;
        case 4: return s.seaAiNum >= n;
        default: return false;
    }
}

}  // namespace starConditions
