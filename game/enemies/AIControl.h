// AI robots and flying units: configured from their row of the AI table, armed by their weapon
// builder (AILoadWeaponEquipment), paused and resumed by the battle driver, damaged by the
// player's projectiles, and reporting their death to the driver two seconds after it. Each frame
// they choose a movement and an attack state by their behaviour type (AIStates.cpp), move by their
// navigation agent or by forces, dodge, take cover and jump across links (AISteering.cpp), and
// keep their shield, health and speed (AIDamage.cpp).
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
#include "physics/Physics.h"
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
    // attackPosition, maxAttackDistance and m_AiType are AIControlBase's (what the weapons read).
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
    hv::Quaternion legFromDirection, legToDirection;
    float legRotateSpeed = 1.0f;
    float eludeRatio = 0.8f;
    float eludeCDTime = 0.0f;
    float eludeTime = 0.0f;
    float passiveDefenseLiveRadius = 100.0f;
    hv::Vector3 eludeDirection;
    bool isPlayerRobotHited = false;
    hv::LayerMask detectLayer;
    hv::Vector3 rayDirection;
    bool isFindLeft = false, isFindRight = false;
    float maxDeltaHeight = 2.0f;
    float flyUpSpeedRatio = 0.5f;
    float speedInFlyRatio = 3.0f;
    hv::Vector3 wantedMovementDirection;
    float t = 0.0f;  // progress of the dodge turn
    float avoidTime = 2.0f;
    float hasAvoidTime = 0.0f;
    std::array<WeaponState, 6> currentWeaponState{WeaponState::READY, WeaponState::READY, WeaponState::READY,
                                                  WeaponState::READY, WeaponState::READY, WeaponState::READY};
    bool currentAgent = false;
    bool isPause = false;
    float downSpeed = 50.0f;
    hv::Vector3 targetVelocity, deltaVelocity;
    float robotMass = 50.0f;
    hv::Vector3 wantedDirection;
    hv::Quaternion wantedRotation;
    hv::RaycastHit hitInfo;
    hv::Quaternion linkRotate;
    hv::Vector3 linkStart, linkEnd;
    float robotJumpSpeed = 10.0f;
    float timeJump = 0.0f;
    bool isOffMeshing = false;
    float lerpSpeed = 0.0f;
    float distanceToPlayer = 0.0f;
    float k = 0.0f;  // tan of half the main camera's vertical field of view
    float aspect = 1.0f;
    float distance = 0.0f, halfHeight = 0.0f;
    hv::Vector2 viewSize;
    float recudeSpeedTime = 10.0f;
    bool isOverRecudeSpeed = true;
    hv::Vector3 oldPos, deltaPos;
    bool isGroundLava = false;
    float frictionLava = 0.5f;
    float laveDamageRatio = 0.0001f;
    int randIntMoveDir = 0;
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
    void countDamage(float weaponDamage, int weaponDamageType) override;
    void setBulletEffect(hv::Vector3 shootDirection);
    // A contact with a lava piece begins or ends; the robot counts its own contacts, so it burns
    // while it touches any piece.
    void enterGroundLava();
    void exitGroundLava();
    // Slows the robot by r percent for recudeSpeedTime seconds (a second slow meanwhile is ignored).
    void setRecudeAISpeedFromLaser(float r) override;
    // The only ways the states change; both may refuse (see AIStates.cpp).
    void changeMoveState(AIMoveState s);
    void changeAttackState(AIAttackState s);
    void setHasLockedEmit() override;

    // The angle in degrees between the head's horizontal forward and wantedDirection (0 when
    // either is zero): the robot fires below 2 degrees and stops above 5.
    float aimAngle() const;
    // Both line-of-fire rays reach the target (isFindLeft, isFindRight).
    bool attackStateDetect();
    // Every gun is reloading (false without a gun).
    bool isWeaponReload() const;
    // A point the player's robot cannot see, for a reloading hunter (10 tries at most).
    hv::Vector3 setEludePosition();
    // Walking now (moved since the last physics step; never in Stand, in a dodge or airborne).
    bool isWalking();

    hv::Vector2 getThisAiScreenPos() override;
    hv::Vector2 getThisAiScreenViewPos() override;
    hv::Vector2 getThisAiWidthAndHeight() override;

    bool isWalkingRobot() const { return m_AiNature == AINature::Robot; }
    // The visibility relay: the robot's mesh came into a camera's view or left it. A dead robot
    // never becomes visible; its clips run only while it is seen.
    void setSeen(bool seen);
    // The body's renderer is seen now (true without one).
    bool seenByCamera() const;

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(hv::Collider& other) override;
    void onCollisionEnter(const hv::Collision& c) override;
    void onCollisionExit(const hv::Collision& c) override;
    void fields(hv::Fields& f) override;

private:
    // ---- states (AIStates.cpp)
    void initAIType();
    void standDown();
    void AIMoveAndAttackStateSwitch();
    void setAiType();
    void marchOnBuilding();
    void attackStateActions();
    bool moveStateActions();  // false: a jump runs and the frame ends
    void approachRobot();
    bool rayFinds(hv::Transform* from);
    void mountsTo(WeaponState s, bool skipLaunchers, bool onlyFrom, WeaponState from);
    hv::Vector3 playerDamagePoint() const;
    hv::Vector3 playerPosition() const;
    hv::Vector3 randomArenaPoint() const;
    // ---- steering (AISteering.cpp)
    void pushToward(hv::Vector3 v);
    void rotateToAttackAim();
    void rotateToForward();
    void rotateEluding();
    void turnBodyHoldingHead(hv::Quaternion to);
    void setWalkToFly();
    void fly();
    void setFlyToWalk();
    void startJump();
    hv::Coroutine robotJump();
    void animationControl();
    void fadeTo(const char* clip, RobotAnimationState s, bool onlyAboveWorst);
    void setAgentOn(bool on);
    bool agentOn() const;
    hv::Transform* legNode() const;
    // ---- health (AIDamage.cpp)
    void setAiHealth();
    void refreshWalkSpeed(bool toAgent);
    hv::Coroutine backOriginSpeed();
    // ---- set-up, pause, death (AIControl.cpp)
    void carryOutPause();
    void setThrusters(bool on);
    hv::Coroutine deathReport();
    bool pauseCarriedOut_ = false;
    hv::Vector3 pausedVelocity_;
    int lavaContacts_ = 0;
    float slowRatio_ = 0.0f;    // laser slow running: the fraction taken off the speed
    float willAttackedTime_ = 0.0f;
};

// Copies the renderer's visibility into an AI robot's isVisible.
class DetectVisible : public hv::Behaviour {
public:
    hv::Ref<AIControl> aiCtrl;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void fields(hv::Fields& f) override;
};
