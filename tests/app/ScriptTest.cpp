// Scripted play in-process: the real game booted headless to its menu scene, with a test screen
// kept across the scene loads; scripts tap, drag, hold fingers and press keys through the input
// layer. Last, a battle of the real game walked and turned at once by a script.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "Run.h"
#include "ScriptRunner.h"
#include "StateDump.h"
#include "CommandLine.h"
#include "ads/Ads.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/PlayerRobotState.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/platform/DateTimeControl.h"
#include "harness/Harness.h"
#include "input/Input.h"
#include "platform/Application.h"
#include "platform/File.h"
#include "platform/PlayerPrefs.h"
#include "runtime/Runtime.h"
#include "ui/UI.h"

using namespace hv;
using app::findByPath;

namespace {

class EscapeCounter final : public Behaviour {
public:
    int presses = 0;
    void update() override {
        if (Input::getKeyDown(KeyCode::Escape)) ++presses;
    }
};

// Switches a button off for a while: at once when the time comes, or the first time a finger
// presses it (a screen that disables its buttons in its first frames, under a press).
class ButtonSwitch final : public Behaviour {
public:
    UIButton* button = nullptr;
    double offAt = -1, onAt = -1;  // game seconds; -1: never
    bool offWhenPressed = false;
    void update() override {
        const double now = Time::realtimeSinceStartupAsDouble();
        if (offWhenPressed && UICamera::isPressed(&button->gameObject())) {
            offWhenPressed = false;
            offAt = now;
            onAt = now + 0.2;
        }
        if (offAt >= 0 && now >= offAt) {
            button->setIsEnabled(false);
            offAt = -1;
        }
        if (onAt >= 0 && now >= onAt) {
            button->setIsEnabled(true);
            onAt = -1;
        }
    }
};

// The most touches seen in one frame, and where each finger was last seen.
class TouchWatcher final : public Behaviour {
public:
    int most = 0;
    std::map<int, Vector2> last;
    void update() override {
        most = std::max(most, Input::touchCount());
        for (const Touch& t : Input::touches()) last[t.fingerId] = t.position;
    }
};

// Takes an object away when the time comes (a loading screen that ends).
class Remover final : public Behaviour {
public:
    GameObject* target = nullptr;
    double at = 0;
    void update() override {
        if (target && Time::realtimeSinceStartupAsDouble() >= at) {
            destroy(target);
            target = nullptr;
        }
    }
};

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setMinLevel(LogLevel::Info);
        std::string error;
        ASSERT_TRUE(installModules(h.engine(), {}, &error)) << error;
        ASSERT_TRUE(h.engine().boot(0));
        buildScreen();
        ASSERT_TRUE(h.stepUntil([] { return SceneManager::activeSceneName() == "Main"; }, 10));
        h.stepFrames(1);  // laid out once
    }
    void TearDown() override { Application::resetQuit(); }

    GameObject* child(const std::string& name, GameObject* parent, Vector2 pos = {}) {
        GameObject* g = GameObject::create(name);
        g->transform().setParent(&parent->transform(), false);
        g->transform().setLocalPosition({pos.x, pos.y, 0});
        return g;
    }
    UIButton* button(const std::string& name, GameObject* parent, Vector2 pos) {
        GameObject* g = child(name, parent, pos);
        auto* s = g->addComponent<UISprite>();
        s->setSpriteName("button");
        s->setDimensions(160, 60);
        return g->addComponent<UIButton>();
    }
    // UI Root / Menu (Start, Title, Locked, Hidden, Under, Pad) and Cover / Sheet over Under.
    void buildScreen() {
        GameObject* rootObj = GameObject::create("UI Root");
        rootObj->addComponent<UIRoot>();
        dontDestroyOnLoad(rootObj);
        escapes = rootObj->addComponent<EscapeCounter>();
        GameObject* menu = child("Menu", rootObj);
        menu->addComponent<UIPanel>();
        title = child("Title", menu, {0, 180})->addComponent<UILabel>();
        title->setText("Ready");
        button("Start", menu, {0, 60})->onClick.add([this](GameObject*) {
            title->setText("Started");
            PlayerPrefs::setInt("SCRIPT_TAPS", ++taps);
        });
        button("Locked", menu, {0, -40})->setIsEnabled(false);
        button("Hidden", menu, {0, -120})->gameObject().setActive(false);
        button("Under", menu, {250, 0});
        GameObject* pad = child("Pad", menu, {-250, -100});
        pad->addComponent<UIWidget>()->setDimensions(200, 200);
        UIEventListener::get(pad)->onDrag.add([this](GameObject*, Vector2 d) { dragged += d; });
        GameObject* cover = child("Cover", rootObj);
        cover->addComponent<UIPanel>()->setDepth(5);
        auto* sheet = child("Sheet", cover, {250, 0})->addComponent<UIWidget>();
        sheet->setDimensions(240, 240);
        sheet->setCollider(true);
    }

    // A panel over the menu whose one sprite, at full alpha, spans the screen.
    GameObject* curtain(const char* name, const char* spriteName, int depth) {
        GameObject* c = child(name, &escapes->gameObject());
        c->addComponent<UIPanel>()->setDepth(depth);
        auto* sheet = child("Sheet", c)->addComponent<UISprite>();
        sheet->setSpriteName(spriteName);
        sheet->setDimensions(4000, 4000);
        sheet->setCollider(true);
        h.stepFrames(1);
        return c;
    }
    double now() const { return Time::realtimeSinceStartupAsDouble(); }

    // Plays a script to its end (or 60 s of frames); the exit status it leaves.
    int play(const std::string& script) {
        std::vector<app::ScriptCommand> commands;
        std::string error;
        if (!app::parseScript("test.script", script, commands, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        Application::resetQuit();
        h.log().clear();
        h.engine().addModule(std::make_unique<app::ScriptRunner>("test.script", std::move(commands)));
        for (int i = 0; i < 3600 && !Application::quitRequested(); ++i) h.engine().step();
        EXPECT_TRUE(Application::quitRequested()) << "the script did not end";
        return Application::exitCode();
    }

    // The script runner on a screen of the test's own: the menu scene holds only a marker.
    std::unique_ptr<hv::testing::TempDir> resources = hv::testing::makeResourceDir(
        {{"Gate", hv::testing::gameScene("Gate")},
         {"Loading", hv::testing::gameScene("Loading")},
         {"Main", R"({"name": "Main", "objects": [{"name": "MainRoot"}]})"}});
    hv::testing::Harness h{[this] {
        hv::testing::HarnessOptions o;
        o.resourceDir = resources->path();
        return o;
    }()};
    UILabel* title = nullptr;
    EscapeCounter* escapes = nullptr;
    int taps = 0;
    Vector2 dragged;
};

}  // namespace

TEST_F(ScriptTest, ATapClicksTheButtonAndTheDumpShowsTheState) {
    const std::string dump = h.dataDir() + "/state.json";
    EXPECT_EQ(play("# taps the start button\n"
                   "wait-for MainRoot\n"
                   "expect-text \"UI Root/Menu/Title\" Ready\n"
                   "tap \"UI Root/Menu/Start\"\n"
                   "expect-text \"UI Root/Menu/Title\" Started\n"
                   "drag \"UI Root/Menu/Pad\" 40 -20 0.25\n"
                   "key Escape 0.1\n"
                   "wait 0.5\n"
                   "dump " + dump + "\n"),
              0)
        << h.log().text();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(escapes->presses, 1);
    const float scale = UIRoot::first()->pixelScale();
    EXPECT_NEAR(dragged.x, 40 * scale, 1.0f);
    EXPECT_NEAR(dragged.y, -20 * scale, 1.0f);
    EXPECT_TRUE(h.log().contains("script test.script: done"));

    std::ifstream in(dump);
    nlohmann::json d = nlohmann::json::parse(in);
    EXPECT_EQ(d["scene"], "Main");
    EXPECT_EQ(d["panels"], nlohmann::json::array({"UI Root/Menu", "UI Root/Cover"}));
    EXPECT_EQ(d["preferences"]["SCRIPT_TAPS"], 1);
    ASSERT_EQ(d["saves"]["PlayerLevelData"]["rows"].size(), 60u);
    EXPECT_EQ(d["saves"]["PlayerLevelData"]["rows"][0]["levelID"], 1);
    EXPECT_EQ(d["saves"]["PlayerLevelData"]["rows"][0]["isUnlock"], 1);
    EXPECT_EQ(d["saves"]["PlayerRobotData"]["rows"].size(), 6u);
    EXPECT_EQ(d["saves"]["PlayerWeaponData"]["rows"][14]["weaponNatureID"], 15);
    EXPECT_EQ(d["saves"]["PlayerSpecialEquipData"]["rows"].size(), 8u);
}

TEST_F(ScriptTest, FingersStayDownWhileOthersTapAndDragAtPointsOfTheScreen) {
    auto* watch = escapes->gameObject().addComponent<TouchWatcher>();
    UIRoot* root = UIRoot::first();
    // Finger 1 on the pad by its path, finger 2 at a point and moved, a tap of finger 0 meanwhile.
    EXPECT_EQ(play("press 1 \"UI Root/Menu/Pad\"\n"
                   "press 2 100 50\n"
                   "move 2 30 -10 0.2\n"
                   "tap \"UI Root/Menu/Start\"\n"
                   "release 2\n"
                   "release 1\n"),
              0)
        << h.log().text();
    EXPECT_EQ(watch->most, 3);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(dragged, Vector2());  // finger 1 held still
    const Vector2 end = root->layoutToScreen({130, 40});
    ASSERT_EQ(watch->last.size(), 3u);
    const Vector2 seen = std::prev(watch->last.end())->second;  // the last finger id is finger 2's
    EXPECT_NEAR(seen.x, end.x, 0.5f);
    EXPECT_NEAR(seen.y, end.y, 0.5f);
    // A drag from a point of the screen lands on what lies there: the pad.
    EXPECT_EQ(play("drag -250 -100 40 -20 0.25\n"), 0) << h.log().text();
    EXPECT_NEAR(dragged.x, 40 * root->pixelScale(), 1.0f);
    EXPECT_NEAR(dragged.y, -20 * root->pixelScale(), 1.0f);
    // The fingers still down when the script ends lift.
    EXPECT_EQ(play("press 4 0 0\npress 5 10 0\n"), 0) << h.log().text();
    Application::resetQuit();
    h.stepFrames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptTest, TheDumpShowsTheSavedRecordsAsTheGameReadsThem) {
    ASSERT_EQ(play("wait-for MainRoot\n"), 0) << h.log().text();
    // Record 3 with 99 in the column the game does not read, and a line after the last record.
    std::string plain = std::string(PlayerLevelData::header) + "\n";
    for (int k = 1; k <= 60; ++k) plain += k == 3 ? "99,1,3,1,0\n" : str(k, ",1,0,0,0\n");
    plain += "61,1,3,1,1\n";
    const std::string file = PublicTools::getFileDataPathTxt(PlayerLevelData::fileName);
    ASSERT_TRUE(File::writeAllTextAtomic(file, *PublicTools::encode(plain)));
    const std::string dump = h.dataDir() + "/state.json";
    std::string why;
    ASSERT_TRUE(app::writeStateDump(dump, why)) << why;
    std::ifstream in(dump);
    const nlohmann::json rows = nlohmann::json::parse(in)["saves"]["PlayerLevelData"]["rows"];
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows[2], nlohmann::json::parse(R"({"levelID": 3, "isUnlock": 1, "grade": 3, "isGetStarSecond": 1,
                                               "isGetStarThird": 0})"));
    EXPECT_EQ(rows[59]["levelID"], 60);
}

TEST_F(ScriptTest, EachFailureEndsTheRunWithStatusSixNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0\ntap \"UI Root/Menu/Missing\"\n", "line 2 (tap): no object at UI Root/Menu/Missing"},
        {"tap \"UI Root/Menu/Hidden\"\n", "line 1 (tap): UI Root/Menu/Hidden is inactive"},
        {"tap \"UI Root/Menu/Locked\"\n", "line 1 (tap): UI Root/Menu/Locked is disabled"},
        {"tap \"UI Root/Menu/Under\"\n", "line 1 (tap): UI Root/Menu/Under is covered by UI Root/Cover/Sheet"},
        {"drag \"UI Root/Menu/Under\" 10 0 0.1\n", "line 1 (drag): UI Root/Menu/Under is covered by"},
        {"# none\nwait-for \"UI Root/Menu/Hidden\" 0.5\n",
         "line 2 (wait-for): still inactive: UI Root/Menu/Hidden (waited 0.5 s)"},
        {"wait-for Nowhere 0.2\n", "line 1 (wait-for): never appeared: Nowhere"},
        {"expect-text \"UI Root/Menu/Title\" Something else\n",
         "line 1 (expect-text): UI Root/Menu/Title shows \"Ready\", not \"Something else\""},
        {"press 1 \"UI Root/Menu/Under\"\n",
         "line 1 (press): UI Root/Menu/Under is covered by UI Root/Cover/Sheet (waited 5 s)"},
        {"drag 900 0 10 0 0.1\n", "line 1 (drag): the point 900 0 is off the screen (x from -"},
        {"drag 0 0 0 300 0.1\n", "line 1 (drag): the drag's end is off the screen"},
        {"press 1 0 0\nmove 1 0 -300 0.1\n", "line 2 (move): finger 1's move is off the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(play(c.script), app::kExitScriptFailed);
        EXPECT_TRUE(h.log().contains(std::string("script test.script ") + c.message)) << h.log().text();
    }
    EXPECT_EQ(taps, 0);
    // In the headless run there is no frame to take a picture of: status 5, as for a dump that
    // cannot be written.
    EXPECT_EQ(play("screenshot " + h.dataDir() + "/shot.png\n"), app::kExitNotWritten);
    EXPECT_EQ(play("dump " + h.dataDir() + "/no-such-folder/state.json\n"), app::kExitNotWritten);
}

TEST_F(ScriptTest, ATapLandsOnceItsButtonCanTakeIt) {
    auto* start = findByPath("UI Root/Menu/Start");
    ASSERT_NE(start, nullptr);
    auto* flicker = escapes->gameObject().addComponent<ButtonSwitch>();
    flicker->button = start->getComponent<UIButton>();
    // Switched off under the press: the release clicks nothing, so the tap is made again.
    flicker->offWhenPressed = true;
    EXPECT_EQ(play("tap \"UI Root/Menu/Start\"\n"), 0) << h.log().text();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(h.log().contains("line 1 (tap): did not land (UI Root/Menu/Start is disabled)")) << h.log().text();
    // Off when the tap comes, on a second later: the tap waits for it.
    flicker->offAt = now();
    flicker->onAt = now() + 1.0;
    h.stepFrames(1);
    const double before = now();
    EXPECT_EQ(play("tap \"UI Root/Menu/Start\"\n"), 0) << h.log().text();
    EXPECT_EQ(taps, 2);
    EXPECT_GE(now() - before, 1.0);
    // Never on again: the run ends with 6 once the wait is over, naming the line and the reason.
    flicker->offAt = now();
    h.stepFrames(1);
    EXPECT_EQ(play("wait 0\ntap \"UI Root/Menu/Start\"\n"), app::kExitScriptFailed);
    EXPECT_TRUE(h.log().contains("line 2 (tap): UI Root/Menu/Start is disabled (waited 5 s)")) << h.log().text();
    EXPECT_EQ(taps, 2);
}

TEST_F(ScriptTest, WaitingForAPanelWaitsUntilNoOpaqueScreenCoversIt) {
    // A dialog's translucent shade leaves the menu shown.
    GameObject* shade = curtain("Shade", "shade", 20);
    EXPECT_EQ(play("wait-for \"UI Root/Menu\" 0.5\n"), 0) << h.log().text();
    destroyImmediate(shade);
    // An opaque screen over it hides it, and its widgets too, until it goes.
    GameObject* loading = curtain("Loading", "white", 80);
    EXPECT_EQ(play("wait-for \"UI Root/Menu/Title\" 0.5\n"), app::kExitScriptFailed);
    EXPECT_TRUE(h.log().contains(
        "line 1 (wait-for): still hidden: UI Root/Menu/Title is covered by UI Root/Loading/Sheet (waited 0.5 s)"))
        << h.log().text();
    auto* remover = escapes->gameObject().addComponent<Remover>();
    remover->target = loading;
    remover->at = now() + 1.0;
    const double before = now();
    const std::string dump = h.dataDir() + "/shown.json";
    EXPECT_EQ(play("wait-for \"UI Root/Menu\" 5\ndump " + dump + "\n"), 0) << h.log().text();
    EXPECT_GE(now() - before, 1.0);
    std::ifstream in(dump);
    EXPECT_EQ(nlohmann::json::parse(in)["panels"], nlohmann::json::array({"UI Root/Menu", "UI Root/Cover"}));
    // A panel drawn above the screen is not hidden by it.
    curtain("Loading", "white", 80);
    EXPECT_EQ(play("wait-for \"UI Root/Cover\" 0.5\n"), app::kExitScriptFailed);
    curtain("Top", "white", 90)->transform().find("Sheet")->gameObject().setActive(false);
    EXPECT_EQ(play("wait-for \"UI Root/Top\" 0.5\n"), 0) << h.log().text();
}

TEST_F(ScriptTest, TheDayClockAndTheAdsAnswerAsScripted) {
    EXPECT_EQ(play("clock 2027-01-03T09:00:00\n"), 0);
    const std::int64_t day = DateTimeControl::getNowTimeSeconds();
    EXPECT_EQ(day % 86400, 9 * 3600);
    EXPECT_EQ(play("advance-clock 86400\nwait 1\nads not-ready\n"), 0);
    const std::int64_t next = DateTimeControl::getNowTimeSeconds();
    EXPECT_GE(next - day, 86400 + 1);
    EXPECT_LE(next - day, 86400 + 2);
    EXPECT_FALSE(Ads::isRewardedVideoReady());
    bool result = true;
    Ads::showRewardedVideo([&](bool watched) { result = watched; });
    EXPECT_FALSE(result);
    EXPECT_EQ(play("ads ok\n"), 0);
    Ads::showRewardedVideo([&](bool watched) { result = watched; });
    EXPECT_TRUE(result);
    Ads::setRewardedAnswer(RewardedAnswer::Provider);
}

TEST(ScriptParseTest, MalformedLinesAreRefusedNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "script s line 2: unknown command 'jump'"},
        {"wait -1\n", "line 1: the seconds must be a number 0 or more"},
        {"wait 1s\n", "line 1: the seconds must be a number 0 or more"},
        {"\n# c\ntap\n", "line 3: expected: tap PATH"},
        {"tap \"UI Root/Menu\n", "line 1: a quote is not closed"},
        {"drag A 1 x 0.5\n", "line 1: DX and DY must be numbers"},
        {"drag 1 2 3 x 0.5\n", "line 1: DX and DY must be numbers"},
        {"drag x 2 3 4 0.5\n", "line 1: X and Y must be numbers"},
        {"drag A 1 2 3 4 5\n", "line 1: expected: drag PATH DX DY SECONDS or drag X Y DX DY SECONDS"},
        {"press 0 10 10\n", "line 1: the finger must be a whole number from 1 to 9"},
        {"press 1 x 10\n", "line 1: X and Y must be numbers"},
        {"move 1 5 5 0.1\n", "line 1: finger 1 is not down"},
        {"press 2 A\nwait 1\npress 2 B\n", "line 3: finger 2 is already down (pressed on line 1)"},
        {"press 3 A\nrelease 3\nrelease 3\n", "line 3: finger 3 is not down"},
        {"key Jump\n", "line 1: no key named Jump"},
        {"clock 2027-02-30T09:00:00\n", "line 1: expected a local time as YYYY-MM-DDTHH:MM:SS"},
        {"ads maybe\n", "line 1: expected ok, closed or not-ready"},
    };
    for (const Case& c : cases) {
        std::vector<app::ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(app::parseScript("s", c.script, commands, error)) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::vector<app::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(app::parseScript("s", "expect-text \"A B/C\"  two  blanks\\nand a line\n", commands, error)) << error;
    EXPECT_EQ(commands[0].args[0], "A B/C");
    EXPECT_EQ(commands[0].rest, " two  blanks\nand a line");
}

// The real game, as `halvaster --level 2 --script tests/app/scripts/turn-walk.txt` plays it, watched
// frame by frame: the robot walks and turns in the same frames.
TEST(ScriptBattleTest, TheRobotWalksAndTurnsAtOnce) {
    Log::setMinLevel(LogLevel::Info);
    hv::testing::Harness h;
    std::string error;
    ASSERT_TRUE(installModules(h.engine(), {}, &error)) << error;
    const std::string script = std::string(HV_APP_SCRIPTS) + "/turn-walk.txt";
    const char* argv[] = {"halvaster", "--level", "2", "--script", script.c_str()};
    ASSERT_TRUE(app::parseCommandLine(5, const_cast<char**>(argv), error)) << error;
    ASSERT_TRUE(app::runCheckHooks(error)) << error;
    ASSERT_TRUE(h.engine().boot(0));
    ASSERT_TRUE(app::runStartHooks(h.engine()));
    float walked = 0, turned = 0;  // in the frames with the stick held and the drag moving
    Vector3 start, last;
    float yaw = 0;
    bool seen = false;
    for (int i = 0; i < 60 * 120 && !Application::quitRequested(); ++i) {
        h.engine().step();
        PlayerRobotState* robot = PlayerRobotState::instance();
        PlayDisplay* display = PlayDisplay::instance();
        if (!robot || !robot->head.get() || !display) continue;
        const Vector3 at = robot->transform().position();
        const float heading = robot->head.get()->eulerAngles().y;
        DragGestureState* drag = display->gesture.get();
        if (seen && display->joyDirection.magnitude() > 0.5f && drag && drag->isMove) {
            walked += (at - last).magnitude();
            turned += std::fabs(Mathf::DeltaAngle(yaw, heading));
        }
        if (!seen) start = at;
        seen = true;
        last = at;
        yaw = heading;
    }
    EXPECT_EQ(Application::exitCode(), 0) << h.log().text();
    EXPECT_TRUE(h.log().contains("turn-walk.txt: done")) << h.log().text();
    ASSERT_TRUE(seen) << "no robot in the battle";
    // About 9.5 units and 117 degrees in these frames, 17 units from the start (seed 1).
    EXPECT_GT(walked, 3.0f);
    EXPECT_GT(turned, 45.0f);
    EXPECT_GT((last - start).magnitude(), 3.0f);
    Application::resetQuit();
}
