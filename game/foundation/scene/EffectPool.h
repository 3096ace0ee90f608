// Base of the shared effect pools that the scene-effect service holds (bullet hits, laser hits,
// explosions, ground warnings). Each pool defines its own play operation.
#pragma once

#include "core/Behaviour.h"

class EffectPool : public hv::Behaviour {
public:
    // Returns every playing effect to the pool.
    virtual void recycleAll() {}
};
