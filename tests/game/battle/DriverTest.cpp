// The battle driver: wiring, the loading hold, the clock, pause and continue, one completion,
// replay in place; enemy groups, time and point triggers, kill reports and the outcome.
#include <gtest/gtest.h>

#include <limits>

#include "BattleFixture.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_ui/UIPlayPause.h"
#include "bot/BotPilot.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/data/AILevelData.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "menus/UIControlLevel.h"

using namespace hv;

namespace {
void killAll(GameController& g) {
    for (Ref<AIControl>& r : g.aiCtrl)
        if (AIControl* a = r.get(); a && !a->hasDeath) a->setDeath();
}
int alive(const GameController& g) {
    int n = 0;
    for (const Ref<AIControl>& r : g.aiCtrl)
        if (const AIControl* a = r.get(); a && !a->hasDeath && a->gameObject().activeSelf()) ++n;
    return n;
}
}  // namespace

TEST_F(BattleTest, TheBotWinsLevelTwo) {
    startLevel(2);
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(driver().aiCtrl.size(), 2u);             // group 1
    EXPECT_EQ(driver().waitTriggerAiCtrl.size(), 0u);
    GameObject::create("Pilot")->addComponent<BotPilot>();
    play();
    ASSERT_TRUE(h().stepUntil([&] { return driver().isSetComplete; }, 240.0)) << h().log().text();
    EXPECT_TRUE(driver().isSuccess);
    const BattleResult& r = GameController::lastResult;
    EXPECT_EQ(r.reason, "all-destroyed");
    EXPECT_EQ(r.kills, 4);
    EXPECT_EQ(r.total, 4);
    EXPECT_GT(r.gunHits, 0);
    EXPECT_TRUE(h().log().contains("battle result: level=2 mode=wipeout outcome=victory reason=all-destroyed time="));
    EXPECT_EQ(errors(), "");
}

TEST_F(BattleTest, TheClockSkipsTheLoadingHoldAndEveryPause) {
    startLevel(2);
    stepSeconds(5.0);  // behind the loading screen
    EXPECT_FALSE(robot().isActiveAndEnabled());
    play();
    stepSeconds(3.0);
    EXPECT_NEAR(driver().gameTime, 3.0, 0.05);
    driver().setPause();
    stepSeconds(2.0);
    EXPECT_NEAR(driver().gameTime, 3.0, 0.05);
    driver().setContinue();
    stepSeconds(1.0);
    EXPECT_NEAR(driver().gameTime, 4.0, 0.05);
}

TEST_F(BattleTest, TheFirstOutcomeStands) {
    startLevel(2);
    play();
    for (int wave = 0; wave < 2; ++wave) {
        killAll(driver());
        stepSeconds(4.5);  // reports after 2 s, next group 2 s later
    }
    ASSERT_TRUE(driver().isSetComplete);
    ASSERT_TRUE(driver().isSuccess);
    EXPECT_EQ(GameController::resultCount, 1);
    robot().setDeath();  // its report comes 3 s later
    stepSeconds(4.0);
    EXPECT_TRUE(driver().isSuccess);
    EXPECT_EQ(GameController::resultCount, 1);
    driver().setComplete();
    EXPECT_EQ(GameController::resultCount, 1);
}

TEST_F(BattleTest, AResultWaitsForThePausePanelAndKeepsTheFirstOutcome) {
    startLevel(2);
    play();
    UIControlLevel::instance()->createPlayPause();
    ASSERT_NE(UIPlayPause::instanse(), nullptr);
    driver().setPause();
    robot().setDeath();
    stepSeconds(3.5);
    EXPECT_TRUE(driver().isSetComplete);
    EXPECT_TRUE(driver().isWaitPause);
    EXPECT_EQ(GameController::resultCount, 0);
    // A victory that comes while the panel is open does not replace the defeat.
    killAll(driver());
    stepSeconds(5.0);
    UIPlayPause::instanse()->OnClickContinue();
    EXPECT_EQ(GameController::resultCount, 1);
    EXPECT_FALSE(GameController::lastResult.victory);
    EXPECT_EQ(GameController::lastResult.reason, "robot-destroyed");
    EXPECT_LT(GameController::lastResult.time, 0.1f) << "the pause held while the battle ended is no play time";
    EXPECT_FALSE(robot().isActiveAndEnabled());
}

TEST_F(BattleTest, ContinueLeavesTheDeadSwitchedOff) {
    startLevel(2);
    play();
    stepFrames(2);
    AIControl* dead = driver().aiCtrl.front().get();
    dead->setDeath();
    driver().setPause();
    stepFrames(2);
    driver().setContinue();
    EXPECT_FALSE(dead->isActiveAndEnabled());
    EXPECT_TRUE(driver().aiCtrl.back()->isActiveAndEnabled());
}

TEST_F(BattleTest, ReplayStartsTheClockAndTheWavesAgain) {
    startLevel(2);
    play();
    killAll(driver());
    stepSeconds(2.5);  // reported: the next group is due 2 s after the warning
    driver().reset();
    stepSeconds(3.0);  // the cancelled call brings nothing
    EXPECT_EQ(driver().aiCtrl.size(), 2u);
    EXPECT_EQ(alive(driver()), 2);
    EXPECT_EQ(driver().seaCount, 0);
    EXPECT_NEAR(driver().gameTime, 3.0, 0.05);
    EXPECT_FALSE(driver().isSetComplete);
    EXPECT_TRUE(robot().isActiveAndEnabled());
    EXPECT_EQ(errors(), "");
}

TEST_F(BattleTest, LevelOneWaitsForTheWalkingLesson) {
    GameData::isOverNewPlayerLeadWalk = 0;
    startLevel(1);
    play();
    stepSeconds(1.0);
    EXPECT_TRUE(driver().aiCtrl.empty());
    driver().reset();
    EXPECT_TRUE(driver().aiCtrl.empty());
}

TEST_F(BattleTest, AClearedGroupCallsInTheNextAndKeepsTheLiving) {
    startLevel(2);
    play();
    std::vector<Ref<AIControl>> first = driver().aiCtrl;
    first[0]->setDeath();
    stepSeconds(2.5);
    EXPECT_EQ(driver().seaCount, 1);
    EXPECT_EQ(driver().aiCtrl.size(), 2u);  // the group is not cleared yet
    first[1]->setDeath();
    stepSeconds(2.1);  // reported: the warning runs, the next group comes 2 s later
    EXPECT_EQ(driver().seaCount, 2);
    stepSeconds(2.1);
    EXPECT_EQ(driver().aiCtrl.size(), 2u);  // the reported ones went, the new group came
    EXPECT_EQ(first[0].get(), nullptr);
    EXPECT_EQ(alive(driver()), 2);
    // An enemy still in play when the driver spawns is kept.
    AIControl* living = driver().aiCtrl.front().get();
    driver().createNewAI();
    stepFrames(1);
    EXPECT_NE(std::find(driver().aiCtrl.begin(), driver().aiCtrl.end(), Ref<AIControl>(living)), driver().aiCtrl.end());
}

TEST_F(BattleTest, TimeTriggersComeOnWholeTensUpToTheCap) {
    GlobalData::qualityLevel = Quality::Worst;  // cap 3
    startLevel(24);  // batches of three at 5 and 25 s, four at 45 s
    play();
    EXPECT_TRUE(driver().aiCtrl.empty());
    EXPECT_EQ(driver().waitTriggerAiCtrl.size(), 10u);
    stepSeconds(9.9);
    EXPECT_TRUE(driver().aiCtrl.empty());
    stepSeconds(0.2);
    EXPECT_EQ(alive(driver()), 3);  // the three of second 5
    stepSeconds(20.0);
    EXPECT_EQ(alive(driver()), 3);  // the cap holds the three of second 25 back
    // A replay brings them at the same clock times.
    driver().reset();
    stepSeconds(9.9);
    EXPECT_TRUE(driver().aiCtrl.empty());
    stepSeconds(0.2);
    EXPECT_EQ(alive(driver()), 3);
}

TEST_F(BattleTest, PointTriggersReleaseAtEveryQuality) {
    GlobalData::qualityLevel = Quality::Worst;
    startLevel(8);  // a snipe level: ambushers wait for the volume on the target's path
    play();
    std::vector<int> ids;
    for (Ref<AIControl>& r : driver().waitTriggerAiCtrl)
        if (r->currentTriggerType == AITriggerType::PointTrigger) ids.push_back(static_cast<int>(r->triggerTime));
    ASSERT_FALSE(ids.empty());
    size_t before = driver().aiCtrl.size();
    BattleKitHooks::aiTriggerPoint(ids.front());
    EXPECT_GT(driver().aiCtrl.size(), before);
    size_t after = driver().aiCtrl.size();
    BattleKitHooks::aiTriggerPoint(ids.front());  // a second entry wakes nothing new
    EXPECT_EQ(driver().aiCtrl.size(), after);
}

TEST_F(BattleTest, BossCallInsKeepToTheCapAndPruneOnlyTheReported) {
    GlobalData::qualityLevel = Quality::Worst;  // at most 1 live enemy
    startLevel(2);
    play();
    ASSERT_EQ(alive(driver()), 2);
    driver().createThisAI(16, {0, 0, 0});
    EXPECT_EQ(driver().bossCreateAI.size(), 0u);
    AIControl* dying = driver().aiCtrl.front().get();
    dying->setDeath();
    driver().createThisAI(16, {0, 0, 0});  // one live: one comes; the dying one stays for its report
    EXPECT_EQ(driver().bossCreateAI.size(), 1u);
    EXPECT_NE(std::find(driver().aiCtrl.begin(), driver().aiCtrl.end(), Ref<AIControl>(dying)), driver().aiCtrl.end());
    stepSeconds(2.5);
    EXPECT_EQ(driver().seaCount, 1);
    driver().createThisAI(9999, {0, 0, 0});  // no such row: nothing
    EXPECT_EQ(driver().bossCreateAI.size(), 1u);
}

TEST_F(BattleTest, AReplayDuringThePushGivesTheControlsBack) {
    startLevel(2);
    play();
    stepSeconds(1.0);
    robot().startMissileAirBack();
    stepFrames(5);
    PlayDisplay* d = PlayDisplay::instance();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->gesture->isActiveAndEnabled());
    EXPECT_FALSE(d->directionJoy->isActiveAndEnabled());
    driver().reset();
    stepFrames(1);
    EXPECT_TRUE(d->gesture->isActiveAndEnabled());
    EXPECT_TRUE(d->directionJoy->isActiveAndEnabled());
    EXPECT_TRUE(robot().myRigidbody->useGravity());
    EXPECT_TRUE(robot().canFixedUpdate);
}

TEST_F(BattleTest, KillCountersAtTheirLimitStayThere) {
    TaskControl::killNPCNum = TaskControl::killNPCRobotNum = std::numeric_limits<int>::max();
    startLevel(2);
    play();
    driver().aiCtrl.front()->setDeath();
    stepSeconds(2.5);
    EXPECT_EQ(driver().seaCount, 1);
    EXPECT_EQ(TaskControl::killNPCNum, std::numeric_limits<int>::max());
    EXPECT_EQ(TaskControl::killNPCRobotNum, std::numeric_limits<int>::max());
}
