#include "BattleRun.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "battle_driver/GameController.h"
#include "battle_ui/UILoading.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Template.h"
#include "core/Time.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/SenceEffectControl.h"
#include "menus/BotPilot.h"
#include "menus/UIControlLevel.h"
#include "platform/Application.h"

using namespace hv;

namespace {

bool levelRun = false;
bool resultSeen = false;

bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

bool parseGear(const std::string& text, BattleRunOptions& o) {
    std::istringstream in(text);
    std::string part;
    int v[5];
    int n = 0;
    while (std::getline(in, part, ',')) {
        if (n == 5 || !parseInt(part, v[n])) return false;
        ++n;
    }
    if (n != 5) return false;
    o.robot = v[0], o.left = v[1], o.right = v[2], o.top = v[3], o.chip = v[4];
    o.gearSet = true;
    return true;
}

void refuse(const std::string& message) {
    std::fprintf(stderr, "halvaster: %s\n", message.c_str());
    Log::error(message);
    Application::quit(2);
}

// Checks --gear against the saved robots, weapons and chips and applies it for this run only.
bool applyGear(const BattleRunOptions& o) {
    std::shared_ptr<PlayerRobotStruct> robot = PlayerRobotData::getPlayerRobotData(o.robot);
    if (!robot) {
        refuse(str("--gear: there is no robot row ", o.robot, " (1 to ", PlayerRobotData::nCount, ")"));
        return false;
    }
    const struct {
        const char* mount;
        int nature;
    } mounts[] = {{"left", o.left}, {"right", o.right}, {"top", o.top}};
    for (const auto& m : mounts) {
        if (m.nature != 0 && !PlayerWeaponData::getPlayerWeaponData(m.nature)) {
            refuse(str("--gear: there is no weapon row ", m.nature, " for the ", m.mount, " mount (0 to ", PlayerWeaponData::nCount, ")"));
            return false;
        }
    }
    if (o.top != 0 && robot->weaponNum <= 2) {
        refuse(str("--gear: robot row ", o.robot, " has no top mount, so it cannot carry weapon row ", o.top));
        return false;
    }
    std::shared_ptr<PlayerSpecialEquipStruct> chip;
    if (o.chip != 0 && !(chip = PlayerSpecialEquipData::getPlayerSpecialEquipData(o.chip))) {
        refuse(str("--gear: there is no chip row ", o.chip, " (0 to ", PlayerSpecialEquipData::nCount, ")"));
        return false;
    }
    // The run's choice only: the stored choices and the saves stay as they are.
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
            if (exitAfterResult_) quitAt_ = Time::realtimeSinceStartupAsDouble() + 2.0;
        }
        if (quitAt_ >= 0.0 && Time::realtimeSinceStartupAsDouble() >= quitAt_) {
            quitAt_ = -1.0;
            Application::quit(0);
        }
        GameController* g = GameController::instance();
        if (exitAfterResult_ && g && g->wiringFailed && !Application::quitRequested()) Application::quit(3);
    }

private:
    void start() {
        if (options_.gearSet && !applyGear(options_)) return;
        if (options_.qualitySet) {
            GlobalData::qualityLevel = static_cast<Quality>(options_.quality);
            if (SenceEffectControl* e = SenceEffectControl::Instance()) e->Init();
        }
        if (options_.level == 0) return;
        std::shared_ptr<PlayerLevelStruct> level = PlayerLevelData::getPlayerLevelData(options_.level);
        std::shared_ptr<LevelStruct> row = LevelData::getLevelData(options_.level);
        if (!level || !row) {
            refuse(str("--level: level ", options_.level, " is not in the level table"));
            return;
        }
        GameData::currentPlayerLevel = level;
        GameData::playerLevelID = options_.level;
        if (!UIControlLevel::instance()) instantiate(TemplateRef("services/UIRoot"));
        UIControlLevel* factory = UIControlLevel::instance();
        if (!factory) {
            refuse("--level: the interface root (services/UIRoot) cannot be made");
            return;
        }
        if (options_.pilot == BattleRunOptions::Pilot::Bot) {
            GameObject* pilot = GameObject::create("BattlePilot");
            pilot->addComponent<BotPilot>();
            dontDestroyOnLoad(pilot);
        }
        Log::info(str("battle run: level ", options_.level, " in scene ", row->mapStr));
        UILoading::strSenceName = row->mapStr;
        factory->createLoading();
    }

    BattleRunOptions options_;
    bool exitAfterResult_;
    bool started_ = false;
    int seenResults_ = 0;
    double quitAt_ = -1.0;
};

}  // namespace

int parseBattleFlag(int argc, char** argv, int i, BattleRunOptions& o) {
    std::string a = argv[i];
    if (a != "--level" && a != "--pilot" && a != "--gear" && a != "--quality") return 0;
    if (i + 1 >= argc) {
        std::fprintf(stderr, "halvaster: %s needs a value\n", a.c_str());
        return -1;
    }
    std::string v = argv[i + 1];
    if (a == "--level") {
        if (!parseInt(v, o.level) || o.level < 1 || o.level > LevelData::nCount) {
            std::fprintf(stderr, "halvaster: --level takes a level id from 1 to %d, not '%s'\n", LevelData::nCount, v.c_str());
            return -1;
        }
    } else if (a == "--pilot") {
        if (v == "bot") o.pilot = BattleRunOptions::Pilot::Bot;
        else if (v == "idle") o.pilot = BattleRunOptions::Pilot::Idle;
        else {
            std::fprintf(stderr, "halvaster: --pilot takes bot or idle, not '%s'\n", v.c_str());
            return -1;
        }
    } else if (a == "--gear") {
        if (!parseGear(v, o)) {
            std::fprintf(stderr, "halvaster: --gear takes five row numbers R,L,G,T,C, not '%s'\n", v.c_str());
            return -1;
        }
    } else {
        const struct {
            const char* name;
            Quality q;
        } names[] = {{"worst", Quality::Worst}, {"low", Quality::Low}, {"medium", Quality::Medium}, {"high", Quality::High}};
        bool found = false;
        for (const auto& n : names)
            if (v == n.name) {
                o.quality = static_cast<int>(n.q);
                o.qualitySet = found = true;
            }
        if (!found) {
            std::fprintf(stderr, "halvaster: --quality takes worst, low, medium or high, not '%s'\n", v.c_str());
            return -1;
        }
    }
    return 2;
}

const char* battleFlagsUsage() {
    return "                 [--level N] [--pilot bot|idle] [--gear R,L,G,T,C] [--quality worst|low|medium|high]\n"
           "  --level N         skip the menus and play level N (1-60) through the loading screen\n"
           "  --pilot bot|idle  bot: a pilot plays the battle; idle: no input\n"
           "  --gear R,L,G,T,C  robot row, left, right and top weapon rows (0: empty), chip row (0: none)\n"
           "                    for this run only\n"
           "  --quality Q       the effect quality for this run\n";
}

void installBattleRun(Engine& engine, const BattleRunOptions& o, bool exitAfterResult) {
    if (o.level == 0 && !o.gearSet && !o.qualitySet && o.pilot == BattleRunOptions::Pilot::Player) return;
    levelRun = o.level != 0;
    engine.addModule(std::make_unique<BattleRunModule>(o, exitAfterResult));
}

int finishBattleRun(int code) {
    if (!levelRun || resultSeen || code != 0 || Application::quitRequested()) return code;
    Log::info("battle run: --frames ended the run before the battle result");
    return kBattleUnfinishedExitCode;
}
