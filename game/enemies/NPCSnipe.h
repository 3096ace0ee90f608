// The escaping target of Snipe levels: placed by the battle driver, it walks the scene path its
// AI row names on its navigation agent (arc jumps across links), never fights back, regenerates
// its shield all the time and reports to the driver at once when it is destroyed or when it
// reaches the end of its path (hasDisappear). SnipePathControl tints a path display.
#pragma once

#include <memory>
#include <vector>

#include "battle_kit/NPCControl.h"
#include "foundation/data/DesignTables.h"
#include "nav/NavMeshAgent.h"
#include "render/Renderer.h"

namespace hv {
class Rigidbody;
}

class NPCSnipe : public NPCControl {
public:
    int m_aiID = 0;
    std::shared_ptr<AIStruct> m_aiSnipe;
    hv::Ref<hv::Renderer> body;
    hv::Ref<hv::Transform> center, damagePoint;
    hv::Vector3 originPosition;
    hv::Vector3 originEulerAngles;
    float originHeight = 0.0f;
    float walkSpeed = 0.0f;
    float maxBloodNum = 100.0f, maxShieldNum = 100.0f;
    float currentBloodNum = 100.0f, currentShieldNum = 100.0f;
    float shieldBackSpeed = 0.0f;
    float bloodBase = 0.0f;
    hv::Ref<hv::NavMeshAgent> agent;
    hv::Vector3 aimPosition;
    hv::Vector3 oldAimPosition;
    float distanceToPlayer = 0.0f;
    hv::Vector3 targetVelocity, deltaVelocity;
    float robotMass = 100.0f;
    int currentAimIndex = 0;
    bool hasDisappear = false;
    hv::Vector3 linkStart, linkEnd;
    bool isOffMeshing = false;
    float robotJumpSpeed = 10.0f;
    hv::Ref<hv::Transform> cameraPosition;
    float snipePathLength = 0.0f;
    float currentWalkPathLength = 0.0f;
    float currentSnipePathLength = 0.0f;
    bool isOverRecudeSpeed = true;
    float recudeSpeedTime = 2.0f;
    float k = 0.0f, aspect = 1.0f, distance = 0.0f, halfHeight = 0.0f;
    hv::Vector2 viewSize;

    NPCSnipe();

    // Called by the driver after it wrote m_aiID and the spawn pose.
    void init();
    void reset() {}
    void setPause();
    void setContinue();
    void setRecudeAISpeedFromLaser(float recudeAISpeedFromLaserRatioNum) override;
    void setSnipeHealthy();
    void countDamage(float weaponDamage, int weaponDamageType) override;
    void setDeath();
    void setDisappear();
    void enterGroundLava() {}
    void exitGroundLava() {}
    // Path progress 0..1 (currentWalkPathLength / snipePathLength; 0 for a path without length).
    float pathProgress() const;

    hv::Vector2 getThisAiScreenPos() override;
    hv::Vector2 getThisAiScreenViewPos() override;
    hv::Vector2 getThisAiWidthAndHeight() override;

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(hv::Collider& other) override;
    void onCollisionEnter(const hv::Collision& c) override;
    void onCollisionExit(const hv::Collision& c) override;
    void fields(hv::Fields& f) override;

private:
    void getDistanceToPlayer();
    void moveToAimObject();
    void getWalkPathLength();
    hv::Coroutine robotJump();
    hv::Coroutine backOriginSpeed();
    // The path's point i, or nullptr.
    hv::Transform* pathPoint(size_t i) const;
    size_t pathCount() const { return path_.size(); }
    std::vector<hv::Ref<hv::GameObject>> path_;
    hv::Ref<hv::Rigidbody> body_;
    int groundContacts_ = 0;
};

// A path display: tints its renderers from transparent to nearly opaque white, in hierarchy order.
class SnipePathControl : public hv::Behaviour {
public:
    std::vector<hv::Ref<hv::Renderer>> snipePaths;
    std::vector<hv::Color> colors;
    std::vector<float> _alphas;
    float interval = 0.0f;
    float _alpha = 0.0f;
    bool _isFadeIn = true;
    int oldIndex = 0, currentIndex = 0;
    hv::Color color;
    float t = 0.0f;
    int index = 0;

    void awake() override;
    void start() override;
    void fields(hv::Fields& f) override;
};
