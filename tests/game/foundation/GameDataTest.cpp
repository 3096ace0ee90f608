/*
 * Checks GameData from first start to restart, always on the synthetic tables. The usual path is
 * to put values in the preference store or call setters, drop the in-memory state with
 * restartProcess(), load again with initGame(), and compare the static GameData fields, the stored
 * keys and the log. Since GameData is one shared static state, the tests rely on the fixture's
 * reset between them. Expected numbers come from the formulas in writeSyntheticResources, so a
 * change there moves the results here.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "foundation/data/SavedProgress.h"
#include "harness/FaultyDisk.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/PublicTools.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "platform/PlayerPrefs.h"

using namespace hv;
namespace fs = std::filesystem;

class GameDataTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // Has to follow the base SetUp, which creates the temporary folder and selects the game's
        // own resources.
        useSyntheticResources();
    }
    // Restarts with the preference store holding these integer keys.
    void startWith(const std::vector<std::pair<std::string, int>>& keys) {
        // A failed ASSERT inside this helper ends the helper, not the calling test. An empty list
        // is useful too: it restarts with whatever the test has already stored, such as a float.
        for (const auto& [k, v] : keys) PlayerPrefs::setInt(k, v);
        // Without this the loaded values could come from memory; closing the store and resetting
        // the state forces them to be read back.
        restartProcess();
        ASSERT_TRUE(initGame());
    }
};

TEST_F(GameDataTest, FirstStartKeepsTheDefaultsAndWritesOnlyTheChapterRewardKeys) {
    ASSERT_TRUE(initGame());
    // No preference exists yet, so these values are the defaults of the state itself and not
    // something read from a file.
    EXPECT_EQ(GameData::goldNum, 5000);
    EXPECT_EQ(GameData::diamondNum, 0);
    EXPECT_EQ(GameData::gradeNum, 1);
    EXPECT_EQ(GameData::experienceNum, 0);
    EXPECT_EQ(GameData::currentChapterNum, 1);
    EXPECT_EQ(GameData::playerLevelID, 1);
    EXPECT_EQ(GameData::playerRobotID, 1);
    EXPECT_EQ(GameData::playerSpecialEquipGroupID, 1);
    EXPECT_EQ(GameData::leftWeaponNatureID, 1);
    EXPECT_EQ(GameData::rightWeaponNatureID, 15);
    EXPECT_EQ(GameData::topWeaponNatureID, 1);
    EXPECT_TRUE(GameData::isMusicOpen && GameData::isSoundOpen && GameData::isNotificationOpen);
    EXPECT_FALSE(GameData::isShowShopSalePush);
    EXPECT_FLOAT_EQ(GameData::screenSensitivityRatio, 0.5f);
    EXPECT_EQ(GameData::lastTimeGameResult, 1);
    EXPECT_EQ(GameData::isOverNewPlayerLeadRobotUpgrade, 1);
    EXPECT_EQ(GameData::isOverNewPlayerLeadWeaponUpgrade, 1);
    EXPECT_EQ(GlobalData::qualityLevel, Quality::High);
    // Fatal on purpose, because the lines below dereference all four pointers.
    ASSERT_TRUE(GameData::currentPlayerLevel && GameData::currentPlayerRobot && GameData::currentWeanponNature &&
                GameData::currentPlayerSpecialEquip);
    EXPECT_EQ(GameData::currentPlayerLevel->levelID, 1);
    EXPECT_EQ(GameData::currentPlayerRobot->groupID, 1);
    // The current weapon at start is the one on the robot's first mount, which is nature 1 in the
    // seed save.
    EXPECT_EQ(GameData::currentWeanponNature->weaponNatureID, GameData::currentPlayerRobot->weaponGroupID1);
    EXPECT_EQ(GameData::currentPlayerSpecialEquip->groupID, 1);

    // Comparing the whole key list, the marker and 36 reward keys, shows that a first start stores
    // no other value, for example no GOLDNUM.
    std::vector<std::string> expected = {"CHAPTERREWARDOBTAINSTATE"};
    for (int i = 1; i <= 36; ++i) expected.push_back(GameData::chapterRewardKey(i));
    // Sorted as text, where the key ending in 10 comes before the one ending in 2, so numeric
    // order would not match.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(PlayerPrefs::keys(), expected);
    // The fallback of -1 is never a stored value here, so a missing key cannot pass for a 0 or a
    // 1.
    EXPECT_EQ(PlayerPrefs::getInt("CHAPTERREWARDOBTAINSTATE", -1), 1);
    EXPECT_EQ(PlayerPrefs::getInt("CHAPTERREWARDOBTAINSTATE36", -1), 0);
}

// A field of GameDataState: its name on GameData, its place in the state, and a change of it made
// through that name.
struct FieldCase {
    const char* name;
    // Both places are kept as untyped addresses so that one table can hold fields of different
    // types.
    const void* alias;
    const void* field;
    // A plain function pointer, so the lambda that fills it cannot capture; the new value has to
    // be built inside it.
    void (*set)();
};
// The value is variadic because the preprocessor splits at commas inside template arguments and
// braces, as in the std::array<int, ...> of the reward row.
#define FIELD(name, ...) \
    FieldCase { #name, &GameData::name, &GameData::state().name, [] { GameData::name = __VA_ARGS__; } }

TEST_F(GameDataTest, EachNameIsItsOwnFieldAndResetStateRestoresTheDefaults) {
    ASSERT_TRUE(initGame());
    // Each value must differ from the field's default, or setting it would leave the state equal
    // to a fresh one. That is why the two upgrade steps and lastTimeGameResult are set to 0 while
    // the other steps are set to 1. A field without a row here has its name and reset unchecked by
    // the loop.
    const FieldCase fields[] = {
        FIELD(gameUIName, UIName::Levels),
        FIELD(experienceNum, 7),
        FIELD(gradeNum, 9),
        FIELD(goldNum, 1),
        FIELD(diamondNum, 3),
        FIELD(nChapterCount, 4),
        FIELD(currentChapterNum, 2),
        FIELD(currentPlayerLevel, std::make_shared<PlayerLevelStruct>()),
        FIELD(playerLevelID, 5),
        FIELD(playerRobotID, 6),
        FIELD(currentPlayerRobot, std::make_shared<PlayerRobotStruct>()),
        FIELD(currentPlayerSpecialEquip, std::make_shared<PlayerSpecialEquipStruct>()),
        FIELD(playerSpecialEquipGroupID, 2),
        FIELD(leftWeaponNatureID, 3),
        FIELD(rightWeaponNatureID, 4),
        FIELD(topWeaponNatureID, 5),
        FIELD(currentEmitterPosition, EmitterPosition::Top),
        FIELD(currentWeanponNature, std::make_shared<PlayerWeapon>()),
        FIELD(shopMoneyType, MoneyType::Diamond),
        FIELD(isMusicOpen, false),
        FIELD(isSoundOpen, false),
        FIELD(isNotificationOpen, false),
        FIELD(isShowShopSalePush, true),
        FIELD(screenSensitivityRatio, 0.9f),
        FIELD(isOverShowRate, 1),
        FIELD(isOverNewPlayerLeadEnterGame, 1),
        FIELD(isOverNewPlayerLeadEnterLevelTwo, 1),
        FIELD(isOverNewPlayerLeadEnterLevelThree, 1),
        FIELD(isOverNewPlayerLeadWalk, 1),
        FIELD(isOverNewPlayerLeadGun, 1),
        FIELD(isOverNewPlayerLeadMissile, 1),
        FIELD(isOverNewPlayerLeadFire, 1),
        FIELD(isOverNewPlayerLeadRotate, 1),
        FIELD(isOverNewPlayerLeadLaser, 1),
        FIELD(isOverNewPlayerLeadRobotBuy, 1),
        FIELD(isOverNewPlayerLeadRobotUpgrade, 0),
        FIELD(isOverNewPlayerLeadWeaponBuy, 1),
        FIELD(isOverNewPlayerLeadWeaponUpgrade, 0),
        FIELD(chapterRewardObtainState,
              [] {
                  // Changing just the last of the 36 entries shows that the comparison looks at
                  // the whole array.
                  std::array<int, GameDataState::CHAPTERREWARDCOUNT> rewards{};
                  rewards[35] = 1;
                  return rewards;
              }()),
        FIELD(timeShowFullScreenSmall, 2.0f),
        FIELD(startGameTime, 3.0f),
        FIELD(lastTimeGameResult, 0),
        FIELD(victorySuccessCount, 8),
    };
#undef FIELD
    // The yardstick for the reset. The shared pointers in it are null, so a newly made record
    // counts as a difference.
    const GameDataState fresh{};
    // Each name is a view of its own field of the one state (a name bound to another field would
    // still change the state, so the places are compared); setting it shows there, and reset
    // takes it back.
    for (const FieldCase& f : fields) {
        EXPECT_EQ(f.alias, f.field) << f.name;
        // Starting from the defaults, the state can differ after set() through this one field
        // alone.
        GameData::resetState();
        f.set();
        EXPECT_FALSE(GameData::state() == fresh) << f.name;
        GameData::resetState();
        EXPECT_TRUE(GameData::state() == fresh) << f.name;
    }
    // With all fields changed together, a single reset has to restore the lot.
    for (const FieldCase& f : fields) f.set();
    GameData::resetState();
    EXPECT_TRUE(GameData::state() == fresh);
    // The defaults are spelled out as well, because the comparison with a fresh state would still
    // pass if a default itself were changed.
    EXPECT_EQ(GameData::gameUIName, UIName::Main);
    EXPECT_EQ(GameData::goldNum, 5000);
    EXPECT_EQ(GameData::gradeNum, 1);
    EXPECT_EQ(GameData::nChapterCount, 12);
    EXPECT_EQ(GameData::rightWeaponNatureID, 15);
    EXPECT_EQ(GameData::shopMoneyType, MoneyType::Gold);
    EXPECT_TRUE(GameData::isMusicOpen && GameData::isSoundOpen && GameData::isNotificationOpen);
    EXPECT_FLOAT_EQ(GameData::screenSensitivityRatio, 0.5f);
    EXPECT_EQ(GameData::isOverNewPlayerLeadRobotUpgrade, 1);
    EXPECT_EQ(GameData::isOverNewPlayerLeadWeaponUpgrade, 1);
    EXPECT_EQ(GameData::lastTimeGameResult, 1);
    EXPECT_EQ(GameData::chapterRewardObtainState[35], 0);
    EXPECT_FALSE(GameData::currentPlayerLevel || GameData::currentPlayerRobot || GameData::currentWeanponNature ||
                 GameData::currentPlayerSpecialEquip);
}

TEST_F(GameDataTest, AnAimSensitivityOutsideItsSliderFallsBackWithAWarning) {
    // The valid range is 0 to 1. Two values lie just outside its ends and two far away.
    for (float stored : {-1e30f, -0.01f, 1.01f, 1e30f}) {
        PlayerPrefs::setFloat("SCREENSENSITIVITYRATIO", stored);
        // Each round expects exactly one warning, so those of the round before have to go first.
        clearLog();
        startWith({});
        EXPECT_EQ(GameData::screenSensitivityRatio, 0.5f) << stored;
        EXPECT_EQ(logCount("SCREENSENSITIVITYRATIO"), 1) << logText();
    }
    PlayerPrefs::setFloat("SCREENSENSITIVITYRATIO", 1.0f);  // the slider's end is its own
    startWith({});
    EXPECT_EQ(GameData::screenSensitivityRatio, 1.0f);
}

TEST_F(GameDataTest, StoredSwitchesAndValuesAreReadBack) {
    // Stored apart from the list because startWith() takes integers; the value survives the
    // restart inside it.
    PlayerPrefs::setFloat("SCREENSENSITIVITYRATIO", 0.7314159f);
    // For the switches, 1 and 2 are the stored states, and 2 is the one that departs from the
    // default: it turns the music off but the sale push on.
    startWith({{"ISMUSICOPEN", 2}, {"ISSOUNDOPEN", 1}, {"ISSHOWSHOPSALEPUSH", 2}, {"GOLDNUM", 77}, {"GRADENUM", 12},
               {"CHAPTERREWARDOBTAINSTATE", 1}, {"CHAPTERREWARDOBTAINSTATE5", 1}, {"VICTORYSUCCESSCOUNT", 4},
               {"ISOVERNEWPLAYERLEADWALK", 1}, {"PLAYERROBOTID", 3}});
    EXPECT_FALSE(GameData::isMusicOpen);
    EXPECT_TRUE(GameData::isSoundOpen);
    EXPECT_TRUE(GameData::isShowShopSalePush);
    // A switch without a key keeps its default, and reading it does not create the key.
    EXPECT_TRUE(GameData::isNotificationOpen);
    EXPECT_FALSE(PlayerPrefs::hasKey("ISNOTIFICATIONOPEN"));
    // An exact comparison: the store has to give back the very same float, not a rounded one.
    EXPECT_EQ(GameData::screenSensitivityRatio, 0.7314159f);
    EXPECT_EQ(GameData::goldNum, 77);
    EXPECT_EQ(GameData::gradeNum, 12);
    // Keys count from 1 and the array from 0, so key 5 lands in entry 4.
    EXPECT_EQ(GameData::chapterRewardObtainState[4], 1);
    EXPECT_EQ(GameData::chapterRewardObtainState[5], 0);
    EXPECT_FALSE(PlayerPrefs::hasKey("CHAPTERREWARDOBTAINSTATE6"));  // the marker existed: nothing written
    EXPECT_EQ(GameData::victorySuccessCount, 4);
    EXPECT_EQ(GameData::isOverNewPlayerLeadWalk, 1);
    EXPECT_EQ(GameData::currentPlayerRobot->groupID, 3);

    GameData::setScreenSensitivityRatio(0.2345678f);
    restartProcess();
    ASSERT_TRUE(initGame());
    EXPECT_EQ(GameData::screenSensitivityRatio, 0.2345678f);
}

TEST_F(GameDataTest, StoredIdsOutsideTheirTablesFallBack) {
    // Most of these ids sit one step outside their table, such as 61 of 60 levels or 9 of 8 chip
    // families. Nature 20 is the last valid one and has to be kept.
    startWith({{"PLAYERLEVELID", 61}, {"PLAYERROBOTID", 0}, {"PLAYERSPECIALEQUIPGROUPID", 9}, {"LEFTWEAPONNATUREID", 21},
               {"RIGHTWEAPONNATUREID", -3}, {"TOPWEAPONNATUREID", 20}, {"CURRENTCHAPTERNUM", 13}});
    EXPECT_EQ(GameData::playerLevelID, 1);
    EXPECT_EQ(GameData::playerRobotID, 1);
    EXPECT_EQ(GameData::playerSpecialEquipGroupID, 1);
    EXPECT_EQ(GameData::leftWeaponNatureID, 1);
    // Each field falls back to its own default, which is 15 for the right mount and not 1.
    EXPECT_EQ(GameData::rightWeaponNatureID, 15);
    EXPECT_EQ(GameData::topWeaponNatureID, 20);
    EXPECT_EQ(GameData::currentChapterNum, 1);
    EXPECT_TRUE(GameData::currentPlayerLevel && GameData::currentPlayerRobot && GameData::currentPlayerSpecialEquip);
    EXPECT_TRUE(logContains("preference PLAYERLEVELID holds 61, outside 1..60; 1 is used"));
    EXPECT_TRUE(logContains("preference RIGHTWEAPONNATUREID holds -3, outside 1..20; 15 is used"));
    EXPECT_EQ(PlayerPrefs::getInt("PLAYERLEVELID"), 61);  // the store is not rewritten
}

namespace startup {
// The hook lambdas below capture nothing, so they record into these namespace variables.
std::vector<std::string> calls;
int gradeAtDayCheck = 0;
}  // namespace startup

TEST_F(GameDataTest, StartUpOrder) {
    using namespace startup;
    calls.clear();
    // The missions come after their table is loaded but before the saved files are seeded, so the
    // weapon save must not exist yet.
    FoundationHooks::taskControlInit = [] {
        calls.push_back("missions");
        EXPECT_EQ(TaskData::list().size(), 40u);
        EXPECT_FALSE(fs::exists(PublicTools::getFileDataPathTxt("PlayerWeaponData")));
    };
    // By the time analytics starts, the saved files have been written.
    FoundationHooks::flurryInit = [] {
        calls.push_back("analytics");
        EXPECT_TRUE(fs::exists(PublicTools::getFileDataPathTxt("PlayerSpecialEquipData")));
    };
    FoundationHooks::setNotificationStatus = [](bool on) { calls.push_back(on ? "notifications on" : "off"); };
    FoundationHooks::dateTimeInit = [] {
        calls.push_back("day check");
        // Copied at this moment so that the check further down shows the preferences were already
        // read when the day check ran.
        gradeAtDayCheck = GameData::gradeNum;
        EXPECT_EQ(GameData::currentPlayerRobot, nullptr);  // the current records come last
    };
    PlayerPrefs::setInt("GRADENUM", 25);
    ASSERT_TRUE(initGame());
    // Comparing the whole list checks the order and also that no hook ran twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"missions", "analytics", "notifications on", "day check"}));
    EXPECT_EQ(gradeAtDayCheck, 25);
    EXPECT_NE(GameData::currentPlayerRobot, nullptr);
}

TEST_F(GameDataTest, MoneyAndGrade) {
    ASSERT_TRUE(initGame());
    // One more than the balance is refused, and a refused charge neither changes the gold nor
    // writes the key.
    EXPECT_FALSE(GameData::ReduceGold(5001));
    EXPECT_FALSE(GameData::ReduceGold(-1));  // a negative charge would pay out
    EXPECT_EQ(GameData::goldNum, 5000);
    EXPECT_FALSE(PlayerPrefs::hasKey("GOLDNUM"));
    // Spending exactly the whole balance is allowed and leaves 0.
    EXPECT_TRUE(GameData::ReduceGold(5000));
    EXPECT_EQ(GameData::goldNum, 0);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), 0);
    EXPECT_FALSE(GameData::ReduceDiamond(1));
    EXPECT_FALSE(PlayerPrefs::hasKey("DIAMONDNUM"));

    const int max = std::numeric_limits<int>::max();
    // The balance is 0 here, so this leaves room for 10 more. The next 100 would overflow an int,
    // and the sum stops at the maximum instead.
    GameData::AddGold(max - 10);
    GameData::AddGold(100);
    EXPECT_EQ(GameData::goldNum, max);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), max);
    GameData::AddDiamond(max);
    GameData::AddDiamond(max);
    EXPECT_EQ(GameData::diamondNum, max);

    GameData::gradeNum = 38;
    // 38 + 5 would be 43; the grade stops at the cap of 40, and the capped value is what gets
    // stored.
    GameData::AddGrade(5);
    EXPECT_EQ(GameData::gradeNum, 40);
    EXPECT_EQ(PlayerPrefs::getInt("GRADENUM"), 40);
    GameData::gradeNum = 1;
    GameData::ReduceGrade(3);
    EXPECT_EQ(GameData::gradeNum, -2);
}

TEST_F(GameDataTest, ExperienceRaisesTheGradeAcrossThresholds) {
    ASSERT_TRUE(initGame());
    // Rising from 1 needs row 2 (200), from 2 row 3 (300).
    GameData::AddExperience(0);
    GameData::AddExperience(-5);
    // Gains of zero or less are ignored entirely, without even a write.
    EXPECT_FALSE(PlayerPrefs::hasKey("EXPERIENCENUM"));
    // One short of the 200 needed, so the grade has to stay.
    GameData::AddExperience(199);
    EXPECT_EQ(GameData::gradeNum, 1);
    GameData::AddExperience(351);  // 550: 200 for grade 2, 300 for grade 3, 50 left
    EXPECT_EQ(GameData::gradeNum, 3);
    EXPECT_EQ(GameData::experienceNum, 50);
    EXPECT_EQ(PlayerPrefs::getInt("EXPERIENCENUM"), 50);
    EXPECT_EQ(PlayerPrefs::getInt("GRADENUM"), 3);

    // At the cap the grade stays and row 41's threshold keeps being consumed.
    GameData::gradeNum = 40;
    GameData::experienceNum = 0;
    GameData::AddExperience(10000);
    EXPECT_EQ(GameData::gradeNum, 40);
    // 10000 takes away 4100 twice and leaves 1800.
    EXPECT_EQ(GameData::experienceNum, 10000 % 4100);

    // A stored grade above the cap rises once against its own row (46: 4600), is lowered to
    // the cap, and then row 41's threshold is consumed.
    GameData::gradeNum = 45;
    GameData::experienceNum = 0;
    // 8750 in all: 4600 pays for the one rise, which leaves 4150, and row 41 takes 4100 of that.
    GameData::AddExperience(4600 + 4100 + 50);
    EXPECT_EQ(GameData::gradeNum, 40);
    EXPECT_EQ(GameData::experienceNum, 50);

    // A huge gain saturates and still ends.
    GameData::gradeNum = 1;
    // The sum would overflow and is held at the int maximum. The rises from grade 1 to 40 use
    // 81900 of it, then row 41's 4100 is taken until less than that remains.
    GameData::experienceNum = std::numeric_limits<int>::max() - 5;
    GameData::AddExperience(std::numeric_limits<int>::max());
    EXPECT_EQ(GameData::gradeNum, 40);
    EXPECT_GE(GameData::experienceNum, 0);
    EXPECT_LT(GameData::experienceNum, 4100);
}

TEST_F(GameDataTest, ExperienceStopsAtAMissingOrNonPositiveThreshold) {
    ASSERT_TRUE(initGame());
    // Rows count from 1 and the vector from 0. The gain of 1000 pays 200 for grade 2 and then
    // meets the zero threshold, which must stop the rise and not count as reached; 800 stays.
    LevelExperience::DataLevelExperience[2]->experienceNum = 0;  // row 3
    GameData::AddExperience(1000);
    EXPECT_EQ(GameData::gradeNum, 2);
    EXPECT_EQ(GameData::experienceNum, 800);
    // Now row 3 is missing altogether. The experience is still kept, 800 + 5000, but cannot raise
    // the grade.
    LevelExperience::DataLevelExperience.resize(2);  // rows 1 and 2 only
    GameData::gradeNum = 2;
    GameData::AddExperience(5000);
    EXPECT_EQ(GameData::gradeNum, 2);
    EXPECT_EQ(GameData::experienceNum, 5800);
    // The table is static and was edited above, so it is loaded again before the test ends.
    ASSERT_TRUE(LevelExperience::init());
}

TEST_F(GameDataTest, EveryStoredSetterSurvivesARestart) {
    ASSERT_TRUE(initGame());
    GameData::CloseMusic();
    GameData::CloseSound();
    GameData::CloseNotification();
    GameData::setOpenShowShopSalePush();
    GameData::setScreenSensitivityRatio(0.25f);
    GameData::AddGold(1);
    GameData::AddDiamond(7);
    GameData::AddGrade(4);
    // The grade is 5 by now and the next one needs 600, so these 10 stay as they are.
    GameData::AddExperience(10);
    GameData::setCurrentPlayerLevel(PlayerLevelData::getPlayerLevelData(7));
    GameData::setCurrentPlayerRobot(PlayerRobotData::getPlayerRobotData(4));
    GameData::setCurrentPlayerSpecialEquip(PlayerSpecialEquipData::getPlayerSpecialEquipData(5));
    const std::pair<EmitterPosition, int> mounts[] = {
        {EmitterPosition::Left, 3}, {EmitterPosition::Right, 16}, {EmitterPosition::Top, 10}};
    // The mount has to be chosen before the weapon, because setCurrentWeanponNature() stores the
    // nature under the mount selected at that time.
    for (const auto& [mount, nature] : mounts) {
        GameData::setCurrentEmitterPosition(mount);
        GameData::setCurrentWeanponNature(PlayerWeaponData::getPlayerWeaponData(nature));
    }
    GameData::setCurrentChapterNum(4);
    GameData::setChapterRewardObtainState(7, 1);
    GameData::setLastTimeGameResult(0);
    // Called twice to show that wins add up rather than set a flag; 2 is expected after the
    // restart.
    GameData::setGameSucccess();
    GameData::setGameSucccess();
    GameData::setOverShowRate();
    // This one call also stores the walk, fire, rotate, gun and missile steps, which is why the
    // list below expects them done although their own setters are not called.
    GameData::setOverNewPlayerLeadEnterGame();
    GameData::setOverNewPlayerLeadLaser();
    GameData::setOverNewPlayerLeadWeaponBuy();
    GameData::setOverNewPlayerLeadRobotBuy();
    GameData::setOverNewPlayerLeadEnterLevelTwo();
    GameData::setOverNewPlayerLeadEnterLevelThree();

    restartProcess();
    ASSERT_TRUE(initGame());
    EXPECT_FALSE(GameData::isMusicOpen || GameData::isSoundOpen || GameData::isNotificationOpen);
    EXPECT_TRUE(GameData::isShowShopSalePush);
    EXPECT_EQ(GameData::screenSensitivityRatio, 0.25f);
    // The 5000 of the first start plus the one added; the sum is stored, not the gain.
    EXPECT_EQ(GameData::goldNum, 5001);
    EXPECT_EQ(GameData::diamondNum, 7);
    EXPECT_EQ(GameData::gradeNum, 5);
    EXPECT_EQ(GameData::experienceNum, 10);
    EXPECT_EQ(GameData::currentPlayerLevel->levelID, 7);
    EXPECT_EQ(GameData::currentPlayerRobot->groupID, 4);
    EXPECT_EQ(GameData::currentPlayerSpecialEquip->groupID, 5);
    EXPECT_EQ(GameData::leftWeaponNatureID, 3);
    EXPECT_EQ(GameData::rightWeaponNatureID, 16);
    EXPECT_EQ(GameData::topWeaponNatureID, 10);
    EXPECT_EQ(GameData::currentChapterNum, 4);
    EXPECT_EQ(GameData::chapterRewardObtainState[6], 1);
    EXPECT_EQ(GameData::lastTimeGameResult, 0);
    EXPECT_EQ(GameData::victorySuccessCount, 2);
    for (int flag : {GameData::isOverShowRate, GameData::isOverNewPlayerLeadEnterGame, GameData::isOverNewPlayerLeadWalk,
                     GameData::isOverNewPlayerLeadFire, GameData::isOverNewPlayerLeadRotate,
                     GameData::isOverNewPlayerLeadGun, GameData::isOverNewPlayerLeadMissile,
                     GameData::isOverNewPlayerLeadLaser, GameData::isOverNewPlayerLeadWeaponBuy,
                     GameData::isOverNewPlayerLeadRobotBuy, GameData::isOverNewPlayerLeadEnterLevelTwo,
                     GameData::isOverNewPlayerLeadEnterLevelThree})
        EXPECT_EQ(flag, 1);
    // The two upgrade steps start done; a stored 0 (an older store) is read back too.
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADROBOTUPGRADE", 0);
    PlayerPrefs::setInt("ISOVERNEWPLAYERLEADWEAPONUPGRADE", 0);
    restartProcess();
    ASSERT_TRUE(initGame());
    // The flags are 0 or 1, so a sum of 0 means both are open and 2 below means both are done.
    EXPECT_EQ(GameData::isOverNewPlayerLeadRobotUpgrade + GameData::isOverNewPlayerLeadWeaponUpgrade, 0);
    GameData::setOverNewPlayerLeadRobotUpgrade();
    GameData::setOverNewPlayerLeadWeaponUpgrade();
    restartProcess();
    ASSERT_TRUE(initGame());
    EXPECT_EQ(GameData::isOverNewPlayerLeadRobotUpgrade + GameData::isOverNewPlayerLeadWeaponUpgrade, 2);
}

TEST_F(GameDataTest, MountChoice) {
    ASSERT_TRUE(initGame());
    auto laser = PlayerWeaponData::getPlayerWeaponData(9);
    // No mount has been chosen yet, so the weapon becomes the current one without being fitted
    // anywhere. The checks below cover this call and the one with NULLPosition.
    GameData::setCurrentWeanponNature(laser);
    EXPECT_EQ(GameData::currentWeanponNature, laser);
    GameData::setCurrentEmitterPosition(EmitterPosition::NULLPosition);
    GameData::setCurrentWeanponNature(PlayerWeaponData::getPlayerWeaponData(10));
    EXPECT_EQ(GameData::leftWeaponNatureID, 1);
    EXPECT_EQ(GameData::rightWeaponNatureID, 15);
    EXPECT_EQ(GameData::topWeaponNatureID, 1);
    EXPECT_FALSE(PlayerPrefs::hasKey("LEFTWEAPONNATUREID") || PlayerPrefs::hasKey("RIGHTWEAPONNATUREID") ||
                 PlayerPrefs::hasKey("TOPWEAPONNATUREID"));
    // With a real mount selected, the same call now changes that mount's nature and stores it.
    GameData::setCurrentEmitterPosition(EmitterPosition::Top);
    GameData::setCurrentWeanponNature(laser);
    EXPECT_EQ(GameData::topWeaponNatureID, 9);
    EXPECT_EQ(PlayerPrefs::getInt("TOPWEAPONNATUREID"), 9);
    // The selected mount itself lives in memory and is not stored.
    EXPECT_FALSE(PlayerPrefs::hasKey("CURRENTEMITTERPOSITION"));
}

TEST_F(GameDataTest, IgnoredOutOfRangeSetters) {
    ASSERT_TRUE(initGame());
    // Reward numbers run from 1 to 36, so 0 and 37 are the nearest ones outside.
    GameData::setChapterRewardObtainState(0, 1);
    GameData::setChapterRewardObtainState(37, 1);
    for (int v : GameData::chapterRewardObtainState) EXPECT_EQ(v, 0);
    // With the marker gone, setting a reward has to write it again. Otherwise the next start would
    // take the store as unseeded and reset the reward to 0.
    PlayerPrefs::deleteKey("CHAPTERREWARDOBTAINSTATE");
    GameData::setChapterRewardObtainState(36, 1);
    EXPECT_EQ(GameData::chapterRewardObtainState[35], 1);
    EXPECT_EQ(PlayerPrefs::getInt("CHAPTERREWARDOBTAINSTATE36"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("CHAPTERREWARDOBTAINSTATE"), 1);

    GameData::setLastTimeGameResult(0);
    GameData::setLastTimeGameResult(2);
    GameData::setLastTimeGameResult(-1);
    EXPECT_EQ(GameData::lastTimeGameResult, 0);
    // Chapters run from 1 to 12. The missing key shows that both refused calls wrote nothing.
    GameData::setCurrentChapterNum(13);
    GameData::setCurrentChapterNum(0);
    EXPECT_FALSE(PlayerPrefs::hasKey("CURRENTCHAPTERNUM"));
    GameData::setCurrentChapterNum(12);
    EXPECT_EQ(PlayerPrefs::getInt("CURRENTCHAPTERNUM"), 12);
}

TEST_F(GameDataTest, TutorialStepsAndTheirEvents) {
    ASSERT_TRUE(initGame());
    // Static so that the hook lambda, which captures nothing, can reach it; cleared by hand
    // because a static outlives one run of the test.
    static std::vector<int> events;
    events.clear();
    FoundationHooks::flurryRecord = [](FlurryTitleID title, int name, int value) {
        EXPECT_EQ(title, FlurryTitleID::Guide);
        EXPECT_EQ(value, 0);
        events.push_back(name);
        // The flag is set before the event, the key after it.
        if (name == static_cast<int>(FlurryGuideNameID::Over_BuyRobot)) {
            EXPECT_EQ(GameData::isOverNewPlayerLeadRobotBuy, 1);
            EXPECT_FALSE(PlayerPrefs::hasKey("ISOVERNEWPLAYERLEADROBOTBUY"));
        }
    };
    GameData::setOverNewPlayerLeadWalk();
    GameData::setOverNewPlayerLeadFire();
    GameData::setOverNewPlayerLeadRobotBuy();
    GameData::setOverNewPlayerLeadLaser();
    // Four setters but three events: the laser step reports none.
    EXPECT_EQ(events, (std::vector<int>{static_cast<int>(FlurryGuideNameID::Over_Move),
                                        static_cast<int>(FlurryGuideNameID::Over_Fire),
                                        static_cast<int>(FlurryGuideNameID::Over_BuyRobot)}));
    EXPECT_EQ(GameData::isOverNewPlayerLeadWalk, 1);
    // The walk step is done in memory but not stored by its own setter, while the laser step
    // stores its key at once. The walk key is written when the enter-game step is completed.
    EXPECT_FALSE(PlayerPrefs::hasKey("ISOVERNEWPLAYERLEADWALK"));
    EXPECT_EQ(PlayerPrefs::getInt("ISOVERNEWPLAYERLEADLASER"), 1);

    GameData::setOverNewPlayerLeadEnterGame();
    for (const char* key : {"ISOVERNEWPLAYERLEADENTERGAME", "ISOVERNEWPLAYERLEADWALK", "ISOVERNEWPLAYERLEADFIRE",
                            "ISOVERNEWPLAYERLEADROTATE", "ISOVERNEWPLAYERLEADGUN", "ISOVERNEWPLAYERLEADMISSILE"})
        EXPECT_EQ(PlayerPrefs::getInt(key), 1) << key;
    EXPECT_EQ(GameData::isOverNewPlayerLeadRotate, 0);  // memory flags of the other steps are left
}

TEST_F(GameDataTest, AStartKilledWhileSeedingSeedsAgain) {
    // Killed after the first reward keys were written: the marker, written last, is missing.
    for (int i = 1; i <= 10; ++i) PlayerPrefs::setInt(GameData::chapterRewardKey(i), i == 4 ? 1 : 0);
    // Reward 4 was stored as 1 above so that the check at the end can tell a full new seeding,
    // which sets it to 0, from one that just fills in the missing keys.
    restartProcess();
    ASSERT_TRUE(initGame());
    EXPECT_EQ(PlayerPrefs::getInt("CHAPTERREWARDOBTAINSTATE", -1), 1);
    for (int i = 1; i <= 36; ++i) EXPECT_EQ(PlayerPrefs::getInt(GameData::chapterRewardKey(i), -1), 0) << i;
}

TEST_F(GameDataTest, AFolderThatTurnsReadOnlyLosesNothing) {
    hv::testing::FaultyDisk disk(dataDir);
    // The first start runs while the folder can still be written, so good saved files exist before
    // the disk begins to refuse.
    ASSERT_TRUE(initGame());
    disk.readOnly = true;
    GameData::AddGold(700);
    // 150 is under the 200 of the next grade, so no rise gets mixed in.
    GameData::AddExperience(150);
    PlayerLevelData::unLockLevel(PlayerLevelData::getPlayerLevelData(3), 1);
    PlayerWeaponData::setBuyWeapon(PlayerWeaponData::getPlayerWeaponData(9));
    EXPECT_EQ(GameData::goldNum, 5700);  // the session goes on
    // Makes sure the disk really refused something; without that the checks around it would prove
    // nothing.
    EXPECT_GT(disk.refusedCalls(), 0);
    // A refused write must not make an intact save look broken and get it set aside under a
    // .damaged name.
    for (const auto& e : fs::directory_iterator(dataDir))
        EXPECT_EQ(e.path().string().find(".damaged"), std::string::npos) << e.path();
    const int errors = logCount("cannot");
    EXPECT_LE(errors, 3) << logText();  // the preferences once, each saved file once
    // A further change while the folder is still read-only must not add another error to the log.
    GameData::AddGold(1);
    EXPECT_EQ(logCount("cannot"), errors);

    disk.readOnly = false;
    GameData::AddDiamond(2);  // the next change writes the waiting preferences
    PlayerLevelData::gainStarSecond(PlayerLevelData::getPlayerLevelData(1));
    PlayerLevelData::AddGrade(PlayerLevelData::getPlayerLevelData(1), 1);  // ... and the waiting saves
    restartProcess();
    ASSERT_TRUE(initGame());
    // 5000 + 700 + 1: both gains were made while nothing could be written.
    EXPECT_EQ(GameData::goldNum, 5701);
    EXPECT_EQ(GameData::diamondNum, 2);
    EXPECT_EQ(PlayerLevelData::getPlayerLevelData(3)->isUnlock, 1);
    // The weapon save was not touched after the folder became writable again, so its waiting
    // change went out along with the level changes.
    EXPECT_EQ(PlayerWeaponData::getPlayerWeaponData(9)->weaponBuyState, WeaponBuyState::IsBuy);
}
