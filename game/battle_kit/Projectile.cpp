/*
 * Finds the projectile behind a struck collider, trying the collider's own object first and then
 * its rigidbody's object.
 */
#include "battle_kit/Projectile.h"

#include "core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

Projectile* Projectile::of(hv::Collider& collider) {
    if (Projectile* p = collider.gameObject().getComponent<Projectile>()) return p;
    if (hv::Rigidbody* rb = collider.attachedRigidbody()) return rb->gameObject().getComponent<Projectile>();
    return nullptr;
}
