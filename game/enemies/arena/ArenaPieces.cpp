#include "enemies/arena/ArenaPieces.h"

#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"

using namespace hv;

HV_REGISTER_COMPONENT(GroundLavaControl);
HV_REGISTER_COMPONENT(TriggerPoint);
HV_REGISTER_COMPONENT(BattleGround);

void GroundLavaControl::fields(Fields& f) { f("groundLaveCollisionCount", groundLaveCollisionCount); }

void GroundLavaControl::onCollisionEnter(const Collision&) {
    // PlayerRobot: count the contact, RobotControl::enterGroundLava(); AIRobot: its AIControl::enterGroundLava().
}

void GroundLavaControl::onCollisionExit(const Collision&) {
    // PlayerRobot: uncount, at 0 RobotControl::exitGroundLava(); AIRobot: its AIControl::exitGroundLava().
}

void TriggerPoint::fields(Fields& f) { f("triggerPointID", triggerPointID); }

void TriggerPoint::onTriggerEnter(Collider&) {
    // PlayerRobot, on every entry: GameController::instance->AiTriggerPoint(triggerPointID).
}

void BattleGround::awake() { instance_ = this; }

void BattleGround::onDestroy() {
    if (instance_.rawUnchecked() == this) instance_ = nullptr;
}
