// The missile pod of a player's launcher mount: at each launch it warns the locked enemy that
// missiles are coming and tilts its nose up by 40 degrees for the wind-up, holds, and settles
// back, about three seconds in all. A new launch restarts the tilt.
#pragma once

#include "core/Behaviour.h"
#include "math/Math.h"

class WeaponEquipmentControl : public hv::Behaviour {
public:
    hv::Quaternion trackFromDirection, trackToDirection;
    float rotateTime = 0.0f;  // seconds since the launch
    float rotateTrackSpeed = 5.0f;

    void startEmit();

    void fields(hv::Fields& f) override;

private:
    hv::Coroutine tilt();
    hv::CoroutineHandle tilt_;
};
