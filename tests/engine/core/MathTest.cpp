/*
 * Checks the math types against results worked out by hand: rotations, blends, transforms, ray
 * hits and random ranges. The expected values take x as right, y as up and z as forward, so a yaw
 * of 90 degrees turns forward to +x. Inputs without a natural answer, such as zero vectors or
 * opposite directions, must still give finite, defined results. The random generator is static, so
 * its test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include "math/Math.h"
#include "math/Random.h"

using namespace hv;

// Compares component by component; a failure is reported at a line in here, not at the caller's.
static void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAppliesZThenXThenY) {
    // Ry * Rx * Rz: a 90 degree roll then pitch then yaw.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    expectNear(q * Vector3::forward, {0, -1, 0});  // positive pitch lowers the nose, yaw leaves it down
    expectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, {1, 0, 0});
    // A pitch of 30 degrees gives y = -sin 30 = -0.5 and z = cos 30 = 0.866.
    expectNear(Quaternion::Euler(30, 0, 0) * Vector3::forward, {0, -0.5f, 0.8660254f});
    Quaternion order = Quaternion::Euler(10, 20, 30);
    // The rightmost factor acts first: roll 30 about z, then pitch 10 about x, then yaw 20 about
    // y.
    Quaternion manual = Quaternion::AngleAxis(20, Vector3::up) * Quaternion::AngleAxis(10, Vector3::right) *
                        Quaternion::AngleAxis(30, Vector3::forward);
    EXPECT_TRUE(order == manual);
}

TEST(Math, EulerAnglesReadBackIn0To360) {
    struct Case { Vector3 in, out; };
    for (Case c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, -30}, {350, 340, 330}},
                   Case{{0, 370, 0}, {0, 10, 0}}, Case{{45, 180, 0}, {45, 180, 0}}}) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // A wider tolerance, in degrees, since the angles pass through a float quaternion and
        // back.
        expectNear(e, c.out, 1e-2f);
        EXPECT_TRUE(Quaternion::Euler(e) == Quaternion::Euler(c.in));
    }
    // Gimbal lock still gives the same rotation back.
    Quaternion g = Quaternion::Euler(90, 30, 20);
    // At a pitch of 90, yaw and roll turn about the same line and only their difference counts:
    // (90, 30, 20) equals (90, 10, 0). The angles may therefore come back different, so rotations
    // are compared.
    EXPECT_TRUE(Quaternion::Euler(g.eulerAngles()) == g);
}

TEST(Math, SlerpOfVectorsTurnsAndBlendsLength) {
    expectNear(Vector3::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f), Vector3(0.7071068f, 0, 0.7071068f) * 1.5f);
    // Antiparallel: a defined half turn through some perpendicular, never NaN.
    Vector3 mid = Vector3::Slerp({0, 0, 1}, {0, 0, -1}, 0.5f);
    EXPECT_TRUE(isFinite(mid));
    EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(mid, {0, 0, 1}), 0.0f, 1e-4f);
    // Zero length and clamped fractions.
    expectNear(Vector3::Slerp({0, 0, 0}, {0, 2, 0}, 0.5f), {0, 1, 0});
    // A fraction of 2 is clamped to 1 and gives the end value; the -1 below is clamped to 0 and
    // gives the start.
    expectNear(Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 2.0f), {0, 1, 0});
    expectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, -1.0f), {0, 0, 0});
}

TEST(Math, DegenerateInputsNeverGiveNaN) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    EXPECT_TRUE(isFinite(Quaternion::LookRotation(Vector3::up)));
    expectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    // Opposite vectors have a zero cross product and so no axis of their own; any half turn about
    // a perpendicular will do.
    EXPECT_TRUE(isFinite(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0})));
    expectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
    expectNear(Vector3::zero.normalized(), Vector3::zero);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // Negated identity is the same rotation, but its dot product with identity is -1, where the
    // plain formula divides by the sine of a half turn, zero.
    EXPECT_TRUE(isFinite(Quaternion::Slerp(Quaternion::identity, Quaternion(0, 0, 0, -1), 0.5f)));
    EXPECT_TRUE(isFinite(Quaternion(0, 0, 0, 0).normalized()));
}

TEST(Math, AngleBlendsTakeTheShortWay) {
    // The short way from 350 to 10 is +20, and half of it gives 360; the result is not wrapped to
    // 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-2f);
    float v = 0;
    float x = 0;
    // 600 steps of 1/60 s make 10 s, far longer than the 0.3 s smoothing time. v carries the speed
    // from call to call and must persist.
    for (int i = 0; i < 600; ++i) x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60.0f);
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(Math, TransformsOfPointsAndPlanes) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale acts first, then rotation, then translation: (0,0,1) becomes (0,0,2), then (2,0,0),
    // then (3,2,3).
    expectNear(m.multiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    expectNear(m.inverse().multiplyPoint3x4({3, 2, 3}), {0, 0, 1});
    Plane p({0, 1, 0}, Vector3{0, 2, 0});
    float enter = 0;
    EXPECT_TRUE(p.raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
    EXPECT_NEAR(enter, 8.0f, 1e-5f);
    EXPECT_FALSE(p.raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    Bounds b({0, 0, 0}, {2, 2, 2});
    float d = 0;
    EXPECT_TRUE(b.intersectRay(Ray({-5, 0, 0}, {1, 0, 0}), &d));
    // The second Bounds argument is the full size, so the near face is at x = -1, 4 away from -5.
    EXPECT_NEAR(d, 4.0f, 1e-5f);
}

TEST(Random, RangesIncludeWhatTheySay) {
    Random::seed(7);
    bool sawA = false, sawB = false, sawBExcluded = false;
    for (int i = 0; i < 2000; ++i) {
        int r = Random::rangeInclusive(1, 3);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 3);
        sawA |= r == 1;
        sawB |= r == 3;
        // The integer range leaves out its upper end, unlike rangeInclusive above; the float range
        // may return either end.
        int e = Random::range(1, 3);
        ASSERT_GE(e, 1);
        ASSERT_LE(e, 2);
        sawBExcluded |= e == 3;
        float f = Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawA && sawB);
    EXPECT_FALSE(sawBExcluded);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
    Random::seed(42);
    int a = Random::rangeInclusive(0, 1000000);
    Random::seed(42);
    EXPECT_EQ(a, Random::rangeInclusive(0, 1000000));
}
