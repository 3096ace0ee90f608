/*
 * Writes small layout texts into synthetic resources and checks what the level loader and the
 * enemy waves make of them. The first tests load a text through LevelData or LeveLControl and read
 * the shared level record, also after a rejected text or a removed file. WaveTest builds on the
 * same fixture: start() turns (group, wait) pairs into a layout for level 11, loads it and sets up
 * the waves, and the tests then report enemies through OnSeaAI and watch m_appearGroup. Level
 * records and wave lists are static state, so each wave test calls start() before it reports
 * anything.
 */
#include <filesystem>
#include <string>

#include "FoundationFixture.h"
#include "foundation/data/AILevelData.h"
#include "foundation/data/LevelData.h"
#include "platform/Resources.h"

using namespace hv;

class LevelLayoutTest : public FoundationTest {
protected:
    // The resources are put in place before LevelData::init(). A failed ASSERT in SetUp keeps the
    // test body from running, so no test goes on with levels that did not load.
    void SetUp() override {
        FoundationTest::SetUp();
        useSyntheticResources();
        ASSERT_TRUE(LevelData::init());
    }
    void layout(int level, const std::string& text) { writeResource("GameData/LevelInfo/level" + std::to_string(level), text); }
};

TEST_F(LevelLayoutTest, ReadsTheLayoutIntoTheLevelRecord) {
    // Three lines come first: robot position, robot rotation, enemy count. Then seven lines per
    // enemy: an id that is skipped, table id, group, waited group, position, rotation, trigger
    // time. The text also shows what is tolerated: a fourth column after the rotation and blanks
    // around the count.
    layout(4,
           "1.5,0,-2.25\n"
           "0,90,0,ignored\n"
           " 2 \n"
           "anything\n"  // level id line: not read
           "17\n1\n0\n-10,0,10\n0,180,0\n0\n"
           "77\n"
           "42\n2\n1\n10,0.5,10\n0,90,0\n25\n");
    ASSERT_TRUE(LeveLControl::init(4));
    ASSERT_EQ(LeveLControl::m_level, LevelData::getLevelData(4));
    const LevelStruct& r = *LeveLControl::m_level;
    EXPECT_EQ(r.robotPosition, Vector3(1.5f, 0.0f, -2.25f));
    EXPECT_EQ(r.robotRotation, Vector3(0, 90, 0));
    EXPECT_EQ(r.aiCount, 2);
    // These ids are the enemies' places in the layout, 1 and 2, although their id lines say
    // "anything" and 77.
    EXPECT_EQ(r.levelAiID, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.aiID, (std::vector<int>{17, 42}));
    EXPECT_EQ(r.selfGroup, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.waitSeaGroup, (std::vector<int>{0, 1}));
    EXPECT_EQ(r.spawnPosition[1], Vector3(10, 0.5f, 10));
    EXPECT_EQ(r.spawnRotation[0], Vector3(0, 180, 0));
    EXPECT_EQ(r.triggerTime, (std::vector<int>{0, 25}));
    EXPECT_TRUE(r.NPCType.empty());
    EXPECT_EQ(r.mapStr, "Map4");
}

TEST_F(LevelLayoutTest, EmptyLayoutClearsTheArrays) {
    // Level 7 starts with three enemies, so the second load has arrays to empty; a load that only
    // appended would leave them filled.
    ASSERT_TRUE(LevelData::loadLevelInfoFile(7));
    EXPECT_EQ(LevelData::getLevelData(7)->aiCount, 3);
    layout(7, "3,0,4\n0,45,0\n0\n");
    ASSERT_TRUE(LevelData::loadLevelInfoFile(7));
    const LevelStruct& r = *LevelData::getLevelData(7);
    EXPECT_EQ(r.robotPosition, Vector3(3, 0, 4));
    EXPECT_EQ(r.aiCount, 0);
    EXPECT_TRUE(r.aiID.empty() && r.levelAiID.empty() && r.selfGroup.empty() && r.waitSeaGroup.empty() &&
                r.spawnPosition.empty() && r.spawnRotation.empty() && r.triggerTime.empty());
}

TEST_F(LevelLayoutTest, EachLevelKeepsItsOwnLayout) {
    layout(6, "0,0,0\n0,0,0\n1\n1\n99\n1\n0\n0,0,0\n0,0,0\n0\n");
    ASSERT_TRUE(LevelData::loadLevelInfoFile(5));
    // A copy, because the next load writes into the same record. Loading level 5 twice has to
    // replace its arrays, not append to them.
    LevelStruct first = *LevelData::getLevelData(5);
    ASSERT_TRUE(LevelData::loadLevelInfoFile(5));
    EXPECT_EQ(LevelData::getLevelData(5)->aiID, first.aiID);
    EXPECT_EQ(LevelData::getLevelData(5)->spawnPosition, first.spawnPosition);
    ASSERT_TRUE(LevelData::loadLevelInfoFile(6));
    EXPECT_EQ(LevelData::getLevelData(5)->aiID, first.aiID);
    EXPECT_EQ(LevelData::getLevelData(6)->aiID, (std::vector<int>{99}));
}

TEST_F(LevelLayoutTest, MalformedLayoutIsNamedAndLeavesTheRecord) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"short", "0,0,0\n0,0,0\n2\n1\n5\n1\n0\n0,0,0\n0,0,0\n0\n1\n",
         "GameData/LevelInfo/level9: line 12: missing: 2 enemies need 17 lines"},
        {"vector with two numbers", "0,0\n0,0,0\n0\n", "GameData/LevelInfo/level9: line 1, column 3: missing"},
        {"bad count", "0,0,0\n0,0,0\ntwo\n", "GameData/LevelInfo/level9: line 3, column 1: \"two\" is not an integer"},
        {"negative count", "0,0,0\n0,0,0\n-1\n", "line 3, column 1: -1 is outside 0..1000"},
        {"bad trigger time", "0,0,0\n0,0,0\n1\n1\n5\n0\n1\n0,0,0\n0,0,0\n1.5\n",
         "GameData/LevelInfo/level9: line 10, column 1: \"1.5\" is not an integer"},
        {"too few lines", "0,0,0\n", "GameData/LevelInfo/level9: line 2: missing"},
        {"an enemy id of -1", "0,0,0\n0,0,0\n1\n1\n-1\n1\n0\n0,0,0\n0,0,0\n0\n",
         "GameData/LevelInfo/level9: line 5, column 1: -1 is outside 1..200"},
        {"a trigger kind that does not exist", "0,0,0\n0,0,0\n1\n1\n5\n0\n7\n0,0,0\n0,0,0\n0\n",
         "GameData/LevelInfo/level9: line 7, column 1: 7 is outside 1..3"},
        {"a start far outside any arena", "1e9,0,0\n0,0,0\n0\n",
         "GameData/LevelInfo/level9: line 1, column 1: 1e+09 is outside -100000..100000"},
    };
    // A good load comes first and its record is copied, so that a rejected text can be seen to
    // change neither the ids nor the position.
    ASSERT_TRUE(LevelData::loadLevelInfoFile(9));
    LevelStruct before = *LevelData::getLevelData(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout(9, c.text);
        clearLog();
        EXPECT_FALSE(LevelData::loadLevelInfoFile(9));
        EXPECT_TRUE(logContains(c.expected)) << logText();
        EXPECT_EQ(LevelData::getLevelData(9)->aiID, before.aiID);
        EXPECT_EQ(LevelData::getLevelData(9)->robotPosition, before.robotPosition);
        EXPECT_FALSE(LevelData::checkLevelInfoFiles());
    }
}

TEST_F(LevelLayoutTest, MissingLayoutFailsTheStartUpCheck) {
    std::filesystem::remove(resourceDir + "/GameData/LevelInfo/level60.txt");
    // Drops texts held in memory, which could otherwise answer for the removed file.
    Resources::unloadUnusedAssets();
    EXPECT_FALSE(LevelData::checkLevelInfoFiles());
    EXPECT_TRUE(logContains("GameData/LevelInfo/level60: resource missing"));
}

TEST_F(LevelLayoutTest, AimPoints) {
    writeResource("GameData/LevelInfo/level3Aim", "2\n1,2,3\n-4.5,0,6\n");
    auto points = LevelData::getLevelAim(3);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], Vector3(-4.5f, 0, 6));
    EXPECT_TRUE(LevelData::getLevelAim(4).empty());
}

// --- waves ---

class WaveTest : public LevelLayoutTest {
protected:
    // One enemy block: table id, group, waited group (or trigger kind for group 0).
    static std::string enemy(int k, int group, int wait) {
        // k fills the id line that the loader skips and each block has table id 1, so the enemy
        // numbers in the wave tests come from the order of the blocks.
        return std::to_string(k) + "\n1\n" + std::to_string(group) + "\n" + std::to_string(wait) + "\n0,0,0\n0,0,0\n0\n";
    }
    void start(const std::vector<std::pair<int, int>>& groups) {
        std::string text = "0,0,0\n0,0,0\n" + std::to_string(groups.size()) + "\n";
        for (size_t k = 0; k < groups.size(); ++k) text += enemy(static_cast<int>(k) + 1, groups[k].first, groups[k].second);
        layout(11, text);
        ASSERT_TRUE(LeveLControl::init(11));
        AILevelData::init();
    }
    const std::vector<int>& wave() { return AILevelData::m_appearGroup; }
};

TEST_F(WaveTest, GroupsReleaseTheirWaitersWhenCleared) {
    // Enemies: 1 and 3 of group 1, 2 of group 0 (a time trigger), 4 of group 2 waiting for 1.
    start({{1, 0}, {0, 1}, {1, 0}, {2, 1}});
    EXPECT_EQ(wave(), (std::vector<int>{1, 2, 3}));
    // Enemy 3 keeps group 1 pending, so enemy 4 stays back until the third report.
    EXPECT_FALSE(AILevelData::OnSeaAI(1));
    EXPECT_FALSE(AILevelData::OnSeaAI(2));  // group 0: only marked
    EXPECT_TRUE(AILevelData::OnSeaAI(3));
    // The group-0 enemy holds 1 in its waited field as its trigger kind; it is not released.
    EXPECT_EQ(wave(), (std::vector<int>{4}));
    EXPECT_TRUE(AILevelData::OnSeaAI(4));  // nobody waits for group 2
    EXPECT_TRUE(wave().empty());
}

TEST_F(WaveTest, SecondReportOfAnEnemyChangesNothing) {
    start({{1, 0}, {2, 1}, {2, 1}});
    EXPECT_TRUE(AILevelData::OnSeaAI(1));
    EXPECT_EQ(wave(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(AILevelData::OnSeaAI(1));
    EXPECT_EQ(wave(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(AILevelData::OnSeaAI(2));
    EXPECT_FALSE(AILevelData::OnSeaAI(2));  // still group 2 pending: enemy 3
    EXPECT_TRUE(AILevelData::OnSeaAI(3));
}

TEST_F(WaveTest, ChainedGroupsComeOneAfterAnother) {
    start({{1, 0}, {2, 1}, {2, 1}, {3, 2}});
    EXPECT_TRUE(AILevelData::OnSeaAI(1));
    EXPECT_EQ(wave(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(AILevelData::OnSeaAI(3));
    EXPECT_TRUE(AILevelData::OnSeaAI(2));
    EXPECT_EQ(wave(), (std::vector<int>{4}));
}

TEST_F(WaveTest, ResetRestoresTheFirstList) {
    // Enemy 2 is of group 0, so its 2 is a trigger kind and not a group to wait for; only enemy 3
    // waits, for group 1.
    start({{1, 0}, {0, 2}, {2, 1}});
    std::vector<int> first = wave();
    const std::vector<int>* list = &AILevelData::m_appearGroup;
    EXPECT_TRUE(AILevelData::OnSeaAI(1));
    AILevelData::reset();
    EXPECT_EQ(wave(), first);
    EXPECT_EQ(list, &AILevelData::m_appearGroup);
    EXPECT_EQ(AILevelData::m_isSea, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(AILevelData::OnSeaAI(1));  // group 1 counts as pending again
    EXPECT_EQ(wave(), (std::vector<int>{3}));
}

TEST_F(WaveTest, UnknownIdAndEmptyLevel) {
    start({{1, 0}});
    // The list is emptied although enemy 1 has not been reported, and enemy 1's m_isSea entry
    // stays 1.
    EXPECT_TRUE(AILevelData::OnSeaAI(99));  // counts as group -1, which nobody waits for
    EXPECT_TRUE(wave().empty());
    EXPECT_EQ(AILevelData::m_isSea, (std::vector<int>{1}));
    start({});
    EXPECT_EQ(AILevelData::m_aiCount, 0);
    EXPECT_TRUE(wave().empty());
}
