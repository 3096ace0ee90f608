// One battle frame at the fixed step in level 2's arena (chengShi_JianMie_02): the driver, the
// player's robot under the bot pilot firing its gun, 13 enemies, the lock-on, the follow camera and
// 300 bullets in flight, with every engine module of a headless run (physics, navigation,
// animation, visibility, audio, interface).
#include <benchmark/benchmark.h>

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
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "harness/Harness.h"
#include "math/Random.h"
#include "menus/BotPilot.h"
#include "runtime/Runtime.h"

using namespace hv;

namespace {

constexpr int kEnemies = 13;
constexpr int kBullets = 300;

struct Battle {
    std::unique_ptr<hv::testing::Harness> harness;
    std::vector<BulletControl*> pools;

    Battle() {
        harness = battleBenchStart(2, "chengShi_JianMie_02");
        GameController& g = *GameController::instance();
        // Enough enemies of every kind to make 13, spread over the arena's spawn slots.
        NewGameObject& factory = *NewGameObject::Instance();
        for (int i = static_cast<int>(g.aiCtrl.size()); i < kEnemies; ++i) {
            bool flyer = i % 4 == 3;
            GameObject* go = flyer ? factory.createFlyNPC(1 + i % 4) : factory.createAIRobots(1 + i % 6);
            AIControl* ai = go->getComponent<AIControl>();
            ai->aiIdInData = flyer ? 12 : 5 + i % 3;
            ai->originPosition = {-75.0f + 25.0f * static_cast<float>(i % 7), 0.0f, 10.0f + 25.0f * static_cast<float>(i / 7)};
            ai->originEluerAngles = {0, 180, 0};
            ai->init();
            g.aiCtrl.emplace_back(ai);
        }
        for (Ref<AIControl>& r : g.aiCtrl) r->currentBloodNum = r->maxBloodNum = 1e9f;  // the fight goes on
        GameObject::create("Pilot")->addComponent<BotPilot>();
        g.startGame();
        harness->stepSeconds(3.0);  // past the intro's first steps; enemies on the ground
        for (Ref<AIControl>& r : g.aiCtrl)
            for (Ref<WeaponEmitter>& e : r->weaponEmitters)
                if (auto* gun = dynamic_cast<GunEmitter*>(e.get())) {
                    BulletControl* pool = gun->bulletCtrl.get();
                    pool->speed = 40;
                    pool->distanceAlive = 2000.0f;  // they fly their full 5 s
                    pool->init();
                    pools.push_back(pool);
                }
        refill();
    }

    ~Battle() {
        harness.reset();
        GameData::resetState();
    }

    int inFlight() const {
        int n = 0;
        for (BulletControl* p : pools) n += p->usedCount();
        return n;
    }

    // Tops the bullets in flight up to 300, high over the arena's cover.
    void refill() {
        for (size_t i = 0; inFlight() < kBullets && i < pools.size() * 40; ++i) {
            BulletControl* p = pools[i % pools.size()];
            Vector3 from{Random::range(-80.0f, 80.0f), 14.0f, Random::range(-80.0f, 80.0f)};
            Vector3 to{Random::range(-80.0f, 80.0f), 14.0f, Random::range(-80.0f, 80.0f)};
            p->shoot(from, to);
        }
    }
};

void BM_BattleFrame13Enemies300Bullets(benchmark::State& state) {
    Battle b;
    RobotControl* robot = RobotControl::instance();
    for (auto _ : state) {
        state.PauseTiming();
        b.refill();
        robot->isFireEmitter = true;  // the bot's trigger is held
        state.ResumeTiming();
        b.harness->engine().step();
    }
    state.counters["bullets"] = b.inFlight();
    state.counters["enemies"] = static_cast<double>(GameController::instance()->aiCtrl.size());
}
BENCHMARK(BM_BattleFrame13Enemies300Bullets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
