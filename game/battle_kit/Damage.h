// How one hit divides between shield and health, shared by the player's robot and the enemies:
// type 1 hits the shield at 0.8 of its value and health at the armour factor, type 2 the shield
// in full and health at 0.8 of the armour factor. What each body does with the parts is one of
// the two rules below. shotOf reads what a projectile that a body's trigger met charges it.
// BattleTarget is the damage entry point of the enemies' bodies that the beams charge by their
// own ray tests (AI robots, flying units, the snipe target, the boss, the defended building).
#pragma once

#include "battle_kit/BattleTypes.h"
#include "core/Behaviour.h"

class Projectile;
namespace hv {
class Collider;
}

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
// hit's own blood value (the player's robot, the defended building, the snipe target). Returns
// true when the blood would drop below nothing: it is then 0 and the body falls.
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

// A hit on a body whose breaking shield swallows the rest of the hit (AI robots, flying units,
// the boss): health is touched only once the shield is gone. Returns true as passOnHit does.
inline bool swallowHit(const DamageSplit& d, float& shield, float& blood) {
    if (!d.valid) return false;
    if (d.shield <= shield) {
        shield -= d.shield;
        return false;
    }
    if (shield > 0.0f) {
        shield = 0.0f;
        return false;
    }
    if (d.blood <= blood) {
        blood -= d.blood;
        return false;
    }
    blood = 0.0f;
    return true;
}

enum class ShotKind { None, Bullet, Laser, Missile };

// What a projectile that met a body's trigger charges it. Only the side that hurts the body
// counts: its bullet, beam and missile layers tell the kind. A beam's body charges 0.05 of the
// beam's damage, whose main part comes by the beam's own ray tests.
struct Shot {
    ShotKind kind = ShotKind::None;
    Projectile* projectile = nullptr;
    float damage = 0.0f;
    int damageType = 0;
    explicit operator bool() const { return kind != ShotKind::None; }
};
Shot shotOf(hv::Collider& other, NPCType shooter);

class BattleTarget : public hv::Behaviour {
public:
    // A hit of weaponDamage of weaponDamageType (1 or 2), by the body's own rule.
    virtual void countDamage(float weaponDamage, int weaponDamageType) {}
    // A slowing laser rests on the body; ratio is the slowing chip's percentage (0 without it).
    virtual void setRecudeAISpeedFromLaser(float ratio) {}
};
