/*
 * Tells a body's trigger handler what a projectile charges it, or returns an empty Shot, which
 * tests false, when the collider is no projectile or its layer isn't one of the shooter's side.
 */
#include "battle_kit/Damage.h"

#include "battle_kit/Projectile.h"
#include "core/GameObject.h"
#include "physics/Collider.h"

Shot shotOf(hv::Collider& other, NPCType shooter) {
    Projectile* p = Projectile::of(other);
    if (!p) return {};
    const int layer = other.gameObject().layer();
    const bool ai = shooter == NPCType::AINPC;
    Shot s;
    if (layer == (ai ? BattleLayers::aiBullet() : BattleLayers::playerBullet())) s.kind = ShotKind::Bullet;
    else if (layer == (ai ? BattleLayers::aiLaser() : BattleLayers::playerLaser())) s.kind = ShotKind::Laser;
    else if (layer == (ai ? BattleLayers::aiMissile() : BattleLayers::playerMissile())) s.kind = ShotKind::Missile;
    else return {};
    s.projectile = p;
    // A beam of 200 damage charges 10 here.
    s.damage = s.kind == ShotKind::Laser ? 0.05f * p->weaponDamage : p->weaponDamage;
    s.damageType = p->weaponDamageType;
    return s;
}
