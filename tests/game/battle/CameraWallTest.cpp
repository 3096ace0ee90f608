// The follow camera at a wall behind the robot: a close wall's glide target, and walking
// backwards into the wall, dashing and jumping there and standing against it under fire, in an
// arena of every level mode, with every robot, at every quality and with the strongest kit. On
// every frame the camera's eye and near plane stay outside the robot's drawn bounds, the robot's
// top shows on screen and the view keeps close to the follow pitch, so the horizon and the
// crosshair's aim stay on the battlefield.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle/SmoothFollowPlayer.h"
#include "battle_driver/GameController.h"
#include "battle_kit/Projectile.h"
#include "core/GameObject.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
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

// The camera's pitch below the horizontal, in degrees.
float pitchOf(const Transform& cam) {
    const Vector3 f = cam.forward();
    return std::atan2(-f.y, Vector2(f.x, f.z).magnitude()) * Mathf::Rad2Deg;
}

// The strongest kit, as `--gear 6:10,8:5,14:5,20:5,1:5` plays it: robot 6 at grade 10, the
// weapons of natures 8, 14 and 20 and chip 1 at grade S.
void useStrongestKit() {
    auto robot = std::make_shared<PlayerRobotStruct>(*PlayerRobotData::getPlayerRobotData(6));
    robot->gradeID = 10;
    robot->playerID = 5 * 10 + 10;
    GameData::currentPlayerRobot = robot;
    GameData::playerRobotID = 6;
    for (int nature : {8, 14, 20}) {
        auto w = std::make_shared<PlayerWeapon>(*PlayerWeaponData::getPlayerWeaponData(nature));
        w->weaponGrade = WeaponGrade::S;
        w->weaponID = (nature - 1) * 5 + 5;
        PlayerWeaponData::DataPlayerWeapon[static_cast<size_t>(nature - 1)] = w;
    }
    GameData::leftWeaponNatureID = 8;
    GameData::rightWeaponNatureID = 14;
    GameData::topWeaponNatureID = 20;
    auto chip = std::make_shared<PlayerSpecialEquipStruct>(*PlayerSpecialEquipData::getPlayerSpecialEquipData(1));
    chip->gradeID = 5;
    chip->specialEquipID = 5;
    GameData::currentPlayerSpecialEquip = chip;
}

// Most the view may pitch below the follow pitch while the camera clears the robot.
constexpr float kPitchLeeway = 10.0f;
}  // namespace

// A wall 4 units behind the ray origin: the glide target takes the hit's x and z and the height
// of the point 9 units along the ray; the camera goes there, outside the robot, at the follow
// pitch.
TEST_F(BattleTest, ACloseWallsGlideTargetKeepsTheHitAndTheCameraClearsTheRobot) {
    startHeldLevel(2);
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
    // Near, not on: each wall ray restarts the glide, which pulls a lifted camera back toward the
    // target along the blend about the world origin.
    EXPECT_NEAR(eye.x, cam.wallPos.x, 0.2f);
    EXPECT_NEAR(eye.z, cam.wallPos.z, 0.2f);
    Bounds robotBounds = drawnBounds(robot().gameObject());
    robotBounds.expand(2.0f * cam.getComponent<Camera>()->nearClipPlane());
    EXPECT_FALSE(robotBounds.contains(eye));
    EXPECT_NEAR(pitchOf(cam.transform()), cam.heightEulerX, kPitchLeeway);
}

namespace {
struct WallCase {
    const char* name;
    int level;
    const char* scene;  // the level's arena
    int robot;          // 0: the strongest kit
    Quality quality;
};

// Each robot, each level mode, each quality, and the strongest kit in a factory arena.
const WallCase kWallCases[] = {
    {"Robot1CityWipeOut", 2, "chengShi_JianMie_02", 1, Quality::High},
    {"Robot2CityDefense", 3, "chengShi_ShouHu", 2, Quality::Medium},
    {"Robot3CitySnipe", 8, "chengShi_ZuJi", 3, Quality::Low},
    {"Robot4CityBoss", 5, "chengShi_Boss", 4, Quality::High},
    {"Robot5FactoryDefense", 16, "gongChang_ShouHu", 5, Quality::Worst},
    {"Robot6FactorySnipe", 22, "gongChang_ZuJi", 6, Quality::High},
    {"StrongestFactoryWipeOutAtHigh", 17, "gongChang_JianMie_02", 0, Quality::High},
    {"StrongestFactoryWipeOutAtMedium", 17, "gongChang_JianMie_02", 0, Quality::Medium},
    {"StrongestFactoryWipeOutAtLow", 17, "gongChang_JianMie_02", 0, Quality::Low},
    {"StrongestFactoryWipeOutAtWorst", 17, "gongChang_JianMie_02", 0, Quality::Worst},
    {"StrongestFactoryBoss", 20, "gongChang_Boss", 0, Quality::High},
};
}  // namespace

class CameraWallTest : public BattleTest, public ::testing::WithParamInterface<WallCase> {
protected:
    std::vector<std::pair<std::string, std::string>> battleScenes() const override {
        return {{GetParam().scene, hv::testing::gameScene(GetParam().scene)}};
    }

    // Steps frames, checking the camera against the robot after each.
    void stepChecked(double seconds, const char* what) {
        SmoothFollowPlayer& follow = *SmoothFollowPlayer::instance();
        Camera& cam = *follow.getComponent<Camera>();
        GameObject& body = robot().gameObject();
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames && !HasFailure(); ++i) {
            stepFrames(1);
            const Bounds b = drawnBounds(body);
            const float n = cam.nearClipPlane();
            const Vector3 eye = cam.transform().position();
            for (const Vector3& p : {eye, cam.viewportToWorldPoint({0, 0, n}), cam.viewportToWorldPoint({1, 0, n}),
                                     cam.viewportToWorldPoint({0, 1, n}), cam.viewportToWorldPoint({1, 1, n})})
                EXPECT_FALSE(b.contains(p)) << what << ", frame " << i << ": the camera at " << eye.x << ", " << eye.y
                                            << ", " << eye.z << " reaches " << p.x << ", " << p.y << ", " << p.z
                                            << " inside the robot's bounds " << b.min().x << ".." << b.max().x << ", "
                                            << b.min().y << ".." << b.max().y << ", " << b.min().z << ".." << b.max().z;
            const Vector3 middle = robot().damagePoint->position();
            const Vector3 v = cam.worldToViewportPoint({middle.x, b.max().y, middle.z});
            EXPECT_TRUE(v.z > n && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)
                << what << ", frame " << i << ": the robot's top is off screen at " << v.x << ", " << v.y << ", " << v.z;
            const Vector3 f = cam.transform().forward();
            const float horizon = cam.worldToViewportPoint(eye + Vector3(f.x, 0.0f, f.z).normalized() * 1000.0f).y;
            EXPECT_LT(horizon, 0.92f) << what << ", frame " << i << ": the view looks down at the ground, the horizon at "
                                      << horizon << " of its height";
        }
    }
};

TEST_P(CameraWallTest, TheCameraStaysOutsideTheRobotAndOnTheBattlefieldAtAWall) {
    const WallCase& c = GetParam();
    const auto row = LevelData::getLevelData(c.level);
    ASSERT_TRUE(row && row->mapStr == c.scene) << "level " << c.level << " is not fought in " << c.scene;
    GlobalData::qualityLevel = c.quality;
    if (c.robot == 0)
        useStrongestKit();
    else
        GameData::currentPlayerRobot = PlayerRobotData::getPlayerRobotData(c.robot);
    startHeldLevel(c.level, c.scene);
    stepSeconds(6.0);  // the intro and the fall from the spawn height
    RobotControl& r = robot();

    // Twelve units in front of the nearest wall behind the robot, unless it is nearer already.
    const int walls = 1 << LayerMask::nameToLayer("Wall");
    const Vector3 ahead = Vector3(r.transform().forward().x, 0.0f, r.transform().forward().z).normalized();
    auto wallBehind = [&](RaycastHit& hit) {
        return Physics::raycast(r.transform().position() + Vector3::up * 2.0f, ahead * -1.0f, hit, 400.0f, walls);
    };
    RaycastHit hit;
    ASSERT_TRUE(wallBehind(hit)) << "no wall behind the robot";
    if (hit.distance > 12.0f) {
        r.transform().setPosition(r.transform().position() - ahead * (hit.distance - 12.0f));
        r.myRigidbody->setVelocity(Vector3::zero);
        stepSeconds(1.0);
    }

    Input::feedKey(KeyCode::S, true);
    stepChecked(6.0, "walking backwards into the wall");
    ASSERT_TRUE(wallBehind(hit) && hit.distance < 3.0f) << "not at the wall";
    r.setWalkToFastMove();
    stepChecked(2.0, "dashing into it");
    Input::feedKey(KeyCode::S, false);
    stepChecked(1.0, "stopping there");
    r.setWalkToFly();
    stepChecked(5.0, "jumping there");

    // Ten bullets a second from ahead, each shoving the robot back against the wall.
    GameObject* bullet = GameObject::create("AIBullet");
    bullet->setLayer(LayerMask::nameToLayer("AIBullet"));
    bullet->transform().setForward(ahead * -1.0f);
    auto* hull = bullet->addComponent<BoxCollider>();
    hull->setIsTrigger(true);
    bullet->addComponent<Projectile>();  // no damage: the robot stands the whole burst
    for (int i = 0; i < 100 && !HasFailure(); ++i) {
        r.onTriggerEnter(*hull);
        stepChecked(0.1, "under fire");
    }
}

INSTANTIATE_TEST_SUITE_P(Arenas, CameraWallTest, ::testing::ValuesIn(kWallCases),
                         [](const ::testing::TestParamInfo<WallCase>& p) { return std::string(p.param.name); });
