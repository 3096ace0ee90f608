/*
 * Chooses whom the bot should go for in the level modes that have a mission of their own.
 * missionTarget picks the rule by level mode, and nullptr means there is no mission target, either
 * because the mode has none or because the character concerned is dead, inactive or gone.
 */
#include "menus/BotMissions.h"

#include "battle_driver/GameController.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"

using namespace hv;

namespace BotMissions {

namespace {
bool standing(const NPCControl* n) { return n && !n->hasDeath && n->gameObject().activeInHierarchy(); }
float flatDistance(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
}  // namespace

NPCControl* defendBuilding(const GameController& g) {
    const NPCDefense* building = g.npcDefense.get();
    if (!building || building->hasDeath || !building->gameObject().activeInHierarchy()) return nullptr;
    Vector3 at = building->transform().position();
    NPCControl* best = nullptr;
    float bestDistance = Mathf::Infinity;
    // The building only supplies the point to measure from: the result is the standing enemy
    // closest to it on the ground plane, or nullptr when none stands.
    for (const Ref<AIControl>& r : g.aiCtrl) {
        AIControl* a = r.get();
        if (!standing(a)) continue;
        float d = flatDistance(a->transform().position(), at);
        if (d < bestDistance) {
            bestDistance = d;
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
