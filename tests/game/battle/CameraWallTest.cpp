// The follow camera at a wall behind the robot, and the robot drawn fading as the eye nears it:
// a close wall's glide target; the fade easing over frames and cutting at once what reaches the
// near plane; hit effects and casings fading close in front of the eye; and walking backwards into the wall, dashing and jumping there and standing against
// it under fire, then the eye brought to the robot by hand (at the lowest quality, where the
// camera does not glide in front of walls, the only way it comes close), in an arena of every
// level mode, with every robot, at every quality and with the strongest kit; and parts fitted
// after the fade began. On every frame, whatever of the robot is drawn lies outside the near plane, and
// with the eye close the robot's drawn share of the screen stays small; away from the wall again,
// it is drawn whole within a second of the eye's being clear of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <memory>
#include <vector>

#include "BattleFixture.h"
#include "battle/FollowFade.h"
#include "battle/RobotLoadWeaponEquipment.h"
#include "battle/RobotControl.h"
#include "battle/SmoothFollowPlayer.h"
#include "battle_driver/GameController.h"
#include "battle_kit/GunEmitter.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/Laser.h"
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
#include "render/ParticleSystem.h"
#include "render/Renderer.h"

using namespace hv;

namespace {
// World bounds of the robot's solid shapes (its model and weapons).
Bounds bodyBounds(GameObject& robot) {
    std::vector<MeshRenderer*> parts = robot.getComponentsInChildren<MeshRenderer>();
    Bounds all(robot.transform().position(), Vector3::zero);
    bool any = false;
    for (MeshRenderer* r : parts) {
        if (!r->isActiveAndEnabled()) continue;
        if (any) all.encapsulate(r->bounds());
        else all = r->bounds();
        any = true;
    }
    return all;
}

float eyeDistance(const Camera& cam, const Bounds& b) {
    const Vector3 eye = cam.transform().position();
    return Vector3::Distance(b.closestPoint(eye), eye);
}

// The eye and the near plane's corners and centre.
std::array<Vector3, 6> nearPoints(const Camera& cam) {
    const float n = cam.nearClipPlane();
    return {cam.transform().position(),           cam.viewportToWorldPoint({0, 0, n}), cam.viewportToWorldPoint({1, 0, n}),
            cam.viewportToWorldPoint({0, 1, n}), cam.viewportToWorldPoint({1, 1, n}), cam.viewportToWorldPoint({0.5f, 0.5f, n})};
}

// The part of the viewport (0..1 both ways) that a box covers: the hull of its corners in front
// of the near plane and of the points where its edges cross it. False when it lies behind.
bool viewportRect(const Camera& cam, const Bounds& b, Rect& out) {
    const Vector3 eye = cam.transform().position(), fwd = cam.transform().forward();
    const float n = cam.nearClipPlane();
    Vector3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                  i & 4 ? b.extents.z : -b.extents.z);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    bool any = false;
    auto take = [&](Vector3 p) {
        const Vector3 v = cam.worldToViewportPoint(p);
        lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
        lo[1] = std::min(lo[1], v.y), hi[1] = std::max(hi[1], v.y);
        any = true;
    };
    for (int i = 0; i < 8; ++i) {
        const float zi = Vector3::Dot(c[i] - eye, fwd);
        if (zi >= n) take(c[i]);
        for (int bit : {1, 2, 4}) {
            if (i & bit) continue;  // each edge once, from its lower corner
            const Vector3 j = c[i | bit];
            const float zj = Vector3::Dot(j - eye, fwd);
            if ((zi < n) != (zj < n)) take(c[i] + (j - c[i]) * ((n - zi) / (zj - zi)));
        }
    }
    if (!any) return false;
    const float x0 = std::clamp(lo[0], 0.0f, 1.0f), x1 = std::clamp(hi[0], 0.0f, 1.0f);
    const float y0 = std::clamp(lo[1], 0.0f, 1.0f), y1 = std::clamp(hi[1], 0.0f, 1.0f);
    out = Rect(x0, y0, x1 - x0, y1 - y0);
    return out.width > 0.0f && out.height > 0.0f;
}

// The robot's drawn share of the screen: on a 64 x 36 grid, each cell takes the largest coverage
// of the robot's drawn renderers whose projected bounds cover its centre (so a ghost at a quarter
// counts a quarter), averaged over the grid.
float drawnShare(const Camera& cam, GameObject& robot) {
    constexpr int W = 64, H = 36;
    static std::array<float, W * H> cells;
    cells.fill(0.0f);
    for (Renderer* r : robot.getComponentsInChildren<Renderer>()) {
        const float cover = r->coverageFrom(cam);
        Rect v;
        if (!r->isActiveAndEnabled() || cover <= 0.0f || !cam.seesLayer(r->gameObject().layer()) ||
            !viewportRect(cam, r->bounds(), v))
            continue;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (v.contains({(x + 0.5f) / W, (y + 0.5f) / H})) cells[y * W + x] = std::max(cells[y * W + x], cover);
    }
    float sum = 0.0f;
    for (float c : cells) sum += c;
    return sum / (W * H);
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

// Nearer than this to the robot's solid bounds the eye counts as close, and the robot's drawn share
// of the screen stays below kCloseShare. At the wall with the robot 12 units from it the eye is
// kClear from the robot or more; the robot is then drawn whole, its fade at least kWhole (the
// screen door keeps the nearest sixteenth of the pixels: from 31/32 on, all of them).
constexpr float kClose = 3.0f, kCloseShare = 0.2f, kClear = 8.5f, kWhole = 31.0f / 32.0f;
}  // namespace

// A wall 4 units behind the ray origin: the glide target takes the hit's x and z and the height
// of the point 9 units along the ray; the camera goes there and faces along cameraDir at the wall
// pitch (the follow pitch and a tenth of a degree).
TEST_F(BattleTest, ACloseWallsGlideTargetKeepsTheHitAndTheCameraGoesThere) {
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
    EXPECT_LT(Vector3::Distance(cam.transform().position(), cam.wallPos), 1e-3f);
    EXPECT_LT(Vector3::Angle(cam.transform().forward(), cam.cameraDir->forward()), 0.01f);
    EXPECT_NEAR(cam.cameraDir->localEulerAngles().x, cam.heightEulerX + 0.1f, 1e-3f);
}

// Level 2 five seconds in, the robot standing where it is and the follow camera left where the
// test puts it.
class HeldEyeTest : public BattleTest {
protected:
    SmoothFollowPlayer& holdTheEye() {
        startHeldLevel(2);
        stepSeconds(5.0);
        SmoothFollowPlayer& follow = *SmoothFollowPlayer::instance();
        follow.isInitGuide = true;  // the follow leaves the camera where the test puts it
        robot().setEnabled(false);
        return follow;
    }
};

// The camera put in the middle of the standing robot, facing its way: what reaches the near plane
// goes at once, the rest eases down to the ghost over a few frames, not in one; taken 30
// units away, the robot eases back to fully drawn. A part taken off the robot while faded is drawn
// whole again.
TEST_F(HeldEyeTest, TheRobotsFadeEasesOverFramesAndCutsWhatReachesTheNearPlaneAtOnce) {
    SmoothFollowPlayer& follow = holdTheEye();
    Camera& cam = *follow.getComponent<Camera>();
    GameObject& body = robot().gameObject();
    const std::vector<Renderer*> parts = body.getComponentsInChildren<Renderer>();
    auto fades = [&] {
        float lo = 1.0f, hi = 0.0f;
        for (Renderer* r : parts)
            if (r->isActiveAndEnabled() && r->fade() > 0.0f) lo = std::min(lo, r->fade()), hi = std::max(hi, r->fade());
        return std::make_pair(lo, hi);
    };
    for (Renderer* r : parts) EXPECT_EQ(r->fade(), 1.0f);

    const Bounds b = bodyBounds(body);
    const Vector3 ahead = Vector3(body.transform().forward().x, 0.0f, body.transform().forward().z).normalized();
    const Vector3 behind = b.center;
    cam.transform().setPosition(behind);
    cam.transform().setForward(ahead);
    stepFrames(1);
    int gone = 0;
    for (Renderer* r : parts) {
        if (!r->isActiveAndEnabled()) continue;
        bool reaches = false;
        for (const Vector3& p : nearPoints(cam)) reaches = reaches || r->bounds().contains(p);
        if (reaches || cam.depthInFront(r->bounds()) <= 0.0f) {
            EXPECT_EQ(r->fade(), 0.0f) << r->gameObject().name() << " reaches the near plane";
            ++gone;
        }
    }
    EXPECT_GT(follow.robotFade().share(), 0.9f) << "the ghost came in one frame";
    stepSeconds(0.5);
    EXPECT_EQ(follow.robotFade().share(), FollowFade::kGhost);
    EXPECT_LE(fades().second, FollowFade::kGhost);
    EXPECT_GT(fades().second, 0.0f) << "nothing of the robot is drawn";

    cam.transform().setPosition(b.center - ahead * 30.0f);
    stepFrames(1);
    EXPECT_LT(follow.robotFade().share(), 0.5f) << "whole again in one frame";
    stepSeconds(0.5);
    for (Renderer* r : parts) EXPECT_EQ(r->fade(), 1.0f) << r->gameObject().name();

    // Faded, then taken off the robot.
    cam.transform().setPosition(behind);
    stepSeconds(0.5);
    Renderer* gun = nullptr;
    for (Renderer* r : parts)
        if (r->isActiveAndEnabled() && r->fade() > 0.0f && r->fade() < 1.0f) gun = r;
    ASSERT_NE(gun, nullptr);
    gun->transform().setParent(nullptr, true);
    stepFrames(1);
    EXPECT_EQ(gun->fade(), 1.0f);
    EXPECT_GT(gone, 0) << "the camera reached no part of the robot";
}

// Parts fitted to the robot after its fade began fade with it: weapons built again on its mounts
// (as the hangar refits them) and a renderer added to one of its nodes; the models taken off are
// gone.
TEST_F(HeldEyeTest, PartsFittedAfterTheFirstFrameFadeToo) {
    SmoothFollowPlayer& follow = holdTheEye();
    Camera& cam = *follow.getComponent<Camera>();
    GameObject& body = robot().gameObject();
    const Vector3 ahead = Vector3(body.transform().forward().x, 0.0f, body.transform().forward().z).normalized();
    cam.transform().setPosition(bodyBounds(body).center - ahead * 2.0f);
    cam.transform().setForward(ahead);
    stepSeconds(0.5);
    ASSERT_EQ(follow.robotFade().share(), FollowFade::kGhost);

    RobotLoadWeaponEquipment* mounts = robot().weaponEquipmentCtrl.get();
    ASSERT_NE(mounts, nullptr);
    const Ref<GameObject> oldLeft = mounts->leftWeaponEquipment;
    GameData::leftWeaponNatureID = 9;  // a laser on the left mount
    mounts->readChoices();
    mounts->initWeaponEquipment();
    GameObject* left = mounts->leftWeaponEquipment.get();
    ASSERT_TRUE(left && left != oldLeft.get());
    Transform* head = robot().head.get();
    ASSERT_NE(head, nullptr);
    auto* added = head->gameObject().addComponent<MeshRenderer>();
    stepFrames(1);
    EXPECT_FALSE(oldLeft) << "the gun taken off is still there";
    std::vector<Renderer*> fitted = left->getComponentsInChildren<Renderer>();
    ASSERT_FALSE(fitted.empty());
    fitted.push_back(added);
    for (Renderer* r : fitted) {
        if (r->isActiveAndEnabled()) {
            EXPECT_LE(r->fade(), FollowFade::kGhost) << r->gameObject().name() << " fitted, drawn whole";
        }
    }
}

// A bullet hit and a laser hit played a unit in front of the eye are all but gone (the hits on a
// robot the eye sits at), and drawn whole 30 units out; so are the casings that the robot's gun
// throws out.
TEST_F(HeldEyeTest, HitEffectsAndCasingsFadeOutCloseInFrontOfTheEye) {
    Camera& cam = *holdTheEye().getComponent<Camera>();
    BulletGoldEffectControl* bulletHits = bulletHitPool();
    LaserEffectControl* laserHits = laserHitPool();
    auto* gun = dynamic_cast<GunEmitter*>(robot().leftWeaponEmitter.get());
    ASSERT_TRUE(bulletHits && laserHits && gun && gun->bulletBack);
    const Vector3 eye = cam.transform().position(), fwd = cam.transform().forward();
    // The coverage of every renderer drawn below the object, lowest and highest.
    auto coverage = [&](GameObject& root) {
        float lo = 1.0f, hi = 0.0f;
        for (Renderer* r : root.getComponentsInChildren<Renderer>())
            if (auto* p = dynamic_cast<ParticleSystem*>(r); !p || p->particleCount() > 0)
                lo = std::min(lo, r->coverageFrom(cam)), hi = std::max(hi, r->coverageFrom(cam));
        return std::make_pair(lo, hi);
    };
    for (float depth : {1.0f, 30.0f}) {
        bulletHits->play(eye + fwd * depth);
        laserHits->play(eye + fwd * depth);
        gun->bulletBack->transform().setPosition(eye + fwd * depth);
        gun->bulletBack->clear();
        gun->bulletBack->emit(4);
        stepFrames(2);  // the hit's flash at its largest
        for (GameObject* g : {&bulletHits->gameObject(), &laserHits->gameObject(), &gun->bulletBack->gameObject()}) {
            const auto [lo, hi] = coverage(*g);
            if (depth < 2.0f)
                EXPECT_LT(hi, 0.1f) << g->name() << " " << depth << " units in front of the eye";
            else
                EXPECT_EQ(lo, 1.0f) << g->name() << " " << depth << " units in front of the eye";
        }
        stepSeconds(1.5);  // the effects back in their pools
    }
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
    {"Robot1CityWipeOutAtWorst", 2, "chengShi_JianMie_02", 1, Quality::Worst},
};

// Its own name in test listings (not the bytes of the struct).
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class CameraWallTest : public BattleTest, public ::testing::WithParamInterface<WallCase> {
protected:
    std::vector<std::pair<std::string, std::string>> battleScenes() const override {
        return {{GetParam().scene, hv::testing::gameScene(GetParam().scene)}};
    }

    // Steps frames, checking what the camera draws of the robot after each.
    void stepChecked(double seconds, const char* what) {
        SmoothFollowPlayer& follow = *SmoothFollowPlayer::instance();
        Camera& cam = *follow.getComponent<Camera>();
        GameObject& body = robot().gameObject();
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames && !HasFailure(); ++i) {
            stepFrames(1);
            for (Renderer* r : body.getComponentsInChildren<Renderer>()) {
                if (r->coverageFrom(cam) <= 0.0f) continue;
                const Bounds b = r->bounds();
                for (const Vector3& p : nearPoints(cam))
                    EXPECT_FALSE(b.contains(p)) << what << ", frame " << i << ": " << r->gameObject().name() << " is drawn at "
                                                << r->fade() << " round the near plane's point " << p.x << ", " << p.y
                                                << ", " << p.z << " (its bounds " << b.min().x << ".." << b.max().x << ", "
                                                << b.min().y << ".." << b.max().y << ", " << b.min().z << ".." << b.max().z << ")";
            }
            if (eyeDistance(cam, bodyBounds(body)) < kClose) {
                const float share = drawnShare(cam, body);
                closeFrames_++;
                maxShare_ = std::max(maxShare_, share);
                EXPECT_LT(share, kCloseShare) << what << ", frame " << i << ": the robot covers " << share
                                              << " of the screen with the eye " << eyeDistance(cam, bodyBounds(body))
                                              << " from it";
            }
        }
    }
    int closeFrames_ = 0;
    float maxShare_ = 0.0f;
};

TEST_P(CameraWallTest, WhatIsDrawnOfTheRobotStaysOutOfTheNearPlaneAndOffMostOfTheScreen) {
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

    const Vector3 start = r.transform().position();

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
    // At the lowest quality the camera does not glide in front of walls, so the wall never brings
    // the eye close.
    if (c.quality != Quality::Worst) {
        EXPECT_GT(closeFrames_, 100) << "the eye never came close to the robot";
    }
    stepChecked(2.0, "after the fire");

    // The eye taken from where the follow put it toward the robot, 3 units a second, to a unit
    // from its bounds, held there and taken back: close at every quality.
    SmoothFollowPlayer& follow = *SmoothFollowPlayer::instance();
    Camera& cam = *follow.getComponent<Camera>();
    follow.isInitGuide = true;
    const Vector3 from = cam.transform().position();
    const int closeBefore = closeFrames_;
    const float step = 3.0f * static_cast<float>(kFrame);
    int held = 0;
    for (int i = 0; i < static_cast<int>(20.0 / kFrame) && held < static_cast<int>(1.0 / kFrame) && !HasFailure(); ++i) {
        const Vector3 eye = cam.transform().position();
        if (eyeDistance(cam, bodyBounds(r.gameObject())) > 1.0f)
            cam.transform().setPosition(Vector3::MoveTowards(eye, bodyBounds(r.gameObject()).center, step));
        else
            ++held;
        stepChecked(kFrame, "the eye brought to the robot");
    }
    EXPECT_EQ(held, static_cast<int>(1.0 / kFrame)) << "the eye never reached the robot, "
                                                    << eyeDistance(cam, bodyBounds(r.gameObject())) << " from it";
    while (Vector3::Distance(cam.transform().position(), from) > 1e-3f && !HasFailure()) {
        cam.transform().setPosition(Vector3::MoveTowards(cam.transform().position(), from, 2.0f * step));
        stepChecked(kFrame, "the eye taken back");
    }
    EXPECT_GE(closeFrames_ - closeBefore, held) << "the eye held at the robot did not count as close";
    follow.isInitGuide = false;

    // The last shoves spent, back where it stood, 12 units from the wall (walking there, some
    // arenas' cover is in the way): drawn whole within a second of the eye's being kClear from it.
    r.transform().setPosition(start);
    r.myRigidbody->setVelocity(Vector3::zero);
    double clearFor = 0.0;  // seconds the eye has been clear
    for (int i = 0; i < static_cast<int>(8.0 / kFrame) && clearFor < 1.0 - 1e-6; ++i) {
        stepFrames(1);
        clearFor = eyeDistance(cam, bodyBounds(r.gameObject())) >= kClear ? clearFor + kFrame : 0.0;
    }
    ASSERT_GE(clearFor, 1.0 - 1e-6) << "the eye never stayed clear of the robot for a second";
    for (Renderer* part : r.gameObject().getComponentsInChildren<Renderer>())
        EXPECT_GE(part->fade(), kWhole) << part->gameObject().name() << " still fades a second after the eye got clear";
    RecordProperty("closeFrames", closeFrames_);
    RecordProperty("maxCloseShare", std::to_string(maxShare_));
}

INSTANTIATE_TEST_SUITE_P(Arenas, CameraWallTest, ::testing::ValuesIn(kWallCases),
                         [](const ::testing::TestParamInfo<WallCase>& p) { return std::string(p.param.name); });
