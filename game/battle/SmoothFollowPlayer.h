// The battle camera's behaviour, on the one kept main camera: follows anchors carried by the
// player's robot (normal follow blending in with a growing factor, fly follow chasing by a fixed
// fraction per frame), glides in front of walls above the lowest quality, shakes on hits, dips
// when the robot lands and plays each attempt's intro by level mode. In the menu scene it is
// parked at a rest pose and disabled. The robot it follows is drawn fading as the eye nears it
// (FollowFade).
#pragma once

#include "battle/FollowFade.h"
#include "core/Behaviour.h"
#include "core/Layers.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

class SmoothFollowPlayer : public hv::Behaviour {
public:
    // The kept camera behaviour, or nullptr.
    static SmoothFollowPlayer* instance() { return _instance.get(); }

    hv::Ref<hv::Transform> cameraNormalPos;
    hv::Ref<hv::Transform> cameraFlyPos;
    hv::Ref<hv::Transform> cameraDir;
    hv::Ref<hv::Transform> cameraDirToPlayer;
    hv::Vector3 uiOriginPosition;
    hv::Vector3 uiOriginEulerAngles;
    float wallPosTimeSpeed = 5.0f;
    hv::Ref<hv::Transform> currentCameraPos;
    float cameraPosTimeSpeed = 1.0f;
    float maxRayDistance = 0.0f;
    float t = 0.0f;
    float heightY = 0.0f;
    float heightEulerX = 0.0f;
    float originHeightEulerX = 15.0f;
    float distanceFly = 4.0f;
    bool isNormalFollow = true;
    bool isJump = false;  // not used
    hv::Vector3 currentCameraPosition;
    hv::Vector3 cameraDirection;  // not used
    float flySpeed = 2.0f;
    float shakeDistance = 0.0f;
    float shakeEuler = 0.0f;
    bool isShake = false;
    float shakeTime = 1.0f;
    float hasShakeTime = 0.0f;
    bool isPlayerFlyEnd = false;                                    // not used
    float playerFlyEndDistance = 5.0f, playerFlyEndEuler = 5.0f;  // not read
    float robotLandSpeed = 2.0f;
    float downY = 0.0f;
    bool isInitGuide = false;
    int nFrameCount = 15;
    hv::Vector3 wallPos;
    bool isWall = false;
    hv::LayerMask detectLayer;
    float distanceToPlayer = 0.0f;
    float minDistanceToPlayer = 9.0f;
    float distanceToTempPos = 0.0f;

    void init();
    void setFlyFollow();
    void setNormalFollow();
    void setWalkToStand();
    void setStandToWalk();
    void startShake();
    void startDownShake();
    void InitCameraPosition();
    void setBackMain();
    // Not called in the battle: the blend factor to 0, the end of a shake, the pitch from the
    // robot's height now (as init takes it), the static instance cleared, and three that do
    // nothing.
    void setTimeZero() { t = 0.0f; }
    void endShake() { isShake = false; }
    void setHeight();
    static void Destroy() { _instance.clear(); }
    void reset() {}
    void setPauseFollow() {}
    void setContinueFollow() {}

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

    // One wall-ray test (normally every nFrameCount-th frame).
    void wallRayStep();
    // How the robot it follows is drawn fading.
    const FollowFade& robotFade() const { return robotFade_; }

private:
    void follow();
    void wallGlide();
    void shakeStep();
    void setCameraDirPitch(float pitch);
    void takeRobotHeight(hv::Transform& normal);
    hv::Coroutine downShake();
    hv::Coroutine levelIntro();

    static inline InstanceSlot<SmoothFollowPlayer> _instance;
    FollowFade robotFade_;
};
