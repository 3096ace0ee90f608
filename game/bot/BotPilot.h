// A pilot that plays a battle through the display's own widgets (the stick, the drag area, the
// fire, weapon and fly buttons), touched through the engine's input (PilotHands), for tests and
// soak runs: it picks the nearest enemy (the locked one first), turns the upper body to bring it
// under the crosshair, walks a navmesh path toward it until it is within a fighting distance with
// a clear line of fire, steers round walls with probe rays and round lava pools (BotLava), jumps
// or dashes when stuck or when its path climbs, and fires while the lock is held, the target is in
// range and nothing stands in between (lasers while their beam would rest on the target and their
// store allows, missiles once locked: BotWeapons). As a player would, it never stands in lava (it
// steps out by the shortest way), and when it has neither hurt an enemy nor covered ground for
// a few seconds it moves on to fight from another side.
#pragma once

#include <vector>

#include "bot/BotLava.h"
#include "bot/PilotHands.h"
#include "core/Behaviour.h"
#include "math/Math.h"

class NPCControl;
class RobotControl;
class UIPlay;
struct BotWeapons;

class BotPilot : public hv::Behaviour {
public:
    float fightDistance = 70.0f;   // the bot closes in to about this distance
    float tooCloseDistance = 25.0f;
    float fireAngle = 12.0f;       // degrees off the aim within which it fires
    float probeLength = 12.0f;     // wall probes
    float stuckTime = 2.0f;        // seconds without progress before it tries to get free
    float stallTime = 5.0f;        // seconds without hurting an enemy or covering ground before it moves on
    float moveOnTime = 6.0f;       // seconds it walks toward the new place before fighting again

    void update() override;
    void fields(hv::Fields& f) override;

    // The horizontal direction the bot walks in to go along want without running into a wall:
    // want itself when free, else the free probe direction nearest to it.
    // A direction whose first half probe length steps onto lava counts as blocked.
    static hv::Vector3 steer(hv::Vector3 from, hv::Vector3 want, float probeLength, int ignoreLayerMask,
                             const BotLava* lava = nullptr);
    // Nothing solid lies between from and to (layer mask of what blocks), looking up to
    // shortOfEnd before `to` (a negative value looks that far beyond it).
    static bool clearLine(hv::Vector3 from, hv::Vector3 to, int blockMask, float shortOfEnd = 1.0f);

private:
    NPCControl* pickTarget(hv::Vector3 at) const;
    // Toward the next corner of a navmesh path from `from` to `goal` (kept and renewed as needed);
    // sets climbs when that corner lies well above.
    hv::Vector3 pathDirection(hv::Vector3 from, hv::Vector3 goal, bool& climbs);
    // Away from the target, not into a wall; zero when every way back is blocked.
    static hv::Vector3 steerAway(hv::Vector3 from, hv::Vector3 toTarget, int mask);
    void release();
    // Counts the time without progress (no enemy hurt, no ground covered) and, past stallTime,
    // picks another place to fight the target from.
    void watchProgress(hv::Vector3 pos, const NPCControl* target, float dt);
    // Works the fire and weapon buttons as the plan says.
    void work(UIPlay& display, const RobotControl& robot, const BotWeapons& plan);
    std::vector<hv::Vector3> corners_;
    size_t corner_ = 0;
    hv::Vector3 pathGoal_;
    float pathAge_ = 1e9f;
    PilotHands hands_;
    bool firing_ = false;
    hv::Vector3 lastPos_;
    float stillFor_ = 0.0f;
    float detourLeft_ = 0.0f;
    hv::Vector3 detour_;
    BotLava lava_;
    float idleFor_ = 0.0f;
    hv::Vector3 idleFrom_;
    float enemyHealth_ = 0.0f;
    float moveOnLeft_ = 0.0f;
    hv::Vector3 moveOnTo_;
    int moveOnTurn_ = 0;
};
