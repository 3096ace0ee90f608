// From the gate scene to "Main", and the singleton bases and lifecycle behaviours on the engine.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "FoundationFixture.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "foundation/data/PublicTools.h"
#include "foundation/state/ATTCheck.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GameEventListening.h"
#include "foundation/state/Singleton.h"
#include "harness/Harness.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"

using namespace hv;
using hv::testing::Harness;
using hv::testing::HarnessOptions;
using hv::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// A copy of the game's resources that a test may break.
struct ResourceCopy {
    // Declared before any harness in the tests that use it, so the copy is destroyed after the
    // engine that reads from it.
    TempDir dir;
    // The recursive option brings subfolders such as GameData and scenes along. A failed copy
    // throws, so a test never goes on with half a resource tree.
    ResourceCopy() { fs::copy(gameResourceDir(), dir.path(), fs::copy_options::recursive); }
    // The name is relative to the resource root, as in "GameData/AIData.txt". The file need not
    // exist yet, because the scene tests use this to add new ones.
    std::string file(const std::string& name) const { return dir.path() + "/" + name; }
};

HarnessOptions optionsFor(const std::string& resourceDir) {
    HarnessOptions o;
    o.resourceDir = resourceDir;
    return o;
}

// Boots scene 0 and steps until "Main" is active. A quit request also ends the wait, so a failed
// start returns early instead of using up the 5.0 limit; the name is then checked again, because
// the wait alone cannot tell the two outcomes apart.
bool reachMain(Harness& h) {
    if (!h.engine().boot(0)) return false;
    return h.stepUntil([] { return SceneManager::activeSceneName() == "Main" || Application::quitRequested(); }, 5.0) &&
           SceneManager::activeSceneName() == "Main";
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameResourceDir();
        installGameServices();
        // GameData is static and outlives a test, so whatever an earlier test loaded has to go
        // before the next start.
        GameData::resetState();
    }
    // The quit request is process-wide too. Left set, it would end the wait in reachMain of the
    // next test at once.
    void TearDown() override { Application::resetQuit(); }
};

}  // namespace

TEST_F(StartupTest, FirstStartFromTheGateArrivesInMain) {
    Harness h;
    ASSERT_TRUE(reachMain(h)) << h.log().text();
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 2);
    EXPECT_TRUE(h.log().contains(h.dataDir())) << h.log().text();
    EXPECT_EQ(h.log().count(LogLevel::Error), 0) << h.log().text();
    // These files are read raw, past PublicTools. The check for emptiness comes first because an
    // empty string has no ",0" in it either and would pass the scrambling check.
    for (const char* name : {"PlayerLevelData", "PlayerRobotData", "PlayerWeaponData", "PlayerSpecialEquipData"}) {
        std::string raw = readFile(h.dataDir() + "/" + name + ".txt");
        ASSERT_FALSE(raw.empty()) << name;
        EXPECT_EQ(raw.find(",0"), std::string::npos) << name << " is not scrambled";
    }

    std::set<std::string> keys;
    for (const std::string& k : PlayerPrefs::keys()) keys.insert(k);
    std::set<std::string> expected = {"CHAPTERREWARDOBTAINSTATE"};
    for (int i = 1; i <= 36; ++i) expected.insert(GameData::chapterRewardKey(i));
    // The mission keys are expected only when both hooks are installed; without them the set stays
    // at the chapter keys and the obtain state.
    if (FoundationHooks::dateTimeInit && FoundationHooks::taskControlInit) {
        // Missions drawn on the first day: ids, flags, zeroed counters, the day and the sale push.
        for (const char* k : {"CURRENTDAY", "ISSHOWSHOPSALEPUSH", "TASKIDONE", "TASKIDTWO", "TASKIDTHREE", "KILLNPCNUM",
                              "KILLNPCROBOTNUM", "KILLNPCFLYNUM", "OVERLEVELNUM", "OVERWIPEOUTNUM", "OVERDEFENSENUM",
                              "OVERSNIPENUM", "OVERBOSSNUM"})
            expected.insert(k);
        for (int i = 1; i <= 3; ++i) {
            expected.insert(str("CURRENTOVERTASKSTATE_0", i));
            expected.insert(str("CURRENTGETTASKSTATE_0", i));
        }
    }
    // Whole sets are compared, so a key that is missing and a key that is written needlessly both
    // fail.
    EXPECT_EQ(keys, expected);
    // The comparison above already rules these out; the loop names the offending key when a
    // default gets written on first start.
    for (const char* k : {"GOLDNUM", "GRADENUM", "DIAMONDNUM", "ISMUSICOPEN", "ISSOUNDOPEN", "ISNOTIFICATIONOPEN"})
        EXPECT_FALSE(keys.count(k)) << k;
    EXPECT_EQ(GameData::currentPlayerRobot->groupID, 1);
}

TEST_F(StartupTest, MissionsOfANewDayAreDrawnForTheStoredGrade) {
    if (!FoundationHooks::dateTimeInit || !FoundationHooks::taskControlInit) GTEST_SKIP() << "no mission service";
    Harness h;
    // The grade has to be stored before the start, because the missions are drawn on the way to
    // Main.
    PlayerPrefs::setInt("GRADENUM", 25);
    ASSERT_TRUE(reachMain(h));
    // Grade 25 is tier 4: mission ids (kind - 1) * 5 + 4, the first of a kill kind.
    std::set<int> kinds;
    for (const char* key : {"TASKIDONE", "TASKIDTWO", "TASKIDTHREE"}) {
        // A missing key yields -1, which works out as (-1 - 1) % 5 + 1 = -1 and so fails the tier
        // check.
        int id = PlayerPrefs::getInt(key, -1);
        // Ids run in blocks of five, one block per kind. Id 9 gives tier (9 - 1) % 5 + 1 = 4 and
        // kind (9 - 1) / 5 + 1 = 2.
        EXPECT_EQ((id - 1) % 5 + 1, 4) << key << " " << id;
        kinds.insert((id - 1) / 5 + 1);
    }
    EXPECT_EQ(kinds.size(), 3u);
    // Kinds 1 to 3 at tier 4 leave ids 4, 9 and 14 for the first mission.
    EXPECT_LE((PlayerPrefs::getInt("TASKIDONE") - 1) / 5 + 1, 3);
    EXPECT_TRUE(GameData::isShowShopSalePush);
}

TEST_F(StartupTest, MainIsReachedWithinFiveFrames) {
    Harness h;
    ASSERT_TRUE(h.engine().boot(0));
    h.stepFrames(5);
    EXPECT_EQ(SceneManager::activeSceneName(), "Main");
}

TEST_F(StartupTest, ABrokenTableStopsTheStartWithExitCodeTwo) {
    ResourceCopy res;
    std::string table = readFile(res.file("GameData/AIData.txt"));
    size_t line3 = table.find('\n', table.find('\n', table.find('\n') + 1) + 1) + 1;  // start of file line 4
    size_t comma = table.find(',', table.find(',', line3) + 1);  // after column 1
    // Only the text between two commas is swapped. In "5,foo,12," comma is 5 and the next one is
    // at 8, so two characters from position 6 are replaced. Column 2 counted from zero is column 3
    // in the logged message.
    table.replace(comma + 1, table.find(',', comma + 1) - comma - 1, "robot");  // column 2 is an integer
    writeFile(res.file("GameData/AIData.txt"), table);

    Harness h(optionsFor(res.dir.path()));
    // Boot itself still succeeds; the bad table shows up only while frames run, as the exit code
    // of run.
    ASSERT_TRUE(h.engine().boot(0));
    EXPECT_EQ(h.engine().run(600), 2);
    EXPECT_TRUE(h.log().contains("GameData/AIData: line 4, column 3 (aiModelID): \"robot\" is not an integer")) << h.log().text();
    EXPECT_NE(SceneManager::activeSceneName(), "Main");
}

TEST_F(StartupTest, ADamagedSaveIsKeptAsideAndTheGameStillStarts) {
    Harness h;
    ASSERT_TRUE(reachMain(h));
    std::string path = h.dataDir() + "/PlayerRobotData.txt";
    writeFile(path, "garbage");
    // Clears the loaded state so that the second start depends on the damaged file and not on what
    // the first start left in memory.
    GameData::resetState();
    h.restart();
    ASSERT_TRUE(reachMain(h)) << h.log().text();
    EXPECT_EQ(readFile(path + ".damaged-1"), "garbage");
    EXPECT_TRUE(h.log().contains("kept aside as " + path + ".damaged-1"));
    // Read through PublicTools, which gives the readable text, to show that a usable table has
    // taken the place of the garbage.
    EXPECT_NE(PublicTools::getFileData("PlayerRobotData")->find("1,1,1,2,"), std::string::npos);
}

TEST_F(StartupTest, TheSeededChipFileIsPinned) {
    // Pins the scrambling shift: a change would make every existing save unreadable.
    Harness h;
    ASSERT_TRUE(reachMain(h));
    const std::string expected =
        "\xe8\x8f\x92\xe7\x8d\xaa\xe7\xbf\xa7\xc5\xac\xc5\xa7\xc5\x8f\xc5\x83\xe8\x8f\x92\xe7\x8d\xaa\xc5\xac\xc5"
        "\xa7\xc5\x8f\xe7\xb1\xac\xe7\xbf\x8a\xc5\xac\xc5\xa7\xc5\x8f\xe6\x9d\x92\xe5\x95\x89\xe8\xb9\x90\xe4\xbe"
        "\x93\xc4\xad\xc5\x94\xc5\x8f\xc5\x94\xc5\x8f\xc5\x94\xc5\x8f\xc5\x94\xc4\xad\xc5\x95\xc5\x8f\xc5\x99\xc5"
        "\x8f\xc5\x94\xc5\x8f\xc5\x93\xc4\xad\xc5\x96\xc5\x8f\xc5\x94\xc5\x94\xc5\x8f\xc5\x94\xc5\x8f\xc5\x93\xc4"
        "\xad\xc5\x97\xc5\x8f\xc5\x94\xc5\x99\xc5\x8f\xc5\x94\xc5\x8f\xc5\x93\xc4\xad\xc5\x98\xc5\x8f\xc5\x95\xc5"
        "\x94\xc5\x8f\xc5\x94\xc5\x8f\xc5\x93\xc4\xad\xc5\x99\xc5\x8f\xc5\x95\xc5\x99\xc5\x8f\xc5\x94\xc5\x8f\xc5"
        "\x93\xc4\xad\xc5\x9a\xc5\x8f\xc5\x96\xc5\x94\xc5\x8f\xc5\x94\xc5\x8f\xc5\x93\xc4\xad\xc5\x9b\xc5\x8f\xc5"
        "\x96\xc5\x99\xc5\x8f\xc5\x94\xc5\x8f\xc5\x93\xc4\xad";
    // Compared byte for byte without PublicTools, since reading back through the matching
    // unscrambling would hide a changed shift. A change to the seeded rows fails here as well.
    EXPECT_EQ(readFile(h.dataDir() + "/PlayerSpecialEquipData.txt"), expected);
}

// --- singleton bases ---

namespace {
class SceneManagerA : public Singleton<SceneManagerA> {};
class ServiceA : public SingletonDontDestroy<ServiceA> {};
// Never added to an object, so its Instance() shows what an unfilled slot returns.
class ServiceB : public SingletonDontDestroy<ServiceB> {};
// A plain behaviour with no singleton base, so InstanceSlot can be tested on its own.
class Screen : public hv::Behaviour {};
}  // namespace
// Lets a scene file create the component by its type name, which WithService.json relies on.
HV_REGISTER_COMPONENT(ServiceA);

TEST_F(StartupTest, SingletonKeepsTheFirstInstance) {
    Harness h;
    auto* first = GameObject::create("First")->addComponent<SceneManagerA>();
    GameObject* second = GameObject::create("Second");
    second->addComponent<SceneManagerA>();
    EXPECT_EQ(SceneManagerA::Instance(), first);
    EXPECT_TRUE(h.log().contains("one instance already created :First destroy this new one!"));
    // The copy is only marked here; it goes away with the next frame step.
    EXPECT_TRUE(second->isDestroying());
    h.stepFrames(1);
    EXPECT_EQ(SceneManagerA::Instance(), first);  // destroying the copy leaves the slot alone
    EXPECT_EQ(ServiceB::Instance(), nullptr);

    destroy(&first->gameObject());
    EXPECT_EQ(SceneManagerA::Instance(), first);  // still registered until it is gone
    h.stepFrames(1);
    EXPECT_EQ(SceneManagerA::Instance(), nullptr);
    auto* third = GameObject::create("Third")->addComponent<SceneManagerA>();
    EXPECT_EQ(SceneManagerA::Instance(), third);
}

// The slot under both forms: a screen that takes it replaces the last one and destroys nothing;
// the one replaced leaves its successor in place when it goes.
TEST_F(StartupTest, AnInstanceSlotThatIsTakenReplacesAndOneThatIsClaimedKeepsTheFirst) {
    Harness h;
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    auto* first = a->addComponent<Screen>();
    auto* second = b->addComponent<Screen>();
    InstanceSlot<Screen> taken;
    taken.take(first);
    taken.take(second);
    EXPECT_EQ(taken.get(), second);
    // Release empties the slot only for the instance it holds, and by now that is the second one.
    taken.release(first);
    EXPECT_EQ(taken.get(), second) << "the replaced one does not empty its successor's slot";
    InstanceSlot<Screen> claimed;
    EXPECT_TRUE(claimed.claim(first));
    EXPECT_FALSE(claimed.claim(second));
    // Claiming again by the holder succeeds, so a repeated claim is harmless.
    EXPECT_TRUE(claimed.claim(first));
    EXPECT_EQ(claimed.get(), first);
    destroy(a);
    h.stepFrames(1);
    EXPECT_FALSE(claimed) << "a slot reads as empty once its object is gone";
    EXPECT_TRUE(claimed.claim(second));
    EXPECT_FALSE(b->isDestroying()) << "a slot destroys nothing";
    taken.clear();
    EXPECT_EQ(taken.get(), nullptr);
}

TEST_F(StartupTest, PersistentSingletonSurvivesSceneLoadsAndItsCopyIsDestroyed) {
    ResourceCopy res;
    // Loading this scene creates a second ServiceA while the first is still alive.
    writeFile(res.file("scenes/WithService.json"),
              R"({ "name": "WithService", "objects": [ { "name": "Copy", "components": [ { "type": "ServiceA" } ] } ] })");
    writeFile(res.file("scenes/Empty.json"), R"({ "name": "Empty", "objects": [] })");
    Harness h(optionsFor(res.dir.path()));
    ASSERT_TRUE(h.engine().loadSceneNow("Empty"));
    auto* service = GameObject::create("Service")->addComponent<ServiceA>();
    ASSERT_TRUE(h.engine().loadSceneNow("WithService"));
    // The duplicate is gone only after a frame, so the lookup of "Copy" has to wait for this step.
    h.stepFrames(1);
    EXPECT_EQ(ServiceA::Instance(), service);
    EXPECT_EQ(GameObject::find("Copy"), nullptr);
    EXPECT_NE(GameObject::find("Service"), nullptr);
    EXPECT_TRUE(h.log().contains("one instance already created :Service destroy this new one!"));
}

TEST_F(StartupTest, AppLifecycleLogsOpenAndClose) {
    Harness h;
    GameObject::create("Listener")->addComponent<GameEventListening>();
    h.engine().sendApplicationFocus(true);
    EXPECT_TRUE(h.log().contains("Process Open"));
    // Drops the first "Process Open" so that the counts below cover only the calls that follow.
    h.log().clear();
    h.engine().sendApplicationPause(true);
    h.engine().sendApplicationFocus(true);
    // A second focus with no pause between must log nothing: pause gives one close, the first
    // focus one open.
    h.engine().sendApplicationFocus(true);
    int closes = 0, opens = 0;
    for (const auto& l : h.log().lines()) {
        closes += l.text == "Process Close";
        opens += l.text == "Process Open";
    }
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(opens, 1);
}

TEST_F(StartupTest, GateActivatesTheAdsObjectsAndHidesItself) {
    Harness h;
    GameObject* off = GameObject::create("AdsOff");
    off->setActive(false);
    GameObject* on = GameObject::create("AdsOn");
    GameObject* gate = GameObject::create("Gate");
    auto* check = gate->addComponent<ATTCheck>();
    // Filled in after addComponent but before the first frame, which is when the list is used. The
    // empty entry in the middle must be passed over without harm.
    check->adsObjs = {Ref<GameObject>(off), Ref<GameObject>(), Ref<GameObject>(on)};
    h.stepFrames(1);
    EXPECT_TRUE(off->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    // The gate is switched off and not destroyed, so its pointer can still be read here.
    EXPECT_FALSE(gate->activeSelf());
}
