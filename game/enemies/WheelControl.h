// The tank boss's wheel sets: each track's WheelControl spins its Wheel children about their own
// x axis at a speed the boss sets from its turning angle, and stops them while the tank stands.
#pragma once

#include <vector>

#include "core/Behaviour.h"

class WheelControl;

class Wheel : public hv::Behaviour {
public:
    hv::Ref<WheelControl> thisControl;  // the wheel set of the parent object

    void awake() override;
    void update() override;
};

class WheelControl : public hv::Behaviour {
public:
    float turnSpeed = 0.0f;  // degrees per second
    float originTurnSpeed = 300.0f;
    std::vector<hv::Ref<Wheel>> wheels;

    // 0 to 600 degrees per second: 300 straight ahead, faster on the outside of a curve.
    void setTurnSpeed(float angle);
    void pauseTurn();
    void recoverTurn();

    void awake() override;
};
