// The first battle's missile lesson: shuttles the flying target handed over by the battle driver
// between the scene's two move points at height 20, always facing the player's robot, and keeps
// the lesson's invisible wall up until the player has entered the game.
#pragma once

#include "foundation/state/Singleton.h"
#include "math/Math.h"

class AIControl;

class NewPlayerLeadAIMove : public Singleton<NewPlayerLeadAIMove> {
public:
    hv::Ref<hv::Transform> newPlayerFlyNPCMovePoint1;
    hv::Ref<hv::Transform> newPlayerFlyNPCMovePoint2;
    hv::Ref<hv::GameObject> airWallNewPlayer;
    hv::Ref<AIControl> aiControl;
    float t = 0.0f;  // 0..1 outward, 1..2 back

    // Takes the target over (its own state machine is off) and puts it at the first point.
    void StartMove(AIControl* ai);

    void start() override;
    void update() override;
    void fields(hv::Fields& f) override;
};
