/*
 * Asks the battle kit's hooks afresh on each call and stores nothing, so an answer holds only for
 * the moment. Each ask passes the fallback value to use for its answer.
 */
#include "enemies/EnemyWorld.h"

#include "battle_kit/BattleKitHooks.h"
#include "core/GameObject.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"
#include "foundation/data/GameTypes.h"

using namespace hv;

namespace EnemyWorld {

NPCDefense* building() {
    // The hook answers with a base type; the cast yields null both for no answer and for another
    // class, and the checks below then return nullptr.
    auto* d = dynamic_cast<NPCDefense*>(BattleKitHooks::ask(BattleKitHooks::defendedBuilding, static_cast<Behaviour*>(nullptr)));
    return d && !d->hasDeath && d->gameObject().activeInHierarchy() ? d : nullptr;
}

NPCSnipe* snipeTarget() {
    auto* s = dynamic_cast<NPCSnipe*>(BattleKitHooks::ask(BattleKitHooks::snipeTarget, static_cast<NPCControl*>(nullptr)));
    return s && !s->hasDeath && s->gameObject().activeInHierarchy() ? s : nullptr;
}

// The mode travels as a plain int, hence the cast of the enum.
bool defenseLevel() { return BattleKitHooks::ask(BattleKitHooks::levelMode, 0) == static_cast<int>(LevelMode::Defense); }

Vector2 arenaSize() { return BattleKitHooks::ask(BattleKitHooks::arenaSize, Vector2::zero); }

void enemiesInPlay(std::vector<NPCControl*>& out) { BattleKitHooks::call(BattleKitHooks::enemiesInPlay, out); }

}  // namespace EnemyWorld
