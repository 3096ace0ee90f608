// The battle clock and the player's hit counts of the running attempt, and a log line that a
// missing piece of data writes only once.
#pragma once

#include <string>

class BattleClock {
public:
    // Seconds since the application started; runs on while a battle is paused.
    static float now();
};

// Player shots of each kind that struck an enemy body in this attempt.
struct BattleStats {
    static inline int gunHits = 0;
    static inline int laserHits = 0;
    static inline int missileHits = 0;
    static void reset() { gunHits = laserHits = missileHits = 0; }
};

// Logs an error naming what is missing, the first time this key comes up in the process.
void logMissingOnce(const std::string& key, const std::string& message);
// Logs a note (not an error), the first time this key comes up in the process.
void logNoteOnce(const std::string& key, const std::string& message);
