// The equipped chip of the running battle: its effect kind and number, read again at every kill
// report, and the effect applied when the battle scene is wired (after the robot and the first
// enemies exist). Only static state; never instantiated.
#pragma once

#include <memory>

#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"

class SpecialEquipControl {
public:
    static inline int specialEquipID = 0;  // not used
    static inline std::shared_ptr<SpecialEquipStruct> specialEquip;
    static inline SpecialEquipEffectType currentSpecialEquipType = static_cast<SpecialEquipEffectType>(0);
    static inline float currentSpecialEquipNum = 0.0f;

    // Takes the equipped chip's row (a chip that names no row is no chip) and applies its effect.
    static void init();
    // A replay rebuilt the enemies: a new defended building gets the chip's bonus again.
    static void onReplay();
    // The effect of a chip family: family 8 (shown in the hangar as doubling gun damage) is the
    // gun's double damage; any family outside 1..9 does nothing (0).
    static SpecialEquipEffectType effectOf(int groupID);
};
