// Lock-on: the choice among scores, the angle and distance limits, rebuilds from zero scores; the
// follow camera's intro by level mode, its wall ray by quality and its distance and height from
// the robot after shakes, a landing dip and a push, for every robot; the shared pools.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "battle/LockAimDetect.h"
#include "battle/RobotControl.h"
#include "battle/SmoothFollowPlayer.h"
#include "battle_driver/GameController.h"
#include "battle_kit/HitEffects.h"
#include "battle_kit/Pool.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/NPCDefense.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/SenceControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"

using namespace hv;

namespace {
NPCControl* candidate(const char* name, Vector3 at) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition(at);
    auto* n = go->addComponent<NPCControl>();
    n->hasDeath = false;
    n->isVisible = true;
    return n;
}

// Fills the service with candidates and scores, as after examining them.
int choose(LockAimDetect& lock, const std::vector<NPCControl*>& c, const std::vector<float>& scores) {
    lock.npcControl.clear();
    lock.aiTransform.clear();
    lock.angles = scores;
    for (NPCControl* n : c) {
        lock.npcControl.emplace_back(n);
        lock.aiTransform.emplace_back(&n->transform());
    }
    lock.len = static_cast<int>(c.size());
    lock.minAngle = LockAimDetect::kExcluded;
    return lock.getMinAngleIndex();
}
}  // namespace

TEST_F(BattleTest, TheLockKeepsTheEarlierUnlessALaterIsFiveDegreesCloser) {
    startLevel(2);
    LockAimDetect& lock = *LockAimDetect::Instance();
    std::vector<NPCControl*> c = {candidate("A", {}), candidate("B", {}), candidate("C", {})};
    EXPECT_EQ(choose(lock, {c[0], c[1]}, {12, 8}), 0);
    EXPECT_EQ(choose(lock, {c[0], c[1]}, {12, 6}), 1);
    EXPECT_EQ(choose(lock, c, {10, 7, 4}), 2);
    c[2]->isVisible = false;
    EXPECT_EQ(choose(lock, c, {10, 7, 4}), 0);
    EXPECT_EQ(lock.angles[2], LockAimDetect::kExcluded);
    EXPECT_EQ(choose(lock, {}, {}), -1);
}

TEST_F(BattleTest, TheLockReachesThirtyDegreesAndThreeHundredUnits) {
    startLevel(2);
    play();
    stepSeconds(1.0);
    RobotControl& r = robot();
    r.setEnabled(false);  // the robot stands still
    Transform* head = r.head.get();
    head->setRotation(Quaternion::identity);
    Vector3 h = head->position();
    float gunY = r.centerEmitter->position().y;
    Vector3 base = r.transform().position();
    auto at = [&](float deg, float dist) {
        Vector3 d = Quaternion::Euler(0, deg, 0) * Vector3::forward;
        Vector3 p = Vector3(h.x, gunY, h.z) + d * dist;
        return p;
    };
    struct Case {
        float deg, dist;
        bool locked;
    } cases[] = {{29.9f, 100, true}, {30.1f, 100, false}, {0, 299.5f, true}, {0, 300.5f, false}};
    for (const Case& k : cases) {
        Vector3 p = at(k.deg, k.dist);
        if (k.deg == 0) p = base + Vector3(0, gunY - base.y, k.dist);  // distance from the robot itself
        NPCControl* n = candidate("Target", p);
        LockAimDetect& lock = *LockAimDetect::Instance();
        lock.npcControl = {n};
        lock.aiTransform = {&n->transform()};
        lock.angles = {0};
        lock.len = 1;
        lock.index = 0;
        lock.examine();
        lock.examine();  // the pass ends: the choice
        EXPECT_EQ(lock.currentLockedAI.get() == n, k.locked) << k.deg << " " << k.dist;
        destroy(&n->gameObject());
        stepFrames(1);
    }
}

TEST_F(BattleTest, ARebuildStartsEveryScoreAtZeroSoTheNextChoiceTakesTheFirstVisible) {
    startLevel(2);
    LockAimDetect& lock = *LockAimDetect::Instance();
    ASSERT_EQ(lock.len, 2);
    for (Ref<AIControl>& a : driver().aiCtrl) a->isVisible = true;
    lock.angles = {LockAimDetect::kExcluded, 3.0f};  // the first off aim, the second under it
    lock.init();
    EXPECT_EQ(lock.angles, (std::vector<float>{0.0f, 0.0f}));
    lock.index = lock.len;  // the pass ends before either is examined again
    lock.examine();
    EXPECT_EQ(lock.currentLockedAI.get(), driver().aiCtrl.front().get());
    driver().aiCtrl.erase(driver().aiCtrl.begin());
    lock.init();
    ASSERT_EQ(lock.len, 1);
    EXPECT_EQ(lock.angles[0], 0.0f);
    // With no candidate the lock is gone at the next frame and the screen queries read (0, 0).
    driver().aiCtrl.clear();
    lock.init();
    stepFrames(2);
    EXPECT_EQ(lock.currentLockedAI.get(), nullptr);
    EXPECT_EQ(lock.getLockedAiScreenPos(), Vector2::zero);
    EXPECT_EQ(lock.getLockedAiWidthAndHeight(), Vector2::zero);
}

// Level 2 wipe-out, 3 defence, 5 boss, 8 snipe.
class CameraIntroTest : public BattleTest, public ::testing::WithParamInterface<std::tuple<int, float, float>> {};

TEST_P(CameraIntroTest, TheIntroHoldsThenGlidesToTheRobot) {
    auto [level, hold, duration] = GetParam();
    startLevel(level);
    SmoothFollowPlayer& cam = *SmoothFollowPlayer::instance();
    Vector3 before = cam.transform().position();
    play();
    EXPECT_TRUE(cam.isInitGuide);
    Vector3 start = cam.transform().position();
    if (level == 3) {
        ASSERT_NE(driver().npcDefense, nullptr);
        EXPECT_EQ(start, driver().npcDefense->cameraPosition->position());
    } else if (level == 8) {
        EXPECT_EQ(start, SenceControl::Instance()->cameraPosition->position());
    } else {
        EXPECT_NEAR(Vector3::Distance(start, before), 50.0f, 5.0f);  // 50 out, and the first step of the glide
    }
    if (hold > 0) {
        stepSeconds(hold - 0.1f);
        EXPECT_EQ(cam.transform().position(), start);
    }
    stepSeconds(0.3);
    EXPECT_NE(cam.transform().position(), start);
    stepSeconds(duration - hold - 0.4f);
    EXPECT_TRUE(cam.isInitGuide);
    stepSeconds(0.3);
    EXPECT_FALSE(cam.isInitGuide);
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraIntroTest,
                         ::testing::Values(std::make_tuple(2, 0.0f, 3.0f), std::make_tuple(3, 2.0f, 5.0f),
                                           std::make_tuple(5, 0.0f, 3.0f), std::make_tuple(8, 2.0f, 5.0f)));

TEST_F(BattleTest, TheCameraGlidesOffWallsAboveTheLowestQuality) {
    for (Quality q : {Quality::High, Quality::Worst}) {
        GlobalData::qualityLevel = q;
        startLevel(2);
        play();
        Transform& body = robot().transform();  // its back to the south wall: the anchor 20 behind, on its face
        body.setPosition({0.0f, body.position().y, -80.0f});
        SmoothFollowPlayer& cam = *SmoothFollowPlayer::instance();
        cam.isWall = false;
        stepSeconds(4.0);
        EXPECT_EQ(cam.isWall, q == Quality::High) << static_cast<int>(q);
        driver().endGame();
        stepFrames(1);
    }
}

// Robot group and quality.
class CameraHoldTest : public BattleTest, public ::testing::WithParamInterface<RobotAtQuality> {};

TEST_P(CameraHoldTest, TheCameraKeepsItsDistanceAndHeightFromTheRobot) {
    auto [group, quality] = GetParam();
    GlobalData::qualityLevel = quality;
    GameData::currentPlayerRobot = PlayerRobotData::getPlayerRobotData(group);
    startHeldLevel(2);
    stepSeconds(5.0);  // the intro, the fall from the spawn height, the follow blended in
    SmoothFollowPlayer& cam = *SmoothFollowPlayer::instance();
    Transform& body = robot().transform();
    const Vector3 stand = body.position();
    const Vector3 rest = cam.transform().position() - stand;
    auto expectHeld = [&](const char* after) {
        const Vector3 o = cam.transform().position() - body.position();
        EXPECT_NEAR(o.magnitude(), rest.magnitude(), 0.05f) << after;
        EXPECT_NEAR(o.y, rest.y, 0.05f) << after;
    };

    // In the open, away from the walls the camera would glide in front of.
    const Vector3 open{40.0f, stand.y, 0.0f};
    body.setPosition(open);
    stepSeconds(10.0);  // the camera following it there
    expectHeld("moved into the open");
    for (int i = 0; i < 6; ++i) {
        cam.startShake();
        stepSeconds(0.4);
    }
    stepSeconds(1.2);
    expectHeld("after the shakes");

    cam.setNormalFollow();  // the landing routine's two calls
    cam.startDownShake();
    stepSeconds(0.25);
    EXPECT_LT((cam.transform().position() - body.position()).y, rest.y - 1.0f) << "the dip itself";
    stepSeconds(3.0);
    expectHeld("after a landing dip");

    robot().startMissileAirBack();
    stepSeconds(0.5);
    EXPECT_GT(Vector3::Distance(body.position(), open), 2.0f) << "pushed";
    stepSeconds(3.5);
    expectHeld("after the push");
}

INSTANTIATE_TEST_SUITE_P(Robots, CameraHoldTest,
                         ::testing::Values(std::make_tuple(1, Quality::High), std::make_tuple(2, Quality::High),
                                           std::make_tuple(3, Quality::High), std::make_tuple(4, Quality::High),
                                           std::make_tuple(5, Quality::High), std::make_tuple(6, Quality::High),
                                           std::make_tuple(1, Quality::Worst)),
                         robotAtQualityName);

TEST_F(BattleTest, PoolsIgnoreReturnsOfItemsNotInUse) {
    startLevel(2);
    MissileEffectControl* boom = explosionPool();
    ASSERT_NE(boom, nullptr);
    std::vector<MissileEffect*> taken;
    while (boom->freeCount() > 1) taken.push_back(boom->takeFree());
    boom->play({0, 5, 0});
    boom->play({0, 5, 0});  // nothing free for the second
    EXPECT_EQ(boom->freeCount(), 0);
    EXPECT_EQ(boom->usedCount(), static_cast<int>(taken.size()) + 1);
    MissileEffect* playing = boom->usingList.back().get();
    stepSeconds(0.6);  // an explosion lasts 0.5 s
    EXPECT_FALSE(playing->gameObject().activeSelf());
    EXPECT_EQ(boom->freeCount(), 1);
    boom->recycle(playing);  // not in use: nothing
    EXPECT_EQ(boom->freeCount(), 1);
}
