// Fills the battle kit's slots through which the enemies read the running battle: the enemies in
// play, the defended building, the snipe target and the arena's size (GameController's fields).
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "enemies/AIControl.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"

using namespace hv;

namespace {
const bool registered = [] {
    BattleKitHooks::enemiesInPlay = [](std::vector<NPCControl*>& out) {
        if (GameController* g = GameController::instance())
            for (Ref<AIControl>& r : g->aiCtrl)
                if (AIControl* a = r.get()) out.push_back(a);
    };
    BattleKitHooks::defendedBuilding = []() -> Behaviour* {
        GameController* g = GameController::instance();
        return g ? g->npcDefense.get() : nullptr;
    };
    BattleKitHooks::snipeTarget = []() -> NPCControl* {
        GameController* g = GameController::instance();
        return g ? g->snipeControl.get() : nullptr;
    };
    BattleKitHooks::arenaSize = [] {
        GameController* g = GameController::instance();
        return g ? Vector2(g->mapWidth, g->mapLength) : Vector2::zero;
    };
    return true;
}();
}  // namespace
