// Enumerations the battle shares between the player's side, the enemies and the screens, and the
// layer names by which projectiles and bodies tell friend from foe.
#pragma once

#include <string>

#include "core/Layers.h"

enum class WeaponState : int { EMITTING = 0, RELOAD = 1, READY = 2 };

// The side whose projectile layers an emitter uses.
enum class NPCType : int { PlayerNPC = 1, AINPC = 2 };

enum class RobotAnimationState : int { Stand = 0, Walk = 1, ChongCi = 2, Jump = 3 };

enum class AIMoveState : int { Stand = 0, Pathing = 1, Elude = 2, AvoidAttack = 3 };

enum class AIAttackState : int {
    HasAvoid = 0,
    ReadyAttack = 1,
    CannotAttack = 2,
    Attacking = 3,
    WillAttacked = 4,
    WaitWeaponReLoad = 5,
};

enum class BossType : int { Tank = 1, Engineer = 2, Ship = 3, Fire = 4 };

// The hint banner's texts (UIHintPanel.PlayHintType): the first battle's lessons, the mission
// hints of levels 3, 5 and 8 that the driver asks for, and the menu tutorial's steps.
enum class PlayHintType : int {
    RobotWalk = 0,
    RobotRotate,
    GunFire,
    LaserFire,
    MissileFire,
    FireControl,
    DefenseLevel,
    BossLevel,
    SnipeLevel,
    LetTryUpgradeWeapon,
    TryUpgradeWeapon,
    TryNewWeapon,
    ClickNewWeapon,
    ChooseLaser,
    ChooseThisLaser,
    BuyLaserWeapon,
    EquipWeapon,
    ClickRobot,
    LetTryUpgradeRobot,
    BuyNewRobot,
    EquipRobot,
    UpgradeRobot,
    TryNewRobot,
};

enum class MissileEmitType : int {
    AllEmit = 1,
    StraightEmit = 2,
    ShuntEmit = 3,
    IntervalEmit = 4,
    DoubleCurveEmit = 5,
    DoubleAllEmit = 6,
};

// Layer numbers by name (resources/project.json names them); -1 for an unnamed layer.
struct BattleLayers {
    static int playerRobot() { return hv::LayerMask::nameToLayer("PlayerRobot"); }
    static int aiRobot() { return hv::LayerMask::nameToLayer("AIRobot"); }
    static int npcBuilding() { return hv::LayerMask::nameToLayer("NPCBuilding"); }
    static int playerBullet() { return hv::LayerMask::nameToLayer("PlayerBullet"); }
    static int aiBullet() { return hv::LayerMask::nameToLayer("AIBullet"); }
    static int playerLaser() { return hv::LayerMask::nameToLayer("PlayerLaser"); }
    static int aiLaser() { return hv::LayerMask::nameToLayer("AILaser"); }
    static int playerMissile() { return hv::LayerMask::nameToLayer("PlayerMissile"); }
    static int aiMissile() { return hv::LayerMask::nameToLayer("AIMissile"); }
    static int ground() { return hv::LayerMask::nameToLayer("Ground"); }
    static int wall() { return hv::LayerMask::nameToLayer("Wall"); }
    static int defaultLayer() { return 0; }
    static bool is(int layer, const char* name) { return layer >= 0 && layer == hv::LayerMask::nameToLayer(name); }
};
