/*
 * Checks the player's saved progress: the text shift that scrambles it, the four saved files
 * (levels, robots, weapons, chips), and what loading and saving do with damage, unusable values
 * and a failing disk. The fixture loads the design tables first; loadAll() then reads each saved
 * file or seeds it from its resource copy. Many tests write a scrambled text over a saved file,
 * load again and compare records, log and stored bytes, and expectCases runs whole tables of such
 * cases. Records and log outlive a single load, so the log is cleared before a step whose messages
 * are counted, and restartProcess() stands for a new run of the game.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "harness/FaultyDisk.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/SavedProgress.h"
#include "platform/Commit.h"
#include "platform/File.h"
#include "platform/Resources.h"

using namespace hv;
namespace fs = std::filesystem;

// The shift works on UTF-16 units, not on bytes, so the check converts both texts and compares
// them unit by unit. The sample mixes Chinese characters, digits, a minus sign, a trailing comma
// and both kinds of line ending, because the round trip has to give back each of them exactly.
TEST(PublicToolsTest, ShiftRoundTripsAndKeepsTheLength) {
    const std::string plain = "关卡ID,是否解锁,等级,第二颗星, 第三颗星\n1,1,0,0,0\n-7,20,\r\n";
    auto scrambled = PublicTools::encode(plain);
    ASSERT_TRUE(scrambled);
    EXPECT_EQ(scrambled->find("关卡"), std::string::npos);
    EXPECT_EQ(scrambled->find('\n'), std::string::npos);
    std::u16string a, b;
    ASSERT_TRUE(PublicTools::utf8ToUtf16(plain, a));
    ASSERT_TRUE(PublicTools::utf8ToUtf16(*scrambled, b));
    ASSERT_EQ(a.size(), b.size());
    // The sum is computed as an int; the cast brings it back to 16 bits, the width in which the
    // shifted units are stored.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(static_cast<char16_t>(a[i] + PublicTools::kTextShift), b[i]);
    EXPECT_EQ(PublicTools::decode(*scrambled), plain);
    // The bytes 0xFF and 0xFE never occur in UTF-8. decode() answers such input with an empty
    // optional, which is how the loader can tell an unreadable file from an empty one.
    EXPECT_FALSE(PublicTools::decode("\xff\xfe"));  // not UTF-8
}

// A saved text is made of its header plus digits, commas, minus signs, line ends and blanks, so
// these strings cover the units that a save has to scramble. A new header character whose shifted
// value reached 0xD800 would land among the surrogates or beyond, and this test would catch it
// before a save does.
TEST(PublicToolsTest, EveryHeaderUnitStaysEncodableAfterTheShift) {
    for (const char* header : {PlayerLevelData::header, PlayerRobotData::header, PlayerWeaponData::header,
                               PlayerSpecialEquipData::header, "0123456789,-\n\r "}) {
        std::u16string units;
        ASSERT_TRUE(PublicTools::utf8ToUtf16(header, units));
        for (char16_t u : units) {
            // Added as unsigned, so a sum past 0xFFFF stays large and fails the comparison instead
            // of wrapping round to a small, valid-looking unit.
            unsigned shifted = static_cast<unsigned>(u) + PublicTools::kTextShift;
            EXPECT_LT(shifted, 0xD800u) << header;  // no wrap, no surrogate, no byte-order mark
        }
    }
}

TEST(PublicToolsTest, Padding) {
    struct Case {
        std::optional<std::string> label;
        int count;
        std::optional<std::string> right, centre;
    };
    // The cases follow two rules, with the length counted in characters, not bytes. On the right
    // come 2 x (count - length + 1) spaces: "ab" with 3 gets 2 x (3 - 2 + 1) = 4, and "abc" with 3
    // still gets 2. Centred, count - length spaces go on either side: "a" with 4 gets 3 and 3. A
    // label longer than the count comes back as it is; no label or a count of 0 gives no value.
    const Case cases[] = {
        {"ab", 3, "ab    ", " ab "},
        {"abcd", 3, "abcd", "abcd"},
        {"abc", 3, "abc  ", "abc"},
        {"a", 4, "a        ", "   a   "},
        {"a", 5, "a          ", "    a    "},
        {"关卡", 3, "关卡    ", " 关卡 "},
        {std::nullopt, 3, std::nullopt, std::nullopt},
        {"a", 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PublicTools::completionString(c.label, c.count), c.right) << c.label.value_or("(none)") << c.count;
        EXPECT_EQ(PublicTools::completionStringCenter(c.label, c.count), c.centre) << c.label.value_or("(none)") << c.count;
    }
}

TEST(PublicToolsTest, ReplaceCharAndSmallHelpers) {
    // The index counts characters: in the next line index 1 is the second Chinese character, which
    // starts at byte 3. An index at or past the end, or a negative one, returns the text
    // unchanged.
    EXPECT_EQ(PublicTools::ReplaceChar("abc", 1, u'X'), "aXc");
    EXPECT_EQ(PublicTools::ReplaceChar("关卡", 1, u'a'), "关a");
    EXPECT_EQ(PublicTools::ReplaceChar("abc", 3, u'X'), "abc");
    EXPECT_EQ(PublicTools::ReplaceChar("abc", -1, u'X'), "abc");
    // These two lines put the tolerance between 0.009 and 0.011.
    EXPECT_TRUE(PublicTools::isFloatEqual(1.0f, 1.009f));
    EXPECT_FALSE(PublicTools::isFloatEqual(1.0f, 1.011f));
    EXPECT_EQ(PublicTools::vector3ToVector2ExceptY(Vector3(1, 2, 3)), Vector2(1, 3));
}

class SavedProgressTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        useSyntheticResources();
        // The design tables have to be loaded before any saved file, because the loaders compare
        // saved grades and rows with them, as messages like "design-table row 60 is of group 6"
        // show.
        ASSERT_TRUE(PlayerData::init() && WeaponData::init() && SpecialEquipData::init());
    }
    // The chain stops at the first init that fails, so the files after it are not loaded. A
    // damaged save does not count as a failure here: it is set aside, reseeded, and the result is
    // still true.
    bool loadAll() {
        return PlayerWeaponData::init() && PlayerRobotData::init() && PlayerLevelData::init() &&
               PlayerSpecialEquipData::init();
    }
    std::string path(const char* name) { return PublicTools::getFileDataPathTxt(name); }
    // A text that does not decode becomes "(unreadable)", so a failed check prints that word
    // instead of reading an empty optional.
    std::string plainOf(const char* name) { return PublicTools::decode(readFile(path(name))).value_or("(unreadable)"); }
    static bool hasAside(const std::string& p) { return fs::exists(p + ".damaged-1"); }

    // A saved file's plain text: a header, then the lines.
    static std::string fileText(const std::vector<std::string>& lines, const std::string& header = "h") {
        std::string text = header + "\n";
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }
    // A case of a saved file's text: either it loads and `record` reads `fields` (the record's
    // fields in order, as describe gives them), with exactly the `warnings` (each a value replaced;
    // every other record then reads as in the first case, "as written"), or it is damaged with the
    // message `damage`, kept aside whole and the file started anew from its resource copy.
    struct FileCase {
        const char* what;
        std::string plain;
        // The record that describe() reads for the check, counted from 1. It is also the one left
        // out when the other records are compared with the first case.
        int record;
        std::string fields;  // when it loads
        std::string damage;  // when it is damaged
        std::vector<std::string> warnings = {};
    };
    // Each case overwrites the same saved file and loads it again. The first case must be one that
    // loads, because it fills asWritten, which later cases index by record number. describe is a
    // plain function pointer that turns a record number into its fields, so one routine serves all
    // four record types; count is the number of records in the file.
    void expectCases(const char* file, int count, const std::vector<FileCase>& cases, std::string (*describe)(int)) {
        ASSERT_TRUE(loadAll());  // a first start: the resource copy's records
        const std::string p = path(file);
        std::vector<std::string> seeded;
        // Taken right after the first start, before any case writes its file, so these are the
        // resource copy's values. There is one entry per case, since the cases may look at
        // different records.
        for (const FileCase& c : cases) seeded.push_back(describe(c.record));
        std::vector<std::string> asWritten;
        for (size_t i = 0; i < cases.size(); ++i) {
            const FileCase& c = cases[i];
            SCOPED_TRACE(c.what);
            // Kept as stored bytes, so the checks below can show that a loaded file was not
            // rewritten and that a damaged one was set aside unchanged.
            const std::string raw = *PublicTools::encode(c.plain);
            writeFile(p, raw);
            clearLog();
            ASSERT_TRUE(loadAll());
            if (c.damage.empty()) {
                EXPECT_FALSE(logContains("kept aside")) << logText();
                EXPECT_FALSE(hasAside(p));
                EXPECT_EQ(describe(c.record), c.fields);
                // This holds for cases with warnings too: a replaced value lives only in the
                // record until the next save writes it.
                EXPECT_EQ(readFile(p), raw) << "a file that loads is not rewritten";
                int warnings = 0;
                // Counts messages from the loading of all four files, so an extra warning about
                // any of them fails the case.
                for (const auto& [level, text] : log_) warnings += level >= LogLevel::Warning;
                EXPECT_EQ(warnings, static_cast<int>(c.warnings.size())) << logText();
                for (const std::string& w : c.warnings) EXPECT_TRUE(logContains(p + ": " + w)) << w << "\n" << logText();
                if (i == 0) {
                    // Only the cases with warnings are compared with this list. A case that loads
                    // without a warning may change other records on purpose: a doubled line moves
                    // the later ones down, and the flags case also alters record 2.
                    for (int k = 1; k <= count; ++k) asWritten.push_back(describe(k));
                } else if (!c.warnings.empty()) {
                    for (int k = 1; k <= count; ++k) {
                        if (k == c.record) continue;
                        EXPECT_EQ(describe(k), asWritten[static_cast<size_t>(k - 1)]) << "record " << k;
                    }
                }
            } else {
                EXPECT_TRUE(logContains(c.damage)) << logText();
                EXPECT_TRUE(logContains("cannot be read back; kept aside as " + p + ".damaged-1")) << logText();
                EXPECT_EQ(readFile(p + ".damaged-1"), raw);  // nothing lost
                EXPECT_EQ(describe(c.record), seeded[i]) << "started anew";
                // Frees the name. The next damaged case expects the suffix .damaged-1 again, and a
                // case that loads expects no such file at all.
                fs::remove(p + ".damaged-1");
            }
        }
    }
};

TEST_F(SavedProgressTest, FirstStartSeedsScrambledFilesThatReadBack) {
    ASSERT_TRUE(loadAll());
    EXPECT_TRUE(logContains("Merrowin 2" + dataDir + "PlayerRobotData"));
    for (const char* name : {"PlayerLevelData", "PlayerRobotData", "PlayerWeaponData", "PlayerSpecialEquipData"}) {
        ASSERT_TRUE(fs::exists(path(name))) << name;
        std::string raw = readFile(path(name));
        // Each of the four plain texts contains ",1", as the next check confirms, so its absence
        // from the stored bytes shows that they are scrambled.
        EXPECT_EQ(raw.find(",1"), std::string::npos) << name;  // not plain text
        EXPECT_NE(plainOf(name).find(",1"), std::string::npos) << name;
    }
    // The whole text is compared, so the real header, the order of the rows and the trailing comma
    // are all pinned. Robot k at grade 1 stands on design-table row (k - 1) x 10 + 1, which puts
    // robot 6 on row 51.
    EXPECT_EQ(plainOf("PlayerRobotData"),
              std::string(PlayerRobotData::header) + "\n1,1,1,2,1,15,9,1,\n2,1,11,3,1,15,9,0,\n3,1,21,3,1,15,9,0,\n"
                                                     "4,1,31,3,1,15,9,0,\n5,1,41,3,1,15,9,0,\n6,1,51,3,1,15,9,0,\n");
    PlayerRobotData::getPlayerRobotData(3)->buyState = 1;
    PlayerRobotData::setSaveData();
    // Empties the records in memory, so that what the next load shows can only have come from the
    // file or the seed. Robot 3's buyState of 1 then tells the two apart, because the seed holds
    // 0.
    PlayerRobotData::DataPlayerRobot.clear();
    clearLog();
    ASSERT_TRUE(loadAll());
    EXPECT_FALSE(logContains("Merrowin 2"));
    EXPECT_EQ(PlayerRobotData::getPlayerRobotData(3)->buyState, 1);
    EXPECT_EQ(PlayerRobotData::getPlayerRobotData(6)->playerID, 51);
    // Natures 1 to 8 are guns, 9 to 14 lasers and 15 to 20 missiles, so this reads the first of
    // the missiles.
    EXPECT_EQ(PlayerWeaponData::getPlayerWeaponData(15)->weaponEmiiterType, WeaponEmitterType::MissileEmitter);
}

TEST_F(SavedProgressTest, CarriageReturnsInTheSeedAreAcceptedAndNotWrittenBack) {
    std::string seed = readFile(resourceDir + "/GameData/PlayerSpecialEquipData.txt");
    std::string crlf;
    for (char c : seed) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // No saved file exists yet, so init() has to seed from this rewritten resource.
    writeResource("GameData/PlayerSpecialEquipData", crlf);
    ASSERT_TRUE(PlayerSpecialEquipData::init());
    EXPECT_EQ(PlayerSpecialEquipData::getPlayerSpecialEquipData(8)->buyState, 0);
    EXPECT_EQ(plainOf("PlayerSpecialEquipData").find('\r'), std::string::npos);
}

TEST_F(SavedProgressTest, DamagedFilesAreKeptAsideAndReseeded) {
    ASSERT_TRUE(loadAll());
    // Unlocks level 2, which a new game has locked. The last check of this test uses the flag to
    // see that the level file really was replaced by the seed.
    PlayerLevelData::unLockLevel(PlayerLevelData::getPlayerLevelData(2), 1);
    std::string good = readFile(path("PlayerLevelData"));
    struct Case {
        const char* what;
        const char* file;
        std::string raw;  // stored bytes
        std::string expected;
    };
    auto scrambled = [](const std::string& plain) { return *PublicTools::encode(plain); };
    auto repeat = [](const std::string& line, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += line;
        return out;
    };
    std::string robotLines = "h\n1,1,1,2,1,15,9,1,\n2,1,11,3,1,15,9,0,\n3,1,21,3,1,15,9,0,\n4,1,31,3,1,15,9,0,\n5,1,41,3,1,15,9,0,\n";
    // The unshifted text goes through the same decoding as a real save, so it comes out as
    // characters that do not parse. In the byte case 0xC3 needs a continuation byte and 0x28 is
    // none. The weapon text has its full 1 + 19 = 20 rows, so the row count passes and only the
    // first row's missing fifth column is left to report.
    const Case cases[] = {
        {"plain text (no shift)", "PlayerLevelData", PublicTools::decode(good).value(), "PlayerLevelData.txt: line"},
        {"not UTF-8", "PlayerLevelData", "\xc3\x28\xa0", "not a valid saved text"},
        {"too few lines", "PlayerRobotData", scrambled(robotLines), "missing: 6 rows needed after the header, the text has 5"},
        {"unparsable field", "PlayerRobotData", scrambled(robotLines + "6,1,5x,3,1,15,9,0,\n"),
         "PlayerRobotData.txt: line 7, column 3: \"5x\" is not an integer"},
        {"robot out of its place", "PlayerRobotData", scrambled(robotLines + "5,1,51,3,1,15,9,0,\n"),
         "line 7, column 1 (h): robot group 5 on the line of group 6"},
        {"a weapon line cut short", "PlayerWeaponData", scrambled("h\n1,1,1,1\n" + repeat("2,6,1,1,1,0\n", 19)),
         "line 2, column 5: missing (the line has 4 columns)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path(c.file), c.raw);
        clearLog();
        ASSERT_TRUE(loadAll());
        EXPECT_TRUE(logContains(c.expected)) << logText();
        EXPECT_TRUE(logContains("cannot be read back; kept aside as " + path(c.file) + ".damaged-1")) << logText();
        // The file set aside must hold the same bytes, not a decoded or repaired form.
        EXPECT_EQ(readFile(path(c.file) + ".damaged-1"), c.raw);  // nothing lost
        EXPECT_TRUE(fs::exists(path(c.file)));
        // The reseeded file reads back as a new game's.
        clearLog();
        ASSERT_TRUE(loadAll());
        EXPECT_FALSE(logContains("kept aside"));
        fs::remove(path(c.file) + ".damaged-1");
    }
    EXPECT_EQ(PlayerLevelData::getPlayerLevelData(2)->isUnlock, 0);  // the level file was reseeded
}

// Every line of the file: `n` lines from make(k), with `changed` lines put in place.
static std::vector<std::string> linesOf(int n, std::string (*make)(int),
                                        std::initializer_list<std::pair<int, std::string>> changed = {}) {
    // The keys in changed are record numbers from 1 to n, so each is stored at index k - 1. A key
    // outside that range would write outside the vector.
    std::vector<std::string> lines;
    for (int k = 1; k <= n; ++k) lines.push_back(make(k));
    for (const auto& [k, line] : changed) lines[static_cast<size_t>(k - 1)] = line;
    return lines;
}
// The fold appends the extra lines in the order given. The list is taken by value here and in the
// two helpers below, so the caller's good lines stay unchanged for its other cases.
template <class... More>
static std::vector<std::string> plus(std::vector<std::string> lines, More... more) {
    (lines.push_back(more), ...);
    return lines;
}
static std::vector<std::string> doubled(std::vector<std::string> lines, int k) {
    lines.insert(lines.begin() + k, lines[static_cast<size_t>(k - 1)]);
    return lines;
}
static std::vector<std::string> withoutLast(std::vector<std::string> lines) {
    lines.pop_back();
    return lines;
}

// The level file: the record's number is its line's, so the first column is never read.
TEST_F(SavedProgressTest, LevelFileLoadsEveryRecordItCanGive) {
    // Levels 1 to 4 are unlocked, level 2 has grade 2, and level 3 has grade 3 with both star
    // flags. Record 3 thus differs from its neighbours in each file column, and a shifted or
    // swapped line shows.
    auto level = [](int k) { return k == 3 ? std::string("3,1,3,1,1") : str(k, ",", k <= 4 ? 1 : 0, ",", k == 2 ? 2 : 0, ",0,0"); };
    auto describe = [](int id) {
        auto r = PlayerLevelData::getPlayerLevelData(id);
        return r ? str(r->levelID, ",", r->isUnlock, ",", r->grade, ",", r->isGetStarSecond, ",", r->isGetStarThird)
                 : std::string("none");
    };
    // The plus turns the captureless lambda into the plain function pointer that linesOf() and
    // expectCases() take.
    const std::vector<std::string> good = linesOf(60, +level);
    // The cases draw the line between damage and replacement. A wrong structure (too few rows or
    // columns) or a field that is not a number condemns the whole file. A proper integer too big
    // for an int costs only its own value, which is read from the seed with a warning. So
    // 99999999999999999999 is replaced, while 99999999999x is damage, because it is no integer
    // however many digits it has.
    expectCases("PlayerLevelData", 60,
                {
                    {"as written", fileText(good), 3, "3,1,3,1,1", ""},
                    {"lines after the last record", fileText(plus(good, "61,1,3,1,1", "junk", "")), 3, "3,1,3,1,1", ""},
                    {"99 in column 0 of line 3", fileText(linesOf(60, +level, {{3, "99,1,3,1,1"}})), 3, "3,1,3,1,1", ""},
                    {"junk in column 0", fileText(linesOf(60, +level, {{3, "x,1,3,1,1"}, {60, ",1,0,0,0"}})), 3,
                     "3,1,3,1,1", ""},
                    // The doubled line gives record 3 its values; the last line falls off the end.
                    {"a doubled line", fileText(doubled(good, 2)), 3, "3,1,2,0,0", ""},
                    {"too few lines", fileText(withoutLast(good)), 3, "",
                     "PlayerLevelData.txt: line 61: missing: 60 rows needed after the header, the text has 59"},
                    {"too few fields", fileText(linesOf(60, +level, {{3, "3,1,3,1"}})), 3, "",
                     "line 4, column 5: missing (the line has 4 columns)"},
                    {"a field not an integer", fileText(linesOf(60, +level, {{3, "3,1,three,1,1"}})), 3, "",
                     "line 4, column 3: \"three\" is not an integer"},
                    {"empty", "", 3, "", "PlayerLevelData.txt: line 1: missing: 60 rows needed after the header, the text has 0"},
                    {"a field neither an integer nor past the range", fileText(linesOf(60, +level, {{3, "3,1,99999999999x,1,1"}})),
                     3, "", "line 4, column 3: \"99999999999x\" is not an integer"},
                    // Values the readers bound themselves load as stored: any flag but 0 is set, a
                    // grade counts min(grade, 3) stars and a negative one none.
                    {"grades and flags past their meaning",
                     fileText(linesOf(60, +level, {{2, "2,1,4,2,-1"}, {3, "3,7,-1,1,0"}}), PlayerLevelData::header), 3,
                     "3,7,-1,1,0", ""},
                    // A number the game cannot hold reads as the new game's (level 3: locked, no
                    // stars), with one warning; the rest of the file loads as stored.
                    {"a star grade of 20 digits", fileText(linesOf(60, +level, {{3, "3,1,99999999999999999999,1,1"}}),
                                                           PlayerLevelData::header),
                     3, "3,1,0,1,1", "",
                     {"line 4, column 3 (等级): star grade 99999999999999999999 is past the integer range; read as 0"}},
                    {"flags just past the int range", fileText(linesOf(60, +level, {{3, "3,2147483648,3,-2147483649,1"}})), 3,
                     "3,0,3,0,1", "",
                     {"line 4, column 2: unlocked flag 2147483648 is past the integer range; read as 0",
                      "line 4, column 4: second-star flag -2147483649 is past the integer range; read as 0"}},
                },
                +describe);

    // The star count sums the grades as stored (the screens bound what they show); the next save
    // stores the kept values as they were and the replaced one as read.
    writeFile(path("PlayerLevelData"),
              *PublicTools::encode(fileText(linesOf(60, +level, {{1, "1,1,3,1,1"}, {2, "2,7,4,1,1"}, {4, "4,1,-2,2,0"},
                                                                  {5, "5,1,99999999999999999999,0,0"}}))));
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(PlayerLevelData::getStarsCount(), 8);  // 3 + 4 + 3 - 2
    // The stored 4 stays, since a lower result does not replace a higher grade. The expected text
    // below also shows level 5, whose 20-digit grade was read as 0, now stored as 0.
    PlayerLevelData::AddGrade(PlayerLevelData::getPlayerLevelData(2), 3);  // a win below the stored 4
    PlayerLevelData::AddGrade(PlayerLevelData::getPlayerLevelData(1), 2);
    const std::string stored = plainOf("PlayerLevelData");
    EXPECT_NE(stored.find("\n1,1,3,1,1\n2,7,4,1,1\n3,1,3,1,1\n4,1,-2,2,0\n5,1,0,0,0\n"), std::string::npos) << stored;
}

// The robot file reads its first column, the robot's group, which must be the line's own.
TEST_F(SavedProgressTest, RobotFileLoadsEveryRecordItCanGive) {
    // Robot 2 is at grade 3 and so on row (2 - 1) x 10 + 3 = 13; the others are at grade 1, for
    // instance robot 4 on row 31. Robots 1 and 2 are bought.
    auto robot = [](int k) { return str(k, ",", k == 2 ? 3 : 1, ",", (k - 1) * 10 + (k == 2 ? 3 : 1), ",3,1,15,9,", k <= 2 ? 1 : 0, ","); };
    auto describe = [](int id) {
        auto r = PlayerRobotData::getPlayerRobotData(id);
        return r ? str(r->groupID, ",", r->gradeID, ",", r->playerID, ",", r->weaponNum, ",", r->weaponGroupID1, ",",
                       r->weaponGroupID2, ",", r->weaponGroupID3, ",", r->buyState)
                 : std::string("none");
    };
    const std::vector<std::string> good = linesOf(6, +robot);
    // Six robots with ten grades give the 60 table rows. When the row is unusable it is worked out
    // from the grade: robot 2 at grade 3 gives 10 + 3 = 13. When the grade is unusable it comes
    // from the row: 13 gives 3. When neither helps, as with grade 0 and row 51 of robot 6, the
    // seed's grade 1 and row 11 are taken. The group column is stricter: a readable number that is
    // not the line's own is damage.
    expectCases("PlayerRobotData", 6,
                {
                    {"as written", fileText(good), 2, "2,3,13,3,1,15,9,1", ""},
                    {"lines after the last record", fileText(plus(good, "7,1,61,3,1,15,9,1,", "junk")), 2,
                     "2,3,13,3,1,15,9,1", ""},
                    {"no trailing comma", fileText(linesOf(6, +robot, {{2, "2,3,13,3,1,15,9,1"}})), 2, "2,3,13,3,1,15,9,1", ""},
                    {"99 in column 0 of line 2", fileText(linesOf(6, +robot, {{2, "99,3,13,3,1,15,9,1,"}})), 2, "",
                     "line 3, column 1 (h): robot group 99 on the line of group 2"},
                    {"junk in column 0", fileText(linesOf(6, +robot, {{2, "x,3,13,3,1,15,9,1,"}})), 2, "",
                     "line 3, column 1 (h): \"x\" is not an integer"},
                    {"a doubled line", fileText(doubled(good, 1)), 2, "", "line 3, column 1 (h): robot group 1 on the line of group 2"},
                    {"too few lines", fileText(withoutLast(good)), 2, "", "missing: 6 rows needed after the header, the text has 5"},
                    {"too few fields", fileText(linesOf(6, +robot, {{2, "2,3,13,3,1,15,9"}})), 2, "",
                     "line 3, column 8: missing (the line has 7 columns)"},
                    {"a field not an integer", fileText(linesOf(6, +robot, {{2, "2,3,1.5,3,1,15,9,1,"}})), 2, "",
                     "line 3, column 3: \"1.5\" is not an integer"},
                    {"empty", "", 2, "", "missing: 6 rows needed after the header, the text has 0"},
                    // A grade and its table row name each other; what neither gives is the seed's
                    // (grade 1, row 11, mounts 3, natures 1, 15, 9).
                    {"a row outside the table", fileText(linesOf(6, +robot, {{2, "2,3,61,3,1,15,9,1,"}})), 2,
                     "2,3,13,3,1,15,9,1", "", {"line 3, column 3: design-table row 61 is outside 1..60; read as 13"}},
                    // Row 60 is robot 6's at grade 10: its stats are not this robot's.
                    {"another robot's row", fileText(linesOf(6, +robot, {{2, "2,3,60,3,1,15,9,1,"}})), 2,
                     "2,3,13,3,1,15,9,1", "", {"line 3, column 3: design-table row 60 is of group 6, not 2; read as 13"}},
                    {"a grade the table does not have", fileText(linesOf(6, +robot, {{2, "2,11,13,3,1,15,9,1,"}})), 2,
                     "2,3,13,3,1,15,9,1", "", {"line 3, column 2: grade 11 is not in the design table for group 2; read as 3"}},
                    {"grade and row both unusable", fileText(linesOf(6, +robot, {{2, "2,0,51,3,1,15,9,1,"}})), 2,
                     "2,1,11,3,1,15,9,1", "",
                     {"line 3, column 2: grade 0 is not in the design table for group 2; read as 1",
                      "line 3, column 3: design-table row 51 is of group 6, not 2; read as 11"}},
                    // The mount count is read as "a top mount when above 2", and nothing reads the
                    // second and third natures: these load as stored.
                    {"natures outside, a mount count of 4", fileText(linesOf(6, +robot, {{2, "2,3,13,4,21,-1,99,1,"}})), 2,
                     "2,3,13,4,1,-1,99,1", "", {"line 3, column 5: weapon nature 21 is outside 1..20; read as 1"}},
                    {"a mount count of -1", fileText(linesOf(6, +robot, {{2, "2,3,13,-1,1,15,9,1,"}})), 2,
                     "2,3,13,-1,1,15,9,1", ""},
                    // Numbers the game cannot hold: the group is the line's (so it matches), the
                    // mount count and the row are the seed's or the grade's.
                    {"group, mounts and row past the int range",
                     fileText(linesOf(6, +robot, {{2, "99999999999999999999,3,2147483648,-2147483649,1,15,9,1,"}})), 2,
                     "2,3,13,3,1,15,9,1", "",
                     {"line 3, column 1 (h): robot group 99999999999999999999 is past the integer range; read as 2",
                      "line 3, column 3: design-table row 2147483648 is past the integer range; read as 13",
                      "line 3, column 4: mount count -2147483649 is past the integer range; read as 3"}},
                    // The hangar reads any bought flag but 0 as bought.
                    {"a bought flag of 7", fileText(linesOf(6, +robot, {{3, "3,1,21,3,1,15,9,7,"}})), 3,
                     "3,1,21,3,1,15,9,1", "", {"line 4, column 8: bought flag 7 is outside 0..1; read as 1"}},
                },
                +describe);
}

TEST_F(SavedProgressTest, WeaponFileLoadsEveryRecordItCanGive) {
    auto weapon = [](int k) {
        // The kind follows the nature: 8 guns, 6 lasers, 6 missiles. Each nature has five rows,
        // one per grade, so nature 9 at grade 4 is on row (9 - 1) x 5 + 4 = 44, and the mount
        // models run 1, 2, 3, 4 and start again, which gives nature 9 model 1.
        const int type = k <= 8 ? 1 : k <= 14 ? 2 : 3;
        const int grade = k == 9 ? 4 : 1;
        return str(k, ",", (k - 1) * 5 + grade, ",", type, ",", (k - 1) % 4 + 1, ",", grade, ",", k == 1 || k == 9 ? 1 : 0);
    };
    // The enum fields are cast to int so that they print as the numbers the file holds and can be
    // compared with its text.
    auto describe = [](int id) {
        auto r = PlayerWeaponData::getPlayerWeaponData(id);
        return r ? str(r->weaponNatureID, ",", r->weaponID, ",", static_cast<int>(r->weaponEmiiterType), ",",
                       static_cast<int>(r->weaponEquipmentID), ",", static_cast<int>(r->weaponGrade), ",",
                       static_cast<int>(r->weaponBuyState))
                 : std::string("none");
    };
    const std::vector<std::string> good = linesOf(20, +weapon);
    // Twenty natures with five grades give the 100 rows. Here the first column is not read, so a
    // line put in the wrong place is noticed by its row alone: nature 9's line in nature 10's
    // place keeps grade 4, but its row becomes 9 x 5 + 4 = 49. A grade past the int range can
    // still be recovered from row 44, and only when the row is unusable as well does the seed's
    // row 41 at grade 1 come in.
    expectCases("PlayerWeaponData", 20,
                {
                    {"as written", fileText(good), 9, "9,44,2,1,4,1", ""},
                    {"lines after the last record", fileText(plus(good, "21,1,1,1,1,1", "9,44,2,1,4,1")), 9,
                     "9,44,2,1,4,1", ""},
                    {"99 in column 0 of line 9", fileText(linesOf(20, +weapon, {{9, "99,44,2,1,4,1"}})), 9,
                     "9,44,2,1,4,1", ""},
                    {"junk in column 0", fileText(linesOf(20, +weapon, {{9, "laser,44,2,1,4,1"}})), 9, "9,44,2,1,4,1", ""},
                    // Nature 9's line in nature 10's place: its row, nature 9's stats, is not taken.
                    {"another nature's line", fileText(linesOf(20, +weapon, {{10, "9,44,2,1,4,1"}})), 10, "10,49,2,1,4,1",
                     "", {"line 11, column 2: design-table row 44 is of group 9, not 10; read as 49"}},
                    {"too few lines", fileText(withoutLast(good)), 9, "", "missing: 20 rows needed after the header, the text has 19"},
                    {"too few fields", fileText(linesOf(20, +weapon, {{9, "9,44,2,1,4"}})), 9, "",
                     "line 10, column 6: missing (the line has 5 columns)"},
                    {"a field not an integer", fileText(linesOf(20, +weapon, {{9, "9,44,2,1,A,1"}})), 9, "",
                     "line 10, column 5: \"A\" is not an integer"},
                    {"empty", "", 9, "", "missing: 20 rows needed after the header, the text has 0"},
                    // The seed's nature 9: row 41, a laser on mount model 1 at grade 1, not bought.
                    {"a row outside the table", fileText(linesOf(20, +weapon, {{9, "9,0,2,1,4,1"}})), 9, "9,44,2,1,4,1", "",
                     {"line 10, column 2: design-table row 0 is outside 1..100; read as 44"}},
                    {"another nature's row", fileText(linesOf(20, +weapon, {{9, "9,3,2,1,4,1"}})), 9, "9,44,2,1,4,1", "",
                     {"line 10, column 2: design-table row 3 is of group 1, not 9; read as 44"}},
                    {"a grade outside D..S", fileText(linesOf(20, +weapon, {{9, "9,44,2,1,6,1"}})), 9, "9,44,2,1,4,1", "",
                     {"line 10, column 5: grade 6 is not in the design table for group 9; read as 4"}},
                    {"grade and row both unusable", fileText(linesOf(20, +weapon, {{9, "9,101,2,1,0,1"}})), 9,
                     "9,41,2,1,1,1", "",
                     {"line 10, column 5: grade 0 is not in the design table for group 9; read as 1",
                      "line 10, column 2: design-table row 101 is outside 1..100; read as 41"}},
                    {"a grade past the int range", fileText(linesOf(20, +weapon, {{9, "9,44,2,1,-2147483649,1"}})), 9,
                     "9,44,2,1,4,1", "", {"line 10, column 5: grade -2147483649 is past the integer range; read as 4"}},
                    {"a grade of 20 digits and no row", fileText(linesOf(20, +weapon, {{9, "9,0,2,1,99999999999999999999,1"}})),
                     9, "9,41,2,1,1,1", "",
                     {"line 10, column 5: grade 99999999999999999999 is past the integer range; read as 1",
                      "line 10, column 2: design-table row 0 is outside 1..100; read as 41"}},
                    {"kind, model and bought flag outside", fileText(linesOf(20, +weapon, {{9, "9,44,4,5,4,7"}})), 9,
                     "9,44,2,1,4,1", "",
                     {"line 10, column 3: emitter kind 4 is outside 1..3; read as 2",
                      "line 10, column 4: mount model 5 is outside 1..4; read as 1",
                      "line 10, column 6: bought flag 7 is outside 0..1; read as 1"}},
                },
                +describe);
}

TEST_F(SavedProgressTest, ChipFileLoadsEveryRecordItCanGive) {
    // Chip 4 is at grade 3, on row (4 - 1) x 5 + 3 = 18; the other chips are at grade 1.
    auto chip = [](int k) { return k == 4 ? std::string("4,18,3,1") : str(k, ",", (k - 1) * 5 + 1, ",1,", k == 1 ? 1 : 0); };
    auto describe = [](int id) {
        auto r = PlayerSpecialEquipData::getPlayerSpecialEquipData(id);
        return r ? str(r->groupID, ",", r->specialEquipID, ",", r->gradeID, ",", r->buyState) : std::string("none");
    };
    const std::vector<std::string> good = linesOf(8, +chip);
    // Eight chips with five grades give 40 rows, and grade and row stand in for each other as they
    // do for weapons. Chip 4's line in chip 5's place becomes row 4 x 5 + 3 = 23. A bought flag
    // too big for an int still counts as set and reads as 1, whereas the unlocked flag in the
    // level case reads as the seed's 0.
    expectCases("PlayerSpecialEquipData", 8,
                {
                    {"as written", fileText(good), 4, "4,18,3,1", ""},
                    {"lines after the last record", fileText(plus(good, "8,36,1,0", "9,41,1,0")), 4, "4,18,3,1", ""},
                    {"99 in column 0 of line 4", fileText(linesOf(8, +chip, {{4, "99,18,3,1"}})), 4, "4,18,3,1", ""},
                    {"junk in column 0", fileText(linesOf(8, +chip, {{4, " - ,18,3,1"}})), 4, "4,18,3,1", ""},
                    {"another chip's line", fileText(linesOf(8, +chip, {{5, "4,18,3,1"}})), 5, "5,23,3,1", "",
                     {"line 6, column 2: design-table row 18 is of group 4, not 5; read as 23"}},
                    {"too few lines", fileText(withoutLast(good)), 4, "", "missing: 8 rows needed after the header, the text has 7"},
                    {"too few fields", fileText(linesOf(8, +chip, {{4, "4,18"}})), 4, "",
                     "line 5, column 3: missing (the line has 2 columns)"},
                    {"a field not an integer", fileText(linesOf(8, +chip, {{4, "4,18,3,yes"}})), 4, "",
                     "line 5, column 4: \"yes\" is not an integer"},
                    {"empty", "", 4, "", "missing: 8 rows needed after the header, the text has 0"},
                    {"a row outside the table", fileText(linesOf(8, +chip, {{4, "4,41,3,1"}})), 4, "4,18,3,1", "",
                     {"line 5, column 2: design-table row 41 is outside 1..40; read as 18"}},
                    {"another chip's row", fileText(linesOf(8, +chip, {{4, "4,1,3,1"}})), 4, "4,18,3,1", "",
                     {"line 5, column 2: design-table row 1 is of group 1, not 4; read as 18"}},
                    {"a grade outside and a bought flag of 2", fileText(linesOf(8, +chip, {{4, "4,18,0,2"}})), 4,
                     "4,18,3,1", "",
                     {"line 5, column 3: grade 0 is not in the design table for group 4; read as 3",
                      "line 5, column 4: bought flag 2 is outside 0..1; read as 1"}},
                    // Chips have five grades.
                    {"a sixth grade", fileText(linesOf(8, +chip, {{4, "4,18,6,1"}})), 4, "4,18,3,1", "",
                     {"line 5, column 3: grade 6 is not in the design table for group 4; read as 3"}},
                    {"a row and a bought flag past the int range", fileText(linesOf(8, +chip, {{4, "4,2147483648,3,2147483648"}})),
                     4, "4,18,3,1", "",
                     {"line 5, column 2: design-table row 2147483648 is past the integer range; read as 18",
                      "line 5, column 4: bought flag 2147483648 is past the integer range; read as 1"}},
                    {"grade and row both unusable", fileText(linesOf(8, +chip, {{4, "4,0,101,0"}})), 4, "4,16,1,0", "",
                     {"line 5, column 3: grade 101 is not in the design table for group 4; read as 1",
                      "line 5, column 2: design-table row 0 is outside 1..40; read as 16"}},
                },
                +describe);
}

TEST_F(SavedProgressTest, ASaveThatIsNoRegularFileOrTooLargeIsRefusedWithoutWaitingOnIt) {
    ASSERT_TRUE(loadAll());
    for (const char* file : {"PlayerLevelData", "PlayerRobotData", "PlayerWeaponData", "PlayerSpecialEquipData"}) {
        for (int kind = 0; kind < 3; ++kind) {  // a FIFO, a character device, an oversized file
            SCOPED_TRACE(std::string(file) + " kind " + std::to_string(kind));
            const std::string p = path(file);
            const std::string stored = readFile(p);
            // The real save is moved out of the way and put back at the end of the round, so each
            // kind starts from the same stored file.
            fs::rename(p, p + ".real");
            if (kind == 0) {
                // Opening a FIFO for reading normally blocks until someone writes to it. A loader
                // that opened it without checking what it is would hang here rather than fail.
                ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
            } else if (kind == 1) {
                // This device gives zero bytes without end, so reading it to its end would never
                // finish. Without the right to create it, the save is put back and the kind is
                // left out.
                if (mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0) {  // /dev/zero; needs root
                    fs::rename(p + ".real", p);
                    continue;
                }
            } else {
                writeFile(p, stored);
                // One byte over the limit; the added bytes are zeros. This is a regular file, so
                // it is handled as damage and set aside, unlike the two special files, which stay
                // where they are.
                fs::resize_file(p, hv::readLimit::kSavedFile + 1);
            }
            clearLog();
            ASSERT_TRUE(loadAll());
            int errors = 0;
            for (const auto& [level, text] : log_) errors += level >= LogLevel::Warning;
            // Loading all four files may log a single message of warning level or above, so the
            // other three have to load quietly.
            EXPECT_EQ(errors, 1) << logText();  // one message, naming the file
            EXPECT_TRUE(logContains(p)) << logText();
            if (kind < 2) {
                EXPECT_TRUE(logContains("not a regular file")) << logText();
                EXPECT_FALSE(hasAside(p));  // left as it is
            } else {
                EXPECT_TRUE(logContains("kept aside")) << logText();
                fs::remove(p + ".damaged-1");
            }
            // Removes whatever stands at the path by now, the FIFO, the device or the newly seeded
            // file, so that the real save can take its name again.
            fs::remove(p);
            fs::rename(p + ".real", p);
        }
    }
}

TEST_F(SavedProgressTest, MalformedSeedFailsTheStart) {
    // One weapon row where 20 are needed. A damaged save can fall back on its resource copy, but
    // the copy itself has nothing behind it, so init() fails and must not create a saved file from
    // it.
    writeResource("GameData/PlayerWeaponData", "h\n1,1,1,1,1,1\n");
    EXPECT_FALSE(PlayerWeaponData::init());
    EXPECT_TRUE(logContains("GameData/PlayerWeaponData: line 3: missing: 20 rows needed"));
    EXPECT_FALSE(fs::exists(path("PlayerWeaponData")));
}

// The resource copy is what stands in for an unusable saved value, so its own values must be usable.
TEST_F(SavedProgressTest, ASeedValueOutOfRangeFailsTheStartAndReplacesNothing) {
    std::string seed = "h\n1,1,0,0,0\n2,0,99999999999999999999,0,0\n";
    // Fills up the 60 rows, so that level 2's grade is the only thing wrong with the seed.
    for (int l = 3; l <= 60; ++l) seed += str(l, ",0,0,0,0\n");
    writeResource("GameData/PlayerLevelData", seed);
    EXPECT_FALSE(PlayerLevelData::init());
    EXPECT_TRUE(logContains("GameData/PlayerLevelData: line 3, column 3: star grade 99999999999999999999 is past the integer range"))
        << logText();
    EXPECT_FALSE(fs::exists(path("PlayerLevelData")));

    // A saved file whose unusable value the seed copy cannot stand in for is kept aside whole.
    std::string saved = "h\n1,1,3,1,1\n2,1,2147483648,0,0\n";
    for (int l = 3; l <= 60; ++l) saved += str(l, ",0,0,0,0\n");
    const std::string raw = *PublicTools::encode(saved);
    // 2147483648 is one more than the largest int. With a usable seed it would be replaced with a
    // warning, but the seed's own value for level 2 is past the range too. So init() fails, and
    // the player's bytes are kept under the .damaged-1 name.
    writeFile(path("PlayerLevelData"), raw);
    clearLog();
    EXPECT_FALSE(PlayerLevelData::init());
    EXPECT_TRUE(logContains("PlayerLevelData.txt: line 3, column 3: star grade 2147483648 is past the integer range")) << logText();
    EXPECT_EQ(readFile(path("PlayerLevelData") + ".damaged-1"), raw);

    // In the weapon seed a value outside its range is a fault too.
    std::string weapons = "h\n1,1,4,1,1,1\n";
    for (int l = 2; l <= 20; ++l) weapons += str(l, ",", (l - 1) * 5 + 1, ",1,1,1,0\n");
    writeResource("GameData/PlayerWeaponData", weapons);
    EXPECT_FALSE(PlayerWeaponData::init());
    EXPECT_TRUE(logContains("GameData/PlayerWeaponData: line 2, column 3: emitter kind 4 is outside 1..3")) << logText();
}

TEST_F(SavedProgressTest, LevelRecords) {
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(PlayerLevelData::getPlayerLevelData(0), nullptr);
    EXPECT_EQ(PlayerLevelData::getPlayerLevelData(61), nullptr);
    EXPECT_EQ(PlayerLevelData::getPlayerLevelData(60)->levelID, 60);
    // A chapter is five levels, so chapter 12 begins at (12 - 1) x 5 + 1 = 56 and ends at 60.
    // Chapters 0 and 13 lie outside the 60 levels and give an empty list.
    auto chapter = PlayerLevelData::getPlayerLevelChapter(12, 0, 0);
    ASSERT_EQ(chapter.size(), 5u);
    EXPECT_EQ(chapter.front()->levelID, 56);
    EXPECT_EQ(chapter.back()->levelID, 60);
    EXPECT_TRUE(PlayerLevelData::getPlayerLevelChapter(13, 0, 0).empty());
    EXPECT_TRUE(PlayerLevelData::getPlayerLevelChapter(0, 0, 0).empty());

    auto level = PlayerLevelData::getPlayerLevelData(3);
    std::string before = readFile(path("PlayerLevelData"));
    PlayerLevelData::unLockLevel(level, 0);  // already locked: no write
    PlayerLevelData::gainStarSecond(level);  // memory only
    EXPECT_EQ(readFile(path("PlayerLevelData")), before);
    // Grades of 4 and -1 are refused without a write. The file is compared only after both calls,
    // so it also still lacks the second star set above.
    PlayerLevelData::AddGrade(level, 4);
    PlayerLevelData::AddGrade(level, -1);
    EXPECT_EQ(readFile(path("PlayerLevelData")), before);
    PlayerLevelData::AddGrade(level, 3);
    // The second-star flag reaches the file only now, together with the grade, because a save
    // writes the record as it stands in memory.
    EXPECT_NE(plainOf("PlayerLevelData").find("\n3,0,3,1,0\n"), std::string::npos);
    fs::remove(path("PlayerLevelData"));
    PlayerLevelData::AddGrade(level, 2);  // keeps 3, still rewrites
    EXPECT_EQ(level->grade, 3);
    EXPECT_TRUE(fs::exists(path("PlayerLevelData")));
    // Set straight in the record without a save: the star count, 3 + 2, is taken from memory and
    // not from the file.
    PlayerLevelData::getPlayerLevelData(10)->grade = 2;
    EXPECT_EQ(PlayerLevelData::getStarsCount(), 5);
}

TEST_F(SavedProgressTest, RobotRecords) {
    ASSERT_TRUE(loadAll());
    auto robot = PlayerRobotData::getPlayerRobotData(2);
    // An upgrade moves grade and design-table row together, here from grade 1 and row 11 to grade
    // 2 and row 12.
    PlayerRobotData::upgradeRobot(robot);
    EXPECT_EQ(robot->gradeID, 2);
    EXPECT_EQ(robot->playerID, 12);
    // Puts the robot at the top grade by hand, with the row that belongs to it: (2 - 1) x 10 + 10
    // = 20. The save that follows makes the file match, so that a needless write by the next
    // upgrade would show.
    robot->gradeID = 10;
    robot->playerID = 20;
    PlayerRobotData::setSaveData();
    std::string before = readFile(path("PlayerRobotData"));
    clearLog();
    PlayerRobotData::upgradeRobot(robot);  // top grade
    EXPECT_EQ(robot->gradeID, 10);
    EXPECT_EQ(readFile(path("PlayerRobotData")), before);
    EXPECT_FALSE(logContains("Succeed Save"));
    PlayerRobotData::setBuyState(robot);
    EXPECT_TRUE(logContains("Succeed Save PlayerRobotData1!"));
    EXPECT_NE(plainOf("PlayerRobotData").find("\n2,10,20,3,1,15,9,1,\n"), std::string::npos);
    EXPECT_EQ(PlayerRobotData::getPlayerRobotData(7), nullptr);
    // The addresses are equal, so a caller gets the list itself and changes made through it reach
    // the saved records.
    EXPECT_EQ(&PlayerRobotData::getPlayerRobot(), &PlayerRobotData::DataPlayerRobot);
}

TEST_F(SavedProgressTest, WeaponRecords) {
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(PlayerWeaponData::getPlayerWeaponData(20)->weaponNatureID, 20);
    EXPECT_EQ(PlayerWeaponData::getPlayerWeaponData(21), nullptr);
    EXPECT_EQ(PlayerWeaponData::getPlayerWeaponData(0), nullptr);
    auto guns = PlayerWeaponData::getPlayerGunData();
    auto lasers = PlayerWeaponData::getPlayerLaserData();
    auto missiles = PlayerWeaponData::getPlayerMissileData();
    ASSERT_EQ(guns.size(), 8u);
    ASSERT_EQ(lasers.size(), 6u);
    ASSERT_EQ(missiles.size(), 6u);
    EXPECT_EQ(lasers.front()->weaponNatureID, 9);
    // lasers[1] is nature 10. The lookup on the next line sees the change, so the filtered lists
    // hand out the shared records and not copies.
    PlayerWeaponData::setBuyWeapon(lasers[1]);
    EXPECT_EQ(PlayerWeaponData::getPlayerWeaponData(10)->weaponBuyState, WeaponBuyState::IsBuy);

    std::string before = readFile(path("PlayerWeaponData"));
    PlayerWeaponData::setBuyWeapon(lasers[1]);  // already bought
    EXPECT_EQ(readFile(path("PlayerWeaponData")), before);

    auto weapon = PlayerWeaponData::getPlayerWeaponData(4);
    weapon->weaponGrade = WeaponGrade::A;
    PlayerWeaponData::upgradeWeapon(weapon);
    EXPECT_EQ(weapon->weaponGrade, WeaponGrade::S);
    // Grade S counts as 5, so nature 4 ends on row (4 - 1) x 5 + 5 = 20. The stored line checked
    // below still has 0 as its bought flag: upgrading does not buy the weapon.
    EXPECT_EQ(weapon->weaponID, WeaponData::getWeaponID(4, 5));
    before = readFile(path("PlayerWeaponData"));
    PlayerWeaponData::upgradeWeapon(weapon);  // S: nothing
    EXPECT_EQ(readFile(path("PlayerWeaponData")), before);
    EXPECT_NE(plainOf("PlayerWeaponData").find("\n4,20,1,1,5,0\n"), std::string::npos);

    // A weapon whose next grade has no table row keeps its grade and row (nothing saved).
    WeaponData::DataWeapon.erase(WeaponData::DataWeapon.begin() + 11);  // nature 3 grade 2
    // Nature 3 begins at row (3 - 1) x 5 + 1 = 11, so its grade 2 was row 12, at index 11. With
    // that row gone the upgrade has to find out before it changes the grade, or grade and row
    // would no longer belong together.
    auto third = PlayerWeaponData::getPlayerWeaponData(3);
    PlayerWeaponData::upgradeWeapon(third);
    EXPECT_EQ(third->weaponGrade, WeaponGrade::D);
    EXPECT_EQ(third->weaponID, 11);
    EXPECT_EQ(readFile(path("PlayerWeaponData")), before);
}

TEST_F(SavedProgressTest, ChipRecords) {
    ASSERT_TRUE(loadAll());
    auto chip = PlayerSpecialEquipData::getPlayerSpecialEquipData(2);
    PlayerSpecialEquipData::setBuySpecialEquip(chip);
    // Read after the first purchase, so the second one, which has nothing to change, must leave
    // the file as it is.
    std::string before = readFile(path("PlayerSpecialEquipData"));
    PlayerSpecialEquipData::setBuySpecialEquip(chip);
    EXPECT_EQ(readFile(path("PlayerSpecialEquipData")), before);
    // Six calls, but only four steps lead from grade 1 to grade 5; the last two have to do
    // nothing. Row 10 is (2 - 1) x 5 + 5.
    for (int i = 0; i < 6; ++i) PlayerSpecialEquipData::upgradeSpecialEquip(chip);
    EXPECT_EQ(chip->gradeID, 5);
    EXPECT_EQ(chip->specialEquipID, 10);
    EXPECT_NE(plainOf("PlayerSpecialEquipData").find("\n2,10,5,1\n"), std::string::npos);
}

TEST_F(SavedProgressTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(loadAll());
    std::string before = readFile(path("PlayerLevelData"));
    {
        // The faulty disk lives only in this block, so the comparison below reads the file after
        // the fault is gone.
        hv::testing::FaultyDisk disk(dataDir);
        disk.ioError = true;
        PlayerLevelData::unLockLevel(PlayerLevelData::getPlayerLevelData(5), 1);
    }
    EXPECT_EQ(readFile(path("PlayerLevelData")), before);
    EXPECT_TRUE(logContains("cannot write")) << logText();
}

TEST_F(SavedProgressTest, ASaveThatCannotBeReadIsLeftUntouchedAndNotOverwritten) {
    ASSERT_TRUE(loadAll());
    // Makes the stored file differ from a new game's. Level 7 then shows which of the two is in
    // use: 0 while the save cannot be read, 1 after the restart.
    PlayerLevelData::unLockLevel(PlayerLevelData::getPlayerLevelData(7), 1);
    const std::string level = path("PlayerLevelData");
    const std::string stored = readFile(level);
    // The name continues that of the data directory, so the file lies beside the directory and not
    // inside it. It is the target of the planted link.
    const std::string outside = dataDir + "-outside.txt";
    writeFile(outside, "not a save");
    struct Case {
        const char* what;
        bool asRoot;  // whether the case can be played when the tests run as root
        void (*make)(const std::string& save, const std::string& outside, hv::testing::FaultyDisk& disk);
    };
    // The first case lets the disk harness refuse the read, so it also works for root, whom file
    // modes do not stop. The link case keeps the real save as .real and points the save's name at
    // the outside file, which must be neither loaded nor written through the link.
    const Case cases[] = {
        {"permission denied (the file layer)", true,
         [](const std::string& save, const std::string&, hv::testing::FaultyDisk& disk) { disk.unreadable.insert(save); }},
        {"permission denied (the file's mode)", false,
         [](const std::string& save, const std::string&, hv::testing::FaultyDisk&) {
             fs::permissions(save, fs::perms::none);
         }},
        {"a link planted at the save", true,
         [](const std::string& save, const std::string& outside, hv::testing::FaultyDisk&) {
             fs::rename(save, save + ".real");
             fs::create_symlink(outside, save);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.asRoot && geteuid() == 0) {
            std::printf("skipped \"%s\": permissions do not bite for root\n", c.what);
            continue;
        }
        writeFile(level, stored);
        hv::testing::FaultyDisk disk(dataDir);
        c.make(level, outside, disk);
        clearLog();
        // Loading still succeeds: the records come from the seed, while the save stays where it is
        // instead of being set aside as damaged.
        ASSERT_TRUE(loadAll());
        EXPECT_EQ(logCount("cannot be read ("), 1) << logText();
        EXPECT_EQ(PlayerLevelData::getPlayerLevelData(7)->isUnlock, 0);  // the game goes on from a new game's records
        PlayerLevelData::AddGrade(PlayerLevelData::getPlayerLevelData(1), 3);
        // This change and the one before would normally each write the level file. Here they must
        // not, since the records come from a new game and writing them would replace progress that
        // is only unreadable at the moment.
        PlayerLevelData::unLockLevel(PlayerLevelData::getPlayerLevelData(9), 1);
        EXPECT_EQ(logCount(level), 1) << logText();  // one message for the session
        EXPECT_FALSE(hasAside(level));
        // The obstacles have to go before the checks can read the files. In the link case
        // permissions() follows the link and sets the mode of the outside file, not of the save.
        disk.unreadable.clear();
        fs::permissions(level, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        EXPECT_EQ(readFile(outside), "not a save");
        // Puts the real save back under its name, so the comparison and the next case work on the
        // file itself.
        if (File::isSymlink(level)) {
            fs::remove(level);
            fs::rename(level + ".real", level);
        }
        EXPECT_EQ(readFile(level), stored);  // untouched
    }
    // A new run may read the save again now that nothing stands in its way.
    restartProcess();
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(PlayerLevelData::getPlayerLevelData(7)->isUnlock, 1);  // nothing was lost
}

TEST_F(SavedProgressTest, AFullDiskKeepsTheProgressAndSavesItOnceSpaceReturns) {
    hv::testing::FaultyDisk disk(dataDir);
    disk.full = true;
    // Seeding cannot write a single file, yet loadAll() succeeds: the game runs on the records in
    // memory and the files wait to be written.
    ASSERT_TRUE(loadAll());  // the first start's seeding cannot be written
    EXPECT_FALSE(fs::exists(path("PlayerLevelData")));
    PlayerLevelData::unLockLevel(PlayerLevelData::getPlayerLevelData(4), 1);
    PlayerLevelData::AddGrade(PlayerLevelData::getPlayerLevelData(1), 2);
    EXPECT_TRUE(SavedFile::unsaved(PlayerLevelData::fileName));
    int errors = 0;
    // By now the four seeds and two later changes could not be stored, but the player's log gets a
    // single error and not one per attempt.
    for (const auto& [level, text] : log_) errors += level == LogLevel::Error;
    EXPECT_EQ(errors, 1) << logText();  // once for the failing disk
    disk.full = false;
    // Only a robot is changed here. The level changes and the chip file, which has been waiting
    // since seeding, are written along with it.
    PlayerRobotData::setBuyState(PlayerRobotData::getPlayerRobotData(2));  // the next save takes the others along
    EXPECT_FALSE(SavedFile::unsaved(PlayerLevelData::fileName));
    EXPECT_TRUE(fs::exists(path("PlayerSpecialEquipData")));

    disk.full = true;
    // Leaves one change waiting with no later save to carry it, so flush() alone has to store it.
    PlayerSpecialEquipData::upgradeSpecialEquip(PlayerSpecialEquipData::getPlayerSpecialEquipData(1));
    disk.full = false;
    EXPECT_TRUE(hv::Commit::flush());  // as at exit
    // Forgets the state of this run, so the checks below show what the files hold: level 4 and
    // grade 2 from the first shortage, the robot's purchase between the two, and the chip's grade
    // 2 from the second.
    restartProcess();
    clearLog();
    ASSERT_TRUE(loadAll());
    EXPECT_FALSE(logContains("kept aside"));
    EXPECT_EQ(PlayerLevelData::getPlayerLevelData(4)->isUnlock, 1);
    EXPECT_EQ(PlayerLevelData::getPlayerLevelData(1)->grade, 2);
    EXPECT_EQ(PlayerRobotData::getPlayerRobotData(2)->buyState, 1);
    EXPECT_EQ(PlayerSpecialEquipData::getPlayerSpecialEquipData(1)->gradeID, 2);
}
