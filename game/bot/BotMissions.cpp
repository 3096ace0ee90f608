/*
 * Picks the enemy that the level's mode puts first, from the game controller's current state and
 * with nothing kept between calls. BotPilot::pickTarget asks here before it looks at the lock, so
 * a non-null answer overrides the locked enemy, while nullptr falls back to the lock and then to
 * the nearest enemy.
 */
#include "bot/BotMissions.h"

#include "battle_driver/GameController.h"
#include "battle_ui/DisplayNodes.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"

using namespace hv;

namespace BotMissions {

namespace {
using displayNodes::standing;
float flatDistance(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
bool attacksBuilding(const AIControl& a) { return a.m_AiType == AIType::AccordMoveAttackAimObject; }
// Empty mounts are skipped, and a laser counts only while it is emitting.
bool burning(const AIControl& a) {
    for (const Ref<WeaponEmitter>& e : a.weaponEmitters)
        if (e && e->m_weaponEmitterType == WeaponEmitterType::LaserEmitter && e->currentState == WeaponState::EMITTING) return true;
    return false;
}
}  // namespace

NPCControl* defendBuilding(const GameController& g) {
    const NPCDefense* building = g.npcDefense.get();
    if (!standing(building)) return nullptr;
    Vector3 at = building->transform().position();
    NPCControl* best = nullptr;
    float bestScore = Mathf::Infinity;
    for (const Ref<AIControl>& r : g.aiCtrl) {
        AIControl* a = r.get();
        if (!standing(a)) continue;
        // Those that fire at the building itself (their beams and salvos are what fell it) come
        // before those that hunt the robot, and a burning beam before everything.
        float score = flatDistance(a->transform().position(), at) + (attacksBuilding(*a) ? 0.0f : 1000.0f) -
                      (burning(*a) ? 2000.0f : 0.0f);
        // Lowest score wins, and a tie keeps the earlier in the list. An idle attacker 50 away
        // scores 50 and beats a hunter 10 away at 1010, but that hunter with its beam burning
        // scores -990 and goes first.
        if (score < bestScore) {
            bestScore = score;
            best = a;
        }
    }
    return best;
}

NPCControl* chaseSnipeTarget(const GameController& g) {
    NPCSnipe* s = g.snipeControl.get();
    return standing(s) ? s : nullptr;
}

NPCControl* missionTarget(const GameController& g) {
    switch (g.currentLevelMode) {
        case LevelMode::Defense: return defendBuilding(g);
        case LevelMode::Snipe: return chaseSnipeTarget(g);
        default: return nullptr;
    }
}

}  // namespace BotMissions
