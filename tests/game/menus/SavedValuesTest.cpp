// Saved values whose readers bound them: a star grade, an unlock or star flag and a robot's mount
// count load as stored, each reader reads them through its own bounds (stars shown, chests, the
// level selection's locks by any non-zero flag and the hangar's level gates by a flag of 1, its
// top mount) and the next save writes them back unchanged.
#include "MenuFixture.h"

#include <string>
#include <vector>

#include "battle_ui/VictoryAward.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/state/GameData.h"
#include "menus/HangarKit.h"
#include "menus/LevelSelection.h"
#include "menus/UIControlLevel.h"
#include "menus/UIRobotHouse.h"
#include "platform/File.h"

using namespace hv;

namespace {
const std::string kView = "UI Root/UILevelChapter/";

// Stores a saved file's plain text as the game stores it.
void plant(const char* fileName, const std::string& header, const std::vector<std::string>& lines) {
    std::string text = header + "\n";
    for (const std::string& l : lines) text += l + "\n";
    ASSERT_TRUE(File::writeAllTextAtomic(PublicTools::getFileDataPathTxt(fileName), *PublicTools::encode(text)));
}
std::string stored(const char* fileName) { return PublicTools::getFileData(fileName).value_or("(unreadable)"); }
bool holdsLine(const std::string& text, const std::string& line) { return text.find("\n" + line + "\n") != std::string::npos; }
}  // namespace

class SavedValuesTest : public MenuTest {
protected:
    void expectNoWarningOn(const char* fileName) {
        for (const auto& l : h().log().lines()) {
            if (l.level >= LogLevel::Warning) {
                EXPECT_EQ(l.text.find(fileName), std::string::npos) << l.text;
            }
        }
    }
};

TEST_F(SavedValuesTest, LevelValuesAreReadThroughTheReadersBoundsAndStoredUnchanged) {
    struct Bounded {
        const char* what;
        int level;
        const char* line;
        int stars;     // shown on its button
        bool current;  // the "current" marker: unlocked with no star
        bool lessons;  // the hangar's lessons open on it: its flag is 1
    };
    const Bounded cases[] = {
        {"a grade of 4 shows three stars", 2, "2,1,4,1,1", 3, false, true},
        {"an unlock flag of 7 is unlocked", 3, "3,7,2,1,0", 2, false, false},
        {"a grade of -1 shows none", 4, "4,1,-1,0,0", 0, true, true},
        {"an unlock flag of 2 and star flags of 2 and -1", 5, "5,2,4,2,-1", 3, false, false},
    };
    std::vector<std::string> lines = {"1,1,3,1,1"};
    for (int k = 2; k <= PlayerLevelData::nCount; ++k) lines.push_back(str(k, ",0,0,0,0"));
    for (const Bounded& c : cases) lines[static_cast<size_t>(c.level - 1)] = c.line;
    plant(PlayerLevelData::fileName, PlayerLevelData::header, lines);

    setVeteran();
    boot();
    expectNoWarningOn(PlayerLevelData::fileName);
    UIControlLevel::instance()->createChangeLevel();
    frames(2);
    ASSERT_NE(UILevelChapter::instance(), nullptr);
    const char* starNames[] = {"starOne", "starTwo", "starThree"};
    for (const Bounded& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string levelButton = kView + "Levels/btnLevel" + std::to_string(c.level);
        EXPECT_TRUE(button(levelButton)->isEnabled());
        EXPECT_FALSE(active(levelButton + "/lock"));
        EXPECT_EQ(active(levelButton + "/current"), c.current);
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(sprite(levelButton + "/" + starNames[s])->spriteName(), s < c.stars ? "Star" : "Star_DiBan") << s;
        EXPECT_EQ(hangar::levelUnlocked(c.level), c.lessons) << "the hangar's lesson gate";
    }
    // 3 + 3 + 2 + 0 + 3 stars: the second chest, not the third (the stored grades sum to 12).
    EXPECT_EQ(UILevelChapter::chapterStars(1), 11);
    EXPECT_EQ(sprite(kView + "Stars/starProcess")->width(), 440);
    EXPECT_TRUE(button(kView + "Stars/btnStarReward_02")->isEnabled());
    EXPECT_FALSE(button(kView + "Stars/btnStarReward_03")->isEnabled());
    EXPECT_EQ(PlayerLevelData::getStarsCount(), 12);  // the grades as stored, whatever the screens show

    // The next win of level 1 stores every planted line as it was.
    VictoryFacts win;
    win.levelID = 1;
    ASSERT_TRUE(victoryAward::pay(win).paid);
    const std::string after = stored(PlayerLevelData::fileName);
    EXPECT_TRUE(holdsLine(after, "1,1,3,1,1")) << after;
    for (const Bounded& c : cases) EXPECT_TRUE(holdsLine(after, c.line)) << c.what << "\n" << after;
}

TEST_F(SavedValuesTest, TheTopMountFollowsAMountCountAboveTwoAndTheCountIsStoredUnchanged) {
    struct Count {
        int weaponNum;
        bool top;  // the hangar shows the top mount
    };
    for (const Count& c : {Count{7, true}, Count{-1, false}, Count{2, false}}) {
        SCOPED_TRACE(c.weaponNum);
        const std::string first = str("1,1,1,", c.weaponNum, ",1,15,9,1,");
        std::vector<std::string> lines = {first};
        for (int k = 2; k <= PlayerRobotData::nCount; ++k) lines.push_back(str(k, ",1,", (k - 1) * 10 + 1, ",3,1,15,9,0,"));
        plant(PlayerRobotData::fileName, PlayerRobotData::header, lines);
        setVeteran();
        if (c.weaponNum == 7) boot();
        else restart();
        expectNoWarningOn(PlayerRobotData::fileName);
        ASSERT_NE(GameData::currentPlayerRobot, nullptr);
        EXPECT_EQ(GameData::currentPlayerRobot->weaponNum, c.weaponNum);
        UIControlLevel::instance()->createRobotHouse();
        frames(3);
        ASSERT_NE(UIRobotHouse::instance(), nullptr);
        EXPECT_EQ(active("UI Root/UIRobotHouse/btnWeaponTop"), c.top);

        PlayerRobotData::setBuyState(PlayerRobotData::getPlayerRobotData(3));  // a purchase stores the file
        const std::string after = stored(PlayerRobotData::fileName);
        EXPECT_TRUE(holdsLine(after, first)) << after;
        EXPECT_TRUE(holdsLine(after, "3,1,21,3,1,15,9,1,")) << after;
    }
}
