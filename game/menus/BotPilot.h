// A pilot that plays a battle through the display's own inputs (stick deflection, drag, the fire,
// weapon and fly buttons), for tests and soak runs: it picks the nearest enemy (the locked one
// first), turns the upper body to bring it under the crosshair, walks toward it and keeps a
// fighting distance, steers round walls with probe rays, jumps or dashes when stuck, and fires
// while the lock is held and the target is in range.
#pragma once

#include "core/Behaviour.h"
#include "math/Math.h"

class NPCControl;

class BotPilot : public hv::Behaviour {
public:
    float fightDistance = 70.0f;   // the bot closes in to about this distance
    float tooCloseDistance = 25.0f;
    float fireAngle = 12.0f;       // degrees off the aim within which it fires
    float probeLength = 12.0f;     // wall probes
    float stuckTime = 2.0f;        // seconds without progress before it tries to get free

    void update() override;
    void fields(hv::Fields& f) override;

    // The horizontal direction the bot walks in to go along want without running into a wall:
    // want itself when free, else the free probe direction nearest to it.
    static hv::Vector3 steer(hv::Vector3 from, hv::Vector3 want, float probeLength, int ignoreLayerMask);

private:
    NPCControl* pickTarget(hv::Vector3 at) const;
    void release();
    bool firing_ = false;
    hv::Vector3 lastPos_;
    float stillFor_ = 0.0f;
    float detourLeft_ = 0.0f;
    hv::Vector3 detour_;
};
