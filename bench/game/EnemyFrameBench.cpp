// One battle frame at the fixed step of the busiest layout we ship (level 13: thirteen enemies in
// chengShi_JianMie_01, the arena with the most pieces and jump links) plus 30 AI robots on their
// navigation agents: every robot runs its states, steering and clips, and every one of their guns
// fires at the player's robot, held at its start with its trigger held; with every engine module
// of a headless run (physics, navigation, animation, visibility, audio, interface).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BattleBench.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/GunEmitter.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/LevelData.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "harness/Harness.h"
#include "battle/LockAimDetect.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshAgent.h"
#include "runtime/Runtime.h"

using namespace hv;

namespace {

constexpr int kExtraRobots = 30;
// AI rows that walk and carry guns: hunter, roamer and heavy of the first tier, hunter of the second.
constexpr int kRows[] = {5, 6, 10, 18};

struct BusyBattle {
    std::unique_ptr<hv::testing::Harness> harness;
    std::vector<GunEmitter*> guns;
    HeldRobot held;

    BusyBattle() {
        harness = battleBenchStart(13, "chengShi_JianMie_01");
        GameController& g = *GameController::instance();
        // The whole layout at once: the groups the waves would bring in later join the first.
        NewGameObject& factory = *NewGameObject::Instance();
        const LevelStruct& level = *LeveLControl::m_level;
        auto spawned = [&](int levelAiID) {
            for (auto* list : {&g.aiCtrl, &g.waitTriggerAiCtrl})
                for (Ref<AIControl>& r : *list)
                    if (r && r->m_levelAiID == levelAiID) return true;
            return false;
        };
        for (size_t p = 0; p < level.aiID.size(); ++p) {
            std::shared_ptr<AIStruct> row = AIData::getAIData(level.aiID[p]);
            if (spawned(level.levelAiID[p]) || (row->aiModelID != 1 && row->aiModelID != 2)) continue;
            int number = std::stoi(row->aiModelPath);
            GameObject* go = row->aiModelID == 2 ? factory.createFlyNPC(number) : factory.createAIRobots(number);
            AIControl* ai = go->getComponent<AIControl>();
            ai->aiIdInData = level.aiID[p];
            ai->originPosition = level.spawnPosition[p];
            ai->originEluerAngles = level.spawnRotation[p];
            ai->m_levelAiID = level.levelAiID[p];
            ai->init();
            g.aiCtrl.emplace_back(ai);
        }
        // Thirty more robots on a ring round the middle of the arena, each on the navmesh.
        for (int i = 0; i < kExtraRobots; ++i) {
            GameObject* go = factory.createAIRobots(1 + i % 8);
            AIControl* ai = go->getComponent<AIControl>();
            ai->aiIdInData = kRows[i % 4];
            float a = 6.2831853f * static_cast<float>(i) / kExtraRobots;
            Vector3 p{60.0f * std::cos(a), 0.0f, 10.0f + 60.0f * std::sin(a)};
            NavMeshHit hit;
            if (NavMesh::samplePosition(p, hit, 20.0f)) p = hit.position;
            ai->originPosition = p;
            ai->originEluerAngles = {0, 180, 0};
            ai->m_levelAiID = 100 + i;
            ai->init();
            g.aiCtrl.emplace_back(ai);
        }
        for (Ref<AIControl>& r : g.aiCtrl) r->currentBloodNum = r->maxBloodNum = 1e9f;  // the fight goes on
        RobotControl* robot = RobotControl::instance();
        robot->maxBloodNum = robot->currentBloodNum = 1e12f;
        g.startGame();
        held.take(Vector3{0.0f, 0.0f, 10.0f});  // the middle of the ring
        for (int i = 0; i < 200; ++i) {  // past the intro; every robot on the ground and on its agent
            held.upkeep();
            harness->stepFrames(1);
        }
        for (Ref<AIControl>& r : g.aiCtrl)
            for (Ref<WeaponEmitter>& e : r->weaponEmitters)
                if (auto* gun = dynamic_cast<GunEmitter*>(e.get())) guns.push_back(gun);
        for (int i = 0; i < 100; ++i) {  // bullets in flight
            upkeep();
            harness->stepFrames(1);
        }
    }

    ~BusyBattle() {
        harness.reset();
        GameData::resetState();
    }

    // Every gun fires on: a full magazine and the trigger held, whatever its robot's state.
    void fireAll() {
        for (GunEmitter* g : guns) {
            g->currentMagazineCount = g->maxMagazineCount > 0 ? g->maxMagazineCount : 100;
            if (g->currentState != WeaponState::EMITTING) g->changeState(WeaponState::EMITTING);
        }
    }

    int inFlight() const {
        int n = 0;
        for (GunEmitter* g : guns)
            if (BulletControl* p = g->bulletCtrl.get()) n += p->usedCount();
        return n;
    }
    void upkeep() {
        fireAll();
        held.upkeep();
    }
    void step(benchmark::State&) { harness->engine().step(); }
    void count(StepCounts& c) const {
        GameController& g = *GameController::instance();
        int agents = 0, walkers = 0, seen = 0;
        for (Ref<AIControl>& r : g.aiCtrl) {
            walkers += r->isWalkingRobot();
            seen += r->isVisible;
            if (NavMeshAgent* a = r->agent.get(); a && a->enabled()) ++agents;
        }
        c.add("enemies", static_cast<double>(g.aiCtrl.size()));
        c.add("walkers", walkers);
        c.add("seen", seen);
        c.add("agentsOn", agents);
        c.add("guns", static_cast<double>(guns.size()));
        c.add("bullets", inFlight());
        LockAimDetect* lock = LockAimDetect::Instance();
        c.add("locked", lock && lock->currentLockedAI ? 1.0 : 0.0);
    }
};

void BM_BattleFrameBusiestLayoutPlus30Robots(benchmark::State& state) {
    BusyBattle b;
    timeSteps(state, b);
}
BENCHMARK(BM_BattleFrameBusiestLayoutPlus30Robots)->Unit(benchmark::kMillisecond)->Iterations(timedFrames(500));

}  // namespace
