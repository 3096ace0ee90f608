/*
 * Carries missiles from launch to return. MissileControl::shoot takes a free missile, activates
 * and places it; Missile::shoot then fixes waypoint, control point and pace for the emit type,
 * reading its start from the transform, so placing has to come first. From there update advances
 * the curve parameter each frame through flightStep. A flight ends by contact in end, by age in
 * update or by recycleAll, and a pooled missile is switched off and put back under its pool.
 * BezierCurve supplies the maths and keeps no state.
 */
#include "battle_kit/Missiles.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/WeaponRecycleAll.h"
#include "base/Log.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/GlobalData.h"
#include "physics/Collider.h"

using namespace hv;

HV_REGISTER_COMPONENT(Missile);
HV_REGISTER_COMPONENT(MissileControl);

namespace {
// Curve parameters advance by speed ÷ leg length; a leg shorter than this counts as this long, so
// a missile on its target's spot or at the end of a leg does not race off.
constexpr float kShortestLeg = 1.0f;

// The leg is the straight distance, so speed 100 over 50 units gives 2 per second and half a
// second of flight; a bent curve covers more ground in that time and is flown faster than speed.
float advanceRate(float speed, float legLength) { return speed / Mathf::Max(legLength, kShortestLeg); }

// The unit direction of v, or zero for a vector too short to have one.
Vector3 unitOrZero(Vector3 v) {
    float len = v.magnitude();
    return len > 1e-6f ? v / len : Vector3::zero;
}
}  // namespace

// ---- BezierCurve

Vector3 BezierCurve::SecondCurve(float t, Vector3 start, Vector3 end, Vector3 control) {
    // The Bezier sum multiplied out in powers of t; at t = 0.5 it gives a quarter of start, half
    // of control and a quarter of end.
    return start + (control - start) * (2.0f * t) + (start - control * 2.0f + end) * (t * t);
}

Vector3 BezierCurve::directionOr(Vector3 a, Vector3 b, Vector3 fallback) {
    Vector3 d = unitOrZero(b - a);
    if (d != Vector3::zero) return d;
    d = unitOrZero(fallback);
    return d != Vector3::zero ? d : Vector3::forward;
}

Vector3 BezierCurve::getSecondCurveMiddlePos(Vector3 aimPosition, Vector3 startPosition, float distanceRatio,
                                             float middleYRatio, float deviationAngle, Vector3 forward) {
    float d = Vector3::Distance(startPosition, aimPosition);
    Vector3 u = directionOr(startPosition, aimPosition, forward);
    // The right-hand side of a vertical way is taken from the launcher's forward.
    Vector3 s = unitOrZero({u.z, 0.0f, -u.x});
    if (s == Vector3::zero) s = unitOrZero({forward.z, 0.0f, -forward.x});
    if (s == Vector3::zero) s = Vector3::right;
    // With no bend, a start at the origin and an aim point 100 ahead, lean is (0, 0.71, 0.71), so
    // ratios 0.3 and 0.8 put the control point 86.6 ahead and 56.6 up. Lean contains u, which is
    // why the point lies farther along than distanceRatio alone says.
    Vector3 lean = unitOrZero(u + Vector3::up + s * Mathf::Tan(deviationAngle * Mathf::Deg2Rad));
    if (lean == Vector3::zero) lean = Vector3::up;
    return startPosition + u * (d * distanceRatio) + lean * (d * middleYRatio);
}

Vector3 BezierCurve::ThreeCurve(float t, Vector3 start, Vector3 end, Vector3 control1, Vector3 control2) {
    float u = 1.0f - t;
    return start * (u * u * u) + control1 * (3.0f * t * u * u) + control2 * (3.0f * t * t * u) + end * (t * t * t);
}

Vector3 BezierCurve::arcTurn(Vector3 from, Vector3 to, float f) {
    Vector3 a = unitOrZero(from), b = unitOrZero(to);
    // Opposite offsets have no turning plane of their own: turn through the top.
    if (a != Vector3::zero && b != Vector3::zero && Vector3::Dot(a, b) < -0.9999f)
        to = to + Vector3::up * (to.magnitude() * 1e-2f);
    return Vector3::Slerp(from, to, f);
}

Vector3 BezierCurve::arcStep(Vector3 position, Vector3 goal, float depth, float f) {
    // From the origin to a goal 200 ahead at depth 120, the centre is 120 down and 100 ahead; half
    // the turn ends 100 ahead and about 36 up. Callers pass the new position each frame, so f is a
    // share of the way still left, not of the whole arc.
    Vector3 o = (goal + position) * 0.5f - Vector3::up * depth;
    return o + arcTurn(position - o, goal - o, f);
}

// ---- Missile

void Missile::fields(Fields& f) {
    f("speed", speed);
    f("timeAlive", timeAlive);
    f("doubleCurveMiddleHeight", doubleCurveMiddleHeight);
    f("doubleCurveMiddleDistanceRatio", doubleCurveMiddleDistanceRatio);
    f("middleDistanceRatio", middleDistanceRatio);
    f("middleMaxHeightRatio", middleMaxHeightRatio);
}

void Missile::bind() {
    if (!thisControl)
        if (Transform* p = transform().parent()) thisControl = p->gameObject().getComponent<MissileControl>();
    thisTransform = &transform();
    if (!trailRenderer) {
        trailRenderer = getComponent<TrailRenderer>();
        if (TrailRenderer* tr = trailRenderer.get()) {
            tr->setTime(0.5f);
            hideTrail();
        }
    }
}

void Missile::awake() { bind(); }

void Missile::hideTrail() {
    if (TrailRenderer* tr = trailRenderer.get()) {
        tr->clear();
        tr->setEnabled(false);
    }
}

bool Missile::targetLive() const {
    Transform* tr = target.get();
    return tr && tr->gameObject().activeInHierarchy();
}

void Missile::shoot(Transform* aimTarget, float deViationAngle, Vector3 forward) {
    bind();
    target = aimTarget;
    deviationAngle = deViationAngle;
    forward_ = forward;
    isStartShoot = true;
    Vector3 p = transform().position();
    Vector3 targetPos = aimTarget ? aimTarget->position() : p + forward * 100.0f;
    startPos = p;
    aimPos = targetPos;
    t = tSecond = 0.0f;
    timeFlag = 0.0f;
    float d = Vector3::Distance(p, targetPos);
    Vector3 u = BezierCurve::directionOr(startPos, aimPos, forward);
    Vector3 side{u.z, 0.0f, -u.x};
    Vector3 lift = unitOrZero(Vector3::up + side * Mathf::Tan(deviationAngle * Mathf::Deg2Rad));
    if (lift == Vector3::zero) lift = Vector3::up;
    switch (missileEmitType) {
        case MissileEmitType::StraightEmit:
            // Over 100 level units with no bend and the default ratios, the waypoint is 40 along
            // and 25 up; d then becomes the 47.2 to that waypoint, so lerpSpeed below paces the
            // first leg alone.
            middlePos = startPos + u * (d * middleDistanceRatio) + lift * (d * middleMaxHeightRatio);
            d = Vector3::Distance(p, middlePos);
            break;
        case MissileEmitType::DoubleCurveEmit:
            middlePos = startPos + u * (d * doubleCurveMiddleDistanceRatio) + lift * doubleCurveMiddleHeight;
            posA0 = BezierCurve::getSecondCurveMiddlePos(middlePos, startPos, 0.3f, 0.8f, deviationAngle, forward);
            d = Vector3::Distance(startPos, middlePos);
            break;
        default:  // AllEmit, ShuntEmit, IntervalEmit, DoubleAllEmit
            posA0 = BezierCurve::getSecondCurveMiddlePos(aimPos, startPos, 0.3f, 0.8f, deviationAngle, forward);
            break;
    }
    lerpSpeed = advanceRate(speed, d);
    centerHeight = 0.6f * d;
    if (GlobalData::qualityLevel > Quality::Worst)
        if (TrailRenderer* tr = trailRenderer.get()) {
            // Clearing first keeps the trail from joining the last flight's end to the new start.
            tr->clear();
            tr->setEnabled(true);
        }
    if (MissileControl* pool = thisControl.get(); pool && !pool->isAI) BattleKitHooks::call(BattleKitHooks::cameraStartShake);
    frontPosition = p;
    setEnabled(true);
}

void Missile::face() {
    Vector3 p = transform().position();
    Vector3 moved = p - frontPosition;
    if (moved.sqrMagnitude() > 1e-10f) transform().setRotation(Quaternion::LookRotation(moved));
    frontPosition = p;
}

void Missile::update() {
    float dt = Time::deltaTime();
    timeFlag += dt;
    // The age limit also ends missiles that have passed their aim point, as the curve parameters
    // have no upper bound; this end makes no explosion.
    if (timeFlag > timeAlive) {
        timeFlag = 0.0f;
        hideTrail();
        if (MissileControl* pool = thisControl.get())
            pool->recycle(this);
        else
            destroy(&gameObject());
        return;
    }
    if (isStartShoot) flightStep(dt);
}

void Missile::flightStep(float dt) {
    using K = MissileEmitType;
    Vector3 p = transform().position();
    switch (missileEmitType) {
        case K::StraightEmit:
            if (t <= 1.0f) {
                p = Vector3::Lerp(startPos, middlePos, t);
                t += dt * lerpSpeed;
                // The threshold is tested after t has moved, so the frame that carries t past 1
                // also prepares the second leg, even in a jump from 0.9 to 1.2.
                if (t >= 0.95f) {
                    startPos = middlePos;
                    lerpSpeed = advanceRate(speed, Vector3::Distance(p, aimPos));
                }
            } else {
                p = diveLeg(middlePos, 0.1f, dt);
            }
            break;
        case K::ShuntEmit:
            if (t <= 0.4f) {
                Vector3 goal = targetLive() ? target->position() : aimPos;
                p = BezierCurve::arcStep(p, goal, centerHeight, dt * lerpSpeed);
                t += dt * lerpSpeed;
                if (t >= 0.35f) {
                    tSecond = 0.0f;
                    startPos = p;
                    lerpSpeed = advanceRate(speed, Vector3::Distance(p, goal));
                }
            } else {
                p = diveLeg(startPos, 0.5f, dt);
            }
            break;
        case K::DoubleCurveEmit:
            if (t <= 1.0f) {
                t += dt * lerpSpeed;
                p = BezierCurve::SecondCurve(t, startPos, middlePos, posA0);
                if (t >= 0.95f) {
                    startPos = middlePos;
                    lerpSpeed = advanceRate(speed, Vector3::Distance(middlePos, aimPos));
                    posA0 = BezierCurve::getSecondCurveMiddlePos(aimPos, middlePos, 0.3f, 0.8f, deviationAngle, forward_);
                }
            } else {
                if (targetLive()) aimPos = target->position();
                tSecond += dt * lerpSpeed;
                p = BezierCurve::SecondCurve(tSecond, middlePos, aimPos, posA0);
            }
            break;
        default:  // the single curve: AllEmit, IntervalEmit, DoubleAllEmit
            // The curve's end follows the target while startPos and posA0 stay as at launch, so
            // the path bends toward a moving target instead of starting over.
            if (targetLive()) aimPos = target->position();
            t += dt * lerpSpeed;
            p = BezierCurve::SecondCurve(t, startPos, aimPos, posA0);
            break;
    }
    transform().setPosition(p);
    face();
}

// A target lost during the first leg leaves aimPos as shoot set it, since neither first leg that
// leads here writes it. The curve begins at startPos, which the hand-over in flightStep must have
// set.
Vector3 Missile::diveLeg(Vector3 controlFrom, float distanceRatio, float dt) {
    // Once the target is gone the last raised aim point stays.
    if (targetLive()) aimPos = target->position() + Vector3::up * 5.0f;
    Vector3 c = BezierCurve::getSecondCurveMiddlePos(aimPos, controlFrom, distanceRatio, 1.0f, deviationAngle, forward_);
    tSecond += dt * lerpSpeed;
    return BezierCurve::SecondCurve(tSecond, startPos, aimPos, c);
}

void Missile::onTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    int layer = go.layer();
    if (layer == BattleLayers::defaultLayer()) return;
    MissileControl* pool = thisControl.get();
    if (!pool) {
        destroy(&gameObject());
        return;
    }
    // Recycling switches the missile off, so a further contact reported after the first cannot
    // explode or count again.
    if (!gameObject().activeInHierarchy()) return;
    // Each side passes through its own robots and missiles and the bullets of both; the other
    // side's missiles are not listed, so touching one ends the flight.
    static constexpr const char* aiIgnores[] = {"AIRobot", "AIBullet", "PlayerBullet", "AIMissile"};
    static constexpr const char* playerIgnores[] = {"PlayerRobot", "PlayerBullet", "AIBullet", "PlayerMissile"};
    for (const char* name : pool->isAI ? aiIgnores : playerIgnores)
        if (BattleLayers::is(layer, name)) return;
    end(layer);
}

void Missile::end(int struckLayer) {
    MissileControl* pool = thisControl.get();
    if (MissileEffectControl* boom = explosionPool()) boom->play(transform().position() + transform().forward() * 5.0f);
    timeFlag = 0.0f;
    hideTrail();
    bool ai = pool ? pool->isAI : true;
    if (pool) pool->recycle(this);
    if (ai && struckLayer == BattleLayers::playerRobot()) BattleKitHooks::call(BattleKitHooks::cameraStartShake);
    if (!ai && struckLayer == BattleLayers::aiRobot()) {
        ++BattleStats::missileHits;
        if (PlayDisplay* d = PlayDisplay::instance()) d->markHit();
    }
}

// ---- MissileControl

void MissileControl::fields(Fields& f) { f("isAI", isAI); }

// All missiles start free, inactive and tied to this pool. thisMissile keeps the full set,
// whatever is in flight.
void MissileControl::awake() {
    thisMissile.clear();
    useableList.clear();
    usingList.clear();
    for (Missile* m : poolItemsBelow<Missile>(*this)) {
        m->thisControl = this;
        thisMissile.emplace_back(m);
        useableList.emplace_back(m);
        m->gameObject().setActive(false);
    }
}

// Only free missiles are written, so one in flight keeps its emit type; a change halfway would
// make flightStep read t and posA0 by another pattern.
void MissileControl::init() {
    for (Ref<Missile>& r : useableList)
        if (Missile* m = r.get()) {
            m->weaponDamage = weaponDamage;
            m->weaponDamageType = weaponDamageType;
            m->missileEmitType = missileEmitType;
        }
}

void MissileControl::addDamage(float ratio) {
    // Bonuses multiply: damage 100 with ratios 20 and then 10 becomes 132, not 130.
    weaponDamage *= 1.0f + ratio / 100.0f;
    for (Ref<Missile>& r : useableList)
        if (Missile* m = r.get()) m->weaponDamage = weaponDamage;
}

// Works on the full set, so missiles in flight change layer too. onTriggerEnter picks its ignore
// list by isAI, which is not set here, so both must name the same side.
void MissileControl::setLayerMask(NPCType npcType) {
    int layer = npcType == NPCType::AINPC ? BattleLayers::aiMissile() : BattleLayers::playerMissile();
    if (layer < 0) return;
    for (Ref<Missile>& r : thisMissile)
        if (Missile* m = r.get()) m->gameObject().setLayer(layer);
}

bool MissileControl::shoot(Vector3 emitPos, Transform* target, float deViationAngle, Vector3 forward) {
    if (!target) return false;
    Missile* m = takeFree();
    if (!m) return false;
    Vector3 dir = BezierCurve::directionOr(emitPos, target->position(), forward);
    m->transform().setRotation(Quaternion::LookRotation(dir));
    m->gameObject().setActive(true);
    WeaponRecycleAll::hangInFlight(m->transform());
    // Position comes after the reparenting and before m->shoot, which takes it as the start of the
    // curve.
    m->transform().setPosition(emitPos);
    m->shoot(target, deViationAngle, forward);
    return true;
}

// Leaves the trail alone: update and end hide it before they call this, and a new caller has to do
// the same.
void MissileControl::recycle(Missile* missile) {
    if (!giveBack(missile)) return;
    missile->setEnabled(false);
    missile->transform().setParent(&transform(), true);
    missile->gameObject().setActive(false);
}

// Ends flights with neither explosion nor hit count; the trail is hidden here because update and
// end are bypassed.
void MissileControl::recycleAll() {
    takeBackAll([this](Missile* m) {
        m->hideTrail();
        m->setEnabled(false);
        m->transform().setParent(&transform(), true);
        m->gameObject().setActive(false);
    });
}
