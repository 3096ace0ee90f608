/*
 * Checks the tool that rewrites level layouts as cleaned text files, and the markers for placing
 * robots in a level. Conversion is tested first on strings alone, then through the component,
 * which reads its listed layouts on start and writes the results to the data folder.
 */
#include "Fixture.h"

#include "core/GameObject.h"
#include "foundation/devtools/LevelInfo.h"
#include "platform/Application.h"
#include "platform/File.h"

using namespace hv;

using ChooseLevelTest = Foundation2Test;

namespace {
// Builds one seven-line robot entry. The last line is 10 times n, so an entry can still be
// recognised after it has been renumbered.
std::string block(int n, int aiId, const char* pos) {
    return std::to_string(n) + "\n" + std::to_string(aiId) + "\n2\n1\n" + pos + "\n0,180,0\n" + std::to_string(10 * n) + "\n";
}
}  // namespace

TEST_F(ChooseLevelTest, DropsEmptyBlocksAndRenumbers) {
    ChooseLevel c;
    // The second entry has AI id 0 and is dropped, so the count falls from 3 to 2 and entry 3
    // becomes number 2 but keeps its 30. Vectors come out with two decimals: 90.126 turns into
    // 90.13 and -1.006 into -1.01.
    std::string layout = "2,0,-0.5\n0,90.126,0\n3\n" + block(1, 4, "1,2,3") + block(2, 0, "9,9,9") + block(3, 7, "-1.006,0,5");
    std::string out;
    ASSERT_TRUE(c.convert("GameData/LevelInfo/level12", layout, out));
    EXPECT_EQ(out,
              "2.00,0.00,-0.50\n0.00,90.13,0.00\n2\n"
              "1\n4\n2\n1\n1.00,2.00,3.00\n0.00,180.00,0.00\n10\n"
              "2\n7\n2\n1\n-1.01,0.00,5.00\n0.00,180.00,0.00\n30\n");

    // The first vector has two components instead of three, so conversion fails and the log names
    // the layout.
    std::string bad = "2,0\n0,0,0\n1\n";
    EXPECT_FALSE(c.convert("GameData/LevelInfo/bad", bad, out));
    EXPECT_TRUE(h().log().contains("GameData/LevelInfo/bad"));
}

TEST_F(ChooseLevelTest, WritesIntoTheDataFolder) {
    EXPECT_EQ(ChooseLevel::outputName("GameData/LevelInfo/level1"), "Level1.txt");
    EXPECT_EQ(ChooseLevel::outputName("GameData/LevelInfo/level60"), "Level60.txt");
    // An empty result means that no file name can be made from the path.
    EXPECT_EQ(ChooseLevel::outputName("../x y"), "");
    EXPECT_EQ(ChooseLevel::outputName("a/"), "");

    GameObject* go = GameObject::create("Tool");
    ChooseLevel* c = go->addComponent<ChooseLevel>();
    // The list has to be filled before the first frame. The unknown entry is logged and does not
    // stop the other two from being written.
    c->levelDatas = {"GameData/LevelInfo/level1", "GameData/LevelInfo/level2", "GameData/LevelInfo/nope"};
    h().stepFrames(1);  // runs on start
    std::string dir = File::join(Application::persistentDataPath(), "LevelChoose");
    EXPECT_TRUE(File::exists(File::join(dir, "Level1.txt")));
    EXPECT_TRUE(File::exists(File::join(dir, "Level2.txt")));
    EXPECT_TRUE(h().log().contains("Success"));
    EXPECT_TRUE(h().log().contains("GameData/LevelInfo/nope"));
}

TEST_F(ChooseLevelTest, LevelInfoMarkers) {
    GameObject* go = GameObject::create("Level");
    LevelInfo* info = go->addComponent<LevelInfo>();
    // Removing from an empty level must leave the count at 0, not take it below.
    info->ReduceAI();
    EXPECT_EQ(info->aiCount, 0);
    info->createRobot();
    ASSERT_TRUE(info->robot);
    EXPECT_EQ(info->robot->name(), "Robot");
    info->AddAI();
    info->AddAI();
    EXPECT_EQ(info->levelAiID, (std::vector<int>{1, 2}));
    EXPECT_EQ(go->transform().find("AI2")->parent(), &go->transform());
    info->ReduceAI();
    EXPECT_EQ(info->aiCount, 1);
    EXPECT_EQ(info->objList.size(), 1u);
    // No frame is stepped after ReduceAI, so the marker must have left the hierarchy within the
    // call.
    EXPECT_EQ(go->transform().find("AI2"), nullptr);
    EXPECT_EQ(info->triggerTime.size(), 1u);
}
