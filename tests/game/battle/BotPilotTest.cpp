// The bot pilot plays as a player would: it steps out of a lava pool by the shortest way even
// with an enemy in range, never steers onto one, frees a robot wedged where it can neither hurt
// an enemy nor move on, and moves on from a place where its fire does nothing. Also the pool
// geometry it steers by.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "bot/BotLava.h"
#include "bot/BotPilot.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/arena/ArenaPieces.h"
#include "nav/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Physics.h"

using namespace hv;

namespace {
Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

GameObject* block(const char* name, const char* layer, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::create(name);
    go->setLayer(LayerMask::nameToLayer(layer));
    go->transform().setPosition(at);
    go->addComponent<BoxCollider>()->setSize(size);
    return go;
}

// The first enemy, moved to `at` and held there as a still target (a disabled behaviour still
// takes its hits); the others far away in the same way.
AIControl* enemyAt(GameController& g, Vector3 at) {
    AIControl* first = nullptr;
    for (Ref<AIControl>& r : g.aiCtrl) {
        AIControl* ai = r.get();
        if (!ai) continue;
        Vector3 p = first ? Vector3(-90.0f, 0.0f, -90.0f + 5.0f * static_cast<float>(&r - &g.aiCtrl.front())) : at;
        if (NavMeshAgent* a = ai->agent.get()) a->warp(p);
        ai->transform().setPosition(p);
        ai->setEnabled(false);
        if (!first) first = ai;
    }
    return first;
}
}  // namespace

TEST(BotLava, WaysOutAndRound) {
    BotLava lava;
    lava.set({{-6, 6, -14, -2}});  // a 12 x 12 pool about (0, -8)
    // Out by the nearest edge, to the kept distance beyond it.
    struct Out {
        Vector3 at, way;
    } outs[] = {{{0, 0, -8}, {-9, 0, 0}},    // the middle: every edge 6 away, the first wins
                {{4, 0, -8}, {5, 0, 0}},     // 2 from the +x edge
                {{0, 0, -3}, {0, 0, 4}},     // 1 from the +z edge
                {{7, 0, -8}, {2, 0, 0}}};    // at the edge, just off the footprint: still burning
    for (const Out& o : outs) {
        EXPECT_TRUE(lava.burning(o.at));
        Vector3 w = lava.wayOut(o.at);
        EXPECT_NEAR(w.x, o.way.x, 1e-4f) << o.at.x << "," << o.at.z;
        EXPECT_NEAR(w.z, o.way.z, 1e-4f) << o.at.x << "," << o.at.z;
    }
    EXPECT_FALSE(lava.burning({0, 0, 10}));
    EXPECT_EQ(lava.wayOut({0, 0, 10}), Vector3::zero);
    // Asked about a zone wider than the kept distance (a robot the game reports on lava outside
    // the footprint), the way leads out to that zone's edge, never back in.
    struct Near {
        Vector3 at;
        float near;
        Vector3 way;
    } wide[] = {{{-10.5f, 0, -8}, 6.0f, {-1.5f, 0, 0}},   // 4.5 left of the edge, past the kept 3
                {{-10.5f, 0, -16}, 6.0f, {-1.5f, 0, 0}},  // beyond a corner: out by the nearer side
                {{4, 0, -8}, 6.0f, {8, 0, 0}},            // in the pool: 6 beyond the +x edge
                {{-12.5f, 0, -8}, 6.0f, {0, 0, 0}}};      // beyond the zone: no pool to leave
    for (const Near& n : wide) {
        Vector3 w = lava.wayOut(n.at, n.near);
        EXPECT_NEAR(w.x, n.way.x, 1e-4f) << n.at.x << "," << n.at.z;
        EXPECT_NEAR(w.z, n.way.z, 1e-4f) << n.at.x << "," << n.at.z;
    }

    // Straight on when nothing lies between; round the nearer corner when the pool does, and the
    // leg to that corner clears the pool.
    Vector3 free = lava.around({-30, 0, 20}, {30, 0, 20});
    EXPECT_NEAR(free.x, 60.0f, 1e-3f);
    EXPECT_NEAR(free.z, 0.0f, 1e-3f);
    Vector3 from{-30, 0, -6}, to{30, 0, -8};
    Vector3 leg = lava.around(from, to);
    EXPECT_NEAR(from.x + leg.x, -10.0f, 1e-3f);  // the corner grown by the kept distance and one
    EXPECT_NEAR(from.z + leg.z, 2.0f, 1e-3f);    // more, on the side the walk is nearer to
    EXPECT_FALSE(lava.pools()[0].grown(lava.burnMargin).crossedBy(from, from + leg));
    EXPECT_TRUE(lava.leadsIn({-20, 0, -8}, {1, 0, 0}, 15.0f));
    EXPECT_FALSE(lava.leadsIn({-20, 0, -8}, {1, 0, 0}, 5.0f));
    EXPECT_FALSE(lava.leadsIn({-20, 0, -8}, {-1, 0, 0}, 15.0f));
}

TEST(BotPilot, SteeringRefusesAWayOntoLava) {
    // No physics: every wall probe is free, so only the lava turns the walk.
    BotLava lava;
    lava.set({{-6, 6, -14, -2}});
    const Vector3 east{1, 0, 0};
    const float probe = 12.0f;
    // Half a probe from the pool's feet zone, straight on and the turns up to 60 degrees step in.
    Vector3 near{-10, 1.5f, -8};
    Vector3 dir = BotPilot::steer(near, east, probe, Physics::kDefaultRaycastLayers, &lava);
    EXPECT_NEAR(dir.x, 0.0f, 1e-4f) << "turned a quarter, along the pool's side";
    EXPECT_NEAR(std::fabs(dir.z), 1.0f, 1e-4f);
    EXPECT_FALSE(lava.leadsIn(near, dir, 0.5f * probe));
    // Without the pools, or far enough off, the walk goes where it was asked.
    EXPECT_EQ(BotPilot::steer(near, east, probe, Physics::kDefaultRaycastLayers), east);
    EXPECT_EQ(BotPilot::steer({-30, 1.5f, -8}, east, probe, Physics::kDefaultRaycastLayers, &lava), east);
}

TEST_F(BattleTest, TheBotStepsOutOfLavaWithAnEnemyInRange) {
    startLevel(2);
    RobotControl& r = robot();
    const Vector3 start = r.transform().position();
    // A pool where the robot lands, and an enemy in range with a clear shot: the bot would stand
    // there and fight.
    GameObject* pool = block("Lava", "Ground", {start.x, 0.0f, start.z}, {12.0f, 0.2f, 12.0f});
    pool->addComponent<GroundLavaControl>();
    ASSERT_NE(enemyAt(driver(), start + Vector3(0, 0, 40)), nullptr);
    GameObject::create("Pilot")->addComponent<BotPilot>();
    play();
    ASSERT_TRUE(h().stepUntil([&] { return r.isGroundLava; }, 5.0)) << "the robot lands in the pool";
    float inLava = 0.0f;
    for (int i = 0; i < 400; ++i) {  // 8 s
        stepFrames(1);
        if (r.isGroundLava) inLava += static_cast<float>(kFrame);
        if (r.hasDeath) break;
    }
    EXPECT_FALSE(r.hasDeath);
    EXPECT_FALSE(r.isGroundLava);
    // 6 m to the nearest edge at the slowed pace, and never back in.
    EXPECT_LT(inLava, 3.0f);
    Vector3 off = flat(r.thisPosition - start);
    EXPECT_GT(std::max(std::fabs(off.x), std::fabs(off.z)), 6.0f);
    EXPECT_EQ(errors(), "");
}

TEST_F(BattleTest, AWedgedBotFreesItself) {
    startLevel(2);
    RobotControl& r = robot();
    const Vector3 start = flat(r.transform().position());
    // A pocket open behind the robot: walls left, right and ahead, the enemy beyond the front
    // wall. The navmesh knows nothing of it, so the path leads straight into the pocket's end.
    block("Front", "Wall", start + Vector3(0, 15, 8), {24, 30, 2});
    block("Left", "Wall", start + Vector3(-5, 15, 0), {2, 30, 18});
    block("Right", "Wall", start + Vector3(5, 15, 0), {2, 30, 18});
    Ref<AIControl> enemy = enemyAt(driver(), start + Vector3(0, 0, 45));
    ASSERT_TRUE(enemy);
    const float health = enemy->currentShieldNum + enemy->currentBloodNum;
    GameObject::create("Pilot")->addComponent<BotPilot>();
    play();
    // It backs out, jumps, and comes round (about 25 s on this fixture).
    stepSeconds(40.0);
    EXPECT_GT(flat(r.thisPosition - start).magnitude(), 10.0f) << "the robot left the pocket";
    EXPECT_TRUE(!enemy || enemy->hasDeath || enemy->currentShieldNum + enemy->currentBloodNum < health)
        << "and hurt the enemy from elsewhere";
    EXPECT_EQ(errors(), "");
}

TEST_F(BattleTest, ABotThatNeitherHurtsNorMovesForItsStallTimeMovesOn) {
    startLevel(2);
    RobotControl& r = robot();
    const Vector3 start = r.transform().position();
    // An enemy in range with a clear shot, which heals whatever the bot's fire takes: the bot has
    // every reason to stand and fire, and nothing comes of it.
    AIControl* enemy = enemyAt(driver(), start + Vector3(0, 0, 40));
    ASSERT_NE(enemy, nullptr);
    const float shield = enemy->currentShieldNum, health = enemy->currentBloodNum;
    auto* pilot = GameObject::create("Pilot")->addComponent<BotPilot>();
    play();
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            stepFrames(1);
            enemy->currentShieldNum = shield;
            enemy->currentBloodNum = health;
        }
        return flat(r.thisPosition - start).magnitude();
    };
    // The bot's own measure of covered ground is 12 m.
    EXPECT_LT(run(pilot->stallTime - 0.5), 6.0f) << "it stands and fires first";
    EXPECT_GT(run(4.0), 12.0f) << "then goes off to fight from another side";
    EXPECT_EQ(errors(), "");
}
