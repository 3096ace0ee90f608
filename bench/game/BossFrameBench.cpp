// One battle frame at the fixed step of the busiest boss level (level 60, the fire boss in
// huoShan_Boss): the driver, the bot firing its gun, laser and launcher at the boss, the boss fighting with both mounts, four
// robots it called in, and every kind of boss projectile in flight at once (straight, laser, high
// and low arcs, homing, mines lying armed, fire patches burning, push blasts), with every engine
// module of a headless run. The other three bosses lend their pools for the kinds the fire boss
// does not carry; they stand switched off outside the arena. The benchmark places its
// projectiles by a generator of its own: drawn from the game's random source they would land
// wherever the game's own draws left it, so another build (or iteration count) would measure
// another scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BattleBench.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "enemies/BossControl.h"
#include "enemies/BossMissile.h"
#include "enemies/BossWeaponEmitter.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/state/GameData.h"
#include "battle_ui/BotPilot.h"

using namespace hv;

namespace {

struct Stock {
    BossMissileControl* pool;
    int keep;  // projectiles of this kind kept in flight
};

struct BossBattle {
    std::unique_ptr<hv::testing::Harness> harness;
    std::vector<Stock> stocks;
    std::mt19937 placements{60};

    float draw(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(placements); }

    BossBattle() {
        // The strongest gear of the soak: a gun, a laser and a launcher all firing at the boss.
        harness = battleBenchStart(60, "huoShan_Boss", [] {
            GameData::currentPlayerRobot = PlayerRobotData::getPlayerRobotData(6);
            GameData::leftWeaponNatureID = 8;
            GameData::rightWeaponNatureID = 14;
            GameData::topWeaponNatureID = 20;
        });
        GameController& g = *GameController::instance();
        BossControl* boss = g.bossControl.get();
        boss->maxBloodNum = boss->currentBloodNum = 1e12f;  // the fight goes on
        if (RobotControl* r = RobotControl::instance()) r->maxBloodNum = r->currentBloodNum = 1e12f;
        for (int i = 0; i < 4; ++i)  // the summoned trooper and drone of the last tier
            g.createThisAI(159 + i % 2, {-30.0f + 20.0f * static_cast<float>(i), 0.0f, 20.0f});
        GameObject::create("Pilot")->addComponent<BotPilot>();
        g.startGame();
        harness->stepSeconds(3.0);
        for (Ref<AIControl>& r : g.aiCtrl)
            if (AIControl* a = r.get()) a->currentBloodNum = a->maxBloodNum = 1e12f;
        stocks = {{boss->weaponEmitterOne->bossWeaponControl.get(), 6}, {boss->weaponEmitterTwo->bossWeaponControl.get(), 3}};
        const struct {
            const char* name;
            int aiID;
            int keep[3];
        } lenders[] = {{"BossTank", 193, {6, 10, 5}}, {"BossEngineer", 194, {8, 0, 0}}, {"BossShip", 195, {8, 20, 0}}};
        for (const auto& l : lenders) {
            GameObject* go = instantiate(TemplateRef(std::string("enemies/") + l.name));
            BossControl* b = go->getComponent<BossControl>();
            b->m_aiID = l.aiID;
            b->originPosition = {0, -200, 0};
            b->init();
            b->setEnabled(false);
            const Ref<BossWeaponEmitter>* mounts[] = {&b->weaponEmitterOne, &b->weaponEmitterTwo, &b->weaponEmitterLock};
            for (int m = 0; m < 3; ++m)
                if (*mounts[m] && l.keep[m] > 0) stocks.push_back({(*mounts[m])->bossWeaponControl.get(), l.keep[m]});
        }
        for (int i = 0; i < 250; ++i) {  // mines settle and patches light before the timing starts
            refill();
            harness->stepFrames(1);
        }
    }

    ~BossBattle() {
        harness.reset();
        GameData::resetState();
    }

    int inFlight() const {
        int n = 0;
        for (const Stock& s : stocks) n += s.pool->usedCount();
        return n;
    }

    void refill() {
        RobotControl* robot = RobotControl::instance();
        for (const Stock& s : stocks)
            for (int tries = 0; s.pool->usedCount() < s.keep && tries < s.keep; ++tries) {
                Vector3 ground{draw(-80.0f, 80.0f), 0.0f, draw(-80.0f, 80.0f)};
                Vector3 from{draw(-60.0f, 60.0f), 25.0f, draw(-60.0f, 60.0f)};
                if (s.pool->bossAttackType == BossAttackType::LockAttack) {
                    if (robot && robot->leg) s.pool->shoot(robot->leg.get());
                } else if (s.pool->bossAttackType == BossAttackType::LaserMissile ||
                           s.pool->bossAttackType == BossAttackType::NormalMissile) {
                    s.pool->shoot(from, ground + Vector3(0, 60, 0));  // long flights over the arena
                } else {
                    s.pool->shoot(from, ground);
                }
            }
    }
};

void BM_BossFrameEveryProjectileKind(benchmark::State& state) {
    BossBattle b;
    RobotControl* robot = RobotControl::instance();
    for (auto _ : state) {
        state.PauseTiming();
        b.refill();
        if (robot) robot->isFireEmitter = true;
        state.ResumeTiming();
        b.harness->engine().step();
    }
    state.counters["projectiles"] = b.inFlight();
    state.counters["enemies"] = static_cast<double>(GameController::instance()->aiCtrl.size());
}
BENCHMARK(BM_BossFrameEveryProjectileKind)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
