/*
 * Compares the analytics events sent for game actions with exact lists of category, action and
 * label. FlurryRecord turns a title, a name index and a value into zero or more events, which pile
 * up in the fixture until take() drains them, so each check sees only what was sent since the last
 * one. Some events go out once only, guarded by stored flags, which makes the order of the calls
 * within a test matter.
 */
#include "Fixture.h"

#include "foundation/devtools/PlayerDateDelete.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/state/GameData.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

// FlurryRecordControl::init runs before every test, and must be run again by a test that restarts
// or wipes the stored data.
class AnalyticsTest : public Foundation2Test {
protected:
    void SetUp() override {
        Foundation2Test::SetUp();
        FlurryRecordControl::init();
    }
    std::vector<Event> take() {
        // A moved-from vector has no guaranteed content, so events is cleared explicitly before
        // the next round collects into it.
        std::vector<Event> e = std::move(events);
        events.clear();
        return e;
    }
    // FlurryRecord takes the name as a plain integer because its meaning depends on the title,
    // hence the cast.
    static void level(FlurryLevelNameID n, int lv) { FlurryRecordControl::FlurryRecord(FlurryTitleID::Level, static_cast<int>(n), lv); }
};

TEST_F(AnalyticsTest, LevelEventsWithOnceFlags) {
    // The first start of level 4 also sends Level_FirstPlay and stores a flag under
    // LEVELFIRSTPLAY4. The second start finds the flag and sends one event, making three in all.
    level(FlurryLevelNameID::Level_Start, 4);
    level(FlurryLevelNameID::Level_Start, 4);
    EXPECT_EQ(take(), (std::vector<Event>{{"Level", "Level_Start", "Level_Start_4"},
                                          {"Level", "Level_FirstPlay", "Level_FirstPlay_4"},
                                          {"Level", "Level_Start", "Level_Start_4"}}));
    EXPECT_EQ(PlayerPrefs::getInt("LEVELFIRSTPLAY4"), 1);

    // The first win of level 2 adds a first-win event and a guide step; the repeat sends just
    // Level_Win.
    level(FlurryLevelNameID::Level_Win, 2);
    level(FlurryLevelNameID::Level_Win, 2);
    EXPECT_EQ(take(), (std::vector<Event>{{"Level", "Level_Win", "Level_Win_2"},
                                          {"Level", "Level_FirstWin", "Level_FirstWin_2"},
                                          {"Guide", "Finish_Level_2", "Finish_Level_2_Value"},
                                          {"Level", "Level_Win", "Level_Win_2"}}));

    // Level 1's win sends no Finish_Level_1; its first play sends Enter_Level_1.
    level(FlurryLevelNameID::Level_Win, 1);
    level(FlurryLevelNameID::Level_FirstPlay, 1);
    EXPECT_EQ(take(), (std::vector<Event>{{"Level", "Level_Win", "Level_Win_1"},
                                          {"Level", "Level_FirstWin", "Level_FirstWin_1"},
                                          {"Level", "Level_FirstPlay", "Level_FirstPlay_1"},
                                          {"Guide", "Enter_Level_1", "Enter_Level_1_Value"}}));

    // After an LTO purchase, a first win also reports the level of the success.
    FlurryRecordControl::FlurryRecord(FlurryTitleID::LTO, static_cast<int>(FlurryLTONameID::LTO_Success), 0);
    // Level_FirstWin is sent directly here, without a Level_Win before it. The level in the extra
    // LTO event is the 8 of this win, as the purchase itself was recorded with 0.
    level(FlurryLevelNameID::Level_FirstWin, 8);
    EXPECT_EQ(take(), (std::vector<Event>{{"LTO", "LTO_Success", "LTO_Success_Value"},
                                          {"Level", "Level_FirstWin", "Level_FirstWin_8"},
                                          {"Guide", "Finish_Level_8", "Finish_Level_8_Value"},
                                          {"LTO", "LTO_Success_Level", "LTO_Success_Level_8"}}));

    // Out of range: nothing.
    level(FlurryLevelNameID::Level_Fail, 0);
    // Levels 0 and 61 lie just outside the accepted range, and 17 is no known name index.
    level(FlurryLevelNameID::Level_Fail, 61);
    FlurryRecordControl::FlurryRecord(FlurryTitleID::Level, 17, 3);
    EXPECT_TRUE(take().empty());

    // The flags survive a restart; wiping the data clears them.
    restart();
    FlurryRecordControl::init();
    level(FlurryLevelNameID::Level_Start, 4);
    // One event means the flag was still set, so no Level_FirstPlay followed. After the wipe the
    // same call gives two events again.
    EXPECT_EQ(take().size(), 1u);
    PlayerDateDelete wipe;
    wipe.DeleteAllData();
    FlurryRecordControl::init();
    level(FlurryLevelNameID::Level_Start, 4);
    EXPECT_EQ(take().size(), 2u);
}

TEST_F(AnalyticsTest, TablesAndRanges) {
    // Each row is one call and the events it must produce, an empty list meaning that the input is
    // rejected. Store values are turned into item numbers: 9 becomes Item_Laser_1 and 20 becomes
    // Item_Missile_6, while 8 stays Item_SpecialEquip_8. Other rows probe the edges, such as a
    // name index of -1, or 0 and 7 for the daily bonus.
    struct Case {
        FlurryTitleID title;
        int name, value;
        std::vector<Event> expected;
    } cases[] = {
        {FlurryTitleID::Store, 2, 9, {{"Store", "Laser_Purchase", "Item_Laser_1"}}},
        {FlurryTitleID::Store, 3, 15, {}},
        {FlurryTitleID::Store, 3, 20, {{"Store", "Missile_Purchase", "Item_Missile_6"}}},
        {FlurryTitleID::Store, 0, 1, {}},
        {FlurryTitleID::Store, 4, 8, {{"Store", "SpecialEquip_Purchase", "Item_SpecialEquip_8"}}},
        {FlurryTitleID::Stars, 2, 60, {{"Stars", "Stars_Three_Level", "Stars_Three_Level_60"}}},
        {FlurryTitleID::Stars, -1, 5, {}},
        {FlurryTitleID::Charge, 1, 6, {{"Charge", "Diamond_Buy", "Diamond_Pack_6"}}},
        {FlurryTitleID::Charge, 0, 7, {}},
        {FlurryTitleID::View, 1, 7, {{"View", "Daily_Bonus", "Daily_Bonus_7"}}},
        {FlurryTitleID::View, 1, 0, {}},
        {FlurryTitleID::View, 0, 0, {{"View", "MoreGame_Click", "MoreGame_Click_Value"}}},
        {FlurryTitleID::Guide, 0, 0, {{"Guide", "Enter_Game", "Enter_Game_Value"}}},
        {FlurryTitleID::LTO, 3, 61, {}},
    };
    for (const Case& c : cases) {
        FlurryRecordControl::FlurryRecord(c.title, c.name, c.value);
        // take() empties the list, so a failing row does not disturb the next one. The printed
        // title, name and value tell which row failed.
        EXPECT_EQ(take(), c.expected) << static_cast<int>(c.title) << " " << c.name << " " << c.value;
    }

    // Grades are reported once each.
    for (int i = 0; i < 2; ++i) FlurryRecordControl::FlurryRecord(FlurryTitleID::PlayerLevel, 0, 7);
    EXPECT_EQ(take(), (std::vector<Event>{{"PlayerLevel", "Player_Level", "Player_Level_7"}}));

    // The title is given as a bare integer that matches no known title: no event is sent, and the
    // problem is only logged.
    FlurryRecordControl::FlurryRecord(9, 0, 0);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(h().log().contains("Something bad has happened"));
}

TEST_F(AnalyticsTest, TutorialSettersSendGuideSteps) {
    GameData::setOverNewPlayerLeadWalk();
    GameData::setOverNewPlayerLeadRobotBuy();
    EXPECT_EQ(take(), (std::vector<Event>{{"Guide", "Over_Move", "Over_Move_Value"},
                                          {"Guide", "Over_BuyRobot", "Over_BuyRobot_Value"}}));
    // The log line joins category, action and label without separators.
    EXPECT_TRUE(h().log().contains("GuideOver_MoveOver_Move_Value"));
}
