// Two stand-alone camera behaviours beside the battle's follow camera: SmoothFollow, an earlier
// follow camera with height and distance damping, a wall ray and a shake, and TestSmoothFollow,
// an orbiting follow camera. Nothing in the battle refers to them; a scene object may carry them,
// and everything they need is set on that object.
#pragma once

#include "core/Behaviour.h"
#include "core/Layers.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"

class SmoothFollow : public hv::Behaviour {
public:
    static SmoothFollow* instance() { return instance_.get(); }

    hv::Ref<hv::Transform> followHeightTarget, lookTarget, followRotationTarget;
    float distance = 20.0f;
    float flyDistance = 15.0f, normalDistance = 20.0f;
    float height = 10.0f;
    float normalHeightDamping = 5.0f, flyHeightDamping = 3.0f, heightDamping = 5.0f;
    float rotationDamping = 30.0f;
    float posFollowDamping = 10.0f;
    hv::Ref<hv::Transform> myTransform;
    hv::Ref<hv::Transform> dirObj;  // not used
    bool isNormalFollow = true;
    float wantedRotationAngle = 0.0f, wantedHeight = 0.0f, currentRotationAngle = 0.0f, currentHeight = 0.0f;
    hv::Quaternion currentRotation, wantedRotation;
    hv::Vector3 tempPos, tempFlyPos;
    float t = 1.0f;
    float shakeDistance = 0.0f, shakeEuler = 0.0f;
    bool isShake = false;
    float hasShakeTime = 0.0f;
    float shakeTime = 1.0f;
    int nFrameCount = 5;
    hv::LayerMask detectLayer;
    bool isWall = false, isOnceEnter = true;
    hv::Vector3 wallPos;  // not read
    float maxRayDistance = 0.0f;  // set by init
    float wallRotateSpeed = 2.0f;   // not read
    float lookTargetHeight = 0.0f;  // not used
    float distanceToRobot = 0.0f, distanceLockToRobot = 0.0f;
    // The glide's distances from followRotationTarget to the camera and to lookTarget; not read.
    float currentDistanceToRobot = 0.0f, currentDistanceLockToRobot = 0.0f;
    float minDistanceToRobot = 5.0f;
    float minDistanceLockToRobot = 5.0f;  // not read

    void init();
    void initPos();
    void reset();
    void setNormalFollow();
    void setFlyFollow();
    void startShake();
    void endShake() { isShake = false; }

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void fields(hv::Fields& f) override;

private:
    void wallRay();
    void follow(float dt);
    static inline InstanceSlot<SmoothFollow> instance_;
};

class TestSmoothFollow : public hv::Behaviour {
public:
    hv::Ref<hv::Transform> target;
    float distanceTarget = 10.0f;
    float heightTarget = 5.0f;
    float targetHeightRatio = 0.5f;
    float MaxdeltaDistance = 2.0f, deltaDistance = 2.0f, deltaDistanceSpeed = 2.0f;
    float currentDeltaDistance = 0.0f;
    float wantedHeight = 0.0f, currentHeight = 0.0f;
    float heightFollowSpeed = 2.0f;
    float wantedRotationAngle = 0.0f, currentRotationAngle = 0.0f;
    float rotationAngleSpeed = 0.5f;
    hv::Quaternion currentRotation;
    hv::Vector3 currentPosition;
    float visualAngleRatio = 1.0f, currentVisualAngleRatio = 1.0f;
    float visualAngleRatioSpeed = 0.5f;

    void Init();
    void visualAngleForward() { visualAngleRatio = 1.0f; }  // behind the target
    void visualAngleBack() { visualAngleRatio = -1.0f; }    // swings round to its front
    void setPosition();

    void lateUpdate() override { setPosition(); }
    void fields(hv::Fields& f) override;
};
