// The arenas hold the player's robot in: in every one of the game's arenas, the strongest push
// there is, fired again and again at a robot that has flown up in a corner, never carries it
// over a wall, and it comes back down onto the arena's ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameArenas.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "core/GameObject.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/state/GameData.h"

using namespace hv;

namespace {
// What the push runs from: the boss's place as the push reads it.
Transform* pusher = nullptr;
}  // namespace

class ArenaContainmentTest : public GameArenaTest {
protected:
    void TearDown() override {
        BattleKitHooks::bossNode = savedBossNode_;
        pusher = nullptr;
        BattleTest::TearDown();
    }
    decltype(BattleKitHooks::bossNode) savedBossNode_ = BattleKitHooks::bossNode;
};

TEST_P(ArenaContainmentTest, TheStrongestPushNeverCarriesTheRobotOverAWall) {
    const std::string& scene = GetParam();
    const int level = levelFoughtIn(scene);
    ASSERT_NE(level, 0) << "no level is fought in " << scene;
    GameData::currentPlayerRobot = PlayerRobotData::getPlayerRobotData(6);
    startHeldLevel(level, scene);
    float strongest = 0.0f;  // the push flies at twice the robot's walking speed
    for (const auto& row : PlayerData::list()) strongest = std::max(strongest, row->walkSpeed);
    RobotControl& r = robot();
    r.walkSpeed = strongest;
    GameObject* from = GameObject::create("Pusher");
    pusher = &from->transform();
    BattleKitHooks::bossNode = [] { return pusher; };
    stepSeconds(5.0);  // the intro and the fall from the spawn height

    for (float side : {-1.0f, 1.0f}) {  // two opposite corners: all four walls
        const Vector3 corner{side * 97.0f, 2.0f, side * 97.0f};
        r.transform().setPosition(corner);
        pusher->setPosition({0.0f, 2.0f, 0.0f});  // from the middle: into the corner
        stepSeconds(1.0);
        r.setWalkToFly();
        stepSeconds(1.5);
        float highest = 0.0f;
        for (int push = 0; push < 20; ++push) {
            r.startMissileAirBack();
            for (int f = 0; f < 15; ++f) {
                stepFrames(1);
                const Vector3 p = r.transform().position();
                highest = std::max(highest, p.y);
                ASSERT_TRUE(std::fabs(p.x) < 100.0f && std::fabs(p.z) < 100.0f && p.y > -1.0f)
                    << scene << ", corner " << side << ", push " << push << ": the robot is out at " << p.x << ", "
                    << p.y << ", " << p.z;
            }
        }
        EXPECT_GT(highest, 30.0f) << scene << ": the pushes should carry the robot above the walls' top";
        stepSeconds(12.0);
        const Vector3 p = r.transform().position();
        EXPECT_TRUE(std::fabs(p.x) < 100.0f && std::fabs(p.z) < 100.0f && p.y > -1.0f && p.y < 30.0f)
            << scene << ", corner " << side << ": the robot came down at " << p.x << ", " << p.y << ", " << p.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Arenas, ArenaContainmentTest, ::testing::ValuesIn(gameArenas()), arenaName);
