// The follow camera at a wall behind the robot: a close wall's glide target, and walking
// backwards into the wall, dashing and jumping there and standing against it under fire, with
// the camera outside the robot's drawn bounds (and its near plane's reach) on every frame and
// the robot on screen, for every robot.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle/SmoothFollowPlayer.h"
#include "battle_driver/GameController.h"
#include "battle_kit/Projectile.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "render/Camera.h"
#include "render/Renderer.h"

using namespace hv;

namespace {
// World bounds of everything the robot draws as a solid shape (its model and weapons).
Bounds drawnBounds(GameObject& robot) {
    std::vector<MeshRenderer*> parts = robot.getComponentsInChildren<MeshRenderer>();
    Bounds all = parts.empty() ? Bounds(robot.transform().position(), Vector3::zero) : parts.front()->bounds();
    for (MeshRenderer* r : parts)
        if (r->isActiveAndEnabled()) all.encapsulate(r->bounds());
    return all;
}
}  // namespace

// A wall 4 units behind the ray origin: the glide target takes the hit's x and z and the height
// of the point 9 units along the ray; the camera goes there but lifted clear over the robot.
TEST_F(BattleTest, ACloseWallsGlideTargetKeepsTheHitAndTheCameraClearsTheRobot) {
    startLevel(2);
    play();
    for (Ref<AIControl>& r : driver().aiCtrl)
        if (AIControl* a = r.get()) {
            a->setPause();
            a->setEnabled(false);
        }
    stepSeconds(5.0);
    SmoothFollowPlayer& cam = *SmoothFollowPlayer::instance();
    Transform& origin = *cam.cameraDirToPlayer;
    const Vector3 o = origin.position(), back = origin.forward();
    const Vector3 flat = Vector3(back.x, 0.0f, back.z).normalized();
    GameObject* wall = GameObject::create("Wall");
    wall->setLayer(LayerMask::nameToLayer("Wall"));
    wall->transform().setPosition(Vector3(o.x, 5.0f, o.z) + flat * (4.0f * Vector2(back.x, back.z).magnitude() + 1.0f));
    wall->transform().setForward(flat);
    wall->addComponent<BoxCollider>()->setSize({40.0f, 10.0f, 2.0f});
    stepFrames(1);
    cam.wallRayStep();
    ASSERT_TRUE(cam.isWall);
    EXPECT_NEAR(cam.distanceToPlayer, 4.0f, 0.05f);
    const Vector3 hit = o + back * cam.distanceToPlayer;
    EXPECT_NEAR(cam.wallPos.x, hit.x, 1e-3f);
    EXPECT_NEAR(cam.wallPos.z, hit.z, 1e-3f);
    EXPECT_NEAR(cam.wallPos.y, o.y + back.y * 9.0f, 1e-3f);
    robot().setEnabled(false);  // it stands where it is
    stepSeconds(4.0);
    const Vector3 eye = cam.transform().position();
    // Near, not on: each wall ray restarts the glide, which pulls the lifted camera back toward
    // the target along the blend about the world origin.
    EXPECT_NEAR(eye.x, cam.wallPos.x, 0.2f);
    EXPECT_NEAR(eye.z, cam.wallPos.z, 0.2f);
    EXPECT_GT(eye.y, cam.wallPos.y + 1.0f);
    EXPECT_GT(eye.y, drawnBounds(robot().gameObject()).max().y + 1.0f);
}

// Robot group and quality.
class CameraWallTest : public BattleTest, public ::testing::WithParamInterface<RobotAtQuality> {
protected:
    // Steps frames, checking the camera against the robot after each.
    void stepChecked(double seconds, const char* what) {
        Camera& cam = *SmoothFollowPlayer::instance()->getComponent<Camera>();
        GameObject& body = robot().gameObject();
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames && !HasFailure(); ++i) {
            stepFrames(1);
            Bounds b = drawnBounds(body);
            b.expand(2.0f * cam.nearClipPlane());
            const Vector3 eye = cam.transform().position();
            EXPECT_FALSE(b.contains(eye)) << what << ", frame " << i << ": the camera at " << eye.x << ", " << eye.y
                                          << ", " << eye.z << " is inside the robot's bounds " << b.min().x << ".."
                                          << b.max().x << ", " << b.min().y << ".." << b.max().y << ", " << b.min().z
                                          << ".." << b.max().z;
            const Vector3 v = cam.worldToViewportPoint(robot().damagePoint->position());
            EXPECT_TRUE(v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)
                << what << ", frame " << i << ": the robot is off screen at " << v.x << ", " << v.y << ", " << v.z;
        }
    }
};

TEST_P(CameraWallTest, TheCameraStaysOutsideTheRobotBackedAgainstAWall) {
    auto [group, quality] = GetParam();
    GlobalData::qualityLevel = quality;
    GameData::currentPlayerRobot = PlayerRobotData::getPlayerRobotData(group);
    startLevel(2);  // the robot starts 20 units from the south wall, its back to it
    play();
    for (Ref<AIControl>& r : driver().aiCtrl)
        if (AIControl* a = r.get()) {  // held: the test's own bullets only
            a->setPause();
            a->setEnabled(false);
        }
    stepSeconds(5.0);  // the intro and the fall from the spawn height
    RobotControl& r = robot();
    const float startZ = r.transform().position().z;

    Input::feedKey(KeyCode::S, true);
    stepChecked(5.0, "walking backwards into the wall");
    ASSERT_LT(r.transform().position().z, startZ - 15.0f) << "at the wall";
    r.setWalkToFastMove();
    stepChecked(2.0, "dashing into it");
    Input::feedKey(KeyCode::S, false);
    stepChecked(1.0, "stopping there");
    r.setWalkToFly();
    stepChecked(5.0, "jumping there");

    // Ten bullets a second from ahead, each shoving the robot back against the wall.
    GameObject* bullet = GameObject::create("AIBullet");
    bullet->setLayer(LayerMask::nameToLayer("AIBullet"));
    bullet->transform().setForward(r.transform().forward() * -1.0f);
    auto* hull = bullet->addComponent<BoxCollider>();
    hull->setIsTrigger(true);
    bullet->addComponent<Projectile>();  // no damage: the robot stands the whole burst
    for (int i = 0; i < 100 && !HasFailure(); ++i) {
        r.onTriggerEnter(*hull);
        stepChecked(0.1, "under fire");
    }
}

INSTANTIATE_TEST_SUITE_P(Robots, CameraWallTest,
                         ::testing::Values(std::make_tuple(1, Quality::High), std::make_tuple(2, Quality::High),
                                           std::make_tuple(3, Quality::High), std::make_tuple(4, Quality::High),
                                           std::make_tuple(5, Quality::High), std::make_tuple(6, Quality::High),
                                           std::make_tuple(6, Quality::Worst)),
                         robotAtQualityName);
