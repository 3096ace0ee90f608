// Running one battle without the menus, for tests and soak runs: the --level, --pilot, --gear and
// --quality options, the start of the chosen level through the loading screen once the menu scene
// is reached, and the end of a headless or offscreen run two seconds after the battle result.
// Without --level, --pilot bot plays the battles that the menus start.
#include "CommandLine.h"
#include "Run.h"
#include "ScriptRunner.h"
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/SmoothFollowPlayer.h"
#include "battle_driver/GameController.h"
#include "battle_ui/UILoading.h"
#include "bot/BotPilot.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Template.h"
#include "core/Time.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/SenceEffectControl.h"
#include "menus/UIControlLevel.h"
#include "platform/Application.h"

using namespace hv;

namespace {

struct BattleRunOptions {
    enum class Pilot { Player, Bot, Idle };
    int level = 0;  // 0: no battle run, the menus as usual
    Pilot pilot = Pilot::Player;
    bool gearSet = false;
    std::string gearText;  // as given, for messages
    int robot = 0, left = 0, right = 0, top = 0, chip = 0;  // --gear R,L,G,T,C
    // Grades given as R:N etc. (0: the saved grade): robot, left, right, top, chip.
    int robotGrade = 0, leftGrade = 0, rightGrade = 0, topGrade = 0, chipGrade = 0;
    bool qualitySet = false;
    int quality = 0;  // a Quality value
};

BattleRunOptions gOptions;
bool resultSeen = false;

// R,L,G,T,C, each a row number optionally followed by :grade (robots 1 to 10, weapons and chips
// 1 to 5; an empty mount or no chip takes no grade). The saved files hold every row of these
// ranges, so a row that passes here exists. "" when the text is good, else why not.
std::string parseGear(std::string_view text, BattleRunOptions& o) {
    const std::string expected = "expected five row numbers R,L,G,T,C, each optionally with :grade";
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 5) return expected;
    int v[5], g[5];
    for (size_t n = 0; n < 5; ++n) {
        long long x = 0, grade = 0;
        const size_t colon = parts[n].find(':');
        if (!app::parseInteger(parts[n].substr(0, colon), 0, 1000, x)) return expected;
        if (colon != std::string_view::npos &&
            (x == 0 || !app::parseInteger(parts[n].substr(colon + 1), 1, n == 0 ? GameData::ROBOTMAXGRADE : 5, grade)))
            return expected;
        v[n] = static_cast<int>(x);
        g[n] = static_cast<int>(grade);
    }
    if (v[0] < 1 || v[0] > PlayerRobotData::nCount)
        return str("there is no robot row ", v[0], " (1 to ", PlayerRobotData::nCount, ")");
    const char* mounts[] = {"left", "right", "top"};
    for (int m = 0; m < 3; ++m)
        if (v[m + 1] > PlayerWeaponData::nCount)
            return str("there is no weapon row ", v[m + 1], " for the ", mounts[m], " mount (0 to ", PlayerWeaponData::nCount,
                       ")");
    if (v[4] > PlayerSpecialEquipData::nCount)
        return str("there is no chip row ", v[4], " (0 to ", PlayerSpecialEquipData::nCount, ")");
    o.robot = v[0], o.left = v[1], o.right = v[2], o.top = v[3], o.chip = v[4];
    o.robotGrade = g[0], o.leftGrade = g[1], o.rightGrade = g[2], o.topGrade = g[3], o.chipGrade = g[4];
    o.gearSet = true;
    o.gearText = text;
    return "";
}

// A top weapon needs a robot with a top mount. The saved robots keep the mount count of the
// robot table (they are seeded from it and never change it), so the table answers before the
// data folder is read.
bool checkTopMount(const BattleRunOptions& o, std::string& error) {
    if (!o.gearSet || o.top == 0) return true;
    if (!PlayerData::init()) {
        error = "--gear " + o.gearText + ": the robot table cannot be read to check the top mount";
        return false;
    }
    std::shared_ptr<PlayerStruct> row = PlayerData::getPlayerData(PlayerData::findPlayerID(o.robot, 1));
    if (row && hasTopMount(row->weaponNum)) return true;
    error = str("--gear ", o.gearText, ": robot row ", o.robot, " has no top mount, so it cannot carry weapon row ", o.top);
    return false;
}

// The saved weapon of a nature at another grade, for this run only: the weapon file is then not
// written for the rest of the session, so the saves keep their own grades.
void useWeaponGrade(int nature, int grade) {
    std::shared_ptr<PlayerWeapon> saved = PlayerWeaponData::getPlayerWeaponData(nature);
    if (!saved || grade == 0) return;
    auto graded = std::make_shared<PlayerWeapon>(*saved);
    graded->weaponGrade = static_cast<WeaponGrade>(grade);
    graded->weaponID = (nature - 1) * 5 + grade;
    PlayerWeaponData::DataPlayerWeapon[static_cast<size_t>(nature - 1)] = graded;
    PlayerWeaponData::state.writeBlocked = true;
}

void refuse(const std::string& message) {
    Log::error(message);
    Application::quit(app::kExitBadInput);
}

// Applies --gear (checked with the command line) for this run only.
bool applyGear(const BattleRunOptions& o) {
    std::shared_ptr<PlayerRobotStruct> robot = PlayerRobotData::getPlayerRobotData(o.robot);
    std::shared_ptr<PlayerSpecialEquipStruct> chip = o.chip != 0 ? PlayerSpecialEquipData::getPlayerSpecialEquipData(o.chip) : nullptr;
    if (!robot || (o.chip != 0 && !chip)) {
        refuse(str("--gear: robot row ", o.robot, " or chip row ", o.chip, " is missing from the saved files"));
        return false;
    }
    // The run's choice only: the stored choices and the saves stay as they are.
    if (o.robotGrade != 0) {
        auto graded = std::make_shared<PlayerRobotStruct>(*robot);
        graded->gradeID = o.robotGrade;
        graded->playerID = (o.robot - 1) * 10 + o.robotGrade;
        robot = graded;
    }
    if (chip && o.chipGrade != 0) {
        auto graded = std::make_shared<PlayerSpecialEquipStruct>(*chip);
        graded->gradeID = o.chipGrade;
        graded->specialEquipID = (o.chip - 1) * 5 + o.chipGrade;
        chip = graded;
    }
    useWeaponGrade(o.left, o.leftGrade);
    useWeaponGrade(o.right, o.rightGrade);
    useWeaponGrade(o.top, o.topGrade);
    GameData::currentPlayerRobot = robot;
    GameData::playerRobotID = o.robot;
    GameData::leftWeaponNatureID = o.left;
    GameData::rightWeaponNatureID = o.right;
    GameData::topWeaponNatureID = o.top;
    GameData::currentPlayerSpecialEquip = chip;
    return true;
}

class BattleRunModule final : public EngineModule {
public:
    BattleRunModule(BattleRunOptions o, bool exitAfterResult) : options_(o), exitAfterResult_(exitAfterResult) {}

    void sceneLoaded(const SceneInfo& scene) override {
        if (started_ || scene.name != "Main") return;
        started_ = true;
        start();
    }

    void endFrame() override {
        if (GameController::resultCount > seenResults_) {
            seenResults_ = GameController::resultCount;
            resultSeen = true;
            // A script decides when its run ends (it may look at the result panels first).
            Engine* e = Engine::instance();
            const bool scripted = e && e->module<app::ScriptRunner>();
            if (exitAfterResult_ && !scripted) quitAt_ = Time::realtimeSinceStartupAsDouble() + 2.0;
        }
        if (quitAt_ >= 0.0 && Time::realtimeSinceStartupAsDouble() >= quitAt_) {
            quitAt_ = -1.0;
            Application::quit(0);
        }
        GameController* g = GameController::instance();
        if (exitAfterResult_ && g && g->wiringFailed && !Application::quitRequested()) Application::quit(app::kExitSceneFailed);
    }

private:
    void start() {
        if (options_.gearSet && !applyGear(options_)) return;
        if (options_.qualitySet) {
            GlobalData::qualityLevel = static_cast<Quality>(options_.quality);
            if (SenceEffectControl* e = SenceEffectControl::Instance()) e->Init();
        }
        if (options_.level == 0) {
            // Battles reached through the menus get the pilot too.
            if (options_.pilot == BattleRunOptions::Pilot::Bot) makePilot();
            return;
        }
        std::shared_ptr<PlayerLevelStruct> level = PlayerLevelData::getPlayerLevelData(options_.level);
        std::shared_ptr<LevelStruct> row = LevelData::getLevelData(options_.level);
        if (!level || !row) {
            refuse(str("--level: level ", options_.level, " is not in the level table"));
            return;
        }
        GameData::currentPlayerLevel = level;
        GameData::playerLevelID = options_.level;
        // The menu scene opens no screen under the loading screen (it stays "Loading" until a
        // result panel names the screen to come back to).
        GameData::gameUIName = UIName::Loading;
        // A player who reaches a later level has won the first battle: its lessons (and the
        // training yard's fence) are over for this run, in memory only.
        if (options_.level > 1 && GameData::isOverNewPlayerLeadEnterGame == 0) {
            GameData::isOverNewPlayerLeadEnterGame = 1;
            GameData::isOverNewPlayerLeadWalk = GameData::isOverNewPlayerLeadRotate = 1;
            GameData::isOverNewPlayerLeadGun = GameData::isOverNewPlayerLeadMissile = GameData::isOverNewPlayerLeadFire = 1;
        }
        if (!UIControlLevel::instance()) instantiate(TemplateRef("services/UIRoot"));
        UIControlLevel* factory = UIControlLevel::instance();
        if (!factory) {
            refuse("--level: the interface root (services/UIRoot) cannot be made");
            return;
        }
        // The battle brings its own follow camera, as it does when no menu scene came first: the
        // menu's kept camera would change the order in which the battle's objects update, and with
        // it a bot-played battle of a given seed.
        if (SmoothFollowPlayer* camera = SmoothFollowPlayer::instance()) destroy(&camera->gameObject());
        if (options_.pilot == BattleRunOptions::Pilot::Bot) makePilot();
        Log::info(str("battle run: level ", options_.level, " in scene ", row->mapStr));
        UILoading::strSenceName = row->mapStr;
        factory->createLoading();
    }

    static void makePilot() {
        GameObject* pilot = GameObject::create("BattlePilot");
        pilot->addComponent<BotPilot>();
        dontDestroyOnLoad(pilot);
    }

    BattleRunOptions options_;
    bool exitAfterResult_;
    bool started_ = false;
    int seenResults_ = 0;
    double quitAt_ = -1.0;
};

const bool battleOptions = [] {
    using namespace app;
    addOption(intOption("--level", "N", "skip the menus and play level N (1 to 60) through the loading screen", gOptions.level, 1,
                        LevelData::nCount));
    addOption({"--pilot", "bot|idle", "bot: a pilot plays the battle through the display's inputs; idle: no input",
               [](const char* v, std::string& error) {
                   std::string p = v;
                   if (p == "bot") gOptions.pilot = BattleRunOptions::Pilot::Bot;
                   else if (p == "idle") gOptions.pilot = BattleRunOptions::Pilot::Idle;
                   else {
                       error = "expected bot or idle";
                       return false;
                   }
                   return true;
               }});
    addOption({"--gear", "R,L,G,T,C",
               "robot row, left, right and top weapon rows (0: empty) and chip row (0: none) for this run only; "
               "each may be followed by :grade (robot 1-10, weapon and chip 1-5)",
               [](const char* v, std::string& error) {
                   error = parseGear(v, gOptions);
                   return error.empty();
               }});
    addOption({"--quality", "worst|low|medium|high", "the effect quality for this run", [](const char* v, std::string& error) {
                   const struct {
                       const char* name;
                       Quality q;
                   } names[] = {{"worst", Quality::Worst}, {"low", Quality::Low}, {"medium", Quality::Medium}, {"high", Quality::High}};
                   for (const auto& n : names)
                       if (std::strcmp(v, n.name) == 0) {
                           gOptions.quality = static_cast<int>(n.q);
                           gOptions.qualitySet = true;
                           return true;
                       }
                   error = "expected worst, low, medium or high";
                   return false;
               }});
    addCheckHook([](std::string& error) { return checkTopMount(gOptions, error); });
    addStartHook([](hv::Engine& engine) {
        const BattleRunOptions& o = gOptions;
        if (o.level == 0 && !o.gearSet && !o.qualitySet && o.pilot == BattleRunOptions::Pilot::Player) return true;
        // A run of one level ends after its result; a run through the menus goes on.
        const bool endsAtResult = o.level != 0 && !config().window();
        engine.addModule(std::make_unique<BattleRunModule>(o, endsAtResult));
        if (endsAtResult) config().endsItself = true;
        return true;
    });
    // A level run that --frames ended before its result.
    addEndHook([](hv::Engine&, int& status) {
        if (gOptions.level == 0 || resultSeen || status != kExitOk || Application::quitRequested()) return;
        Log::info("battle run: --frames ended the run before the battle result");
        status = kExitScriptFailed;
    });
    return true;
}();

}  // namespace
