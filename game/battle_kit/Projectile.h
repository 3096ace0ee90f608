// What every projectile of the battle hands to the body it strikes (bullets here; beams and
// missiles derive from it too): the struck body reads these in its own contact handler.
#pragma once

#include "core/Behaviour.h"

class Projectile : public hv::Behaviour {
public:
    float weaponDamage = 0.0f;
    int weaponDamageType = 0;  // 1 or 2

    // The projectile on a collider's object or on the object of the body it rides, or nullptr.
    static Projectile* of(hv::Collider& collider);
};
