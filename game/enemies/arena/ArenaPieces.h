// Pieces that battle scenes place in their arenas: lava floors that slow and burn the robots
// standing on them, trigger volumes that wake the enemies waiting for the player's robot, and
// the marker of the battle ground. Where they lie, their shapes and ids are scene data
// (tools/gen_arenas.py).
#pragma once

#include <vector>

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"

// A lava floor piece with a solid collider (layer "Ground"). Each robot counts its own lava
// contacts over every piece, so one leaving one of two overlapping pieces keeps burning.
class GroundLavaControl : public hv::Behaviour {
public:
    // Ongoing contacts between this piece and the player's robot.
    int groundLaveCollisionCount = 0;

    // Every lava piece of the loaded scenes, for a pilot that keeps its robot off them.
    static const std::vector<GroundLavaControl*>& all() { return all_; }

    void awake() override;
    void onDestroy() override;
    void onCollisionEnter(const hv::Collision& c) override;
    void onCollisionExit(const hv::Collision& c) override;
    void fields(hv::Fields& f) override;

private:
    static inline std::vector<GroundLavaControl*> all_;
};

// A trigger volume; entering it with the player's robot wakes the enemies waiting for its id.
class TriggerPoint : public hv::Behaviour {
public:
    int triggerPointID = 1;

    void onTriggerEnter(hv::Collider& other) override;
    void fields(hv::Fields& f) override;
};

// Marks the battle ground; the newest one is the instance.
class BattleGround : public hv::Behaviour {
public:
    static BattleGround* instance() { return instance_.get(); }

    void init() {}

    void awake() override;
    void onDestroy() override;

private:
    static inline InstanceSlot<BattleGround> instance_;
};
