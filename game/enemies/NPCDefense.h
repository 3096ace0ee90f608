// The defended building of Defense levels: placed by the battle driver, hurt only by the AI
// side's bullets, beams and missiles (shield first, armour 20 %), falling when its blood runs out
// and asking the driver for the level's result two seconds later. It is not lockable; it answers
// the same screen queries as the lockable enemies for the display's marker and health bar.
#pragma once

#include <memory>

#include "battle_kit/Damage.h"
#include "core/Behaviour.h"
#include "foundation/data/DesignTables.h"
#include "math/Math.h"
#include "render/Renderer.h"

namespace hv {
class Camera;
}

// A BattleTarget: the enemies' beams charge it by their ray tests.
class NPCDefense : public BattleTarget {
public:
    std::shared_ptr<AIStruct> m_aiDefense;
    int m_aiID = 0;
    hv::Vector3 originPosition;
    hv::Vector3 originEulerAngles;
    hv::Ref<hv::Camera> mainCamera;
    hv::Ref<hv::Transform> thisTransform;
    hv::Ref<hv::Renderer> body, leg;
    hv::Ref<hv::Transform> center, damagePoint, cameraPosition;
    float maxBloodNum = 500.0f;
    float bloodBase = 20.0f;
    float maxShieldNum = 300.0f;
    float shieldBackSpeed = 5.0f;  // the building never regenerates; kept for the display
    float currentBloodNum = 500.0f;
    float currentShieldNum = 300.0f;
    bool hasDeath = false;
    bool isVisible = false;
    float distanceToPlayer = 0.0f;
    float k = 0.0f;  // tan of half the main camera's vertical field of view
    float aspect = 1.0f;
    float distance = 0.0f, halfHeight = 0.0f;
    hv::Vector2 viewSize;
    float m_guardBooldNum = 0.0f;

    // Called by the driver after it wrote m_aiID and the spawn pose.
    void init();
    void reset();
    void setPause() { setEnabled(false); }
    void setContinue() {}
    // The chip: raises the maximum blood by the percentage and refills it.
    void setAddNPCDefenseBlood(float addBloodRatioNum);
    void countDamage(float weaponDamage, int weaponDamageType) override;
    void setDeath();
    void enterGroundLava() {}
    void exitGroundLava() {}

    // Viewport point of the centre, folded when behind the camera (y then zero or below).
    hv::Vector2 getThisAiScreenPos();
    // Viewport point of the centre.
    hv::Vector2 getThisAiScreenViewPos();
    // On-screen width and height in pixels.
    hv::Vector2 getThisAiWidthAndHeight();

    void awake() override;
    void update() override;
    void onTriggerEnter(hv::Collider& other) override;
    void fields(hv::Fields& f) override;

private:
    hv::Coroutine disableThisComponent();
    bool falling_ = false;
};

// Copies the renderer's visibility into the building's isVisible.
class DetectVisibleDefense : public hv::Behaviour {
public:
    hv::Ref<NPCDefense> npcCtrl;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void fields(hv::Fields& f) override;
};
