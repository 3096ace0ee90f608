/*
 * Turns the equipped chip into one effect kind and one number, kept in static state, and applies
 * them through the robot's setters or the battle hooks. init does so once per wiring, and onReplay
 * repeats only what is lost when the enemies are rebuilt.
 */
#include "battle/SpecialEquipControl.h"

#include "battle/RobotControl.h"
#include "battle_kit/BattleKitHooks.h"
#include "foundation/state/GameData.h"

using T = SpecialEquipEffectType;

T SpecialEquipControl::effectOf(int groupID) {
    // Has to come before the range test, which would cast this family to AddGameTime itself.
    if (groupID == static_cast<int>(T::AddGameTime)) return T::GunDoubleDamage;
    if (groupID >= 1 && groupID <= 9) return static_cast<T>(groupID);
    return static_cast<T>(0);
}

void SpecialEquipControl::init() {
    const PlayerSpecialEquipStruct* chip = GameData::currentPlayerSpecialEquip.get();
    specialEquip = chip ? SpecialEquipData::getSpecialEquipData(chip->specialEquipID) : nullptr;
    currentSpecialEquipType = specialEquip ? effectOf(specialEquip->groupID) : static_cast<T>(0);
    currentSpecialEquipNum = specialEquip ? specialEquip->effectTypeNum : 0.0f;
    // The victory percentages are this battle's: a lost battle leaves none behind.
    BattleKitHooks::call(BattleKitHooks::setLevelExperienceRatio, 0);
    BattleKitHooks::call(BattleKitHooks::setLevelRewardRatio, 0);
    float n = currentSpecialEquipNum;
    RobotControl* robot = RobotControl::instance();
    switch (currentSpecialEquipType) {
        case T::AccordBackBlood:
            // n is a percentage and the fraction is cut off: a maximum of 2050 with n 1.5 gives
            // 30.75, stored as 30.
            if (robot) robot->bloodBackSpeed = static_cast<int>(robot->maxBloodNum * n * 0.01f);
            break;
        case T::AddNPCDefenseBlood:
            // Building and robot both get the bonus; without an active building the hook changes
            // nothing and the robot still gets its share.
            HookSlots::ask(BattleKitHooks::defenseAddBlood, false, n);
            if (robot) robot->setAddRobotBlood(n);
            break;
        case T::AddMissileDamage:
            if (robot) robot->setAddMissileDamage(n);
            break;
        case T::AddLevelExperience: BattleKitHooks::call(BattleKitHooks::setLevelExperienceRatio, static_cast<int>(n)); break;
        case T::AddLevelReward: BattleKitHooks::call(BattleKitHooks::setLevelRewardRatio, static_cast<int>(n)); break;
        case T::RecudeAISpeedFromLaser:
            if (robot) robot->setRecudeAISpeedFromLaser(n);
            break;
        case T::GunDoubleDamage:
            if (robot) robot->setGunDoubleDamage(n);
            break;
        default: break;  // AddBloodFromAISea acts at the kill reports
    }
}

void SpecialEquipControl::onReplay() {
    // A replay resets the robot but creates a new building, so only this effect is given again.
    if (currentSpecialEquipType == T::AddNPCDefenseBlood)
        HookSlots::ask(BattleKitHooks::defenseAddBlood, false, currentSpecialEquipNum);
}
