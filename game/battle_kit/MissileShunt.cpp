/*
 * Flies one object along an arc and then a Bezier curve. shoot fixes depth and pace from the
 * starting distance and has to run first, since update does nothing until isStartShoot is set. The
 * second leg runs on past its end, as tShunt has no upper limit.
 */
#include "battle_kit/MissileShunt.h"

#include "battle_kit/Missiles.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"

using namespace hv;

HV_REGISTER_COMPONENT(MissileShunt);

void MissileShunt::fields(Fields& f) {
    f("speed", speed);
    f("target", target);
    f("deViationAngle", deViationAngle);
}

void MissileShunt::shoot(Transform* aimTarget, float) {
    t = 0.0f;
    isStartShoot = true;
    target = aimTarget;
    Vector3 p = transform().position();
    aimPos = aimTarget ? aimTarget->position() : p + transform().forward() * 100.0f;
    float d = Mathf::Max(Vector3::Distance(p, aimPos), 1.0f);
    // At distance 200 and speed 500 the arc centre lies 120 below the midpoint and t gains 2.5 a
    // second, reaching 0.35 after 0.14 s.
    centerHeight = 0.6f * d;
    lerpSpeed = speed / d;
    frontPosition = p;
}

void MissileShunt::update() {
    if (!isStartShoot) return;
    float dt = Time::deltaTime();
    Vector3 p = transform().position();
    Transform* tr = target.get();
    bool live = tr && tr->gameObject().activeInHierarchy();
    // Once the target is gone the flight keeps to the last point it knew.
    if (t <= 0.4f) {
        Vector3 goal = live ? tr->position() : aimPos;
        p = BezierCurve::arcStep(p, goal, centerHeight, dt * lerpSpeed);
        t += dt * lerpSpeed;
        // t is tested after its step, so even a long frame from 0.3 to 0.5 sets startPos before
        // the curve needs it.
        if (t >= 0.35f) {
            startPos = p;
            tShunt = 0.0f;
            lerpSpeed = speed / Mathf::Max(Vector3::Distance(p, goal), 1.0f);
        }
    } else {
        if (live) aimPos = tr->position() + Vector3::up * 5.0f;
        Vector3 c = BezierCurve::getSecondCurveMiddlePos(aimPos, startPos, 0.5f, 1.0f, deViationAngle, transform().forward());
        tShunt += dt * lerpSpeed;
        p = BezierCurve::SecondCurve(tShunt, startPos, aimPos, c);
    }
    transform().setPosition(p);
    Vector3 moved = p - frontPosition;
    if (moved.sqrMagnitude() > 1e-10f) transform().setRotation(Quaternion::LookRotation(moved));
    frontPosition = p;
}
