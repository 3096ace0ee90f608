/*
 * Replaces the container of flying projectiles, destroying the old one with its contents, and
 * hangs projectiles that leave their pools under the current one.
 */
#include "battle_kit/WeaponRecycleAll.h"

#include "base/Log.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"

using namespace hv;

HV_REGISTER_COMPONENT(WeaponRecycleAll);

void WeaponRecycleAll::fields(Fields& f) { f("emptyObject", emptyObject); }

void WeaponRecycleAll::DestroyAll() {
    if (Transform* old = thisTransform.get()) destroy(&old->gameObject());
    // An empty template, or one that yields nothing, falls back to a bare node, so projectiles get
    // a container either way.
    GameObject* made = emptyObject.empty() ? nullptr : instantiate(emptyObject);
    if (!made) made = GameObject::create("Projectiles");
    made->transform().setParent(&transform(), false);
    thisTransform = &made->transform();
}

Transform* WeaponRecycleAll::container() {
    WeaponRecycleAll* k = Instance();
    return k ? k->thisTransform.get() : nullptr;
}

void WeaponRecycleAll::hangInFlight(Transform& projectile) {
    Transform* c = container();
    if (!c) Log::errorOnce("projectile container", "battle: no live-projectile container (WeaponRecycleAll); projectiles fly at the scene root");
    projectile.setParent(c, true);
}
