// The player's robot as the enemies, weapons and effects read it: the fields of RobotControl
// (battle/) that the floor below it and the enemies need. The calls into the robot are the robot*
// slots of BattleKitHooks.
#pragma once

#include "core/Behaviour.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

class PlayerRobotState : public hv::Behaviour {
public:
    // The battle's robot, or nullptr.
    static PlayerRobotState* instance() { return instance_.get(); }

    hv::Ref<hv::Transform> head;          // upper body; its forward is the aim
    hv::Ref<hv::Transform> leg;           // lower body; the walking reference
    hv::Ref<hv::Transform> damagePoint;   // where enemy weapons aim
    hv::Ref<hv::Transform> centerEmitter; // centre of the weapons; the lock-on measures from it
    bool isJumpRobot = true;              // jump-flies (true) or dashes (false)
    hv::Vector3 thisPosition;             // refreshed at the start of each frame step
    float originHeight = 0.0f;            // ground height at creation and at each landing
    bool hasDeath = false;
    float maxShieldNum = 100.0f, maxBloodNum = 100.0f;
    float currentShieldNum = 100.0f, currentBloodNum = 100.0f;
    // Lava contacts in progress, over every lava piece (enemies/arena/GroundLavaControl counts
    // them): the robot burns while it touches any piece.
    int groundLavaContacts = 0;

    void onDestroy() override { instance_.release(this); }

protected:
    void registerInstance() { instance_.take(this); }

private:
    static inline InstanceSlot<PlayerRobotState> instance_;
};
