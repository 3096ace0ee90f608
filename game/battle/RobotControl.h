// The player's robot: turns the display's stick into walking, the drag gesture into turning of
// the upper body, the fly and dash buttons into short powered flights and the fire buttons into
// state changes of its weapon emitters; keeps its shield and health, takes hits by type and
// armour, lands, dies and reports the lost battle, pauses, replays, and runs the boss's push.
// Its frame step advances the battle clock, so the clock stops while it is disabled.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/PlayerRobotState.h"
#include "battle_kit/WeaponEmitter.h"
#include "foundation/data/DesignTables.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/ParticleSystem.h"

class RobotLoadWeaponEquipment;
class WeaponEquipmentControl;

class RobotControl : public PlayerRobotState {
public:
    static RobotControl* instance();

    std::shared_ptr<PlayerStruct> m_player;
    float robotMass = 50.0f;
    float legRotateSpeed = 1.0f;
    float bodyRotateSpeed = 10.0f;
    float minBobyRotateSpeed = 10.0f;
    float maxBobyRotateSpeed = 50.0f;
    float maxRotateSpeed = 10.0f;
    bool isOnGround = false;
    float maxDeltaHeight = 2.0f;
    bool isClickFly = false;
    hv::Vector3 targetVelocity, deltaVelocity;
    hv::Vector3 wantedMovementDirection;
    hv::Vector3 flyMovementDirection;
    hv::Vector3 movementDirection;
    hv::Vector3 facingDirection;
    hv::Quaternion screenMovementSpace;
    hv::Vector3 screenMovementForward, screenMovementRight;
    hv::Ref<hv::Transform> mainCameraTransform;
    hv::Ref<hv::Transform> myTransform;
    hv::Ref<hv::Rigidbody> myRigidbody;
    std::array<std::string, 6> animationName{"Zou", "ZhanLi", "SiWang_01", "QiTiao", "ChongCi", "XiaLuo"};
    RobotAnimationState currentRobotAnimationState = RobotAnimationState::Stand;
    hv::Ref<WeaponEmitter> trackMissileEmitter;
    hv::Ref<WeaponEmitter> leftWeaponEmitter, topWeaponEmitter, rightWeaponEmitter;
    float shieldBackSpeed = 10.0f;
    float bloodBase = 0.0f;
    hv::Ref<RobotLoadWeaponEquipment> weaponEquipmentCtrl;
    std::vector<hv::Ref<WeaponEmitter>> weaponEmitters;
    // A mount's main emitter to its twin barrel (none for single weapons).
    std::vector<std::pair<hv::Ref<WeaponEmitter>, hv::Ref<WeaponEmitter>>> myDictionaryWeaponAssociated;
    // The missile pods of the mounts that carry a launcher (none elsewhere).
    hv::Ref<WeaponEquipmentControl> leftWeaponEMCtrl, rightWeaponEMCtrl, topWeaponEMCtrl;
    float flyCDTime = 10.0f;
    hv::Ref<hv::GameObject> thrusterUp, thrusterDown_01, thrusterDown_02;
    hv::Ref<hv::ParticleSystem> flyBack;
    hv::Ref<hv::ParticleSystem> landBack;
    int bloodBackSpeed = 0;
    hv::Vector3 originPos, originEulerAngles;
    float frictionLava = 0.5f;
    bool isGroundLava = false;
    float lavaDamageRatio = 0.003f;
    float timeFlyReload = 0.0f;
    float deltaAngle = 0.0f;
    float t = 0.0f;
    bool hasDelay = false;
    float jumpTime = 0.8f;
    float hasJumpTime = 0.0f;
    float beginTime = 0.0f;
    float endTime = 0.0f;
    bool isJumping = true;
    bool isJump = false;
    float maxJumpHeight = 15.0f;
    float jumpUpTime = 1.8f;
    float speedInJumpRatio = 1.0f;
    bool isOprating = false;
    bool flyToWalk = true;
    bool isFastMove = false;
    float maxFastMoveHeight = 2.0f;
    float fastMoveTime = 0.8f;
    float speedInFastMoveRatio = 2.0f;
    bool canFixedUpdate = true;
    bool isFireEmitter = false;  // the main fire button is held (written by the display)
    float bulletHitShakeDistance = 5.0f;
    int m_guardBooldNum = 0;
    hv::Vector3 currentVelocity;
    int groundCollisionCount = 0;
    bool isWall = false;
    hv::Ref<hv::CapsuleCollider> thisCollider;
    float speed = 0.0f;
    float walkSpeed = 5.0f;
    float speedInFlyRatio = 3.0f;
    float downSpeedRatio = 0.5f;
    float jumpUpSpeed = 0.0f;
    hv::Ref<hv::GameObject> shadowLow, shadowHigh;
    // Kept at their construction values; nothing reads them.
    int playerID = 0;
    hv::Vector3 wantedFlyMovementDirection;
    float currentEnergyNum = 100.0f;
    float randomLockTime = 0.2f, randonTimeCount = 0.0f;
    float timeFastMoveReload = 0.0f;
    float hasDelayTime = 0.0f;
    bool isFirstJump = true, isFirstFly = true;
    float legRotateFlySpeed = 10.0f;
    float tFlyRotate = 0.0f;
    bool isUpRotateTrack = true;
    float rotateTrackSpeed = 5.0f;
    std::array<WeaponState, 6> currentWeaponStates{WeaponState::EMITTING, WeaponState::EMITTING, WeaponState::EMITTING,
                                                   WeaponState::EMITTING, WeaponState::EMITTING, WeaponState::EMITTING};
    float flyUpSpeedRatio = 1.2f;

    // Battle start, after the driver created the robot.
    void init();
    // Display buttons.
    void setWalkToFly();
    void setWalkToFastMove();
    void setFlyTowalk();
    void setFastMoveToWalk();
    void firEmitter();
    void stopFireEmitter();
    void emitWeapon(WeaponEmitter* e);
    void stopEmitWeapon(WeaponEmitter* e);

    // Health, damage, death.
    void countDamage(float weaponDamage, int weaponDamageType);
    // A bullet's shove, less its move across the ground when that would reach into a wall.
    hv::Vector3 shoveShortOfWalls(hv::Vector3 shove) const;
    void setDeath();
    void enterGroundLava();
    void exitGroundLava();
    // Starts MissileAirBack on a live robot.
    void startMissileAirBack();
    // The boss's push-back, a timed sequence: the robot flies off the boss for 1 s without its
    // controls.
    hv::Coroutine MissileAirBack();
    // Driver.
    void setPause();
    void setContinue();
    void reset();
    // Chip effects.
    void setAddBloodFromAISea(float addBloodNum);
    void setAddMissileDamage(float addMissileRatioNum);
    void setGunDoubleDamage(float addGunDoubleDamageRatioNum);
    void setRecudeAISpeedFromLaser(float recudeAISpeedFromLaserRatioNum);
    void setAddRobotBlood(float addBloodRatioNum);
    // Not called in the battle: the physics-step control back on, and a push along direction
    // (the velocity zeroed, then an acceleration of the normalised direction times robotMass).
    void recoveryFixedUpdate() { canFixedUpdate = true; }
    void setAttackedBossMissile(hv::Vector3 direction);

    // The stick as the robot reads it: the display's deflection on every platform, and on a
    // desktop the keyboard axes while the stick is released. used tells whether it counts as
    // being worked (for the walking animation).
    struct Stick {
        float h = 0, v = 0;
        bool used = false;
    };
    Stick readStick() const;

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(hv::Collider& other) override;
    void onCollisionEnter(const hv::Collision& c) override;
    void onCollisionExit(const hv::Collision& c) override;
    void fields(hv::Fields& f) override;

private:
    void healthUpkeep();
    // A launch request of a launcher: the pod tilts and warns the locked enemy, the wind-up starts.
    void startLaunch(WeaponEmitter* launcher);
    void flightStep();
    void liftOffTurn();
    void rise();
    void animationControl();
    void turnBodyKeepingHead(hv::Quaternion rotation);
    void setDownThrusters(bool on);
    void setThrusters(bool down, bool up);
    void crossFade(const std::string& clip, float fade);
    void applyShadows();
    hv::Coroutine landing();
    hv::Coroutine deathReport();
    hv::Animation* anim() const { return anim_.get(); }

    hv::Ref<hv::Animation> anim_;
    hv::CoroutineHandle landing_;
    std::vector<hv::Ref<hv::Collider>> wallFloors_;  // wall tops the robot stands on
};
