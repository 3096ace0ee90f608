// Level selection: chapter paging and its arrows, locks, stars and the current marker, the star
// bar and chest thresholds, the chest paid once, the briefing and its interstitial cadence.
#include "MenuFixture.h"

#include "battle_ui/UILoading.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/state/GameData.h"
#include "menus/LevelSelection.h"
#include "menus/MenuWidgets.h"
#include "menus/UIControlLevel.h"
#include "menus/UILevelStart.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

namespace {
// Full paths from the UI root. The frame holds the arrows, settings and back buttons, the view
// holds the title, stars and levels. Both end in a slash so a node name can be appended.
const std::string kFrame = "UI Root/UIChangeLevel/";
const std::string kView = "UI Root/UILevelChapter/";

// Changes the record only, so a chapter already on screen has to be built again to show it. A
// failed ASSERT returns from this helper alone and the calling test runs on.
void setLevel(int id, int unlocked, int grade) {
    auto r = PlayerLevelData::getPlayerLevelData(id);
    ASSERT_NE(r, nullptr);
    r->isUnlock = unlocked;
    r->grade = grade;
}
}  // namespace

class LevelSelectionTest : public MenuTest {
protected:
    // The veteran state is set before boot so that the menus start with it. The frames let both
    // halves of the screen come up before their instances are checked.
    void openLevels() {
        setVeteran();
        boot();
        UIControlLevel::instance()->createChangeLevel();
        frames(2);
        ASSERT_NE(UIChangeLevel::instance(), nullptr);
        ASSERT_NE(UILevelChapter::instance(), nullptr);
    }
    bool enabled(const std::string& path) { return button(path)->isEnabled(); }
};

TEST_F(LevelSelectionTest, TheArrowsStopAtTheFirstAndLastChapter) {
    openLevels();
    EXPECT_FALSE(enabled(kFrame + "btnFront"));
    EXPECT_TRUE(enabled(kFrame + "btnNext"));
    // Ten taps lead from chapter 1 to chapter 11, one short of the end, so the next arrow must
    // still be on. The eleventh tap below reaches chapter 12 and turns it off.
    for (int c = 2; c <= 11; ++c) tap(kFrame + "btnNext");
    EXPECT_EQ(GameData::currentChapterNum, 11);  // browsing saves the chapter
    EXPECT_TRUE(enabled(kFrame + "btnNext"));
    tap(kFrame + "btnNext");
    EXPECT_EQ(UILevelChapter::nChapter, 12);
    EXPECT_FALSE(enabled(kFrame + "btnNext"));
    EXPECT_TRUE(enabled(kFrame + "btnFront"));
    EXPECT_EQ(label(kView + "TitleBar/titleLabel")->text(), "Chapter 12");
    EXPECT_EQ(PlayerPrefs::getInt("CURRENTCHAPTERNUM", 0), 12);

    // The settings over the level selection give the arrows back exactly as they were.
    tap(kFrame + "btnSetting");
    // At chapter 12 the front arrow is on and the next arrow off. Closing the settings must
    // restore each arrow's own state; enabling both would offer a chapter 13.
    EXPECT_FALSE(enabled(kFrame + "btnFront"));
    tap("UI Root/UISetting/btnExit");
    EXPECT_TRUE(enabled(kFrame + "btnFront"));
    EXPECT_FALSE(enabled(kFrame + "btnNext"));
}

TEST_F(LevelSelectionTest, StarsLocksTheBarAndTheChestsFollowTheRecords) {
    openLevels();
    // Grades 3, 3, 2, 0 and 0 give 8 stars. Level 4 is unlocked without a grade, which makes it
    // the current one, and level 5 is still locked.
    setLevel(1, 1, 3);
    setLevel(2, 1, 3);
    setLevel(3, 1, 2);
    setLevel(4, 1, 0);
    setLevel(5, 0, 0);
    // The chapter was built before the records changed, so it is set up again to read them.
    UILevelChapter::instance()->init();
    EXPECT_EQ(sprite(kView + "Stars/starProcess")->width(), 320);  // 8 stars of 15, 40 each
    EXPECT_TRUE(enabled(kView + "Stars/btnStarReward_01"));
    EXPECT_EQ(sprite(kView + "Stars/btnStarReward_01/Background")->spriteName(), "GuanKa_XuanZhong_01");
    // Eight stars are too few for the second chest, while the ten stars of the chest test below
    // open it.
    EXPECT_FALSE(enabled(kView + "Stars/btnStarReward_02"));
    EXPECT_FALSE(enabled(kView + "Stars/btnStarReward_03"));
    // Grade 2 lights the second star and leaves the third with the unlit picture.
    EXPECT_EQ(sprite(kView + "Levels/btnLevel3/starTwo")->spriteName(), "Star");
    EXPECT_EQ(sprite(kView + "Levels/btnLevel3/starThree")->spriteName(), "Star_DiBan");
    EXPECT_TRUE(active(kView + "Levels/btnLevel4/current"));
    EXPECT_FALSE(active(kView + "Levels/btnLevel3/current"));
    EXPECT_FALSE(enabled(kView + "Levels/btnLevel5"));
    EXPECT_TRUE(active(kView + "Levels/btnLevel5/lock"));
    EXPECT_EQ(sprite(kView + "Levels/btnLevel2/Background")->spriteName(), "ChengShi_BaiTian");
}

TEST_F(LevelSelectionTest, MapPicturesMatchTheMapNameExactly) {
    boot();
    // The two names differ only in the case of one letter, and only the exact one finds a picture.
    // An unknown name gives an empty string, which the loop below relies on to detect a map
    // without a picture.
    EXPECT_EQ(UILevelChapter::levelBackground("huoShan_Shouhu"), "HuoShan_WanShang");
    EXPECT_EQ(UILevelChapter::levelBackground("huoShan_ShouHu"), "");
    EXPECT_EQ(UILevelChapter::levelBackground("chengShi_boss"), "");
    // Every map of the level table has its picture.
    for (int id = 1; id <= LevelData::nCount; ++id) {
        auto row = LevelData::getLevelData(id);
        ASSERT_NE(row, nullptr) << "level " << id;
        EXPECT_NE(UILevelChapter::levelBackground(row->mapStr), "") << "level " << id << " " << row->mapStr;
    }
}

TEST_F(LevelSelectionTest, AChestPaysOnceAndOnlyWhenItsStarsAreReached) {
    openLevels();
    // Each chapter has five levels, so chapter 3 starts at (3 - 1) * 5 + 1 = 11. Five grades of 2
    // make the ten stars.
    for (int id = 11; id <= 15; ++id) setLevel(id, 1, 2);  // chapter 3: ten stars
    UIControlLevel::instance()->createLevelChapter(3);
    tap(kView + "Stars/btnStarReward_02");
    ASSERT_NE(UIChapterReward::instance(), nullptr);
    // Chests are numbered from 1 through all chapters, three to a chapter: chest 2 of chapter 3 is
    // (3 - 1) * 3 + 2 = 8. The saved key takes this number, but the state array starts at 0, so
    // the same chest is entry 7 there.
    EXPECT_EQ(UILevelChapter::instance()->currentStarIndex, 8);
    EXPECT_EQ(label("UI Root/UIChapterReward/moneyNum")->text(), "7800");
    EXPECT_FALSE(enabled(kFrame + "btnBackMenu"));
    const int gold = GameData::goldNum;
    UIButton* obtain = button("UI Root/UIChapterReward/btnObtain");
    // Called directly, with no frame between the two calls, so the dialog has not gone yet when
    // the second arrives. Gold must rise by 7800, not 15600.
    obtain->onClick(&obtain->gameObject());
    obtain->onClick(&obtain->gameObject());  // a second click in the same frame
    EXPECT_EQ(GameData::goldNum, gold + 7800);
    EXPECT_EQ(GameData::chapterRewardObtainState[7], 1);
    EXPECT_EQ(PlayerPrefs::getInt(GameData::chapterRewardKey(8), 0), 1);
    frames(1);
    EXPECT_EQ(UIChapterReward::instance(), nullptr);
    EXPECT_TRUE(enabled(kFrame + "btnBackMenu"));

    // A claimed chest stays enabled with the claimed picture; its dialog says so and pays nothing.
    EXPECT_TRUE(enabled(kView + "Stars/btnStarReward_02"));
    EXPECT_EQ(sprite(kView + "Stars/btnStarReward_02/Background")->spriteName(), "JiangLi_YiLinQu");
    tap(kView + "Stars/btnStarReward_02");
    EXPECT_EQ(menu::firstLabel(button("UI Root/UIChapterReward/btnObtain"))->text(), "OBTAINED");
    EXPECT_FALSE(enabled("UI Root/UIChapterReward/btnObtain"));
    // This call goes past the disabled button, so the handler itself has to refuse a claimed
    // chest.
    UIChapterReward::instance()->OnClickObtain();
    EXPECT_EQ(GameData::goldNum, gold + 7800);
    tap("UI Root/UIChapterReward/btnExit");

    // A chest short of its stars refuses, whatever calls it.
    tap(kView + "Stars/btnStarReward_01");
    // The dialog was opened for chest 7 and is now pointed at chest 9. Ten stars are below 15, so
    // entry 8 stays 0 and the gold does not move.
    UIChapterReward::instance()->currentStarIndex = 9;  // chest 3 of chapter 3: 15 stars
    UIChapterReward::instance()->OnClickObtain();
    EXPECT_EQ(GameData::chapterRewardObtainState[8], 0);
    EXPECT_EQ(GameData::goldNum, gold + 7800);
}

TEST_F(LevelSelectionTest, TheBriefingStartsTheLevelAndAsksForAnAdEveryThirdStart) {
    openLevels();
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        // Starting a level closes both the frame and the chapter view, so the second and third
        // rounds have to open them again.
        if (!UIChangeLevel::instance()) {
            UIControlLevel::instance()->createChangeLevel();
            frames(2);
        }
        tap(kView + "Levels/btnLevel1");
        ASSERT_NE(UILevelStart::instance(), nullptr);
        EXPECT_EQ(label("UI Root/UILevelStart/Title")->text(), "Annihilate");
        EXPECT_EQ(label("UI Root/UILevelStart/levelIntr")->text(), std::string(12, ' ') + "Destroy all the enemy robots" + std::string(12, ' '));
        EXPECT_EQ(label("UI Root/UILevelStart/evaluate1")->text(), "1:Complete the level.");
        EXPECT_EQ(label("UI Root/UILevelStart/evaluate2")->text(), "2:Destroy more than 5 robots.");
        tap("UI Root/UILevelStart/btnStart");
        // The counter wraps: the three starts leave 1, 2 and 0. The default of -1 tells a missing
        // value from a saved 0.
        EXPECT_EQ(PlayerPrefs::getInt("enter_level_times", -1), start % 3);
        EXPECT_EQ(UILoading::strSenceName, "chengShi_JianMie_01");
        EXPECT_EQ(UIChangeLevel::instance(), nullptr);
        EXPECT_EQ(UILevelChapter::instance(), nullptr);
        // The loading screen is removed and the static scene name cleared by hand. A name left
        // from this round would let the next round's check pass even if its start did nothing.
        if (UILoading* l = UILoading::instance()) destroy(&l->gameObject());
        UILoading::strSenceName.clear();
        frames(1);
    }
    // A count of 2 left from an earlier run: the next start shows the interstitial and counts 0.
    PlayerPrefs::setInt("enter_level_times", 2);
    UILevelStart::MayShowAd();
    EXPECT_EQ(PlayerPrefs::getInt("enter_level_times", -1), 0);
}

TEST_F(LevelSelectionTest, BriefingTextsFollowTheModeAndTheConditions) {
    openLevels();
    std::string text;
    // Condition type 0 means no condition: the text is empty whatever number comes with it. Type 3
    // puts the number into its sentence.
    UILevelStart::getEvaluateInfo(text, 0, 9);
    EXPECT_EQ(text, "");
    UILevelStart::getEvaluateInfo(text, 3, 60);
    EXPECT_EQ(text, "Has more than 60 health.");

    auto row = LevelData::getLevelData(8);  // a Snipe level
    ASSERT_NE(row, nullptr);
    // The row belongs to the shared level table, so its values are kept here and put back at the
    // end. The checks in between are EXPECTs, which do not leave the test; a failing ASSERT there
    // would skip the restore and leave the table changed for later tests.
    const int one = row->evaluateOneType, two = row->evaluateTwoType;
    row->evaluateOneType = 0;
    row->evaluateTwoType = 0;
    tap(kView + "Levels/btnLevel1");
    tap("UI Root/UILevelStart/btnExit");
    frames(1);
    EXPECT_TRUE(enabled(kView + "Levels/btnLevel1"));
    // createLevelStart takes no level, so the briefing reads the current player level, which a tap
    // on a level button would otherwise have set.
    GameData::setCurrentPlayerLevel(PlayerLevelData::getPlayerLevelData(8));
    UIControlLevel::instance()->createLevelStart();
    frames(1);
    EXPECT_EQ(label("UI Root/UILevelStart/Title")->text(), "Block");
    EXPECT_EQ(label("UI Root/UILevelStart/levelIntr")->text(), "Destroy target robot before its escaping");
    EXPECT_EQ(label("UI Root/UILevelStart/evaluate2")->text(), "2:");
    EXPECT_EQ(label("UI Root/UILevelStart/evaluate3")->text(), "3:");
    row->evaluateOneType = one;
    row->evaluateTwoType = two;
}
