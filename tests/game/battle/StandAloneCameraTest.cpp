// The two stand-alone cameras: SmoothFollow (damped follow, wall ray, glide) and TestSmoothFollow
// (orbiting follow).
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/SmoothFollow.h"
#include "battle_kit/BattleTypes.h"
#include "core/GameObject.h"
#include "physics/Collider.h"

using namespace hv;

namespace {
Transform* node(const char* name, Vector3 at, Transform* parent = nullptr) {
    GameObject* go = GameObject::create(name);
    if (parent) go->transform().setParent(parent, false);
    go->transform().setPosition(at);
    return &go->transform();
}

struct Rig {
    Transform* robot;
    Transform* height;
    Transform* look;
    SmoothFollow* camera;
};

// A robot standing at the origin facing +z, with its height source and look target, and a
// SmoothFollow camera somewhere behind it.
Rig rig() {
    Rig r;
    r.robot = node("Robot", {0, 0, 0});
    r.height = node("Height", {0, 2, 0}, r.robot);
    r.look = node("Look", {0, 6, 0}, r.robot);
    GameObject* cam = GameObject::create("Camera");
    cam->transform().setPosition({5, 3, -40});
    r.camera = cam->addComponent<SmoothFollow>();
    r.camera->followRotationTarget = r.robot;
    r.camera->followHeightTarget = r.height;
    r.camera->lookTarget = r.look;
    r.camera->detectLayer.value = 1 << BattleLayers::wall();
    return r;
}

void wallAt(float z) {
    GameObject* wall = GameObject::create("Wall");
    wall->setLayer(BattleLayers::wall());
    wall->transform().setPosition({0, 5, z});
    wall->addComponent<BoxCollider>()->setSize({40, 30, 1});
}
}  // namespace

using StandAloneCameraTest = BattleTest;

TEST_F(StandAloneCameraTest, WithoutInitTheWallRayIsEmptyAndTheLookTargetDropsOntoTheHeightSource) {
    Rig r = rig();
    wallAt(-10);
    stepFrames(1);
    EXPECT_EQ(r.camera->maxRayDistance, 0.0f);
    EXPECT_EQ(r.look->position(), r.height->position());  // the first frame: distanceLockToRobot is 0
    stepFrames(20);
    EXPECT_FALSE(r.camera->isWall);
}

TEST_F(StandAloneCameraTest, ItFollowsBehindAtItsDistanceAndHeightAndGlidesToAWall) {
    Rig r = rig();
    r.camera->init();
    EXPECT_NEAR(r.camera->maxRayDistance, std::sqrt(20.0f * 20.0f + 12.0f * 12.0f), 1e-3f);
    stepSeconds(8.0);
    Vector3 p = r.camera->transform().position();
    EXPECT_NEAR(p.z, -20.0f, 0.5f);
    EXPECT_NEAR(p.x, 0.0f, 0.5f);
    EXPECT_NEAR(p.y, 12.0f, 0.5f);  // 10 above the height source
    // The robot turns round: the camera swings behind it again.
    r.robot->setEulerAngles({0, 180, 0});
    stepSeconds(8.0);
    EXPECT_NEAR(r.camera->transform().position().z, 20.0f, 0.5f);
    // A wall between them: the camera glides onto it, no nearer than 5 to the robot.
    r.robot->setEulerAngles({0, 0, 0});
    stepSeconds(8.0);
    wallAt(-3);
    stepSeconds(2.0);
    EXPECT_TRUE(r.camera->isWall);
    Vector3 onWall = r.camera->transform().position();
    EXPECT_NEAR(Vector3::Distance(onWall, r.robot->position()), 5.0f, 0.5f);
}

TEST_F(StandAloneCameraTest, TheOrbitingCameraKeepsStillWithoutATargetAndSwingsRoundWithOne) {
    GameObject* cam = GameObject::create("Orbit");
    cam->transform().setPosition({1, 2, 3});
    auto* orbit = cam->addComponent<TestSmoothFollow>();
    stepSeconds(1.0);
    EXPECT_EQ(cam->transform().position(), Vector3(1, 2, 3));
    Transform* target = node("Target", {0, 0, 0});
    orbit->target = target;
    orbit->Init();
    stepSeconds(20.0);
    Vector3 behind = cam->transform().position();
    EXPECT_NEAR(behind.z, -10.0f, 0.5f);
    EXPECT_NEAR(behind.y, 5.0f, 0.3f);
    orbit->visualAngleBack();  // the ratio runs from 1 to -1 in 4 s: the camera ends in front
    stepSeconds(30.0);
    EXPECT_NEAR(cam->transform().position().z, 10.0f, 0.5f);
    EXPECT_NEAR(cam->transform().forward().z, -1.0f, 0.1f);
}
