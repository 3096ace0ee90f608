// The boss of Boss levels, one component for its four kinds (bossType): the tank chases the
// player within a home radius and drives home when it strays, the engineer walks and the ship
// flies the scene's patrol points, the fire boss keeps 50 from the player. Each turns its head to
// the player and fires mount two whenever aligned, filling mount two's reloads with mount one; the
// tank's third mount fires while it drives home. It takes the player's hits on its shield, then
// its health, and dies in a 3-second sequence of explosions that wins the level.
//
// What the display reads: hasDeath, isVisible, currentBloodNum / maxBloodNum and
// currentShieldNum / maxShieldNum.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle_kit/BattleTypes.h"
#include "core/Layers.h"
#include "enemies/BossMountHost.h"
#include "foundation/data/DesignTables.h"
#include "render/Renderer.h"

class BossWeaponEmitter;
class LavaFlowControlUV;
class WheelControl;
namespace hv {
class NavMeshAgent;
class Rigidbody;
}  // namespace hv

enum class BossAnimationState : int { Stand = 0, Walk = 1, AttackOne = 2, AttackTwo = 3 };

class BossControl : public BossMountHost {
public:
    enum class TankLayerType : int { BackHome = 0, FindPlayer = 1 };

    std::shared_ptr<AIStruct> m_aiBoss;
    int m_aiID = 0;
    hv::Vector3 originPosition, originEulerAngles;
    BossType bossType = BossType::Tank;
    AIAttackState currentAttackState = AIAttackState::CannotAttack;
    AIMoveState currentMoveState = AIMoveState::Stand;
    hv::Ref<hv::NavMeshAgent> agent;
    float randomAgentTime = 2.0f;
    float randomTimeCount = 2.0f;
    float walkSpeed = 5.0f;
    float maxBloodNum = 2000.0f, maxShieldNum = 3000.0f;
    int bloodBase = 0;
    float shieldBackSpeed = 0.0f;
    float currentBloodNum = 400.0f, currentShieldNum = 500.0f;
    std::vector<std::string> animationNameTank{"BOSS_ZL", "BOSS_Zou", "BOSS_PTGJ", "BOSS_DMGJ"};
    std::vector<std::string> animationNameEngineer{"ZhanLi", "Zou", "SiWang_01"};
    BossAnimationState currentAnimationState = BossAnimationState::Stand;
    float robotMass = 200.0f;
    hv::Ref<hv::Renderer> body, leg;
    hv::Ref<hv::Transform> head;
    hv::Ref<hv::Transform> center;
    hv::Ref<BossWeaponEmitter> weaponEmitterOne, weaponEmitterTwo, weaponEmitterLock;
    hv::Ref<hv::Transform> centerPos;
    float maxdistanceAlive = 100.0f;
    hv::Vector3 attactPosition;
    hv::Vector3 aimPosition;
    hv::Vector3 wantedDirection;
    hv::Quaternion wantedRotation = hv::Quaternion::identity;
    float rotateSpeed = 5.0f;
    float minDistanceToPlayer = 50.0f, maxDistanceToPlayer = 120.0f;  // not read
    float distanceToPlayer = 0.0f;
    float maxActionRange = 50.0f;
    hv::Ref<LavaFlowControlUV> trackFlowControl;
    hv::Ref<WheelControl> leftWheelControl, rightWheelControl;
    hv::Ref<hv::Transform> normalMissileEquipment, barrageMissileEquipment;
    hv::Ref<hv::GameObject> fireThruster;
    float angleForwardToMove = 0.0f;
    int groundCollisionCount = 0;
    bool isOnGround = false;
    float originHeight = 0.0f;
    float downSpeed = 50.0f;
    float time = 0.0f, playAnimationTime = 1.0f;  // not read
    hv::LayerMask detectLayer;
    int currentTrunIndex = 0;
    hv::Vector3 wantedMoveDirection;
    hv::Vector3 deltaPos, oldPos;
    std::vector<hv::Ref<hv::Transform>> explosionPoints;
    float k = 0.0f, aspect = 1.0f, distance = 0.0f, halfHeight = 0.0f;
    hv::Vector2 viewSize;
    float timeNormal = 0.0f, t = 0.0f, angleX = 0.0f;
    TankLayerType tankLayerType = TankLayerType::FindPlayer;
    bool isOverRecudeSpeed = true;
    float recudeSpeedTime = 2.0f;
    int indexExplosion = 0;
    float timeChangeAttackState = 0.5f;  // not read

    // Called by the battle driver once m_aiID and the spawn pose are written.
    void init();
    void reset();
    void setPause();
    void setContinue();
    void changeAttackState(AIAttackState s) { currentAttackState = s; }
    void changeMoveState(AIMoveState s);
    // One hit of the player's: the shield first, then health.
    void countDamage(float weaponDamage, int weaponDamageType) override;
    void setDeath();
    // The snipe chip's laser slow: walkSpeed cut by ratio percent for recudeSpeedTime seconds.
    void setRecudeAISpeedFromLaser(float recudeAISpeedFromLaserRatioNum) override;
    void enterGroundLava() {}
    void exitGroundLava() {}
    // The launcher motions that accompany the mounts' shots.
    void startLauncherRecoil() override;  // a barrage shot
    void startLauncherTilt() override;    // a lock-on shot
    // One death explosion (a delayed call, "playMissileEffect").
    void playMissileEffect();
    // The tank's third-mount routine, started by init.
    hv::Coroutine TankBossWeaponThreeControl();

    // The patrol points of the scene (SenceControl.bossShipPoints), in order: read afresh at each
    // call into a buffer the boss keeps, so the route steps of each frame allocate nothing.
    const std::vector<hv::Vector3>& patrolPoints();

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
    void setBossfoType();
    void setHealth();
    void getMoveAngle();
    void attackAndMoveStateTransformation();
    void attackStateDetect();
    void attackStateStep();
    void moveStep();
    void rotateToAttackAim();
    void animationControl();
    bool isWalking();
    float headAngle() const;
    void crossFade(const std::string& clip);
    void agentTowardAim();
    bool walksPatrol() const { return bossType == BossType::Engineer || bossType == BossType::Ship; }
    void stopMounts();
    hv::Coroutine controlNormalMissileEquipment();
    hv::Coroutine controlBarrageMissileEquipmentAttack();
    hv::Coroutine controlBarrageMissileEquipmentReload();
    hv::Coroutine disableBoss();
    hv::Coroutine backOriginSpeed(float waitSeconds);

    hv::Ref<hv::Rigidbody> body_;
    hv::CoroutineHandle thirdMount_;
    std::vector<hv::Vector3> patrol_;
};
