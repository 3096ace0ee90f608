// A self-contained missile behaviour that flies the shunt curve (an arc about a centre below the
// midpoint, then a Bezier curve to 5 units above the target) without a pool, damage or contact
// handling. Nothing in the battle starts it; a template may carry it.
#pragma once

#include "core/Behaviour.h"
#include "math/Math.h"

class MissileShunt : public hv::Behaviour {
public:
    float speed = 500.0f;
    hv::Ref<hv::Transform> target;
    float deViationAngle = 0.0f;  // bend of the second leg, degrees
    float centerHeight = 1.0f;
    float lerpSpeed = 2.0f;
    float t = 0.0f, tShunt = 0.0f;
    bool isStartShoot = false;
    hv::Vector3 aimPos, startPos, frontPosition;

    // Starts the flight at aimTarget; the angle given here does not change the flight.
    void shoot(hv::Transform* aimTarget, float deviationAngle);
    void countDamage() {}

    void update() override;
    void fields(hv::Fields& f) override;
};
