// The escaping target of Snipe levels: placed by the battle driver with its health fields; its
// walk along the scene's paths, its damage and its escape come with the enemies' movement.
#pragma once

#include <memory>

#include "battle_kit/NPCControl.h"
#include "foundation/data/DesignTables.h"

class NPCSnipe : public NPCControl {
public:
    std::shared_ptr<AIStruct> m_aiSnipe;
    int m_aiID = 0;
    hv::Vector3 originPosition;
    hv::Vector3 originEulerAngles;
    bool hasDisappear = false;
    hv::Ref<hv::Transform> center, damagePoint, cameraPosition;
    float maxBloodNum = 100.0f, maxShieldNum = 100.0f;
    float currentBloodNum = 100.0f, currentShieldNum = 100.0f;
    float distanceToPlayer = 0.0f;
    float snipePathLength = 0.0f;
    float currentWalkPathLength = 0.0f;

    void init();
    void setPause() {}
    void setContinue() {}

    hv::Vector2 getThisAiScreenPos() override;

    void awake() override;
    void fields(hv::Fields& f) override;
};
