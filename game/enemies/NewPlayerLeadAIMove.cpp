/*
 * Drives a handed-over AIControl back and forth between two points by a phase t. StartMove must
 * supply the target first; until then, and after the target's death, update does nothing.
 */
#include "enemies/NewPlayerLeadAIMove.h"

#include "battle_kit/PlayerRobotState.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "enemies/AIControl.h"
#include "foundation/state/GameData.h"

using namespace hv;

HV_REGISTER_COMPONENT(NewPlayerLeadAIMove);

void NewPlayerLeadAIMove::fields(Fields& f) {
    f("newPlayerFlyNPCMovePoint1", newPlayerFlyNPCMovePoint1);
    f("newPlayerFlyNPCMovePoint2", newPlayerFlyNPCMovePoint2);
    f("airWallNewPlayer", airWallNewPlayer);
}

void NewPlayerLeadAIMove::start() {
    // The wall stands only while the saved flag is 0.
    if (GameObject* wall = airWallNewPlayer.get()) wall->setActive(GameData::isOverNewPlayerLeadEnterGame == 0);
}

void NewPlayerLeadAIMove::StartMove(AIControl* ai) {
    if (!ai) return;
    if (GameObject* wall = airWallNewPlayer.get()) wall->setActive(false);
    aiControl = ai;
    // Both points are raised or lowered in the scene itself, so the later interpolation stays
    // level.
    for (Transform* p : {newPlayerFlyNPCMovePoint1.get(), newPlayerFlyNPCMovePoint2.get()})
        if (p) {
            Vector3 v = p->position();
            p->setPosition({v.x, 20.0f, v.z});
        }
    if (Transform* p = newPlayerFlyNPCMovePoint1.get()) ai->transform().setPosition(p->position());
}

void NewPlayerLeadAIMove::update() {
    AIControl* ai = aiControl.get();
    Transform* a = newPlayerFlyNPCMovePoint1.get();
    Transform* b = newPlayerFlyNPCMovePoint2.get();
    if (!ai || ai->hasDeath || !a || !b) return;
    // At t = 0.5 the target is halfway out, at 1.25 a quarter of the way back. Past 2 the phase
    // restarts and the position is left alone for that frame.
    if (t < 1.0f)
        ai->transform().setPosition(Vector3::Lerp(a->position(), b->position(), t));
    else if (t < 2.0f)
        ai->transform().setPosition(Vector3::Lerp(b->position(), a->position(), t - 1.0f));
    else
        t = 0.0f;
    t += 0.6f * Time::deltaTime();
    if (PlayerRobotState* robot = PlayerRobotState::instance()) {
        Vector3 to = robot->thisPosition - ai->transform().position();
        // A target practically at the robot's position has no direction to look in.
        if (to.sqrMagnitude() > 1e-8f) ai->transform().lookAt(robot->thisPosition);
    }
}
