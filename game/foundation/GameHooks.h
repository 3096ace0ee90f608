// Calls from the foundation into the battle and menu code above it. Those subsystems fill the
// slots when they are set up; an empty slot answers "nothing".
#pragma once

#include <functional>

#include "core/Transform.h"
#include "math/Math.h"

struct GameHooks {
    // The player's robot of the running battle (RobotControl.instance), or nullptr.
    static inline std::function<hv::Transform*()> playerRobot;
    // The position the player's robot recorded this frame (RobotControl.thisPosition).
    static inline std::function<hv::Vector3()> playerRobotPosition;
    // Opens the loading screen through the panel factory (UIControlLevel.createLoading).
    static inline std::function<void()> createLoading;

    static hv::Transform* robot() { return playerRobot ? playerRobot() : nullptr; }
    static hv::Vector3 robotPosition() {
        if (playerRobotPosition) return playerRobotPosition();
        hv::Transform* t = robot();
        return t ? t->position() : hv::Vector3::zero;
    }
};
