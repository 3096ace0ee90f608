// One battle frame at the fixed step of the busiest boss level (level 60, the fire boss in
// huoShan_Boss): the driver, the player's robot held at its start firing its gun, laser and
// launcher at the boss, the boss fighting with both mounts, four robots it called in, and every
// kind of boss projectile in flight at once (straight, laser, high and low arcs, homing, mines
// lying armed, fire patches burning, push blasts), with every engine module of a headless run. The
// other three bosses lend their pools for the kinds the fire boss does not carry; they stand
// switched off outside the arena. The projectiles are placed by a generator of the benchmark's
// own, so the game's random source draws only what the game itself draws.
#include <benchmark/benchmark.h>

#include <cmath>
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
#include "nav/NavMeshAgent.h"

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
    HeldRobot robot;
    Vector3 bossSpot;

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
        boss->walkSpeed = 0.0f;  // it turns and fires where it stands
        bossSpot = boss->originPosition;
        if (RobotControl* r = RobotControl::instance()) r->maxBloodNum = r->currentBloodNum = 1e12f;
        for (int i = 0; i < 4; ++i)  // the summoned trooper and drone of the last tier
            g.createThisAI(159 + i % 2, {-30.0f + 20.0f * static_cast<float>(i), 0.0f, 20.0f});
        g.startGame();
        robot.take(boss->transform().position());
        for (int i = 0; i < 150; ++i) {  // the intro; the robot lands where it starts
            robot.upkeep();
            holdBoss();
            harness->stepFrames(1);
        }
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
            upkeep();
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
        RobotControl* r = RobotControl::instance();
        for (const Stock& s : stocks)
            for (int tries = 0; s.pool->usedCount() < s.keep && tries < s.keep; ++tries) {
                Vector3 ground{draw(-80.0f, 80.0f), 0.0f, draw(-80.0f, 80.0f)};
                Vector3 from{draw(-60.0f, 60.0f), 25.0f, draw(-60.0f, 60.0f)};
                if (s.pool->bossAttackType == BossAttackType::LockAttack) {
                    if (r && r->leg) s.pool->shoot(r->leg.get());
                } else if (s.pool->bossAttackType == BossAttackType::LaserMissile ||
                           s.pool->bossAttackType == BossAttackType::NormalMissile) {
                    s.pool->shoot(from, ground + Vector3(0, 60, 0));  // long flights over the arena
                } else {
                    s.pool->shoot(from, ground);
                }
            }
    }

    void upkeep() {
        refill();
        robot.upkeep();
        holdBoss();
    }
    // The boss stays at its start across the ground (its agent, if it walks, is put back there).
    void holdBoss() const {
        BossControl* boss = GameController::instance()->bossControl.get();
        if (!boss) return;
        const Vector3 p = boss->transform().position();
        if (std::fabs(p.x - bossSpot.x) < 1e-4f && std::fabs(p.z - bossSpot.z) < 1e-4f) return;
        const Vector3 to{bossSpot.x, p.y, bossSpot.z};
        if (NavMeshAgent* a = boss->agent.get(); a && a->enabled()) a->warp(to);
        boss->transform().setPosition(to);
    }
    void step(benchmark::State&) { harness->engine().step(); }
    void count(StepCounts& c) const {
        c.add("projectiles", inFlight());
        c.add("enemies", static_cast<double>(GameController::instance()->aiCtrl.size()));
    }
};

void BM_BossFrameEveryProjectileKind(benchmark::State& state) {
    BossBattle b;
    timeSteps(state, b);
}
BENCHMARK(BM_BossFrameEveryProjectileKind)->Unit(benchmark::kMillisecond)->Iterations(timedFrames(500));

}  // namespace
