// The small full-screen advert's clock (GameData.timeShowFullScreenSmall): the result panels add
// the real time spent in battle scenes, each second once, whatever the number of results a scene
// shows (a replay, a retry).
#pragma once

#include "battle_kit/BattleStats.h"
#include "foundation/state/GameData.h"

namespace advertClock {

struct Last {
    float at = -1.0f;     // the time of the last addition
    float scene = -1.0f;  // the battle scene's start then
};
inline Last& last() {
    static Last l;
    return l;
}

// Adds the time since the battle scene started, or since the last addition in the same scene.
inline void add() {
    const float now = BattleClock::now();
    Last& l = last();
    const float from = l.scene == GameData::startGameTime && l.at > GameData::startGameTime ? l.at : GameData::startGameTime;
    if (now > from) GameData::timeShowFullScreenSmall += now - from;
    l = {now, GameData::startGameTime};
}

}  // namespace advertClock
