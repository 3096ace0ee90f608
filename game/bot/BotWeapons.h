// How the bot pilot works the robot's weapons in one frame, decided from what it sees: the main
// fire button while it has no laser (the button drives the guns, and the launchers once locked);
// with a laser aboard, each mount by its own button, so that a beam burns only while it rests on
// the target and starts only with a full store, and the guns fire as they would by the main
// button. A launcher's button is tapped once it is ready and something is locked.
#pragma once

#include "foundation/data/GameTypes.h"
#include "math/Math.h"

class NPCControl;
class RobotControl;
class WeaponEmitter;

struct BotWeapons {
    enum Press { Leave, Hold, Tap };
    bool fire = false;  // hold the main fire button
    Press left = Leave, right = Leave, top = Leave;

    // shoot: the guns may fire at the target (in reach, in the line of fire, under the
    // crosshair); angle: degrees between the robot's aim and the target, across the ground.
    static BotWeapons plan(const RobotControl& robot, const NPCControl* target, float angle, float distance, bool shoot,
                           bool locked);
    Press& at(EmitterPosition mount) { return mount == EmitterPosition::Left ? left : mount == EmitterPosition::Right ? right : top; }
    Press at(EmitterPosition mount) const { return const_cast<BotWeapons*>(this)->at(mount); }

    // What stops a shot, for the bot's lines of fire: everything solid but the two sides' robots
    // and the Default layer (the arenas' invisible walls above the boundary, the first battle's
    // fence), which shots pass.
    static int shotBlockers();

    // The widest angle off a target at this distance at which a beam along the aim still meets
    // a robot-sized body.
    static float laserAngle(float distance);
};
