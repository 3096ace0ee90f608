// Lock-on missiles and their flight curves. Each launcher owns a pool of missiles
// (MissileControl); a launch takes a free missile (Missile), places it at its start point and
// flies it at a moving target: one quadratic Bezier curve, or two legs (a straight, arcing or
// curved first leg to a waypoint, then a Bezier curve to the target), each curve leaning sideways
// by the missile's bend angle. A missile explodes on its first relevant contact, carrying its
// damage to the struck body, or returns to the pool after its lifetime. BezierCurve holds the
// curve functions, also used by the stand-alone curved missile (MissileShunt).
#pragma once

#include <vector>

#include "battle_kit/BattleTypes.h"
#include "battle_kit/Pool.h"
#include "battle_kit/Projectile.h"
#include "math/Math.h"
#include "render/LineRenderer.h"

class MissileControl;

struct BezierCurve {
    // The quadratic curve from start (t = 0) to end (t = 1) about one control point; t is not
    // clamped, so past 1 the point runs on along the same parabola.
    static hv::Vector3 SecondCurve(float t, hv::Vector3 start, hv::Vector3 end, hv::Vector3 control);
    // The control point of an arc from start to aim: distanceRatio of the way along, lifted by
    // middleYRatio of the distance, leaning right for a positive bend angle (degrees) and left
    // for a negative one. A start on the aim point takes `forward` as the way to go.
    static hv::Vector3 getSecondCurveMiddlePos(hv::Vector3 aimPosition, hv::Vector3 startPosition, float distanceRatio,
                                               float middleYRatio, float deviationAngle,
                                               hv::Vector3 forward = hv::Vector3::forward);
    static hv::Vector3 ThreeCurve(float t, hv::Vector3 start, hv::Vector3 end, hv::Vector3 control1, hv::Vector3 control2);

    // The unit direction from a to b, or `fallback` (normalised, else world forward) when they
    // are too close to tell one.
    static hv::Vector3 directionOr(hv::Vector3 a, hv::Vector3 b, hv::Vector3 fallback);
    // `from` turned toward `to` by the share f of the angle between them, its length moved by the
    // same share; an opposite pair turns over the top.
    static hv::Vector3 arcTurn(hv::Vector3 from, hv::Vector3 to, float f);
    // One step of the shunt flight's first leg: the position turned by the share f about a centre
    // `depth` below the midpoint between it and the goal.
    static hv::Vector3 arcStep(hv::Vector3 position, hv::Vector3 goal, float depth, float f);
};

class Missile : public Projectile {
public:
    float speed = 100.0f;
    float lerpSpeed = 0.0f;  // advance of the current curve parameter per second
    float timeAlive = 5.0f;
    float timeFlag = 0.0f;
    hv::Ref<MissileControl> thisControl;
    hv::Ref<hv::Transform> target;
    hv::Vector3 aimPos, startPos;
    float t = 0.0f, tSecond = 0.0f;
    hv::Ref<hv::Transform> thisTransform;
    hv::Ref<hv::TrailRenderer> trailRenderer;
    MissileEmitType missileEmitType = MissileEmitType::DoubleCurveEmit;
    hv::Vector3 posA0;  // control point of the current Bezier leg
    float doubleCurveMiddleHeight = 5.0f, doubleCurveMiddleDistanceRatio = 0.3f;
    hv::Vector3 frontPosition;
    float centerHeight = 0.0f;
    bool isStartShoot = false;
    float deviationAngle = 0.0f;
    float middleDistanceRatio = 0.4f, middleMaxHeightRatio = 0.25f;
    hv::Vector3 middlePos;

    // Starts the flight from where the missile stands; `forward` is the launcher's, the way to
    // go when the target stands on the start point.
    void shoot(hv::Transform* aimTarget, float deViationAngle, hv::Vector3 forward = hv::Vector3::forward);
    // One frame of flight (exposed for tests and the stand-alone missile's use of the curves).
    void flightStep(float dt);
    void hideTrail();

    void awake() override;
    void update() override;
    void onTriggerEnter(hv::Collider& other) override;
    void fields(hv::Fields& f) override;

private:
    void bind();
    void face();
    // One step of the dive onto 5 units above the target (the second leg of the straight and
    // shunt flights), the control point taken afresh from controlFrom.
    hv::Vector3 diveLeg(hv::Vector3 controlFrom, float distanceRatio, float dt);
    void end(int struckLayer);
    bool targetLive() const;
    hv::Vector3 forward_ = hv::Vector3::forward;
};

class MissileControl : public hv::Behaviour, public PoolLists<Missile> {
public:
    bool isAI = true;
    std::vector<hv::Ref<Missile>> thisMissile;
    float weaponDamage = 0.0f;
    int weaponDamageType = 0;
    MissileEmitType missileEmitType = MissileEmitType::DoubleCurveEmit;

    // Copies the damage fields and the flight pattern into every free missile.
    void init();
    // The chip bonus: damage × (1 + ratio / 100), copied into every free missile.
    void addDamage(float ratio);
    void setLayerMask(NPCType npcType);
    // One missile from emitPos at target, bending by deViationAngle degrees; false (nothing)
    // without a target or a free missile. `forward` is the launcher's.
    bool shoot(hv::Vector3 emitPos, hv::Transform* target, float deViationAngle, hv::Vector3 forward);
    void recycle(Missile* missile);
    void recycleAll();

    void awake() override;
    void fields(hv::Fields& f) override;
};
