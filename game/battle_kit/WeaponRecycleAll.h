// The keeper of the live-projectile container: every bullet, beam, missile and boss projectile in
// flight hangs under thisTransform, so that leaving a battle removes them all at once.
#pragma once

#include "core/Template.h"
#include "foundation/state/Singleton.h"

class WeaponRecycleAll : public SingletonDontDestroy<WeaponRecycleAll> {
public:
    hv::Ref<hv::Transform> thisTransform;  // the current container
    hv::TemplateRef emptyObject;           // what containers are made from (empty: a bare node)

    // Destroys the container with everything below it and makes a new one.
    void DestroyAll();
    // The container of the running keeper, or nullptr.
    static hv::Transform* container();
    // Hangs a projectile that leaves its pool under the container, keeping its world pose; without
    // a container (logged once) it flies at the scene root.
    static void hangInFlight(hv::Transform& projectile);

    void onEnable() override { DestroyAll(); }
    void fields(hv::Fields& f) override;
};
