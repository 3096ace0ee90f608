/*
 * Follows the daily missions through their life: three are drawn, counted, marked as reached,
 * claimed and replaced on a new bonus day. The state lives in statics backed by preferences, so a
 * test imitates a new launch with restart(), loads the mission table again and then initialises.
 * The order in startUp() matters: the saved missions are loaded first, and the day check then
 * decides whether to replace them. Days come from the fixture's clock.
 */
#include "Fixture.h"

#include <set>

#include "foundation/data/DesignTables.h"
#include "foundation/platform/DateTimeControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/state/GameData.h"
#include "math/Random.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

class MissionTest : public Foundation2Test {
protected:
    void SetUp() override {
        Foundation2Test::SetUp();
        // Drawing and loading missions look up ids in this table, so it must be there first.
        // restart() forgets it, which is why the tests load it again afterwards.
        ASSERT_TRUE(TaskData::init());
    }
    // The start-up steps that concern missions: saved state, then the day check.
    void startUp() {
        TaskControl::init();
        DateTimeControl::init();
    }
    std::vector<int> ids() const { return {TaskControl::taskIDOne, TaskControl::taskIDTwo, TaskControl::taskIDThree}; }
    // Ids come in blocks of five, one block for each kind and one id for each tier. Id 14 gives 13
    // / 5 + 1 = kind 3 and 13 % 5 + 1 = tier 4.
    static int kindOf(int id) { return (id - 1) / 5 + 1; }
    static int tierOf(int id) { return (id - 1) % 5 + 1; }
};

TEST_F(MissionTest, FirstStartDrawsTierOneMissions) {
    PlayerPrefs::setInt("KILLNPCNUM", 7);  // left over from somewhere: zeroed by the draw
    startUp();
    // The fallback -5 differs from the expected 0, so a key that was never written fails the
    // check. The -1 below serves the same purpose.
    EXPECT_EQ(PlayerPrefs::getInt("CURRENTDAY", -5), 0);
    EXPECT_TRUE(GameData::isShowShopSalePush);
    EXPECT_EQ(PlayerPrefs::getInt("KILLNPCNUM", -1), 0);
    ASSERT_EQ(TaskControl::tasks.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(TaskControl::tasks[i]);
        EXPECT_EQ(TaskControl::tasks[i]->taskID, ids()[i]);
        EXPECT_EQ(tierOf(ids()[i]), 1);
    }
    // The ids are saved as part of the draw, so a restart on the same day finds the same missions.
    EXPECT_EQ(PlayerPrefs::getInt("TASKIDONE"), TaskControl::taskIDOne);
    EXPECT_EQ(PlayerPrefs::getInt("TASKIDTHREE"), TaskControl::taskIDThree);
}

TEST_F(MissionTest, DrawByGradeTierWithDistinctKinds) {
    struct {
        int grade, tier;
    } tiers[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4}, {35, 4}, {36, 5}, {40, 5}};
    std::set<int> firstKinds;
    // The grades are the two ends of each band: 1 to 5 is tier 1, 6 to 10 tier 2, 11 to 20 tier 3,
    // 21 to 35 tier 4 and 36 to 40 tier 5. An off-by-one at a border therefore shows.
    for (auto t : tiers) {
        GameData::gradeNum = t.grade;
        for (int seed = 0; seed < 40; ++seed) {
            // A fixed seed for each draw makes a failure repeatable; seed 2 at grade 5 gives 67.
            Random::seed(static_cast<std::uint64_t>(seed * 31 + t.grade));
            TaskControl::newTaskID();
            std::vector<int> v = ids();
            std::set<int> kinds;
            for (int id : v) {
                EXPECT_EQ(tierOf(id), t.tier) << "grade " << t.grade;
                kinds.insert(kindOf(id));
                ASSERT_TRUE(TaskData::getTaskData(id));
            }
            // Three entries in the set mean that no two missions share a kind.
            EXPECT_EQ(kinds.size(), 3u);
            // The first mission has kinds 1 to 3 and the other two start at 3. Kind 3 is open to
            // all three slots, so the draw has to rule out repeats there.
            EXPECT_LE(kindOf(v[0]), 3);
            EXPECT_GE(kindOf(v[1]), 3);
            EXPECT_GE(kindOf(v[2]), 3);
            firstKinds.insert(kindOf(v[0]));
            if (t.grade == 40) {
                EXPECT_EQ(TaskData::getTaskData(v[2])->taskType, kindOf(v[2]));
            }
        }
    }
    // Over the 400 draws the first slot must have shown each of its three kinds, so a draw stuck
    // on one kind fails.
    EXPECT_EQ(firstKinds, (std::set<int>{1, 2, 3}));
}

TEST_F(MissionTest, CountedThenClaimedOnce) {
    startUp();
    auto& task = TaskControl::tasks[1];
    ASSERT_TRUE(task);
    // The kind and the target are copied into plain integers because they are needed again after
    // restart(), when the in-memory missions have been reset.
    int kind = task->taskType;
    int diamonds = GameData::diamondNum;

    // Reaching the target in battle marks nothing until the next check; no claim before it.
    int raised = task->taskNum;
    // The draw decides the kind, so the matching counter is chosen at run time. The second slot
    // never holds kind 1 or 2, hence the failure in the default branch.
    switch (kind) {
        case 3: TaskControl::setKillNPCFlyNum(raised); break;
        case 4: TaskControl::setOverLevelNum(raised); break;
        case 5: TaskControl::setOverWipeOutNum(raised); break;
        case 6: TaskControl::setOverDefenseNum(raised); break;
        case 7: TaskControl::setOverSnipeNum(raised); break;
        case 8: TaskControl::setOverBossNum(raised); break;
        default: FAIL() << "mission 2 has kind " << kind;
    }
    EXPECT_EQ(TaskControl::currentOverTaskState[1], 0);
    // Claims number the missions from 1, the state arrays from 0: claim 2 belongs to index 1.
    EXPECT_EQ(TaskControl::setGetReward(2), 0);
    EXPECT_EQ(GameData::diamondNum, diamonds);

    TaskControl::lookOverTaskState();
    EXPECT_EQ(TaskControl::currentOverTaskState[1], 1);
    EXPECT_EQ(TaskControl::currentTaskRecord[1], raised);
    EXPECT_TRUE(TaskControl::hasTackOver);
    EXPECT_EQ(PlayerPrefs::getInt("CURRENTOVERTASKSTATE_02"), 1);

    EXPECT_EQ(TaskControl::setGetReward(2), task->taskReward);
    EXPECT_EQ(GameData::diamondNum, diamonds + task->taskReward);
    // The payout is saved together with the claim, not just added in memory.
    EXPECT_EQ(PlayerPrefs::getInt("DIAMONDNUM"), diamonds + task->taskReward);
    EXPECT_EQ(TaskControl::setGetReward(2), 0);  // a second claim pays nothing
    EXPECT_EQ(GameData::diamondNum, diamonds + task->taskReward);
    EXPECT_EQ(PlayerPrefs::getInt("CURRENTGETTASKSTATE_02"), 1);
    TaskControl::lookOverTaskState();
    // The one finished mission has been claimed, so nothing is left to collect and the check
    // clears the flag.
    EXPECT_FALSE(TaskControl::hasTackOver);
    // Valid numbers are 1 to 3; the neighbours 0 and 4 pay nothing.
    EXPECT_EQ(TaskControl::setGetReward(0) + TaskControl::setGetReward(4), 0);

    // Negative counters are ignored; the state survives a restart.
    TaskControl::setKillNPCNum(-3);
    EXPECT_EQ(TaskControl::killNPCNum, 0);
    restart();
    ASSERT_TRUE(TaskData::init());
    TaskControl::init();
    // The claim and the counter both come back from the preferences, so a restart does not open a
    // second claim.
    EXPECT_EQ(TaskControl::currentGetTaskState[1], 1);
    EXPECT_EQ(TaskControl::counterOf(kind), raised);
}

TEST_F(MissionTest, RenewedOnlyAfterADayWithAClaim) {
    startUp();
    std::vector<int> first = ids();
    // Serves as a marker: a new draw zeroes the counters, so a surviving 4 shows that none took
    // place.
    TaskControl::setKillNPCNum(4);

    // Same day, restarted: unchanged.
    restart();
    ASSERT_TRUE(TaskData::init());
    startUp();
    EXPECT_EQ(ids(), first);
    EXPECT_EQ(TaskControl::killNPCNum, 4);

    // The next day without a claim on day 0: the bonus day has not risen, nothing renews.
    setDay(1);
    restart();
    ASSERT_TRUE(TaskData::init());
    startUp();
    EXPECT_EQ(ids(), first);

    // Claim the bonus on day 1; missions stay that day and renew on day 2.
    Platform::SetBonusCount();
    // Grade 25 belongs to tier 4 while the current missions are tier 1. Any draw from here on must
    // change the ids, so equal ids after the next check prove that none happened.
    GameData::gradeNum = 25;
    DateTimeControl::init();
    EXPECT_EQ(ids(), first);
    setDay(2);
    GameData::setCloseShowShopSalePush();
    DateTimeControl::init();
    // This counts bonus days, not calendar days. The first claim stores 0, so on calendar day 2
    // the bonus stands at 1, which is above the stored day 0 and triggers the renewal.
    EXPECT_EQ(DateTimeControl::currentDay, 1);
    EXPECT_EQ(PlayerPrefs::getInt("CURRENTDAY"), 1);
    EXPECT_TRUE(GameData::isShowShopSalePush);
    EXPECT_EQ(TaskControl::killNPCNum, 0);
    for (int id : ids()) EXPECT_EQ(tierOf(id), 4);
    EXPECT_EQ(TaskControl::currentOverTaskState, (std::array<int, 3>{0, 0, 0}));
}
