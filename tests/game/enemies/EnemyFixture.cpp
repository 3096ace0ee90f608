/*
 * Starts a harness per test, loads the yard scene and points the BattleKitHooks at static members
 * of EnemyTest. Enemy code that calls a hook therefore reads whatever the test last wrote to those
 * statics, and the spawn helpers fill in the enemies, building and snipe target behind them. The
 * hooks outlive a fixture, so SetUp copies the old ones before replacing them and TearDown puts
 * them back. Helpers need a finished SetUp, since they instantiate templates in the running
 * engine.
 */
#include "EnemyFixture.h"

#include "game/GameHarness.h"

#include "battle_kit/BattleKitHooks.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"
#include "foundation/scene/SenceControl.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "runtime/Runtime.h"

using namespace hv;

HV_REGISTER_COMPONENT(StandInRobot);

// Copies the position at once, so that a reader of thisPosition before the first update does not
// get a stale value.
void StandInRobot::awake() {
    registerInstance();
    thisPosition = transform().position();
}

// Writes the transform and the copy together; otherwise enemies reading thisPosition would see the
// old place until the next update.
void StandInRobot::moveTo(Vector3 p) {
    transform().setPosition(p);
    thisPosition = p;
}

// Holds the hooks as they were before the test. The member order matters, because SetUp fills the
// struct by position.
struct EnemyTest::Saved {
    decltype(BattleKitHooks::levelMode) levelMode;
    decltype(BattleKitHooks::arenaSize) arenaSize;
    decltype(BattleKitHooks::isSetComplete) isSetComplete;
    decltype(BattleKitHooks::successOrLose) successOrLose;
    decltype(BattleKitHooks::enemiesInPlay) enemiesInPlay;
    decltype(BattleKitHooks::defendedBuilding) defendedBuilding;
    decltype(BattleKitHooks::snipeTarget) snipeTarget;
};

// Defaulted here and not in the header, because destroying the unique_ptr to Saved needs the
// complete type.
EnemyTest::EnemyTest() = default;
EnemyTest::~EnemyTest() = default;

void EnemyTest::SetUp() {
    resources_ = hv::testing::resourcesWithScenes({HV_ENEMIES_TEST_DATA "/scenes/EnemyYard.json"});
    startGameHarness(harness_, *resources_, kFrame);
    // A fatal assertion inside a called function only leaves that function, so SetUp has to stop
    // itself here.
    if (HasFatalFailure()) return;
    GameData::isOverNewPlayerLeadFire = 1;
    for (const char* service : {"services/NewGameObject", "services/PlaySoundControl", "services/SenceEffectControl", "services/WeaponRecycleAll"})
        ASSERT_NE(instantiate(TemplateRef(service)), nullptr) << service << "\n" << h().log().text();
    if (SenceEffectControl* e = SenceEffectControl::Instance()) e->Init();
    ASSERT_TRUE(h().engine().loadSceneNow("EnemyYard")) << h().log().text();

    // These are statics shared by all tests of the fixture, so each test sets them back or it
    // would start with the values of the one before.
    levelMode = 1;
    arena = {180.0f, 180.0f};
    ended = false;
    reports = 0;
    enemies.clear();
    building = nullptr;
    snipe = nullptr;
    saved_ = std::make_unique<Saved>(Saved{BattleKitHooks::levelMode, BattleKitHooks::arenaSize, BattleKitHooks::isSetComplete,
                                           BattleKitHooks::successOrLose, BattleKitHooks::enemiesInPlay,
                                           BattleKitHooks::defendedBuilding, BattleKitHooks::snipeTarget});
    // The lambdas capture nothing and read the statics when called, so a test can change levelMode
    // or arena midway and the next question gets the new answer.
    BattleKitHooks::levelMode = [] { return levelMode; };
    BattleKitHooks::arenaSize = [] { return arena; };
    BattleKitHooks::isSetComplete = [] { return ended; };
    BattleKitHooks::successOrLose = [] { ++reports; };
    // Appends to out without clearing it, and skips enemies whose Ref no longer resolves to an
    // object.
    BattleKitHooks::enemiesInPlay = [](std::vector<NPCControl*>& out) {
        for (Ref<AIControl>& r : enemies)
            if (AIControl* a = r.get()) out.push_back(a);
    };
    BattleKitHooks::defendedBuilding = []() -> Behaviour* { return building.get(); };
    BattleKitHooks::snipeTarget = []() -> NPCControl* { return snipe.get(); };
}

void EnemyTest::TearDown() {
    // The Refs are static and would otherwise outlive the engine that holds their objects, so they
    // are dropped before the harness goes.
    enemies.clear();
    building = nullptr;
    snipe = nullptr;
    // The harness was started on the resources directory, so it goes first and the directory after
    // it.
    harness_.reset();
    resources_.reset();
    // TearDown also runs after a SetUp that failed early; saved_ is then null and the hooks were
    // never replaced.
    if (saved_) {
        BattleKitHooks::levelMode = saved_->levelMode;
        BattleKitHooks::arenaSize = saved_->arenaSize;
        BattleKitHooks::isSetComplete = saved_->isSetComplete;
        BattleKitHooks::successOrLose = saved_->successOrLose;
        BattleKitHooks::enemiesInPlay = saved_->enemiesInPlay;
        BattleKitHooks::defendedBuilding = saved_->defendedBuilding;
        BattleKitHooks::snipeTarget = saved_->snipeTarget;
    }
    GameData::resetState();
}

// The position is set before StandInRobot is added, so its awake copies p and not the origin.
StandInRobot& EnemyTest::placeRobot(Vector3 p, bool collider) {
    GameObject* go = GameObject::create("PlayerRobot");
    go->setLayer(BattleLayers::playerRobot());
    go->transform().setPosition(p);
    if (collider) {
        auto* rb = go->addComponent<Rigidbody>();
        rb->setIsKinematic(true);
        auto* capsule = go->addComponent<CapsuleCollider>();
        capsule->setCenter({0, 4, 0});
        capsule->setRadius(1.5f);
        capsule->setHeight(8.0f);
    }
    GameObject* dp = GameObject::create("DamagePoint");
    dp->transform().setParent(&go->transform(), false);
    // Level with the capsule's centre: a robot placed at (10, 0, 5) has its damage point at (10,
    // 4, 5).
    dp->transform().setLocalPosition({0, 4, 0});
    auto* robot = go->addComponent<StandInRobot>();
    robot->damagePoint = &dp->transform();
    return *robot;
}

// The row, position and angles are written before init, which configures the robot from them. The
// level id counts from 1: with two enemies listed, the next gets 3. The robot joins the list only
// after init, so enemiesInPlay does not report it while init runs.
AIControl& EnemyTest::spawnAI(int row, Vector3 p, bool flyer) {
    GameObject* go = instantiate(TemplateRef(flyer ? "enemies/FlyNPC1" : "enemies/AIRobot1"));
    EXPECT_NE(go, nullptr) << h().log().text();
    AIControl* ai = go->getComponent<AIControl>();
    ai->aiIdInData = row;
    ai->originPosition = p;
    ai->originEluerAngles = {0, 180, 0};
    ai->m_levelAiID = static_cast<int>(enemies.size()) + 1;
    ai->init();
    enemies.emplace_back(ai);
    return *ai;
}

// The fixture answers with one building at a time: a second call replaces the first as the
// defended building but leaves the first object in the scene.
NPCDefense& EnemyTest::spawnBuilding(Vector3 p) {
    GameObject* go = instantiate(TemplateRef("enemies/NPCDefense"));
    NPCDefense* d = go->getComponent<NPCDefense>();
    d->m_aiID = 161;
    d->originPosition = p;
    d->init();
    building = d;
    return *d;
}

NPCSnipe& EnemyTest::spawnSnipe(Vector3 p) {
    GameObject* go = instantiate(TemplateRef("enemies/NPCSnipe1"));
    NPCSnipe* s = go->getComponent<NPCSnipe>();
    s->m_aiID = 174;
    s->originPosition = p;
    s->init();
    snipe = s;
    return *s;
}

// Points keep the order given and are named point_1, point_2 and so on. Each call creates its own
// SenceControl holding a single path.
void EnemyTest::addSnipePath(std::initializer_list<Vector3> points) {
    GameObject* sc = GameObject::create("SenceControl");
    auto* control = sc->addComponent<SenceControl>();
    auto* path = GameObject::create("Path_1")->addComponent<SnipePathInfo>();
    int i = 0;
    for (Vector3 p : points) {
        GameObject* point = GameObject::create(str("point_", ++i));
        point->transform().setPosition(p);
        path->objList.emplace_back(point);
    }
    control->snipePathPoints.emplace_back(path);
}

// Joins the error lines of the log, one per line; an empty result means that no error was logged,
// so a test can compare it with an empty string.
std::string EnemyTest::errors() const {
    std::string s;
    for (const auto& l : harness_->log().lines())
        if (l.level == LogLevel::Error) s += l.text + "\n";
    return s;
}
