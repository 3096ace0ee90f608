// The boss of Boss levels: placed by the battle driver with its health fields; its movement,
// weapon cycles, damage and death come with the bosses.
#pragma once

#include <memory>

#include "battle_kit/NPCControl.h"
#include "foundation/data/DesignTables.h"

class BossControl : public NPCControl {
public:
    std::shared_ptr<AIStruct> m_aiBoss;
    int m_aiID = 0;
    hv::Vector3 originPosition;
    hv::Vector3 originEulerAngles;
    float originHeight = 0.0f;
    float walkSpeed = 0.0f;
    float maxBloodNum = 100.0f, maxShieldNum = 100.0f;
    float currentBloodNum = 100.0f, currentShieldNum = 100.0f;
    float bloodBase = 0.0f, shieldBackSpeed = 0.0f;
    float distanceToPlayer = 0.0f;
    hv::Ref<hv::Transform> center;

    void init();
    void setPause() {}
    void setContinue() {}

    hv::Vector2 getThisAiScreenPos() override;

    void fields(hv::Fields& f) override;
};
