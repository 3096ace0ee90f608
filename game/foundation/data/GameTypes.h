// Small enumerations shared across the game.
#pragma once

// LevelData::loadData() casts column 2 of the level table to this type after bounding it to 1..4,
// so a new mode needs that bound raised too.
enum class LevelMode : int { WipeOut = 1, Defense = 2, Snipe = 3, Boss = 4 };

// The tables store these numbers in their money columns, so the values must not change.
enum class MoneyType : int { Gold = 1, Diamond = 2 };

// Screen the menu scene opens when it starts.
enum class UIName : int { Main = 0, Robots = 1, Levels = 2, Play = 3, Loading = 4, FlashSale = 5 };

// Effect-quality level; ordered, so code may compare levels.
enum class Quality : int { Worst = 0, Low = 100, Medium = 200, High = 300 };

// Ids start at 1, leaving 0 free of any sound.
enum class SoundID : int {
    UI_Button = 1,
    UI_Change = 2,
    UI_Getstar = 3,
    UI_Lose = 4,
    UI_Tag = 5,
    UI_Win = 6,
    BossMoveWheels = 7,
    BossMoveFly = 8,
    GunFire = 9,
    GunFireShell = 10,
    LaserFire = 11,
    MissileFire = 12,
    RobotDeath = 13,
    RobotWalk = 14,
    RobotFly = 15,
    RobotLand = 16,
    HitBullet = 17,
    HitLaser = 18,
    HitMissile = 19,
    HitFireMissile = 20,
    MineBoom = 21,
    Pushway = 22,
    FireBurn = 23,
    EngineerWalk = 24,
};

// Analytics event titles.
enum class FlurryTitleID : int { Level = 0, Stars = 1, PlayerLevel = 2, Charge = 3, Store = 4, LTO = 5, View = 6, Guide = 7 };

// Event names of the Guide title, in table order.
enum class FlurryGuideNameID : int {
    // The later names count up from this 0, so Enter_Level_1 is 8 and Finish_Level_8 is 17.
    // Inserting a name in the middle shifts those after it.
    Enter_Game = 0,
    Over_Move,
    Over_Rotate,
    Over_Gun,
    Over_Missile,
    Over_Fire,
    Over_BuyLaser,
    Over_BuyRobot,
    Enter_Level_1,
    Finish_Level_1,
    Enter_Level_2,
    Finish_Level_2,
    Enter_Level_3,
    Finish_Level_3,
    Enter_Level_5,
    Finish_Level_5,
    Enter_Level_8,
    Finish_Level_8,
};

// Same numbers as the weapon table's gradeID, so a higher value is a better grade.
enum class WeaponGrade : int { D = 1, C = 2, B = 3, A = 4, S = 5 };

enum class WeaponBuyState : int { NoBuy = 0, IsBuy = 1 };

enum class WeaponEmitterType : int { GunEmitter = 1, LaserEmitter = 2, MissileEmitter = 3, NULLEmitter = 4 };

// Weapon mounts; 0 stands for "no mount chosen yet".
enum class EmitterPosition : int { Left = 1, Right = 2, Top = 3, NULLPosition = 4 };

// Shape class of a mounted weapon model.
enum class WeaponEquipmentID : int { One = 1, Two = 2, Three = 3, Four = 4 };

// Stored as aiModelID; BossNPC also switches an enemy's weapon ids to the boss-weapon table.
enum class AINature : int { Robot = 1, flyNPC = 2, DefenceNPC = 3, BossNPC = 4, SnipeNPC = 5 };

enum class AIType : int {
    AccordMoveAttackRobot = 1,
    AccordMoveAttackAimObject = 2,
    AccordDefense = 3,
    PassiveDefense = 4,
    MoveToAimObject = 5,
};

// In a level layout these are the wait values of an enemy in group 0.
enum class AITriggerType : int { TimeTrigger = 1, PointTrigger = 2, NormalTrigger = 3 };

enum class BossAttackType : int {
    NormalMissile = 1,
    BarrageMissile = 2,
    CarpetMissile = 3,
    MineMissile = 4,
    FireMissile = 5,
    AirMissile = 6,
    LaserMissile = 7,
    CallRobot = 8,
    LockAttack = 9,
};

// The count of 9 is repeated as kChipEffects in the chip table's loader.
enum class SpecialEquipEffectType : int {
    AddBloodFromAISea = 1,
    AccordBackBlood = 2,
    AddNPCDefenseBlood = 3,
    AddMissileDamage = 4,
    AddLevelExperience = 5,
    AddLevelReward = 6,
    RecudeAISpeedFromLaser = 7,
    AddGameTime = 8,
    GunDoubleDamage = 9,
};

// The value is also the kind that selects a block of five rows in TaskData.
enum class TaskType : int {
    KillNPC = 1,
    KillNPCRobot = 2,
    KillNPCFly = 3,
    OverLevel = 4,
    OverWipeOut = 5,
    OverDefense = 6,
    OverSnipe = 7,
    OverBoss = 8,
};
