// The base of the three weapon kinds (machine gun, laser, lock-on missile launcher), shared by
// the player's robot and the AI robots. The owner sets weaponID and the side (isAI, thisAICtrl),
// calls setLayerMask with the side's NPCType, then init; during the battle it switches the state
// and reads the progress ratios. The bodies here do nothing and answer 0 or false.
#pragma once

#include <memory>

#include "battle_kit/BattleTypes.h"
#include "battle_kit/NPCControl.h"
#include "core/Behaviour.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"

class WeaponEmitter : public hv::Behaviour {
public:
    std::shared_ptr<WeaponStruct> m_weapon;
    int weaponID = 0;
    float m_bloodBase = 20.0f;
    hv::Ref<AIControlBase> thisAICtrl;
    bool isAI = true;
    WeaponState currentState = WeaponState::READY;
    int currentMagazineCount = 100;
    WeaponEmitterType m_weaponEmitterType = static_cast<WeaponEmitterType>(0);
    hv::Ref<hv::Transform> missileLockObject;
    EmitterPosition weaponEmitterPosition = EmitterPosition::NULLPosition;

    virtual void init() {}
    virtual void reset() {}
    virtual void setLayerMask(NPCType) {}
    virtual void changeState(WeaponState) {}
    virtual void addDamage(float) {}
    virtual void gunDoubleDamage(float) {}
    virtual void recudeAISpeedFromLaser(float) {}
    virtual float getCurrentMagazineCountRatio() { return 0.0f; }
    virtual float getCurrentReloadRatio() { return 0.0f; }
    virtual bool isLaserFullRecovery() { return false; }

    // The kind of a weapon-table type: 1..3, anything else NULLEmitter.
    static WeaponEmitterType kindOf(int weaponType);
    // The shape class of a weapon: (weaponModelID + 1) / 2; 0 for a weapon outside the table.
    static int equipmentIDOf(int weaponID);
    // The roll (degrees about the mount's forward) of a weapon model hung on a mount, by its kind
    // and shape class; the same for the player's robots and the AI robots.
    static float mountRoll(EmitterPosition mount, WeaponEmitterType kind, int shapeClass);
};
