/*
 * Checks the camera's conversions between world, screen and viewport, and which camera counts as
 * the main one. Points placed in the camera's own space are carried to the screen and back for
 * several poses, then fixed pixel values pin down the axes, depth and field of view. The last test
 * follows one tagged and one untagged camera through being disabled, deactivated, reordered and
 * destroyed. Each test builds its own harness before it makes cameras.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "core/Screen.h"

using namespace hv;
using namespace hv::test;

namespace {

// Takes away the part of v that lies along the ray; what is left is the perpendicular distance.
// This holds only for a direction of unit length, and a point behind the origin counts as on the
// line too.
float distanceToRay(const Ray& r, Vector3 p) {
    const Vector3 v = p - r.origin;
    return (v - r.direction * Vector3::Dot(v, r.direction)).magnitude();
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    bool ortho;
    float fov;
    Rect rect;
};

}  // namespace

// world -> screen -> ray passes through the point; world -> screen -> world returns it; the
// depth is the distance along the view axis, for several poses, projections and rects.
TEST(Camera, ConversionsRoundTrip) {
    hv::testing::Harness h;
    Screen::setSize(1280, 720);
    const Pose poses[] = {
        {{0, 0, -10}, {0, 0, 0}, false, 60, {0, 0, 1, 1}},
        {{5, 12, -3}, {35, 120, 0}, false, 45, {0, 0, 1, 1}},
        {{-4, 2, 8}, {-10, 200, 15}, false, 90, {0.25f, 0.1f, 0.5f, 0.8f}},
        {{0, 20, 0}, {90, 0, 0}, true, 60, {0, 0, 1, 1}},
        {{3, 1, -6}, {5, 30, 0}, true, 60, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    const Vector3 local[] = {{0, 0, 5}, {1.5f, -2, 8}, {-3, 2.5f, 20}, {0.2f, 0.1f, 1}, {4, -1, 40}};
    for (const Pose& pose : poses) {
        // The look-at target is only a placeholder: the Euler angles set next replace the
        // rotation, roll included.
        Camera* cam = makeCamera(pose.position, pose.position + Vector3::forward);
        cam->transform().setEulerAngles(pose.euler);
        cam->setOrthographic(pose.ortho);
        cam->setOrthographicSize(6);
        cam->setFieldOfView(pose.fov);
        cam->setRect(pose.rect);
        for (const Vector3& l : local) {
            // The points are given in the camera's own space, so l.z is itself the depth expected
            // in s.z.
            const Vector3 world = cam->transform().transformPoint(l);
            const Vector3 s = cam->worldToScreenPoint(world);
            EXPECT_NEAR(s.z, l.z, 1e-3f);
            const Ray ray = cam->screenPointToRay(s);
            EXPECT_LT(distanceToRay(ray, world), 1e-3f) << "pose " << pose.position.toString();
            EXPECT_LT(Vector3::Distance(cam->screenToWorldPoint(s), world), 1e-3f);
            const Vector3 v = cam->worldToViewportPoint(world);
            // The tolerance is wider here because this distance is in pixels, up to 1280, not in
            // world units.
            EXPECT_LT(Vector3::Distance(cam->viewportToScreenPoint(v), s), 1e-2f);
            EXPECT_LT(Vector3::Distance(cam->viewportToWorldPoint(v), world), 1e-3f);
            EXPECT_LT(distanceToRay(cam->viewportPointToRay(v), world), 1e-3f);
        }
        destroyImmediate(&cam->gameObject());
    }
}

// A round trip would also pass if both directions shared the same error, so this test compares
// single conversions with known values.
TEST(Camera, ScreenAxesDepthAndFieldOfView) {
    hv::testing::Harness h;
    // Evaluated left to right in integers: 17280 / 9 = 1920. Grouping 16 / 9 first would give 1.
    Screen::setSize(1080 * 16 / 9, 1080);
    Camera* cam = makeCamera({0, 0, 0}, {0, 0, 1});
    // Screen origin bottom-left, y up; the view axis hits the centre.
    const Vector3 centre = cam->worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, Screen::width() / 2.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-2f);
    EXPECT_GT(cam->worldToScreenPoint({0, 1, 10}).y, 540.0f);
    EXPECT_GT(cam->worldToScreenPoint({1, 0, 10}).x, centre.x);
    // Behind the camera: negative depth, and the point mirrors through the centre.
    const Vector3 behind = cam->worldToViewportPoint({0.5f, 0.5f, -4});
    // Dividing by the negative depth flips the sign: 0.5 / -4 is below zero, so x and y fall under
    // the centre's 0.5.
    EXPECT_NEAR(behind.z, -4.0f, 1e-4f);
    EXPECT_LT(behind.x, 0.5f);
    EXPECT_LT(behind.y, 0.5f);
    // A 60 degree view is 2 * 10 * tan(30) = 11.55 units high at 10 units: a body 2 units high
    // covers about 187 of 1080 pixels.
    const float top = cam->viewportToWorldPoint({0.5f, 1, 10}).y, bottom = cam->viewportToWorldPoint({0.5f, 0, 10}).y;
    EXPECT_NEAR(top - bottom, 11.547f, 1e-2f);
    const float pixels = cam->worldToScreenPoint({0, 1, 10}).y - cam->worldToScreenPoint({0, -1, 10}).y;
    EXPECT_NEAR(pixels, 187.06f, 0.1f);
    EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-3f);
    cam->setAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

// Being main takes the tag, an enabled component and an active object together; losing one of them
// makes main() null, and restoring it brings the same camera back.
TEST(Camera, MainIsTheLiveCameraTaggedMainCamera) {
    hv::testing::Harness h;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = makeCamera({0, 0, 0}, {0, 0, 1}, "UI Camera");
    other->gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = makeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::main(), main);
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main->setEnabled(true);
    EXPECT_EQ(Camera::main(), main);
    main->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main->gameObject().setActive(true);
    // Drawing order follows depth.
    other->setDepth(5);
    // main was created second, yet -1 sorts before 5, so it comes first in the list.
    main->setDepth(-1);
    ASSERT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::allCameras()[0], main);
    // The object goes at once, so the pointer main must not be used from here on.
    destroyImmediate(&main->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}
