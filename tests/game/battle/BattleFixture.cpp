/*
 * Wraps each battle test in its own engine run and brings a level to the point where the test can
 * act. SetUp builds the resource folder from the virtual battleScenes(), so a derived fixture's
 * scenes are used, and starts the harness on it. A test then calls startLevel and play, or
 * startHeldLevel for both. driver() and robot() dereference singletons, so they need a started
 * level.
 */
#include "BattleFixture.h"

#include <fstream>
#include <sstream>

#include "game/GameHarness.h"

#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleStats.h"
#include "battle_kit/BattleTypes.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "enemies/BossControl.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "foundation/data/SavedProgress.h"
#include "physics/Collider.h"
#include "platform/Application.h"
#include "runtime/Runtime.h"

using namespace hv;

StrikeCount* thinWall(Vector3 at, Vector3 facing) {
    GameObject* go = GameObject::create("ThinWall");
    go->setLayer(BattleLayers::wall());
    go->transform().setPosition(at);
    // LookRotation turns local z onto `facing`, so the 0.3 in the box size's z becomes the
    // thickness.
    go->transform().setRotation(Quaternion::LookRotation(facing));
    go->addComponent<BoxCollider>()->setSize({8.0f, 8.0f, 0.3f});
    return go->addComponent<StrikeCount>();
}

void BattleTest::SetUp() {
    resources_ = hv::testing::makeResourceDir(battleScenes());
    startGameHarness(harness_, *resources_, kFrame);
    // A fatal assertion in a helper returns only from that helper, so the failure has to be
    // checked here.
    if (HasFatalFailure()) return;
    for (const char* s : {"services/NewGameObject", "services/PlaySoundControl", "services/PlayMusicControl",
                          "services/SenceEffectControl"})
        ASSERT_NE(instantiate(TemplateRef(s)), nullptr) << s << "\n" << h().log().text();
    if (SenceEffectControl* e = SenceEffectControl::Instance()) e->Init();
}

void BattleTest::TearDown() {
    // The harness runs on the resource folder, so it goes first. The static game state outlives
    // both and is reset for the next test.
    harness_.reset();
    resources_.reset();
    GameData::resetState();
    GameController::lastResult = {};
    GameController::resultCount = 0;
    Application::resetQuit();
}

std::vector<std::pair<std::string, std::string>> BattleTest::battleScenes() const {
    std::ifstream in(BATTLE_TEST_DATA "/scenes/TestArena.json");
    std::stringstream text;
    text << in.rdbuf();
    return {{"TestArena", text.str()}};
}

void BattleTest::startLevel(int level, const std::string& scene) {
    // Chosen before the load, so that the scene's objects start with this level in place.
    GameData::currentPlayerLevel = PlayerLevelData::getPlayerLevelData(level);
    ASSERT_NE(GameData::currentPlayerLevel, nullptr);
    ASSERT_TRUE(h().engine().loadSceneNow(scene)) << h().log().text();
    stepFrames(1);
    ASSERT_NE(GameController::instance(), nullptr);
}

void BattleTest::play() { driver().startGame(); }

void BattleTest::startHeldLevel(int level, const std::string& scene) {
    startLevel(level, scene);
    // Without this, play() would dereference a null controller after a failed start.
    if (::testing::Test::HasFatalFailure()) return;
    play();
    for (Ref<AIControl>& r : driver().aiCtrl)
        if (AIControl* a = r.get()) {
            a->setPause();
            a->setEnabled(false);
        }
    if (BossControl* boss = driver().bossControl.get()) {
        boss->setPause();
        boss->setEnabled(false);
    }
}

GameController& BattleTest::driver() { return *GameController::instance(); }
RobotControl& BattleTest::robot() { return *RobotControl::instance(); }

std::string BattleTest::errors() const {
    std::string s;
    for (const auto& l : harness_->log().lines())
        if (l.level == LogLevel::Error) s += l.text + "\n";
    return s;
}

namespace {
const char* qualityName(Quality q) {
    switch (q) {
        case Quality::Worst: return "Worst";
        case Quality::Low: return "Low";
        case Quality::Medium: return "Medium";
        case Quality::High: return "High";
    }
    return "Unknown";
}
}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stay in Quality's namespace.
void PrintTo(Quality q, std::ostream* os) { *os << qualityName(q); }

// Robot group 3 at Quality::Low gives "Robot3AtLow"; GoogleTest accepts only letters, digits and
// underscores here.
std::string robotAtQualityName(const ::testing::TestParamInfo<RobotAtQuality>& p) {
    return "Robot" + std::to_string(std::get<0>(p.param)) + "At" + qualityName(std::get<1>(p.param));
}
