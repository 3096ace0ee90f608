// Calls from the battle kit and the floor above it (the player's side, the enemies) into the
// floors above those: the battle driver, the lock-on service, the player's robot, the battle
// screens and the panel factory. Each slot is a plain function pointer that its owner fills when
// its code is loaded; an empty slot does nothing or answers "none".
#pragma once

#include <utility>
#include <vector>

#include "math/Math.h"

class NPCControl;
namespace hv {
class Behaviour;
class Transform;
}  // namespace hv

// The battle driver (GameController, battle_driver/).
struct DriverHooks {
    static inline void (*updatePlayer)() = nullptr;  // the robot's frame advances the battle clock
    static inline void (*robotLost)() = nullptr;     // the robot's death report, 3 s after its death
    static inline void (*onSeaAI)(NPCControl*) = nullptr;  // an AI robot's or flying unit's death report
    static inline void (*successOrLose)() = nullptr;       // the building, target or boss reports
    static inline void (*aiTriggerPoint)(int) = nullptr;   // the robot entered a trigger volume
    static inline void (*createThisAI)(int, hv::Vector3) = nullptr;  // the boss calls in a robot
    static inline bool (*isSetComplete)() = nullptr;       // the end of the battle is reached
    // The lock-on candidates: the enemies in play, then the boss and the snipe target when active.
    static inline void (*lockCandidates)(std::vector<NPCControl*>&) = nullptr;
    static inline hv::Transform* (*boss)() = nullptr;      // the boss's node, or none
    static inline int (*levelMode)() = nullptr;            // LevelMode of the running level, 0 for none
    // The defended building's camera anchor of the Defense intro, or none.
    static inline hv::Transform* (*defenseCameraPosition)() = nullptr;

    static bool ended() { return isSetComplete && isSetComplete(); }
};

// The lock-on service (LockAimDetect, battle/).
struct LockHooks {
    static inline NPCControl* (*currentLockedAI)() = nullptr;

    static NPCControl* locked() { return currentLockedAI ? currentLockedAI() : nullptr; }
};

// The player's robot (RobotControl, battle/): the calls that enemies, projectiles and arena
// pieces make on it. Its readable fields are those of PlayerRobotState.
struct RobotHooks {
    static inline void (*countDamage)(float, int) = nullptr;
    static inline void (*enterGroundLava)() = nullptr;
    static inline void (*exitGroundLava)() = nullptr;
    static inline void (*missileAirBack)() = nullptr;  // the boss's push blast
};

// The heads-up display (UIPlay, battle_ui/). Its readable fields are those of PlayDisplay.
struct DisplayHooks {
    static inline void (*init)() = nullptr;
    static inline void (*enableUI)() = nullptr;
    static inline void (*disableUI)() = nullptr;
    static inline void (*setWarning)() = nullptr;  // the wave warning blink
    // The boss, the defended building and the snipe target the display marks (each may be none).
    static inline void (*setMissionPieces)(hv::Behaviour*, hv::Behaviour*, hv::Behaviour*) = nullptr;
};

// The panel factory and the battle panels (UIControlLevel, menus/; the panels, battle_ui/).
struct PanelHooks {
    static inline void (*createPlay)() = nullptr;
    static inline void (*createPlaySuccess)() = nullptr;
    static inline void (*createPlayFail)() = nullptr;
    static inline void (*createPlayPause)() = nullptr;
    static inline hv::Transform* (*factoryNode)() = nullptr;  // where the factory hangs panels
    static inline void (*setHintInfo)(int) = nullptr;  // UIHintPanel.PlayHintType
    static inline bool (*isPausePanelOpen)() = nullptr;
    static inline void (*resetPausePanelTime)() = nullptr;  // UIPlayPause.pauseTime = 0
    static inline void (*setHangarOverlayActive)(bool) = nullptr;  // OnGUICameraControl's object

    static bool pausePanelOpen() { return isPausePanelOpen && isPausePanelOpen(); }
};

// Calls a slot when it is filled.
template <class F, class... A>
void callHook(F slot, A&&... args) {
    if (slot) slot(std::forward<A>(args)...);
}
