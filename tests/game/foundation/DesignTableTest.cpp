/*
 * Checks the reading of design tables, from single numbers and line splitting up to whole tables
 * that load or are refused. The parser tests need no fixture; the others run on synthetic resource
 * files, which a test may rewrite before it calls an init function and then looks at the records
 * or the log. Records live in state shared by the whole program, so a test that loads repeatedly
 * has to reset that state and put the files back between loads.
 */
#include <filesystem>
#include <string>

#include "FoundationFixture.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/TableReader.h"
#include "foundation/state/GameData.h"
#include "platform/Resources.h"

using namespace hv;

TEST(TableReaderTest, NumbersParseWithSurroundingBlanksOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Blanks, tabs and a carriage return are accepted around a number but not inside it. Both ends
    // of the int range are covered, with one step past the top; the lowest value is written as a
    // subtraction because 2147483648 is not an int literal.
    const Case ints[] = {{"12", true, 12},     {" 12 ", true, 12},  {"-3", true, -3},      {"+4", true, 4},
                         {"7\r", true, 7},     {"\t9", true, 9},    {"1.5", false, 0},     {"", false, 0},
                         {"  ", false, 0},     {"abc", false, 0},   {"1 2", false, 0},     {"-", false, 0},
                         {"2147483647", true, 2147483647},          {"2147483648", false, 0},
                         {"-2147483648", true, -2147483647 - 1}};
    for (const Case& c : ints) {
        int v = 0;
        EXPECT_EQ(TableReader::parseInt(c.text, v), c.ok) << c.text;
        // The value is compared only on success, so what a failed parse leaves in the variable is
        // not fixed by this test.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // A whole number past the int range, of any length, is told from text that is no integer.
    using T = TableReader::IntText;
    // The whole text is judged before its size: twenty nines followed by x are no integer, though
    // the digits alone are past the range. Length does not decide either, since twenty digits that
    // are mostly leading zeros are still Ok.
    const std::pair<const char*, T> wide[] = {
        {"2147483648", T::PastRange},           {"-2147483649", T::PastRange}, {" 99999999999999999999\r", T::PastRange},
        {"-99999999999999999999", T::PastRange}, {"99999999999999999999x", T::NotInteger},
        {"00000000000000000007", T::Ok},         {"1x", T::NotInteger},         {"-", T::NotInteger}};
    for (const auto& [text, expected] : wide) {
        int v = 0;
        EXPECT_EQ(TableReader::readInt(text, v), expected) << text;
    }
    struct FCase {
        const char* text;
        bool ok;
        float value;
    };
    // Words such as inf and nan, which the C library's strtof accepts, must be refused here, and
    // so must a decimal comma.
    const FCase floats[] = {{"1.5", true, 1.5f}, {"-2.25", true, -2.25f}, {" 3 ", true, 3.0f}, {"0.5\r", true, 0.5f},
                            {"inf", false, 0},   {"nan", false, 0},       {"1.5x", false, 0},  {"", false, 0},
                            {"1,5", false, 0}};
    for (const FCase& c : floats) {
        float v = 0;
        EXPECT_EQ(TableReader::parseFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(TableReaderTest, LinesSplitAtLineFeedsOnly) {
    // The carriage return stays on its line, which is why the number parsers have to accept it.
    // The empty third line is kept, so line numbers stay true, while the final line feed opens no
    // fifth line.
    auto lines = TableReader::splitLines("a\r\nb\n\nc\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a\r");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "c");
}

class DesignTableTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        useSyntheticResources();
    }
    // The current text of a resource file, for tests that change one row of it or put it back
    // afterwards.
    std::string table(const std::string& name) { return readFile(resourceDir + "/" + name + ".txt"); }
};

TEST_F(DesignTableTest, LookupsAndSentinels) {
    ASSERT_TRUE(PlayerData::init());
    ASSERT_TRUE(WeaponData::init());
    ASSERT_TRUE(SpecialEquipData::init());
    // Ids start at 1, so both 0 and the first id past the table's 100 rows must give null.
    EXPECT_EQ(WeaponData::getWeaponData(0), nullptr);
    EXPECT_EQ(WeaponData::getWeaponData(101), nullptr);
    ASSERT_NE(WeaponData::getWeaponData(100), nullptr);
    EXPECT_EQ(WeaponData::getWeaponData(100)->weaponID, 100);
    // What stands for "not found" differs by lookup: -1 for weapons and robots, 0 for chips.
    // Callers cannot share one test for it.
    EXPECT_EQ(WeaponData::getWeaponType(0), -1);
    EXPECT_EQ(WeaponData::getWeaponType(101), -1);
    EXPECT_EQ(WeaponData::getWeaponType(41), 2);
    EXPECT_EQ(WeaponData::getWeaponEquipmentID(0), -1);
    // Weapons have five grades per nature: (7 - 1) * 5 + 3 = 33. Grade 6 would come out as 36, the
    // next nature's first row, so a lookup by arithmetic alone would wrongly succeed where -1 is
    // due.
    EXPECT_EQ(WeaponData::getWeaponID(7, 3), 33);
    EXPECT_EQ(WeaponData::getWeaponID(7, 6), -1);
    // Robots have ten grades per group: (2 - 1) * 10 + 4 = 14. Grade 11 must not run on into group
    // 3.
    EXPECT_EQ(PlayerData::findPlayerID(2, 4), 14);
    EXPECT_EQ(PlayerData::findPlayerID(2, 11), -1);
    EXPECT_EQ(SpecialEquipData::findSpecialEquipID(3, 2), 12);
    EXPECT_EQ(SpecialEquipData::findSpecialEquipID(3, 6), 0);
    EXPECT_EQ(SpecialEquipData::findSpecialEquipID(9, 1), 0);
    EXPECT_EQ(PlayerData::getPlayerData(0), nullptr);
    EXPECT_EQ(PlayerData::getPlayerData(61), nullptr);
    const auto& robot = *PlayerData::getPlayerData(14);
    EXPECT_EQ(robot.guardNum, 0);
    EXPECT_EQ(robot.specialEquipID, 0);
    EXPECT_FLOAT_EQ(robot.bloodNum, 1400.0f);
    EXPECT_FLOAT_EQ(WeaponData::getWeaponData(1)->reloadTime, 1.5f);
}

TEST_F(DesignTableTest, RowsAreNumberedByLineWhateverTheirFirstColumnAndHeaderSay) {
    // A header that looks like data, a first column with any text, and extra lines after the
    // last row: the ids are line numbers and only the table's own rows are read.
    std::string text = "1,5,5,header,2,1,1,1,1,1,0,0,1,1,1,1,1,1\n";
    // The first column is 99 - i, which equals i for no whole number, so an id taken from that
    // column would be wrong in each row; row 3 has no number there at all.
    for (int i = 1; i <= 60; ++i)  // the price column carries the line number
        text += (i == 3 ? std::string("zzz") : std::to_string(99 - i)) + ",1,1,robot,2,10,100,5,50,5,0,0,1,1," +
                std::to_string(i) + ",1,15,9\n";
    text += "61,1,1,extra,2,10,100,5,50,5,0,0,1,1,100,1,15,9\nnot a row at all\n";
    writeResource("GameData/PlayerData", text);
    ASSERT_TRUE(PlayerData::init());
    ASSERT_EQ(PlayerData::list().size(), 60u);
    EXPECT_EQ(PlayerData::getPlayerData(3)->playerID, 3);
    EXPECT_EQ(PlayerData::getPlayerData(3)->priceNum, 3);
    EXPECT_EQ(PlayerData::getPlayerData(1)->priceNum, 1);
    EXPECT_EQ(PlayerData::getPlayerData(60)->priceNum, 60);
}

TEST_F(DesignTableTest, DuplicateGroupAndGradeFindsTheEarlierRow) {
    std::string text = table("GameData/WeaponData");
    // Make row 12 (nature 3 grade 2) also claim nature 2 grade 1, which row 6 holds.
    auto lines = TableReader::splitLines(text);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line(lines[i]);
        // Index 0 is the header, so index 12 is row 12.
        if (i == 12) line = "12,1,w,d,2,1,1,1,10,100,8,30,x,1.5,150,0,1,1,500,1";
        out += line + "\n";
    }
    writeResource("GameData/WeaponData", out);
    ASSERT_TRUE(WeaponData::init());
    EXPECT_EQ(WeaponData::getWeaponID(2, 1), 6);
}

// Lines and columns count from 1; a column is named by its header.
TEST_F(DesignTableTest, MalformedTablesNameResourceLineAndColumn) {
    struct Case {
        const char* what;
        std::string resource;
        int line;  // 0-based line to replace, -1: cut the table short
        std::string replacement;
        std::string expected;
    };
    const Case cases[] = {
        {"short table", "GameData/SevenDayData", -1, "", "GameData/SevenDayData: line 8: missing"},
        {"too few fields", "GameData/StarAward", 5, "5,1", "GameData/StarAward: line 6, column 3 (num): missing"},
        {"unparsable integer", "GameData/AIData", 12, "12,e,1,1,100,5,5O0,10,8,1,2,0,1,150,5",
         "GameData/AIData: line 13, column 7 (blood): \"5O0\" is not an integer"},
        {"the last field", "GameData/AIData", 200, "200,enemy,1,1,100,5,500,10,8,1,2,0,1,150,5s",
         "GameData/AIData: line 201, column 15 (eludeCD): \"5s\" is not an integer"},
        {"decimal where integer text is needed", "GameData/PriceGoldData", 2, "2,10.5,2000",
         "GameData/PriceGoldData: line 3, column 2 (price): \"10.5\" is not an integer"},
        {"unparsable float", "GameData/BossWeaponData", 27, "27,1,0.5,fast,40,3,4.5,80,3,50,0",
         "GameData/BossWeaponData: line 28, column 4 (interval): \"fast\" is not a number"},
        {"a price far below zero", "GameData/WeaponData", 4, "4,2,weapon 1,text,1,4,1,1,40,100,8,30,x,1.5,150,0,4,1,-2147483648,1",
         "GameData/WeaponData: line 5, column 19 (price): -2147483648 is outside 0..1000000000"},
        {"a threshold of zero, which is never used up", "GameData/levelExperience", 3, "3,0",
         "GameData/levelExperience: line 4, column 2 (experience): 0 is outside 1..1000000000"},
        {"a boss weapon past its table", "GameData/AIData", 3, "3,enemy,4,1,100,5,500,10,8,28,2,0,4,150,5",
         "GameData/AIData: line 4, column 10 (w1): 28 is outside 0..27"},
        {"a divisor of zero", "GameData/WeaponData", 7, "7,2,weapon 2,text,2,2,1,1,20,100,0,30,x,1.5,150,0,2,1,1000,1",
         "GameData/WeaponData: line 8, column 11 (rate): 0 is outside 1..1000"},
        {"a scene outside the scenes folder", "GameData/LevelData", 2, "2,x,3,../../etc/passwd,Level 2,intro,200,1,60,2,50,20",
         "GameData/LevelData: line 3, column 4 (map): \"../../etc/passwd\" is not a scene name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string original = table(c.resource);
        auto lines = TableReader::splitLines(original);
        std::string out;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (c.line < 0 && i == 7) break;  // header and 6 rows
            out += (static_cast<int>(i) == c.line ? c.replacement : std::string(lines[i])) + "\n";
        }
        writeResource(c.resource, out);
        // The log is emptied and the state reset for each case, so a message or record from an
        // earlier case cannot satisfy this one.
        clearLog();
        GameData::resetState();
        EXPECT_FALSE(GameData::init());
        EXPECT_TRUE(logContains(c.expected)) << logText();
        // The original goes back before the next case; otherwise the next load could stop at this
        // table's fault and never reach its own.
        writeResource(c.resource, original);
    }
}

TEST_F(DesignTableTest, FailedLoadLeavesNoRecords) {
    // Row 1 is good and row 2 is not: the good row must be discarded too, leaving no partly filled
    // table behind.
    writeResource("GameData/SevenDayData", "header\n1,1,100\n2,1,x\n");
    EXPECT_FALSE(SevenDayData::init());
    EXPECT_TRUE(SevenDayData::list().empty());
    EXPECT_EQ(SevenDayData::getSevenDayData(1), nullptr);
}

TEST_F(DesignTableTest, MissingResourceIsNamed) {
    std::filesystem::remove(resourceDir + "/GameData/dailyMission.txt");
    Resources::unloadUnusedAssets();
    // One missing table is enough to fail the whole load.
    EXPECT_FALSE(GameData::init());
    EXPECT_TRUE(logContains("GameData/dailyMission: resource missing"));
}

TEST_F(DesignTableTest, WeaponColumnTwelveIsNotRead) {
    // The column holds text, so reading it as a number would already fail this load. Twelve counts
    // from 0 here, unlike in the log messages: in the weapon rows written above, x is the
    // thirteenth field and 150 the fifteenth.
    ASSERT_TRUE(WeaponData::init());
    EXPECT_EQ(WeaponData::getWeaponData(5)->distanceAlive, 150);  // its column 12 holds "x"
}
