// The battle panels: the victory panel's stars, rewards, saves, chapter and pop-ups; the defeat
// panel's lines and streak; the pause panel's paused time, pending end, first-battle limits and
// the advert over it that takes the back key; the loading screen's bar and its way back from a
// scene that cannot be loaded.
#include <gtest/gtest.h>

#include <limits>

#include "ScreensFixture.h"
#include "ads/Ads.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "battle_ui/BattleUIHooks.h"
#include "battle_ui/StarConditions.h"
#include "battle_ui/UILoading.h"
#include "battle_ui/UIPlay.h"
#include "battle_ui/UIPlayFail.h"
#include "battle_ui/UIPlayPause.h"
#include "battle_ui/UIPlaySuccess.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/state/GameData.h"
#include "input/Input.h"
#include "menus/Dialogs.h"
#include "menus/UIControlLevel.h"
#include "menus/UILevelStart.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprite.h"

using namespace hv;

// Each test plays a real battle to the point under test: start() opens the level and ends the
// loading hold, win() or lose() ends the battle, and the panel that opens is returned so the test
// can read its labels and press its buttons. Results are paid and saved as the panel opens, while
// the stars, titles and prompts come later and need stepped time. The counters and flags are
// static, so tests set them or note them before the end and compare afterwards. LoadingTest below
// goes through the loading screen instead, to check the hold that start() skips.
class PanelsTest : public ScreensTest {
protected:
    // Level `level` played to a win at once (lessons done unless `tutorial`).
    void start(int level, bool tutorial = false) {
        // Done before the level starts, so no lesson or rate prompt gets between a test and its
        // panel. A test that wants one passes `tutorial` or clears that flag again after start().
        if (!tutorial)
            for (int* flag : {&GameData::isOverNewPlayerLeadEnterGame, &GameData::isOverNewPlayerLeadWalk,
                              &GameData::isOverNewPlayerLeadRotate, &GameData::isOverNewPlayerLeadGun,
                              &GameData::isOverNewPlayerLeadMissile, &GameData::isOverNewPlayerLeadFire,
                              &GameData::isOverNewPlayerLeadWeaponBuy, &GameData::isOverNewPlayerLeadRobotBuy,
                              &GameData::isOverShowRate})
                *flag = 1;
        startLevel(level);
        play();
        stepFrames(1);
    }
    UIPlaySuccess& win() {
        // The outcome goes in first, since setComplete() picks the panel by it. Neither win() nor
        // lose() suits a paused battle, where setComplete() opens nothing until the resume.
        driver().isSuccess = true;
        driver().setComplete();
        EXPECT_NE(UIPlaySuccess::instance(), nullptr);
        return *UIPlaySuccess::instance();
    }
    UIPlayFail& lose() {
        driver().isSuccess = false;
        driver().setComplete();
        EXPECT_NE(UIPlayFail::instance(), nullptr);
        return *UIPlayFail::instance();
    }
    UIPlayPause& pause() {
        // Goes through the display's own button, so the battle is held as in play and not merely
        // covered by a panel.
        display().OnClickPause();
        EXPECT_NE(UIPlayPause::instanse(), nullptr);
        return *UIPlayPause::instanse();
    }
    // An empty reference counts as off, so a button that is missing and one that is disabled read
    // the same here.
    static bool on(const Ref<UIButton>& b) { return b && b->isEnabled(); }
};

TEST_F(PanelsTest, AWinWithBothGoalsMetPaysAndSavesThreeStars) {
    start(2);  // goals: destroy 4 or more, within 120 s
    std::shared_ptr<PlayerLevelStruct> record = PlayerLevelData::getPlayerLevelData(2);
    std::shared_ptr<LevelStruct> row = LevelData::getLevelData(2);
    const int gold = GameData::goldNum, streak = GameData::victorySuccessCount, wins = TaskControl::overLevelNum;
    const int wipeOuts = TaskControl::overWipeOutNum;
    // Exactly the goal's number, which is enough although the label says "more than 4". The win
    // follows a frame after the start, so the time goal is met as well.
    driver().seaCount = 4;
    // Percent on top of the level's gold. It is static, so it goes back to 0 once win() has paid,
    // or later wins would pay it too.
    UIPlaySuccess::addLevelRewardRatioNum = 5;
    UIPlaySuccess& v = win();
    UIPlaySuccess::addLevelRewardRatioNum = 0;
    EXPECT_EQ(v.nGrade, 3);
    EXPECT_EQ(record->grade, 3);
    EXPECT_EQ(record->isGetStarSecond, 1);
    EXPECT_EQ(record->isGetStarThird, 1);
    // The product is cut to whole gold, not rounded: a reward of 250 would give 262.5 and pay 262.
    // The label must show this paid sum, not the row's own.
    const int paid = static_cast<int>(static_cast<float>(row->rewardGoldNum) * 1.05f);
    EXPECT_EQ(GameData::goldNum, gold + paid);
    EXPECT_EQ(v.goldLabel->text(), std::to_string(paid));
    EXPECT_EQ(PlayerLevelData::getPlayerLevelData(3)->isUnlock, 1);
    EXPECT_EQ(GameData::victorySuccessCount, streak + 1);
    EXPECT_EQ(GameData::lastTimeGameResult, 1);
    EXPECT_EQ(TaskControl::overLevelNum, wins + 1);
    EXPECT_EQ(TaskControl::overWipeOutNum, wipeOuts + 1);
    EXPECT_EQ(v.labelPlayInfo[0]->text(), "1:Complete the level");
    EXPECT_EQ(v.labelPlayInfo[1]->text(), "2:Destroy more than 4 robots.");
    EXPECT_EQ(v.labelPlayInfo[2]->text(), "3:Complete the level in " + std::to_string(row->evaluateTwoNum) + " seconds.");
    // The stars come one after another, the big one last.
    EXPECT_FALSE(v.starGrade[2]->gameObject().activeSelf());
    // Long enough for all three reveals; right after the win the third star is still inactive.
    stepSeconds(0.8);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(v.starGrade[i]->gameObject().activeSelf()) << i;
    EXPECT_EQ(v.starGrade[0]->spriteName(), "Star_Xiao");
    EXPECT_EQ(v.starGrade[2]->spriteName(), "Star_Da");
    EXPECT_TRUE(on(v.btnReset) && on(v.btnNextLevel) && on(v.btnBackRobots));
}

TEST_F(PanelsTest, AWinWithEveryCounterAtItsLimitLeavesThemThere) {
    start(2);
    constexpr int kMax = std::numeric_limits<int>::max();
    // One more on any of these would overflow a signed int, so the win has to stop at the limit
    // instead of adding blindly.
    GameData::goldNum = GameData::experienceNum = GameData::victorySuccessCount = kMax;
    TaskControl::overLevelNum = TaskControl::overWipeOutNum = kMax;
    driver().seaCount = 4;
    UIPlaySuccess& v = win();
    EXPECT_EQ(v.nGrade, 3);
    EXPECT_EQ(GameData::goldNum, kMax);
    EXPECT_EQ(GameData::victorySuccessCount, kMax);
    EXPECT_EQ(TaskControl::overLevelNum, kMax);
    EXPECT_EQ(TaskControl::overWipeOutNum, kMax);
    // The huge experience may raise the grade, but not past the cap, and what is left of it must
    // not turn negative.
    EXPECT_LE(GameData::gradeNum, GameData::MAXGRADE);
    EXPECT_GE(GameData::experienceNum, 0);
}

TEST_F(PanelsTest, AStarHeldFromBeforeStillCountsAndAMissedOneIsEmpty) {
    start(2);
    std::shared_ptr<PlayerLevelStruct> record = PlayerLevelData::getPlayerLevelData(2);
    record->isGetStarSecond = 1;  // destroyed four once before
    // Below the goal of four, so the second star can come only from the record.
    driver().seaCount = 1;
    std::shared_ptr<LevelStruct> row = LevelData::getLevelData(2);
    // Changed before the win because the panel reads the row as it opens. An unknown kind is never
    // met and has no wording, which leaves the bare "3:". The grade is then 1 for the win, 1 for
    // the held star and 0 here, which makes 2.
    row->evaluateTwoType = 0;  // a goal of no known kind
    UIPlaySuccess& v = win();
    EXPECT_EQ(v.nGrade, 2);
    EXPECT_NE(v.evaluateState[1]->spriteName(), "NULL");
    EXPECT_EQ(v.evaluateState[2]->spriteName(), "NULL");
    EXPECT_EQ(v.labelPlayInfo[2]->text(), "3:");
    EXPECT_EQ(v.starGrade[2]->spriteName(), "Star_Da_DiBan");
    EXPECT_EQ(record->grade, 2);
}

TEST_F(PanelsTest, TheGoalsReadWhatTheBattleLeft) {
    StarGoalState s;
    s.playGameTime = 90.0f;
    s.seaAiNum = 10;
    s.robotBloodRatio = 0.5f;
    // Well above the 10 asked for below, so only the level kind can make the building goal fail.
    s.buildingBloodRatio = 0.9f;
    // Time is met at the limit itself: 90 s passes a goal of 90 and fails one of 89.
    EXPECT_TRUE(starConditions::met(1, 90, s));
    EXPECT_FALSE(starConditions::met(1, 89, s));
    // Health is compared as a percentage and must be strictly above the goal: 0.5 is 50, which
    // beats 49 but not 50.
    EXPECT_TRUE(starConditions::met(2, 49, s));
    EXPECT_FALSE(starConditions::met(2, 50, s));
    EXPECT_FALSE(starConditions::met(3, 10, s)) << "no building outside a Defense level";
    s.defenseLevel = true;
    EXPECT_TRUE(starConditions::met(3, 10, s));
    EXPECT_TRUE(starConditions::met(4, 10, s)) << "met at exactly N";
    EXPECT_FALSE(starConditions::met(0, 0, s));
    EXPECT_EQ(starConditions::text(3, 43), "Has more than 43 health.");
    EXPECT_EQ(starConditions::text(5, 1), "");
}

TEST_F(PanelsTest, TheChapterFollowsTheLevelWonAndNeverWalksOn) {
    const struct {
        int level, before, after;
    } cases[] = {{10, 1, 3}, {5, 4, 4}, {60, 12, 12}, {4, 1, 1}};
    // Level 10 lifts the chapter from 1 straight to 3, so a win does not simply add one. Level 5
    // leaves a later chapter 4 alone, and level 60 stays at 12.
    for (const auto& c : cases) {
        start(c.level);
        // Set between the start and the win, because the win is what moves the chapter.
        GameData::currentChapterNum = c.before;
        win();
        EXPECT_EQ(GameData::currentChapterNum, c.after) << "level " << c.level;
        UIPlaySuccess::instance()->OnClickContinue();  // replay in place
        stepFrames(2);
    }
}

TEST_F(PanelsTest, TheLevelUpTitleRunsWhenTheGradeRises) {
    start(2);
    GameData::gradeNum = 39;
    // One point short of the row for 40, so any experience from the win raises the grade.
    GameData::experienceNum = LevelExperience::getLevelExperienceData(40)->experienceNum - 1;
    UIPlaySuccess& v = win();
    EXPECT_EQ(GameData::gradeNum, 40);
    EXPECT_EQ(v.winTitleLabel->text(), "EXP 0/0") << "no row counts past the grade cap";
    EXPECT_FALSE(v.winTitle->gameObject().activeSelf());
    // The level-up runs ahead of the usual reveal: "LEVEL UP" is up at 1.5 s, the new grade at 2.5
    // s, and the win title and stars by 3.5 s.
    stepSeconds(1.5);
    EXPECT_EQ(v.winTitleLabel->text(), "LEVEL UP");
    stepSeconds(1.0);
    EXPECT_EQ(v.winTitleLabel->text(), "LV 40");
    stepSeconds(1.0);
    EXPECT_TRUE(v.winTitle->gameObject().activeSelf());
    EXPECT_TRUE(v.starGrade[0]->gameObject().activeSelf());
}

TEST_F(PanelsTest, TheFirstWinOpensTheRateDialogThroughTheFactoryAndStoresItsFlag) {
    start(1, true);
    GameData::isOverNewPlayerLeadEnterGame = 0;
    GameData::isOverShowRate = 0;
    UIPlaySuccess& v = win();
    EXPECT_EQ(UIRate::Instance(), nullptr) << "not before the stars are shown";
    EXPECT_EQ(GameData::isOverShowRate, 0);
    // The prompt waits for the star reveal, so the test steps until it appears, for 5 s at most,
    // rather than counting on an exact frame.
    ASSERT_TRUE(h().stepUntil([] { return UIRate::Instance() != nullptr; }, 5.0));
    EXPECT_EQ(UIRate::Instance()->transform().parent(), &UIControlLevel::instance()->transform());
    EXPECT_EQ(GameData::isOverShowRate, 1);
    EXPECT_FALSE(on(v.btnBackRobots)) << "off while the dialog is up";
    UIRate::Instance()->OnClickExit();
    EXPECT_TRUE(on(v.btnBackRobots)) << "the first win's tutorial: back only";
    EXPECT_FALSE(on(v.btnReset));
}

TEST_F(PanelsTest, ARatePromptThatOpensNothingGivesTheButtonsBackAndAsksAgainNextTime) {
    start(1, true);
    GameData::isOverNewPlayerLeadEnterGame = 0;
    GameData::isOverShowRate = 0;
    const auto saved = BattleUIHooks::createRate;
    // False tells the panel that no dialog opened. The replacement stays in place through the
    // reveal, because the prompt is asked for then and not inside win(); putting the real one back
    // sooner would open the dialog.
    BattleUIHooks::createRate = [] { return false; };
    UIPlaySuccess& v = win();
    EXPECT_FALSE(on(v.btnBackRobots)) << "off through the reveal";
    stepSeconds(1.0);
    BattleUIHooks::createRate = saved;
    EXPECT_EQ(GameData::isOverShowRate, 0) << "no dialog was shown";
    EXPECT_TRUE(on(v.btnBackRobots)) << "the first win's tutorial: back only, with the hand";
    EXPECT_FALSE(on(v.btnReset));
    EXPECT_FALSE(on(v.btnNextLevel));
    EXPECT_NE(v.handHint.get(), nullptr);
    EXPECT_EQ(GameData::isOverNewPlayerLeadEnterGame, 1) << "the first battle's tutorial closes for good";
}

TEST_F(PanelsTest, PlayTimeCountsTheLoadingHoldAndLeavesOutThePanelsPauses) {
    // start() would end the loading hold at once, so this test sets the flags it needs and calls
    // startLevel() and play() itself, with 5 s between them.
    for (int* flag : {&GameData::isOverNewPlayerLeadEnterGame, &GameData::isOverNewPlayerLeadWalk,
                      &GameData::isOverNewPlayerLeadRotate})
        *flag = 1;
    UIPlayPause::pauseTime = 12.0f;  // left by a battle before this scene: not this attempt's
    startLevel(2);
    stepSeconds(5.0);  // behind the loading screen
    play();
    stepSeconds(2.0);
    UIPlayPause& p = pause();
    stepSeconds(3.0);
    p.OnClickContinue();
    stepSeconds(1.0);
    UIPlayPause& q = pause();
    stepSeconds(4.0);
    q.OnClickContinue();
    stepSeconds(1.0);
    EXPECT_NEAR(UIPlayPause::pauseTime, 7.0f, 0.1f);
    UIPlaySuccess& v = win();
    // The clock runs 5 + 2 + 3 + 1 + 4 + 1 = 16 s. Less the pauses of 3 and 4 s that leaves 9, and
    // less the 5 s hold as well, 4 for the result line.
    EXPECT_NEAR(v.playGameTime, 9.0f, 0.15f) << "wiring to the end, less the two pauses";
    EXPECT_NEAR(GameController::lastResult.time, 4.0f, 0.15f) << "the result line leaves the hold out";
    // A replay starts its paused time again; its clock starts at the replay.
    v.OnClickContinue();
    EXPECT_EQ(UIPlayPause::pauseTime, 0.0f);
    stepSeconds(3.0);
    EXPECT_NEAR(win().playGameTime, 3.0f, 0.1f);
}

TEST_F(PanelsTest, APauseHeldWhileTheBattleEndsIsLeftOutOnce) {
    start(2);
    stepSeconds(1.0);
    UIPlayPause& p = pause();
    stepSeconds(2.0);
    p.OnClickContinue();
    stepSeconds(1.0);
    UIPlayPause& q = pause();
    driver().isSuccess = true;
    driver().setComplete();  // the end comes while the panel is open: the result waits
    stepSeconds(6.0);
    ASSERT_EQ(UIPlaySuccess::instance(), nullptr);
    q.OnClickContinue();
    ASSERT_NE(UIPlaySuccess::instance(), nullptr);
    // The open pause must be added before the waiting result reads the total. Of 10 s, 2 + 6 are
    // paused and 2 played; missing the second pause would give 8, and taking it off twice would
    // give -4.
    EXPECT_NEAR(UIPlayPause::pauseTime, 8.0f, 0.1f);
    EXPECT_NEAR(UIPlaySuccess::instance()->playGameTime, 2.0f, 0.1f) << "neither pause counted, none twice";
    EXPECT_NEAR(GameController::lastResult.time, 2.0f, 0.1f);
}

TEST_F(PanelsTest, TheAdvertClockCountsEachSecondOnce) {
    start(2);
    GameData::gradeNum = 10;  // no level-up title before the pop-up
    GameData::experienceNum = 0;
    GameData::timeShowFullScreenSmall = 0.0f;
    // Starts the count here, so time spent before this point does not enter the sums.
    GameData::startGameTime = BattleClock::now();
    stepSeconds(10.0);
    win();
    stepSeconds(1.0);
    const float first = GameData::timeShowFullScreenSmall;
    // The addition comes during the reveal, about 0.7 s after the win, hence 10.7 and not 10.
    EXPECT_NEAR(first, 10.7f, 0.3f);
    UIPlaySuccess::instance()->OnClickContinue();
    stepSeconds(5.0);
    win();
    stepSeconds(1.0);
    // About 0.3 s left of the first reveal, 5 s of replay and 0.7 s of the second reveal make 6.
    // If the start point did not move on with each addition, the difference would be near 16.7.
    EXPECT_NEAR(GameData::timeShowFullScreenSmall - first, 6.0f, 0.3f) << "only the time since the last addition";
}

TEST_F(PanelsTest, TheDefeatPanelListsTheGoalsAndEndsTheStreak) {
    start(2);
    std::shared_ptr<LevelStruct> row = LevelData::getLevelData(2);
    row->evaluateOneType = 1;
    row->evaluateOneNum = 90;
    row->evaluateTwoType = 4;
    row->evaluateTwoNum = 10;
    GameData::victorySuccessCount = 3;
    UIPlayFail& f = lose();
    EXPECT_EQ(f.evaluateInfo_01->text(), "1:Complete the level.");
    EXPECT_EQ(f.evaluateInfo_02->text(), "2:Complete the level in 90 seconds.");
    EXPECT_EQ(f.evaluateInfo_03->text(), "3:Destroy more than 10 robots.");
    EXPECT_EQ(GameData::victorySuccessCount, 0);
    stepFrames(2);
    EXPECT_EQ(GameData::lastTimeGameResult, 0);
    EXPECT_TRUE(on(f.btnBackRobots) && on(f.btnReset));
    f.OnClickReset();
    stepFrames(2);
    // The retry must clear this, or the second defeat could not end the battle again.
    EXPECT_FALSE(driver().isSetComplete);
    lose();
    stepFrames(2);
    EXPECT_EQ(GameData::lastTimeGameResult, 0);
}

// The defeat panel words a goal as the briefing does, and a type outside 1 to 4 as nothing.
TEST(DefeatPanel, GoalTextsMatchTheBriefing) {
    for (int type = 0; type <= 5; ++type) {
        // Starts with old text, so a type without wording has to empty the string and not just
        // leave it alone.
        std::string panel = "stale", briefing;
        UIPlayFail::getEvaluateInfo(panel, type, 37);
        UILevelStart::getEvaluateInfo(briefing, type, 37);
        EXPECT_EQ(panel, briefing) << type;
        EXPECT_EQ(panel.empty(), type < 1 || type > 4) << type;
    }
}

TEST_F(PanelsTest, TheFirstBattlesDefeatShowsOnlyTheRetry) {
    start(1, true);
    // Cleared after the start and before the defeat, since the panel chooses its buttons when it
    // opens.
    GameData::isOverNewPlayerLeadEnterGame = 0;
    UIPlayFail& f = lose();
    EXPECT_FALSE(on(f.btnBackRobots));
    EXPECT_TRUE(on(f.btnReset));
    EXPECT_NE(f.handHint.get(), nullptr);
}

TEST_F(PanelsTest, AnEndThatComesWhilePausedWaitsForResume) {
    start(2);
    UIPlayPause& p = pause();
    EXPECT_FALSE(robot().isActiveAndEnabled());
    driver().isSuccess = true;
    driver().setComplete();  // nothing opens yet
    EXPECT_EQ(UIPlaySuccess::instance(), nullptr);
    // The end is remembered here, and the resume below delivers it by opening the result in place
    // of the battle.
    EXPECT_TRUE(driver().isWaitPause);
    p.OnClickContinue();
    EXPECT_NE(UIPlaySuccess::instance(), nullptr);
    EXPECT_FALSE(robot().isActiveAndEnabled()) << "the battle does not run on";
}

// An advert over the pause panel takes the back key: the first press closes the advert and the
// battle stays held under the panel; the next one resumes.
TEST_F(PanelsTest, TheBackKeyClosesAnAdvertOverThePausePanelAndTheBattleStaysHeld) {
    start(2);
    UIPlayPause& p = pause();
    stepFrames(2);
    int closed = 0;
    Ads::showInterstitial([&] { ++closed; });  // the card the pause asks for, made sure of
    ASSERT_TRUE(Ads::isShowing());
    stepSeconds(0.5);
    ScriptedInput::keyPress(BackKey);
    stepFrames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Ads::isShowing());
    // Compares the object itself, so a panel that closed and opened again would not pass.
    EXPECT_EQ(UIPlayPause::instanse(), &p) << "the pause panel stays";
    EXPECT_FALSE(robot().isActiveAndEnabled()) << "the battle stays held";
    ScriptedInput::keyPress(BackKey);
    stepFrames(3);
    EXPECT_EQ(UIPlayPause::instanse(), nullptr);
    EXPECT_TRUE(robot().isActiveAndEnabled());
}

TEST_F(PanelsTest, ThePauseButtonPausesOnlyUnderAnOpenPanel) {
    start(2);
    const auto saved = BattleKitHooks::createPlayPause;
    // A factory that opens nothing. The button must see that no panel came before it holds the
    // battle, or the player would be left with a frozen battle and nothing to resume it.
    BattleKitHooks::createPlayPause = [] {};
    display().OnClickPause();
    BattleKitHooks::createPlayPause = saved;
    EXPECT_EQ(UIPlayPause::instanse(), nullptr);
    EXPECT_TRUE(robot().isActiveAndEnabled());
    EXPECT_TRUE(display().isActiveAndEnabled());
    EXPECT_TRUE(on(display().btnPause));
}

TEST_F(PanelsTest, ThePausePanelSwitchesSavesAndLimitsTheFirstBattle) {
    start(2);
    GameData::isMusicOpen = true;
    GameData::isSoundOpen = true;
    UIPlayPause& p = pause();
    // The switch shows its setting through the sprite of its child named "state", not through the
    // button's own picture.
    auto state = [](const Ref<UIButton>& b) { return b->transform().find("state")->gameObject().getComponent<UISprite>()->spriteName(); };
    EXPECT_EQ(state(p.btnMusic), "Sound_Kai");
    p.OnClickMusic();
    EXPECT_EQ(state(p.btnMusic), "Sound_Guan");
    EXPECT_EQ(state(p.btnSound), "Sound_Kai");
    EXPECT_FALSE(GameData::isMusicOpen);
    p.sliderScreen->setValue(0.8f);
    EXPECT_NE(GameData::screenSensitivityRatio, 0.8f) << "only saved on the way out";
    // Music switches at once, but the slider's value is stored when the panel is left, here by the
    // restart.
    p.OnClickReset();
    EXPECT_FLOAT_EQ(GameData::screenSensitivityRatio, 0.8f);
    stepFrames(2);
    GameData::isOverNewPlayerLeadEnterGame = 0;
    UIPlayPause& q = pause();
    EXPECT_FALSE(on(q.btnReset));
    EXPECT_FALSE(on(q.btnFinish));
    EXPECT_TRUE(on(q.btnContinue));
    EXPECT_TRUE(on(q.btnExit));
}

// ---- the loading screen

class LoadingTest : public ScreensTest {
protected:
    UILoading& open(const std::string& scene) {
        GameData::currentPlayerLevel = PlayerLevelData::getPlayerLevelData(2);
        if (!UIControlLevel::instance()) instantiate(TemplateRef("services/UIRoot"));
        // The screen takes the scene's name from this static, so it is set before the screen is
        // created. The interface root is made only if there is none yet.
        UILoading::strSenceName = scene;
        UIControlLevel::instance()->createLoading();
        EXPECT_NE(UILoading::instance(), nullptr);
        return *UILoading::instance();
    }
};

TEST_F(LoadingTest, TheBarRunsFiveSecondsAndThenTheBattleStarts) {
    UILoading& l = open("TestArena");
    // The screen destroys itself at the end of the bar. This reference then reads as empty, while
    // `l` must not be used any more.
    Ref<UILoading> screen = &l;
    stepSeconds(2.53);  // the bar runs from the first frame after the screen opened
    EXPECT_NEAR(static_cast<float>(l.sprProgress->width()), 284.0f, 3.0f);
    EXPECT_EQ(l.labelProgress->text(), "50%");
    ASSERT_NE(GameController::instance(), nullptr) << "the scene loaded behind the bar";
    EXPECT_FALSE(robot().isActiveAndEnabled()) << "the battle waits for the bar";
    // Matches only at the start of the text, so whichever tip is shown will do.
    EXPECT_EQ(l.labelInfo->text().rfind("Tips:", 0), 0u);
    // 5.13 s in all, just past the bar's five.
    stepSeconds(2.6);
    EXPECT_FALSE(screen) << "closed";
    EXPECT_EQ(UILoading::strSenceName, "");
    EXPECT_TRUE(robot().isActiveAndEnabled());
}

TEST_F(LoadingTest, AMisnamedSceneLeadsBackToTheLevelSelection) {
    // Something other than the expected Levels, so the check below proves that the failure changed
    // it.
    GameData::gameUIName = UIName::Robots;
    open("NoSuchArena");
    // Two frames and not five seconds: a scene that cannot be loaded closes the screen without
    // waiting for the bar.
    stepFrames(2);
    EXPECT_EQ(UILoading::instance(), nullptr);
    EXPECT_EQ(UILoading::strSenceName, "");
    EXPECT_EQ(GameData::gameUIName, UIName::Levels);
    EXPECT_NE(errors().find("loading screen: there is no scene 'NoSuchArena'"), std::string::npos) << errors();
}
