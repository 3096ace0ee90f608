// The battle driver: wiring, the loading hold, the clock, pause and continue, one completion,
// replay in place; enemy groups, time and point triggers, kill reports and the outcome.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "foundation/data/AILevelData.h"
#include "menus/BotPilot.h"

using namespace hv;

TEST_F(BattleTest, TheBotWinsLevelTwo) {
    startLevel(2);
    EXPECT_EQ(errors(), "");
    ASSERT_NE(RobotControl::instance(), nullptr);
    EXPECT_EQ(driver().aiCtrl.size(), 2u);
    GameObject* pilot = GameObject::create("Pilot");
    pilot->addComponent<BotPilot>();
    play();
    ASSERT_TRUE(h().stepUntil([&] { return driver().isSetComplete; }, 240.0)) << h().log().text();
    EXPECT_TRUE(driver().isSuccess);
    EXPECT_EQ(GameController::lastResult.reason, "all-destroyed");
    EXPECT_EQ(GameController::lastResult.kills, GameController::lastResult.total);
    EXPECT_EQ(errors(), "");
}
