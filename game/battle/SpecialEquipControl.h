// The equipped chip of the running battle: its effect kind and number, read again at every kill
// report. init runs once per battle scene, after the robot and the first enemies exist.
#pragma once

#include <memory>

#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"

class SpecialEquipControl {
public:
    static inline std::shared_ptr<SpecialEquipStruct> specialEquip;
    static inline SpecialEquipEffectType currentSpecialEquipType = static_cast<SpecialEquipEffectType>(0);
    static inline float currentSpecialEquipNum = 0.0f;

    // Takes the equipped chip's row (none: no chip) and applies its effect.
    static void init();
};
