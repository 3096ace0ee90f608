// The weapon builder of an AI robot or flying unit: hangs the mount models of a walking robot
// and builds the emitters of every mount (flying units have emitters and no models).
#pragma once

#include <memory>
#include <vector>

#include "battle_kit/WeaponEmitter.h"
#include "core/Behaviour.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"

class AILoadWeaponEquipment : public hv::Behaviour {
public:
    int leftWeaponID = 0, rightWeaponID = 0, topWeaponID = 0;
    hv::Ref<hv::Transform> leftPosition, topPosition, rightPosition;
    hv::Ref<hv::GameObject> leftWeaponEquipment, topWeaponEquipment, rightWeaponEquipment;
    std::shared_ptr<WeaponStruct> leftWeapon, rightWeapon, topWeapon;
    WeaponEmitterType leftWeaponEquipmentType = WeaponEmitterType::NULLEmitter;
    WeaponEmitterType topWeaponEquipmentType = WeaponEmitterType::NULLEmitter;
    WeaponEmitterType rightWeaponEquipmentType = WeaponEmitterType::NULLEmitter;
    int leftWeaponEquipmentID = 0, topWeaponEquipmentID = 0, rightWeaponEquipmentID = 0;
    hv::Ref<WeaponEmitter> leftWeaponEmitter, topWeaponEmitter, rightWeaponEmitter;
    AINature m_aiNature = static_cast<AINature>(0);
    std::vector<hv::Ref<WeaponEmitter>> weaponEmitters;

    void setLeftWeaponID(int id) { leftWeaponID = id; }
    void setRightWeaponID(int id) { rightWeaponID = id; }
    void setTopWeaponID(int id) { topWeaponID = id; }
    void init();

    void awake() override { leftWeaponID = rightWeaponID = topWeaponID = 0; }
    void fields(hv::Fields& f) override;
};
