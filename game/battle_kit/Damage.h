// How one hit divides between shield and health, shared by the player's robot and the enemies:
// type 1 hits the shield at 0.8 of its value and health at the armour factor, type 2 the shield
// in full and health at 0.8 of the armour factor. What each body does with the parts is its own.
// BattleTarget is the damage entry point of the enemies' bodies that the beams charge by their
// own ray tests (AI robots, flying units, the snipe target, the boss, the defended building).
#pragma once

#include "core/Behaviour.h"

struct DamageSplit {
    bool valid = false;  // a damage type other than 1 or 2 does nothing
    float shield = 0.0f;
    float blood = 0.0f;
    float armourFactor = 1.0f;  // 1 - armour / 100
};

inline DamageSplit splitDamage(float damage, int damageType, float armourPercent) {
    DamageSplit s;
    s.armourFactor = 1.0f - armourPercent / 100.0f;
    if (damageType == 1) {
        s.valid = true;
        s.shield = 0.8f * damage;
        s.blood = s.armourFactor * damage;
    } else if (damageType == 2) {
        s.valid = true;
        s.shield = damage;
        s.blood = 0.8f * s.armourFactor * damage;
    }
    return s;
}

// A hit on a body whose breaking shield passes on what it did not absorb, turned back into the
// hit's own blood value (the player's robot, the defended building, the snipe target; an AI
// robot's breaking shield swallows the rest instead). Returns true when the blood would drop
// below nothing: it is then 0 and the body falls.
inline bool passOnHit(const DamageSplit& d, float& shield, float& blood) {
    if (!d.valid) return false;
    if (d.shield <= shield) {
        shield -= d.shield;
        return false;
    }
    float loss = d.blood;
    if (shield > 0.0f) {
        loss = (d.shield - shield) * (d.blood / d.shield);
        shield = 0.0f;
    }
    if (blood >= loss) {
        blood -= loss;
        return false;
    }
    blood = 0.0f;
    return true;
}
class BattleTarget : public hv::Behaviour {
public:
    // A hit of weaponDamage of weaponDamageType (1 or 2), by the body's own rule.
    virtual void countDamage(float weaponDamage, int weaponDamageType) {}
    // A slowing laser rests on the body; ratio is the slowing chip's percentage (0 without it).
    virtual void setRecudeAISpeedFromLaser(float ratio) {}
};
