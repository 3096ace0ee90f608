// The battle kit's hook slots (the mechanism is in foundation/state/HookSlots.h): calls from the
// kit and the floor above it (the player's side, the enemies) into the floors above those. Each
// slot says who calls it and who fills it; an empty slot does nothing or answers "none".
#pragma once

#include <vector>

#include "battle_kit/BattleTypes.h"
#include "foundation/state/HookSlots.h"
#include "math/Math.h"

class NPCControl;
namespace hv {
class Behaviour;
class Transform;
}  // namespace hv

struct BattleKitHooks : HookSlots {
    // ---- into the battle driver (GameController, battle_driver/, fills them)
    // The player's robot's frame advances the battle clock (battle/RobotControl).
    static inline constinit Slot<void()> updatePlayer = nullptr;
    // The robot's death report, 3 s after its death (battle/RobotControl).
    static inline constinit Slot<void()> robotLost = nullptr;
    // An AI robot's or flying unit's death report (enemies/AIControl).
    static inline constinit Slot<void(NPCControl*)> onSeaAI = nullptr;
    // The building, the snipe target or the boss reports (enemies/).
    static inline constinit Slot<void()> successOrLose = nullptr;
    // The player's robot entered a trigger volume (enemies/arena/TriggerPoint).
    static inline constinit Slot<void(int)> aiTriggerPoint = nullptr;
    // The boss calls in a robot at a point (enemies/, the call-in projectile).
    static inline constinit Slot<void(int, hv::Vector3)> createThisAI = nullptr;
    // The end of the battle is reached; enemies stop fighting (enemies/).
    static inline constinit Slot<bool()> isSetComplete = nullptr;
    // The lock-on candidates: enemies in play, then the boss and the snipe target when active
    // (battle/LockAimDetect).
    static inline constinit Slot<void(std::vector<NPCControl*>&)> lockCandidates = nullptr;
    // The boss's node, or none (battle/RobotControl, the push blast).
    static inline constinit Slot<hv::Transform*()> bossNode = nullptr;
    // LevelMode of the running level, 0 for none (battle/SmoothFollowPlayer, the intro).
    static inline constinit Slot<int()> levelMode = nullptr;
    // The defended building's camera anchor of the Defense intro (battle/SmoothFollowPlayer).
    static inline constinit Slot<hv::Transform*()> defenseCameraPosition = nullptr;
    // What the enemies read of the battle (enemies/AIControl and its kin):
    // the enemies in play (GameController.aiCtrl), appended to the list given;
    static inline constinit Slot<void(std::vector<NPCControl*>&)> enemiesInPlay = nullptr;
    // the defended building (an NPCDefense of enemies/), or none;
    static inline constinit Slot<hv::Behaviour*()> defendedBuilding = nullptr;
    // the snipe target, or none;
    static inline constinit Slot<NPCControl*()> snipeTarget = nullptr;
    // the arena's width and length (GameController.mapWidth, mapLength); zero without a driver.
    static inline constinit Slot<hv::Vector2()> arenaSize = nullptr;
    // The defended building's centre, where missiles of robots that attack it fly
    // (battle_kit/TrackMissileEmitter); none without a building in play.
    static inline constinit Slot<hv::Transform*()> defenseCenter = nullptr;
    // The chip bonus on the defended building's health, percent (battle/SpecialEquipControl);
    // false when no building is in play.
    static inline constinit Slot<bool(float)> defenseAddBlood = nullptr;

    // The follow camera's shake of a heavy hit on the robot (enemies/, the boss's projectiles).
    static inline constinit Slot<void()> cameraShake = nullptr;

    // ---- into the lock-on service (battle/LockAimDetect fills it)
    // The locked enemy, or none (battle_kit/GunEmitter, the launchers).
    static inline constinit Slot<NPCControl*()> currentLockedAI = nullptr;

    // ---- into the follow camera (battle/SmoothFollowPlayer fills it)
    // A one-second shake: the player's missiles at launch, enemy missiles that strike the robot
    // (battle_kit/Missiles), boss projectiles (enemies/).
    static inline constinit Slot<void()> cameraStartShake = nullptr;

    // ---- into the player's robot (battle/RobotControl fills them); its readable fields are
    // those of PlayerRobotState. Called by enemies, their projectiles and the arena pieces.
    static inline constinit Slot<void(float, int)> robotCountDamage = nullptr;
    static inline constinit Slot<void()> robotEnterGroundLava = nullptr;
    static inline constinit Slot<void()> robotExitGroundLava = nullptr;
    static inline constinit Slot<void()> robotMissileAirBack = nullptr;  // the boss's push blast

    // ---- into the heads-up display (UIPlay, battle_ui/, fills them); its readable fields are
    // those of PlayDisplay. Called by the battle driver.
    static inline constinit Slot<void()> displayInit = nullptr;
    static inline constinit Slot<void()> displayEnableUI = nullptr;
    static inline constinit Slot<void()> displayDisableUI = nullptr;
    static inline constinit Slot<void()> displaySetWarning = nullptr;  // the wave warning blink
    // The boss, the defended building and the snipe target the display marks (each may be none).
    static inline constinit Slot<void(hv::Behaviour*, hv::Behaviour*, hv::Behaviour*)> displaySetMissionPieces = nullptr;

    // ---- into the panel factory (UIControlLevel, menus/) and the battle panels (battle_ui/).
    // Called by the battle driver and the display.
    static inline constinit Slot<void()> createPlay = nullptr;
    static inline constinit Slot<void()> createPlaySuccess = nullptr;
    static inline constinit Slot<void()> createPlayFail = nullptr;
    static inline constinit Slot<void()> createPlayPause = nullptr;
    static inline constinit Slot<hv::Transform*()> factoryNode = nullptr;  // where the factory hangs panels
    static inline constinit Slot<void(PlayHintType)> setHintInfo = nullptr;  // the driver's mission hints
    static inline constinit Slot<bool()> isPausePanelOpen = nullptr;      // UIPlayPause
    static inline constinit Slot<void()> resetPausePanelTime = nullptr;   // UIPlayPause.pauseTime = 0
    static inline constinit Slot<void(bool)> setHangarOverlayActive = nullptr;  // OnGUICameraControl's object
    // The equipped chip's bonus percent on a level's gold or experience (battle/SpecialEquipControl
    // calls them; the victory panel, battle_ui/UIPlaySuccess, fills them).
    static inline constinit Slot<void(int)> setLevelRewardRatio = nullptr;
    static inline constinit Slot<void(int)> setLevelExperienceRatio = nullptr;

    static bool ended() { return ask(isSetComplete, false); }
    static NPCControl* lockedAI() { return ask(currentLockedAI, static_cast<NPCControl*>(nullptr)); }
    static bool pausePanelOpen() { return ask(isPausePanelOpen, false); }
};
