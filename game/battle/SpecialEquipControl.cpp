#include "battle/SpecialEquipControl.h"

#include "foundation/state/GameData.h"

void SpecialEquipControl::init() {
    const PlayerSpecialEquipStruct* chip = GameData::currentPlayerSpecialEquip.get();
    specialEquip = chip ? SpecialEquipData::getSpecialEquipData(chip->specialEquipID) : nullptr;
    currentSpecialEquipType = specialEquip ? static_cast<SpecialEquipEffectType>(specialEquip->groupID)
                                           : static_cast<SpecialEquipEffectType>(0);
    currentSpecialEquipNum = specialEquip ? specialEquip->effectTypeNum : 0.0f;
}
