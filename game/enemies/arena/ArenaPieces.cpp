/*
 * Passes physics contacts on to the player's state, the AI robots and the battle hooks. The lava
 * pieces share one contact count in PlayerRobotState, while each also keeps its own. TriggerPoint
 * forwards its id, and BattleGround registers itself as the current instance for its lifetime.
 */
#include "enemies/arena/ArenaPieces.h"

#include <vector>

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/PlayerRobotState.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "enemies/AIControl.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"

using namespace hv;

HV_REGISTER_COMPONENT(GroundLavaControl);
HV_REGISTER_COMPONENT(TriggerPoint);
HV_REGISTER_COMPONENT(BattleGround);

void GroundLavaControl::fields(Fields& f) { f("groundLaveCollisionCount", groundLaveCollisionCount); }

// Each piece enters the shared list here and must leave it in onDestroy, or a dangling pointer
// would remain.
void GroundLavaControl::awake() { all_.push_back(this); }
void GroundLavaControl::onDestroy() { std::erase(all_, this); }

namespace {
// The AI robot a contact's collider belongs to (on its object or its body's), or nullptr.
AIControl* aiOf(const Collision& c) {
    if (!c.gameObject) return nullptr;
    if (AIControl* a = c.gameObject->getComponent<AIControl>()) return a;
    return c.rigidbody ? c.rigidbody->gameObject().getComponent<AIControl>() : nullptr;
}
}  // namespace

void GroundLavaControl::onCollisionEnter(const Collision& c) {
    if (c.layer == BattleLayers::playerRobot()) {
        ++groundLaveCollisionCount;
        PlayerRobotState* robot = PlayerRobotState::instance();
        // The hook fires only on the change from 0 to 1. Stepping from one lava piece onto an
        // overlapping one counts 1, 2, 1 and reports neither a new entry nor an exit.
        if (robot && robot->groundLavaContacts++ == 0) BattleKitHooks::call(BattleKitHooks::robotEnterGroundLava);
    } else if (c.layer == BattleLayers::aiRobot()) {
        if (AIControl* a = aiOf(c)) a->enterGroundLava();
    }
}

void GroundLavaControl::onCollisionExit(const Collision& c) {
    if (c.layer == BattleLayers::playerRobot()) {
        if (groundLaveCollisionCount > 0) --groundLaveCollisionCount;
        PlayerRobotState* robot = PlayerRobotState::instance();
        // The test above zero keeps an unmatched exit from driving the count negative, which would
        // spoil the next entry.
        if (robot && robot->groundLavaContacts > 0 && --robot->groundLavaContacts == 0)
            BattleKitHooks::call(BattleKitHooks::robotExitGroundLava);
    } else if (c.layer == BattleLayers::aiRobot()) {
        if (AIControl* a = aiOf(c)) a->exitGroundLava();
    }
}

void TriggerPoint::fields(Fields& f) { f("triggerPointID", triggerPointID); }

void TriggerPoint::onTriggerEnter(Collider& other) {
    // Other layers, AI robots included, pass through without effect.
    if (other.gameObject().layer() == BattleLayers::playerRobot())
        BattleKitHooks::call(BattleKitHooks::aiTriggerPoint, triggerPointID);
}

void BattleGround::awake() { instance_.take(this); }

void BattleGround::onDestroy() { instance_.release(this); }
