#include "battle_kit/WeaponEmitter.h"

WeaponEmitterType WeaponEmitter::kindOf(int weaponType) {
    if (weaponType >= 1 && weaponType <= 3) return static_cast<WeaponEmitterType>(weaponType);
    return WeaponEmitterType::NULLEmitter;
}

int WeaponEmitter::equipmentIDOf(int weaponID) {
    int model = WeaponData::getWeaponEquipmentID(weaponID);
    return (model + 1) / 2;
}
