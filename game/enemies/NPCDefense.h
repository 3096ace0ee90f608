// The defended building of Defense levels: placed by the battle driver, with the health fields
// the display and the driver read and the camera anchor of the Defense intro. Its damage and its
// fall come with the enemies that attack it.
#pragma once

#include <memory>

#include "battle_kit/Damage.h"
#include "core/Behaviour.h"
#include "foundation/data/DesignTables.h"
#include "math/Math.h"
#include "render/Renderer.h"

class NPCDefense : public BattleTarget {
public:
    std::shared_ptr<AIStruct> m_aiDefense;
    int m_aiID = 0;
    hv::Vector3 originPosition;
    hv::Vector3 originEulerAngles;
    hv::Ref<hv::Transform> thisTransform;
    hv::Ref<hv::Renderer> body, leg;
    hv::Ref<hv::Transform> center, damagePoint, cameraPosition;
    float maxBloodNum = 500.0f;
    float bloodBase = 20.0f;
    float maxShieldNum = 300.0f;
    float shieldBackSpeed = 5.0f;
    float currentBloodNum = 500.0f;
    float currentShieldNum = 300.0f;
    bool hasDeath = false;
    bool isVisible = false;

    void init();
    // The chip's bonus: the maximum health × (1 + percent / 100), and health full again.
    void setAddNPCDefenseBlood(float percent);
    void setPause() {}
    void setContinue() {}

    void awake() override { thisTransform = &transform(); }
    void fields(hv::Fields& f) override;
};

// Copies the renderer's visibility into the building's isVisible.
class DetectVisibleDefense : public hv::Behaviour {
public:
    hv::Ref<NPCDefense> npcCtrl;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void fields(hv::Fields& f) override;
};
