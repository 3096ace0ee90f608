// AI robots and flying units: configured from their row of the AI table, armed by their weapon
// builder (AILoadWeaponEquipment), paused and resumed by the battle driver, damaged by the
// player's projectiles, and reporting their death to the driver two seconds after it. The movement
// and attack states run from the frame step (stepStates); until they exist an enemy stands.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/NPCControl.h"
#include "battle_kit/WeaponEmitter.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"
#include "nav/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/Renderer.h"

class AILoadWeaponEquipment;

class AIControl : public AIControlBase {
public:
    std::shared_ptr<AIStruct> m_ai;
    int m_levelAiID = 0;
    hv::Vector3 originPosition;
    hv::Vector3 originEluerAngles;
    float originHeight = 0.0f;
    float walkSpeed = 0.0f;
    AITriggerType currentTriggerType = AITriggerType::NormalTrigger;
    float triggerTime = 0.0f;
    int aiIdInData = 0;
    AIMoveState currentMoveState = AIMoveState::Stand;
    AIAttackState currentAttackState = AIAttackState::CannotAttack;
    hv::Ref<hv::NavMeshAgent> agent;
    hv::Vector3 aimPosition;
    float rotateSpeed = 1.0f;
    float randomAgentTime = 5.0f;
    float randomTimeCount = 5.0f;
    float randomEludeTime = 5.0f;
    float randomEludeTimeCount = 0.0f;
    float changeMoveStateTimeCount = 0.0f;
    float minTimeChangeMoveState = 1.0f;
    hv::Ref<hv::Transform> thisTransform;
    hv::Ref<hv::Rigidbody> thisRigidbody;
    hv::Ref<hv::Transform> damagePoint;
    hv::Ref<hv::Renderer> body, leg;
    hv::Ref<hv::Transform> head;
    hv::Ref<hv::Transform> center, centerLeft, centerRight;
    hv::Ref<hv::GameObject> thrusterUp, thrusterDown_01, thrusterDown_02;
    std::array<std::string, 5> animationName{"Zou", "ZhanLi", "ChongCi", "SiWang", "QiTiao"};
    RobotAnimationState currentAnimationState = RobotAnimationState::Stand;
    float maxShieldNum = 100.0f, maxBloodNum = 100.0f;
    int shieldBackSpeed = 0;
    int bloodBase = 0;
    float currentShieldNum = 100.0f, currentBloodNum = 100.0f;
    bool isOnGround = false;
    int groundCollisionCount = 0;
    hv::Ref<AILoadWeaponEquipment> weaponEquipmentCtrl;
    std::vector<hv::Ref<WeaponEmitter>> weaponEmitters;
    bool isExistGun = false;
    float legRotateSpeed = 1.0f;
    float eludeRatio = 0.8f;
    float eludeCDTime = 0.0f;
    float eludeTime = 0.0f;
    float passiveDefenseLiveRadius = 100.0f;
    hv::Vector3 eludeDirection;
    bool isPlayerRobotHited = false;
    hv::LayerMask detectLayer;
    float maxDeltaHeight = 2.0f;
    float flyUpSpeedRatio = 0.5f;
    float speedInFlyRatio = 3.0f;
    hv::Vector3 wantedMovementDirection;
    float avoidTime = 2.0f;
    float hasAvoidTime = 0.0f;
    std::array<WeaponState, 6> currentWeaponState{WeaponState::READY, WeaponState::READY, WeaponState::READY,
                                                  WeaponState::READY, WeaponState::READY, WeaponState::READY};
    bool currentAgent = false;
    bool isPause = false;
    float downSpeed = 50.0f;
    float robotMass = 50.0f;
    float robotJumpSpeed = 10.0f;
    bool isOffMeshing = false;
    float distanceToPlayer = 0.0f;
    float k = 0.0f;  // tan of half the main camera's vertical field of view
    float aspect = 1.0f;
    float distance = 0.0f, halfHeight = 0.0f;
    hv::Vector2 viewSize;
    float recudeSpeedTime = 10.0f;
    bool isOverRecudeSpeed = true;
    bool isGroundLava = false;
    float frictionLava = 0.5f;
    float laveDamageRatio = 0.0001f;
    hv::Ref<hv::Collider> thisCollider;
    float bulletHitShakeDistance = 5.0f;
    // The death report has gone to the driver (the object is deactivated right after).
    bool hasReported = false;

    // Called by the driver once the enemy enters the battle.
    void init();
    void setPause() { isPause = true; }
    void setContinue();
    void reset();
    void setDeath();
    void countDamage(float weaponDamage, int weaponDamageType);
    void setBulletEffect(hv::Vector3 shootDirection);
    void enterGroundLava();
    void exitGroundLava();
    // State requests (the full change rules come with the movement and attack states).
    void changeMoveState(AIMoveState s);
    void changeAttackState(AIAttackState s);

    hv::Vector2 getThisAiScreenPos() override;
    hv::Vector2 getThisAiScreenViewPos() override;
    hv::Vector2 getThisAiWidthAndHeight() override;

    bool isWalkingRobot() const { return m_AiNature == AINature::Robot; }

    void awake() override;
    void update() override;
    void onTriggerEnter(hv::Collider& other) override;
    void onCollisionEnter(const hv::Collision& c) override;
    void onCollisionExit(const hv::Collision& c) override;
    void fields(hv::Fields& f) override;

protected:
    // The movement and attack states of one frame (nothing yet: the enemy stands).
    void stepStates() {}
    void setupBehaviourType() {}

private:
    void carryOutPause();
    void setAiHealth();
    void setThrusters(bool on);
    hv::Coroutine deathReport();
    bool pauseCarriedOut_ = false;
};

// Copies the renderer's visibility into an AI robot's isVisible.
class DetectVisible : public hv::Behaviour {
public:
    hv::Ref<AIControl> aiCtrl;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void fields(hv::Fields& f) override;
};
