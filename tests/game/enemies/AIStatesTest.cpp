// The AI robots' states in the small yard: what each behaviour type aims at and walks to, the aim
// angle, the line of fire, the fight and the reload in cover, the missile dodge, the cover search,
// jumps across links, crowding, the movement debounce, pauses and the end of the battle.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "battle_kit/LightLaserEmitter.h"
#include "battle_kit/TrackMissileEmitter.h"
#include "battle_kit/WeaponEmitter.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"
#include "enemies/OffMeshJump.h"
#include "foundation/state/GameData.h"
#include "math/Random.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

using namespace hv;

namespace {
// AI table rows of the first tier, by behaviour type.
constexpr int kHunter = 5, kRoamer = 6, kGuard = 7, kSieger = 8, kEscort = 9;

float flatDistance(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

bool anyGun(const AIControl& ai, WeaponState s) {
    for (const Ref<WeaponEmitter>& r : ai.weaponEmitters)
        if (const WeaponEmitter* e = r.get(); e && e->m_weaponEmitterType == WeaponEmitterType::GunEmitter && e->currentState == s)
            return true;
    return false;
}
}  // namespace

TEST_F(EnemyTest, EachTypeChoosesItsTargets) {
    // The player's robot stands at (0, 0, -40) without a body, so no robot starts a fight.
    struct Case {
        const char* what;
        int row, mode;
        Vector3 spawn;
        bool withBuilding, withSnipe;
        enum { Player, Building, PlayerThenBuilding, NearSnipe, Roams, NearSpawn } want;
    } cases[] = {
        {"hunter", kHunter, 1, {0, 0, 30}, false, false, Case::Player},
        {"hunter in a defence level, nearer the building", kHunter, 2, {25, 0, 5}, true, false, Case::Building},
        {"hunter in a defence level, nearer the player", kHunter, 2, {0, 0, -30}, true, false, Case::PlayerThenBuilding},
        {"sieger", kSieger, 2, {0, 0, 30}, true, false, Case::Building},
        {"sieger without a building", kSieger, 2, {0, 0, 30}, false, false, Case::Player},
        {"escort", kEscort, 3, {-20, 0, 30}, false, true, Case::NearSnipe},
        {"escort without a target", kEscort, 3, {-20, 0, 30}, false, false, Case::Player},
        {"roamer", kRoamer, 1, {0, 0, 0}, false, false, Case::Roams},
        {"guard", kGuard, 1, {10, 0, 10}, false, false, Case::NearSpawn},
    };
    StandInRobot& robot = placeRobot({0, 0, -40}, false);
    Vector3 playerAim = robot.damagePoint->position();
    addSnipePath({{-30, 0, 50}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levelMode = c.mode;
        NPCDefense* b = c.withBuilding ? &spawnBuilding({30, 0, 0}) : nullptr;
        NPCSnipe* s = c.withSnipe ? &spawnSnipe({-30, 0, 0}) : nullptr;
        AIControl& ai = spawnAI(c.row, c.spawn);
        stepFrames(1);
        switch (c.want) {
            case Case::Player:
                EXPECT_EQ(ai.attackPosition, playerAim);
                EXPECT_LE(flatDistance(ai.aimPosition, robot.thisPosition), c.row == kEscort ? 5.01f : 0.01f);
                break;
            case Case::Building:
                EXPECT_EQ(ai.attackPosition, b->damagePoint->position());
                EXPECT_EQ(ai.aimPosition, b->transform().position());
                break;
            case Case::PlayerThenBuilding:
                EXPECT_EQ(ai.attackPosition, playerAim);
                EXPECT_EQ(ai.aimPosition, b->transform().position());
                break;
            case Case::NearSnipe: {
                Transform& t = s->transform();
                float nearest = std::min({flatDistance(ai.aimPosition, t.position() - t.forward() * 15.0f),
                                          flatDistance(ai.aimPosition, t.position() + t.right() * 15.0f),
                                          flatDistance(ai.aimPosition, t.position() - t.right() * 15.0f)});
                EXPECT_LE(nearest, 5.01f);
                EXPECT_EQ(ai.attackPosition, playerAim);
                break;
            }
            case Case::Roams:
                EXPECT_GE(Vector3::Distance(ai.aimPosition, ai.transform().position()), 50.0f);
                EXPECT_NEAR(ai.randomAgentTime, Vector3::Distance(ai.aimPosition, ai.transform().position()) / ai.walkSpeed, 0.05f);
                break;
            case Case::NearSpawn:
                EXPECT_LE(std::fabs(ai.aimPosition.x - 10.0f), 50.0f);
                EXPECT_LE(std::fabs(ai.aimPosition.z - 10.0f), 50.0f);
                EXPECT_EQ(ai.attackPosition, playerAim);
                break;
        }
        destroyImmediate(&ai.gameObject());
        if (b) destroyImmediate(&b->gameObject());
        if (s) destroyImmediate(&s->gameObject());
        enemies.clear();
    }
}

TEST_F(EnemyTest, ARoamerInAnArenaTooSmallForItsRuleKeepsTheFarthestPoint) {
    placeRobot({0, 0, -40}, false);
    arena = {20.0f, 20.0f};  // no point lies 50 away
    AIControl& ai = spawnAI(kRoamer, {0, 0, 0});
    stepFrames(1);
    EXPECT_LE(std::fabs(ai.aimPosition.x), 10.0f);
    EXPECT_LE(std::fabs(ai.aimPosition.z), 10.0f);
    EXPECT_GT(ai.randomAgentTime, 0.0f);
    arena = {0.0f, 0.0f};  // and none at all: the robot's own spot, never a division by nothing
    ai.randomTimeCount = ai.randomAgentTime;
    ai.walkSpeed = 0.0f;
    stepFrames(1);
    EXPECT_TRUE(std::isfinite(ai.randomAgentTime));
}

TEST_F(EnemyTest, TheAimAngleComparesHorizontalDirections) {
    placeRobot({0, 0, -40}, false);
    AIControl& ai = spawnAI(kHunter, {0, 0, 30});
    Transform& head = *ai.head;
    struct Case {
        Vector3 headForward, wanted;
        float angle;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 1}, 0},
        {{0, 0, 1}, {1, 0, 0}, 90},
        {{0, -0.6428f, 0.766f}, {0, 0, 1}, 0},  // a head pitched 40 degrees down still faces its target
        {{0.7071f, 0, 0.7071f}, {0, 0, 1}, 45},
        {{0, 0, 1}, {0, 0, 0}, 0},              // no direction: counts as aimed
        {{0, 1, 0}, {0, 0, 1}, 0},              // a head looking straight up has no horizontal forward
    };
    for (const Case& c : cases) {
        head.setRotation(Quaternion::LookRotation(c.headForward, std::fabs(c.headForward.y) > 0.99f ? Vector3::forward : Vector3::up));
        ai.wantedDirection = c.wanted;
        EXPECT_NEAR(ai.aimAngle(), c.angle, 0.05f) << c.headForward << " " << c.wanted;
    }
}

TEST_F(EnemyTest, AHunterInTheOpenTurnsFiresAndReloadsInCover) {
    placeRobot({0, 0, -40});
    AIControl& ai = spawnAI(kHunter, {0, 0, 0});  // 40 in front, the cover wall behind it
    ASSERT_TRUE(stepUntil([&] { return ai.currentAttackState == AIAttackState::Attacking; }, 15.0)) << errors();
    EXPECT_TRUE(ai.isFindLeft && ai.isFindRight);
    EXPECT_LT(ai.aimAngle(), 5.0f);
    stepFrames(2);
    EXPECT_TRUE(anyGun(ai, WeaponState::EMITTING) || anyGun(ai, WeaponState::RELOAD));
    ASSERT_TRUE(stepUntil([&] { return ai.currentAttackState == AIAttackState::WaitWeaponReLoad; }, 40.0));
    stepFrames(1);
    EXPECT_EQ(ai.currentMoveState, AIMoveState::Pathing);
    // It walks to a cover point: within 100 of the arena's middle, at height 6.
    EXPECT_FLOAT_EQ(ai.aimPosition.y, 6.0f);
    EXPECT_LE(Vector2(ai.aimPosition.x, ai.aimPosition.z).magnitude(), 100.0f);
    ASSERT_TRUE(stepUntil([&] { return ai.currentAttackState != AIAttackState::WaitWeaponReLoad; }, 30.0));
    EXPECT_EQ(ai.currentAttackState, AIAttackState::CannotAttack);
    EXPECT_EQ(errors(), "");
}

TEST_F(EnemyTest, TheLineOfFireNeedsBothRaysOnTheTarget) {
    placeRobot({0, 0, 40});  // behind the cover wall, seen from the south
    AIControl& hunter = spawnAI(kHunter, {0, 0, -10});
    stepSeconds(3.0);
    EXPECT_FALSE(hunter.attackStateDetect());
    EXPECT_EQ(hunter.currentAttackState, AIAttackState::CannotAttack);
    // A sieger sees the building, and its rays must strike the building, not the player.
    levelMode = 2;
    NPCDefense& b = spawnBuilding({-40, 0, -20});
    AIControl& sieger = spawnAI(kSieger, {-40, 0, 10});
    stepSeconds(1.5);
    sieger.attackPosition = b.damagePoint->position();
    EXPECT_TRUE(sieger.attackStateDetect());
    EXPECT_EQ(sieger.hitInfo.layer, BattleLayers::npcBuilding());
}

TEST_F(EnemyTest, AWarnedRobotDodgesForTwoSecondsAndThenWaitsOutItsCooldown) {
    placeRobot({0, 0, -40}, false);
    AIControl& ai = spawnAI(kHunter, {0, 0, 30});
    stepSeconds(2.0);  // landed
    ASSERT_TRUE(ai.isOnGround);
    const float ground = ai.originHeight;
    ai.setHasLockedEmit();
    EXPECT_EQ(ai.currentAttackState, AIAttackState::WillAttacked);
    stepFrames(1);
    EXPECT_EQ(ai.currentMoveState, AIMoveState::AvoidAttack);  // the debounce never holds a dodge back
    EXPECT_FALSE(ai.thisRigidbody->useGravity());
    EXPECT_TRUE(ai.thrusterDown_01->activeSelf());
    stepSeconds(0.3);
    float rate = (ai.transform().position().y - ground) / 0.3f;
    EXPECT_NEAR(rate, 0.5f * ai.walkSpeed, 0.6f);  // rises at flyUpSpeedRatio x walkSpeed
    Vector3 v = ai.thisRigidbody->velocity();
    EXPECT_NEAR(Vector2(v.x, v.z).magnitude(), 3.0f * ai.walkSpeed, 1.0f);  // dashes at three times its speed
    stepSeconds(1.2);
    EXPECT_LE(ai.transform().position().y, ground + ai.maxDeltaHeight + 0.2f);
    ASSERT_TRUE(stepUntil([&] { return ai.currentAttackState == AIAttackState::CannotAttack; }, 1.0));
    EXPECT_TRUE(ai.thisRigidbody->useGravity());
    EXPECT_FALSE(ai.thrusterDown_01->activeSelf());
    // Within the row's cooldown the next warning is ignored; after it, it is taken.
    ai.setHasLockedEmit();
    EXPECT_EQ(ai.currentAttackState, AIAttackState::CannotAttack);
    stepSeconds(ai.eludeCDTime + 0.1);
    ai.setHasLockedEmit();
    EXPECT_EQ(ai.currentAttackState, AIAttackState::WillAttacked);
}

TEST_F(EnemyTest, WarningsAreIgnoredWithoutTheSwitchOrBeforeTheFireLesson) {
    placeRobot({0, 0, -40}, false);
    AIControl& ai = spawnAI(kHunter, {0, 0, 30});
    stepSeconds(1.0);
    ai.canAvoidMissile = false;
    ai.setHasLockedEmit();
    EXPECT_NE(ai.currentAttackState, AIAttackState::WillAttacked);
    ai.canAvoidMissile = true;
    GameData::isOverNewPlayerLeadFire = 0;
    ai.setHasLockedEmit();
    EXPECT_NE(ai.currentAttackState, AIAttackState::WillAttacked);
}

TEST_F(EnemyTest, AWarnedEscortCarriesOnAfterTwoSeconds) {
    placeRobot({0, 0, -40}, false);
    AIControl& escort = spawnAI(kEscort, {0, 0, 30});
    stepSeconds(1.0);
    escort.setHasLockedEmit();
    ASSERT_EQ(escort.currentAttackState, AIAttackState::WillAttacked);
    stepSeconds(1.5);
    EXPECT_EQ(escort.currentAttackState, AIAttackState::WillAttacked);
    EXPECT_NE(escort.currentMoveState, AIMoveState::AvoidAttack);  // an escort never dodges
    stepSeconds(0.6);
    EXPECT_EQ(escort.currentAttackState, AIAttackState::CannotAttack);
}

TEST_F(EnemyTest, APauseWaitsForTheDodgeToEnd) {
    placeRobot({0, 0, -40}, false);
    AIControl& ai = spawnAI(kHunter, {0, 0, 30});
    stepSeconds(2.0);
    ai.setHasLockedEmit();
    ai.setPause();
    stepSeconds(1.0);
    EXPECT_TRUE(ai.enabled());  // still dodging
    ASSERT_TRUE(stepUntil([&] { return !ai.enabled(); }, 2.0));
    EXPECT_NE(ai.currentAttackState, AIAttackState::WillAttacked);
    EXPECT_FALSE(ai.agent->enabled());
    ai.setEnabled(true);
    ai.setContinue();
    EXPECT_FALSE(ai.isPause);
}

TEST_F(EnemyTest, CoverIsAPointThePlayerCannotSeeOrTheTenthTried) {
    // The player's robot far above the yard with no body: every ray misses, none counts as cover.
    StandInRobot& robot = placeRobot({0, 500, 0}, false);
    AIControl& ai = spawnAI(kHunter, {0, 0, -30});
    Random::seed(42);
    Vector3 tenth;
    for (int i = 0; i < 10; ++i) {
        Vector2 c = Random::insideUnitCircle();
        tenth = {100.0f * c.x, 6.0f, 100.0f * c.y};
    }
    Random::seed(42);
    EXPECT_EQ(ai.setEludePosition(), tenth);
    // Behind the yard's wall, seen from the player's robot north of it.
    robot.moveTo({0, 0, 40});
    GameObject::find("PlayerRobot")->transform().setPosition({0, 0, 40});
    for (int i = 0; i < 20; ++i) {
        Vector3 p = ai.setEludePosition();
        RaycastHit hit;
        bool seen = Physics::raycast(p, (robot.thisPosition - p).normalized(), 999.0f, ai.detectLayer.value, &hit) &&
                    hit.layer == BattleLayers::playerRobot();
        EXPECT_FALSE(seen) << p;
    }
}

TEST_F(EnemyTest, ARobotJumpsAcrossALinkOntoThePlatform) {
    placeRobot({40, 4, -28}, false);  // on the platform: the hunter walks to it
    AIControl& ai = spawnAI(kHunter, {40, 0, -52});
    int jumpFrames = 0;
    bool onTop = stepUntil(
        [&] {
            if (ai.isOffMeshing) ++jumpFrames;
            return !ai.isOffMeshing && ai.transform().position().y > 3.5f && ai.transform().position().z > -38.0f;
        },
        30.0);
    ASSERT_TRUE(onTop) << ai.transform().position();
    // The link is sqrt(4^2 + 7^2) long: about 0.8 s at 10 units a second.
    EXPECT_NEAR(jumpFrames * kFrame, std::sqrt(65.0f) / ai.robotJumpSpeed, 0.1);
    EXPECT_EQ(errors(), "");
}

TEST(OffMeshJump, EndsRateAndArc) {
    OffMeshLinkData link{{0, 0, 0}, {20, 0, 0}, true};
    Vector3 a, b;
    OffMeshJump::orderEnds(link, {15, 0, 0}, a, b);
    EXPECT_EQ(a, Vector3(20, 0, 0));  // the nearer end first
    OffMeshJump::orderEnds(link, {10, 0, 0}, a, b);
    EXPECT_EQ(a, Vector3(20, 0, 0));  // halfway: from the link's end point
    EXPECT_EQ(b, Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(OffMeshJump::progressRate({0, 0, 0}, {20, 0, 0}, 10.0f), 0.5f);  // 2 s
    EXPECT_GT(OffMeshJump::progressRate({1, 2, 3}, {1, 2, 3}, 10.0f) * 0.02f, 1.0f);  // a link without length: one step
    EXPECT_GT(OffMeshJump::progressRate({0, 0, 0}, {20, 0, 0}, 0.0f) * 0.02f, 1.0f);
    EXPECT_LT(Vector3::Distance(OffMeshJump::arcPoint({0, 0, 0}, {20, 0, 0}, 0.0f), {0, 0, 0}), 1e-3f);
    EXPECT_LT(Vector3::Distance(OffMeshJump::arcPoint({0, 0, 0}, {20, 0, 0}, 1.0f), {20, 0, 0}), 1e-3f);
    EXPECT_GT(OffMeshJump::arcPoint({0, 0, 0}, {20, 0, 0}, 0.5f).y, 0.9f);  // over the top of the arc
    Vector3 still = OffMeshJump::arcPoint({1, 2, 3}, {1, 2, 3}, 0.5f);
    EXPECT_LT(Vector3::Distance(still, {1, 2, 3}), 1e-3f);
}

TEST_F(EnemyTest, RobotsThatCrowdPushApart) {
    placeRobot({0, 0, -40}, false);
    AIControl& a = spawnAI(kGuard, {-30, 0, -20});
    AIControl& b = spawnAI(kGuard, {-27, 0, -20});
    ASSERT_TRUE(stepUntil([&] { return a.currentMoveState == AIMoveState::Elude || b.currentMoveState == AIMoveState::Elude; }, 3.0));
    AIControl& pushed = a.currentMoveState == AIMoveState::Elude ? a : b;
    AIControl& other = &pushed == &a ? b : a;
    Vector3 away = pushed.transform().position() - other.transform().position();
    EXPECT_NEAR(pushed.eludeDirection.magnitude(), 3.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(pushed.eludeDirection, away), 0.0f);
}

TEST_F(EnemyTest, MovementChangesWaitASecondButADodgeNever) {
    placeRobot({0, 0, -40}, false);
    AIControl& ai = spawnAI(kRoamer, {0, 0, 30});
    stepSeconds(1.5);
    ai.changeMoveState(AIMoveState::Stand);
    ASSERT_EQ(ai.currentMoveState, AIMoveState::Stand);
    stepSeconds(0.1);
    ai.changeMoveState(AIMoveState::Pathing);
    EXPECT_EQ(ai.currentMoveState, AIMoveState::Stand);
    ai.changeMoveState(AIMoveState::AvoidAttack);
    EXPECT_EQ(ai.currentMoveState, AIMoveState::AvoidAttack);
}

TEST_F(EnemyTest, AtTheEndOfTheBattleEveryRobotStandsDown) {
    placeRobot({0, 0, -40});
    AIControl& ai = spawnAI(kHunter, {0, 0, 0});
    ASSERT_TRUE(stepUntil([&] { return anyGun(ai, WeaponState::EMITTING); }, 20.0));
    ended = true;
    stepFrames(1);
    EXPECT_FALSE(ai.enabled());
    EXPECT_FALSE(ai.agent->enabled());
    EXPECT_FALSE(anyGun(ai, WeaponState::EMITTING));
    EXPECT_EQ(ai.currentAttackState, AIAttackState::CannotAttack);
}

// An enemy's laser and launcher mounts get the emitters that the player's mounts use.
TEST_F(EnemyTest, ARobotsLaserAndLauncherMountsGetTheirEmitters) {
    AIControl& ai = spawnAI(10, {0, 0, 0});  // Heavy T1: a gun, a launcher and a laser
    bool laser = false, launcher = false;
    for (const hv::Ref<WeaponEmitter>& e : ai.weaponEmitters) {
        laser = laser || dynamic_cast<LightLaserEmitter*>(e.get()) != nullptr;
        launcher = launcher || dynamic_cast<TrackMissileEmitter*>(e.get()) != nullptr;
    }
    EXPECT_TRUE(laser);
    EXPECT_TRUE(launcher);
    EXPECT_EQ(errors(), "");
}
