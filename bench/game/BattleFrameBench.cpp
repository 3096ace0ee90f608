// One battle frame at the fixed step in level 2's arena (chengShi_JianMie_02): the driver, the
// player's robot held at its start firing its gun, 13 enemies, the lock-on, the follow camera and
// 300 bullets in flight, with every engine module of a headless run (physics, navigation,
// animation, visibility, audio, interface); and the same with the robot firing a gun, a laser and
// a launcher, 6 beams and 24 missiles in flight; and the first with 3,000 bullets (the enemies'
// guns and gun pools standing over the arena), and with none topped up, to show the cost per
// bullet stays flat. The bullets and missiles topped up are aimed by a generator of the
// benchmark's own.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BattleBench.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/GunEmitter.h"
#include "battle_kit/LightLaserEmitter.h"
#include "battle_kit/TrackMissileEmitter.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "harness/Harness.h"
#include "battle/LockAimDetect.h"
#include "runtime/Runtime.h"

using namespace hv;

namespace {

constexpr int kEnemies = 13;
constexpr int kBullets = 300;
constexpr int kBeams = 6;
constexpr int kMissiles = 24;

struct Battle {
    std::unique_ptr<hv::testing::Harness> harness;
    std::vector<BulletControl*> pools;
    std::vector<LightLaserEmitter*> lasers;     // the robot's, then lasers standing among the enemies
    std::vector<MissileControl*> missilePools;  // the robot's launcher's, then two more
    std::vector<Transform*> skyPoints;
    int bullets = kBullets;
    std::mt19937 aims{2};
    HeldRobot robot;

    float draw(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(aims); }

    // allWeapons: the robot carries a laser (left), a gun (right) and a launcher (top).
    explicit Battle(bool allWeapons = false, int bulletsInFlight = kBullets) : bullets(bulletsInFlight) {
        void (*threeKinds)() = [] {
            GameData::currentPlayerRobot = PlayerRobotData::getPlayerRobotData(2);  // has a top mount
            GameData::leftWeaponNatureID = 9;
            GameData::rightWeaponNatureID = 1;
            GameData::topWeaponNatureID = 15;
        };
        harness = battleBenchStart(2, "chengShi_JianMie_02", allWeapons ? threeKinds : nullptr);
        GameController& g = *GameController::instance();
        // Enough enemies of every kind to make 13, spread over the arena's spawn slots.
        battleBenchEnemies(kEnemies, [](int i) {
            return Vector3{-75.0f + 25.0f * static_cast<float>(i % 7), 0.0f, 10.0f + 25.0f * static_cast<float>(i / 7)};
        });
        g.startGame();
        robot.take(g.aiCtrl.front()->transform().position());
        for (int i = 0; i < 150; ++i) {  // past the intro's first steps; enemies on the ground
            robot.upkeep();
            harness->stepFrames(1);
        }
        for (Ref<AIControl>& r : g.aiCtrl)
            for (Ref<WeaponEmitter>& e : r->weaponEmitters)
                if (auto* gun = dynamic_cast<GunEmitter*>(e.get())) {
                    BulletControl* pool = gun->bulletCtrl.get();
                    pool->speed = 40;
                    pool->distanceAlive = 2000.0f;  // they fly their full 5 s
                    pool->init();
                    pools.push_back(pool);
                }
        // More pools than the enemies carry, for more bullets than their guns hold.
        int capacity = 0;
        for (BulletControl* p : pools) capacity += static_cast<int>(p->thisBullet.size());
        while (capacity < bullets) {
            GameObject* go = instantiate(TemplateRef("weapons/GunEmitter1"));
            go->transform().setPosition({0, 30, 0});
            BulletControl* pool = go->getComponentInChildren<BulletControl>();
            pool->setLayerMask(NPCType::AINPC);
            pool->speed = 40;
            pool->distanceAlive = 2000.0f;
            pool->init();
            pools.push_back(pool);
            capacity += static_cast<int>(pool->thisBullet.size());
        }
        if (allWeapons) armAll();
        refill();
    }

    // The robot's laser and launcher, five more lasers burning on enemies and two more launchers
    // whose missiles fly over the arena.
    void armAll() {
        RobotControl& robot = *RobotControl::instance();
        GameController& g = *GameController::instance();
        lasers.push_back(dynamic_cast<LightLaserEmitter*>(robot.leftWeaponEmitter.get()));
        missilePools.push_back(dynamic_cast<TrackMissileEmitter*>(robot.topWeaponEmitter.get())->missileCtrl.get());
        for (int i = 1; i < kBeams; ++i) {
            GameObject* go = instantiate(TemplateRef("weapons/LaserEmitter"));
            AIControl& enemy = *g.aiCtrl[static_cast<size_t>(i) % g.aiCtrl.size()];
            go->transform().setPosition(enemy.transform().position() + Vector3(0, 40, -20));
            go->transform().lookAt(enemy.transform().position() + Vector3(0, 4, 0));
            auto* e = go->getComponent<LightLaserEmitter>();
            e->weaponID = 41 + 5 * (i - 1);
            e->isAI = false;
            e->setLayerMask(NPCType::PlayerNPC);
            e->init();
            lasers.push_back(e);
        }
        for (int i = 0; i < 2; ++i) {
            GameObject* go = instantiate(TemplateRef("weapons/MissileEmitter"));
            go->transform().setPosition({-40.0f + 80.0f * static_cast<float>(i), 20.0f, -60.0f});
            auto* e = go->getComponent<TrackMissileEmitter>();
            e->weaponID = 71;
            e->isAI = false;
            e->setLayerMask(NPCType::PlayerNPC);
            e->init();
            missilePools.push_back(e->missileCtrl.get());
        }
        for (int i = 0; i < 8; ++i) {
            GameObject* go = GameObject::create("SkyPoint");
            go->transform().setPosition({-70.0f + 20.0f * static_cast<float>(i), 70.0f, 60.0f - 15.0f * static_cast<float>(i % 3)});
            skyPoints.push_back(&go->transform());
        }
    }

    int beamsInFlight() const {
        int n = 0;
        for (LightLaserEmitter* e : lasers) n += e->laserCtrl->usedCount();
        return n;
    }
    int missilesInFlight() const {
        int n = 0;
        for (MissileControl* p : missilePools) n += p->usedCount();
        return n;
    }

    // Keeps every laser burning and tops the missiles in flight up to 24.
    void keepFiring() {
        for (LightLaserEmitter* e : lasers) {
            e->energyTime = e->timeAlive;
            if (e != lasers.front()) e->changeState(WeaponState::EMITTING);
        }
        for (size_t i = 0; missilesInFlight() < kMissiles && i < 48; ++i) {
            MissileControl* p = missilePools[1 + i % 2];
            Transform* to = skyPoints[std::uniform_int_distribution<size_t>(0, skyPoints.size() - 1)(aims)];
            p->shoot(p->transform().position(), to, draw(-40.0f, 40.0f), Vector3::forward);
        }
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

    // Tops the bullets in flight up to their number, high over the arena's cover.
    void refill() {
        for (size_t i = 0, n = static_cast<size_t>(inFlight()); n < static_cast<size_t>(bullets) && i < pools.size() * 40; ++i) {
            BulletControl* p = pools[i % pools.size()];
            Vector3 from{draw(-80.0f, 80.0f), 14.0f, draw(-80.0f, 80.0f)};
            Vector3 to{draw(-80.0f, 80.0f), 14.0f, draw(-80.0f, 80.0f)};
            if (p->shoot(from, to)) ++n;
        }
    }

    void upkeep() {
        refill();
        if (!lasers.empty()) keepFiring();
        robot.upkeep();  // the trigger held: gun, laser and, once locked, launcher
    }
    void step(benchmark::State&) { harness->engine().step(); }
    void count(StepCounts& c) const {
        c.add("bullets", inFlight());
        if (!lasers.empty()) {
            c.add("beams", beamsInFlight());
            c.add("missiles", missilesInFlight());
        }
        c.add("enemies", static_cast<double>(GameController::instance()->aiCtrl.size()));
        LockAimDetect* lock = LockAimDetect::Instance();
        c.add("locked", lock && lock->currentLockedAI ? 1.0 : 0.0);
    }
};

void BM_BattleFrame13Enemies300Bullets(benchmark::State& state) {
    Battle b;
    timeSteps(state, b);
}
BENCHMARK(BM_BattleFrame13Enemies300Bullets)->Unit(benchmark::kMillisecond)->Iterations(timedFrames(1000));

void BM_BattleFrame13Enemies3000Bullets(benchmark::State& state) {
    Battle b(false, 3000);
    timeSteps(state, b);
}
BENCHMARK(BM_BattleFrame13Enemies3000Bullets)->Unit(benchmark::kMillisecond)->Iterations(timedFrames(200));

// The same frame with no bullets topped up (only the guns' own shots fly): what the frame costs
// besides the bullets, so that the cost per bullet can be read off the two above.
void BM_BattleFrame13EnemiesNoBullets(benchmark::State& state) {
    Battle b(false, 0);
    timeSteps(state, b);
}
BENCHMARK(BM_BattleFrame13EnemiesNoBullets)->Unit(benchmark::kMillisecond)->Iterations(timedFrames(2000));

void BM_BattleFrameAllWeapons(benchmark::State& state) {
    Battle b(true);
    timeSteps(state, b);
}
BENCHMARK(BM_BattleFrameAllWeapons)->Unit(benchmark::kMillisecond)->Iterations(timedFrames(1000));

}  // namespace
