/*
 * Turns weapon table numbers into a kind, a shape class and a mounting roll, without touching the
 * state of any emitter.
 */
#include "battle_kit/WeaponEmitter.h"

WeaponEmitterType WeaponEmitter::kindOf(int weaponType) {
    // The range is checked before the cast, so 0 or 4 becomes NULLEmitter.
    if (weaponType >= 1 && weaponType <= 3) return static_cast<WeaponEmitterType>(weaponType);
    return WeaponEmitterType::NULLEmitter;
}

int WeaponEmitter::equipmentIDOf(int weaponID) {
    int model = WeaponData::getWeaponEquipmentID(weaponID);
    // Whole-number division pairs the models: 1 and 2 give 1, 3 and 4 give 2.
    return (model + 1) / 2;
}

// A combination with no rule here, such as a laser on Top, keeps a roll of 0.
float WeaponEmitter::mountRoll(EmitterPosition mount, WeaponEmitterType kind, int c) {
    using K = WeaponEmitterType;
    switch (mount) {
        case EmitterPosition::Left:
            if (kind == K::GunEmitter && c == 3) return 180.0f;
            if ((kind == K::LaserEmitter && c == 2) || (kind == K::MissileEmitter && c == 3)) return 90.0f;
            return 0.0f;
        case EmitterPosition::Top:
            if (kind == K::GunEmitter && c == 2) return 270.0f;
            if (kind == K::GunEmitter && c == 3) return 90.0f;
            if (kind == K::MissileEmitter && (c == 1 || c == 2)) return 270.0f;
            return 0.0f;
        case EmitterPosition::Right:
            if (kind == K::GunEmitter && c == 2) return 180.0f;
            if ((kind == K::LaserEmitter && (c == 2 || c == 3)) || (kind == K::MissileEmitter && c == 3)) return 270.0f;
            if (kind == K::MissileEmitter && (c == 1 || c == 2)) return 180.0f;
            return 0.0f;
        default: return 0.0f;
    }
}
