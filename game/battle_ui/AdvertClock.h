// The small full-screen advert's clock (GameData.timeShowFullScreenSmall): the result panels add
// the real time spent in battle scenes, each second once, whatever the number of results a scene
// shows (a replay, a retry).
#pragma once

#include "battle_kit/BattleStats.h"
#include "foundation/state/GameData.h"

namespace advertClock {

inline float& lastAddition() {
    static float at = -1.0f;
    return at;
}

// Adds the time since the battle scene started, or since the last addition when that is later.
inline void add() {
    const float now = BattleClock::now();
    float from = GameData::startGameTime;
    if (lastAddition() > from) from = lastAddition();
    if (now > from) GameData::timeShowFullScreenSmall += now - from;
    lastAddition() = now;
}

}  // namespace advertClock
