// The battle clock and the player's hit counts of the running attempt.
#pragma once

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
