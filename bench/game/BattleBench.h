// What the battle benchmarks share. Each builds its scene the same way for every timing round
// and in every build: a fresh engine and game state (the game's random source seeded anew), draws
// of its own from a generator of its own, a fixed number of set-up frames, and the player's robot
// held where it stands with its trigger held (no pilot walks it, so no build's physics sends it
// elsewhere). What a benchmark timed it reports as counters (StepCounts).
//
// battleBenchStart: a headless engine with every module at one fixed step per frame, the design
// data, high effect quality and the battle's kept services, then the battle scene of level
// `level` wired by its driver (its first frame run). Past the first level, the first battle's
// lessons are over, as for a player who got there. `equip`, if given, chooses the robot and its
// gear once the saves are read; `options` the display (headless by default).
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "battle_driver/GameController.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "battle/RobotControl.h"
#include "harness/Harness.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "runtime/Runtime.h"
#include "ui/UIModule.h"

inline std::unique_ptr<hv::testing::Harness> battleBenchStart(int level, const std::string& scene, void (*equip)() = nullptr,
                                                              const hv::RuntimeOptions& options = {}) {
    hv::testing::HarnessOptions o;
    o.frameTime = 0.02;  // one fixed step per frame
    auto harness = std::make_unique<hv::testing::Harness>(o);
    std::string error;
    installModules(harness->engine(), options, &error);
    GameData::init();
    GlobalData::qualityLevel = Quality::High;
    for (const char* s : {"services/NewGameObject", "services/PlaySoundControl", "services/PlayMusicControl",
                          "services/SenceEffectControl"})
        hv::instantiate(hv::TemplateRef(s));
    SenceEffectControl::Instance()->Init();
    if (level > 1)
        GameData::isOverNewPlayerLeadEnterGame = GameData::isOverNewPlayerLeadWalk = GameData::isOverNewPlayerLeadRotate =
            GameData::isOverNewPlayerLeadGun = GameData::isOverNewPlayerLeadMissile = GameData::isOverNewPlayerLeadFire = 1;
    GameData::currentPlayerLevel = PlayerLevelData::getPlayerLevelData(level);
    if (equip) equip();
    harness->engine().loadSceneNow(scene);
    harness->stepFrames(1);
    return harness;
}

// Adds enemies to the driver's list until it holds `count`: AI robots of the six kinds with a
// flying unit every fourth, the i-th standing at at(i) facing the robot's side, all of them
// immortal so that the fight goes on.
inline void battleBenchEnemies(int count, hv::Vector3 (*at)(int i)) {
    GameController& g = *GameController::instance();
    NewGameObject& factory = *NewGameObject::Instance();
    for (int i = static_cast<int>(g.aiCtrl.size()); i < count; ++i) {
        bool flyer = i % 4 == 3;
        hv::GameObject* go = flyer ? factory.createFlyNPC(1 + i % 4) : factory.createAIRobots(1 + i % 6);
        AIControl* ai = go->getComponent<AIControl>();
        ai->aiIdInData = flyer ? 12 : 5 + i % 3;
        ai->originPosition = at(i);
        ai->originEluerAngles = {0, 180, 0};
        ai->init();
        g.aiCtrl.emplace_back(ai);
    }
    for (hv::Ref<AIControl>& r : g.aiCtrl) r->currentBloodNum = r->maxBloodNum = 1e9f;
}

// The player's robot held where it stands: at its place across the ground from the start, and
// from its first touch of the ground at that height too, its upper body turned toward a point,
// its trigger held. Each frame's shoves and blasts are undone before the next.
class HeldRobot {
public:
    void take(hv::Vector3 faceTo) {
        RobotControl* r = RobotControl::instance();
        if (!r) return;
        spot_ = r->transform().position();
        if (hv::Transform* head = r->head.get()) {
            hv::Vector3 d = faceTo - head->position();
            d.y = 0.0f;
            if (d.sqrMagnitude() > 1e-6f) head->setRotation(hv::Quaternion::LookRotation(d.normalized()));
        }
        upkeep();
    }
    void upkeep() {
        RobotControl* r = RobotControl::instance();
        if (!r) return;
        hv::Vector3 p = r->transform().position();
        if (!landed_ && r->isOnGround) {
            landed_ = true;
            spot_.y = p.y;
        }
        const hv::Vector3 to{spot_.x, landed_ ? spot_.y : p.y, spot_.z};
        if ((p - to).sqrMagnitude() > 1e-8f) r->transform().setPosition(to);
        if (hv::Rigidbody* rb = r->myRigidbody.get()) {
            const hv::Vector3 v = rb->velocity();
            const hv::Vector3 keep{0.0f, landed_ ? 0.0f : v.y, 0.0f};
            if (v != keep) rb->setVelocity(keep);
        }
        r->isFireEmitter = true;
    }

private:
    hv::Vector3 spot_;
    bool landed_ = false;
};

// A benchmark's counters: each the mean a step over the timed steps. A battle benchmark times a
// fixed number of frames (its Iterations), not as many as the library would choose: its scene
// moves on from frame to frame, so another number of frames would be another scene. Each
// repetition builds the scene afresh and times the same frames, whatever --benchmark_min_time
// says, so two runs report the same counters; a counter that moves from one run to the next
// means the scene did. Every battle benchmark counts the live bodies, the contact pairs with a
// mesh collider on one side, and the widgets drawn; a scene adds its own (projectiles in flight,
// plates shown, ...).
class StepCounts {
public:
    void add(const char* name, double value) { sums_[name] += value; }
    template <class Scene>
    void take(Scene& scene) {
        ++steps_;
        if (hv::PhysicsModule* p = hv::PhysicsModule::active()) {
            add("bodies", static_cast<double>(p->bodyCount()));
            add("meshPairs", static_cast<double>(p->meshContactPairCount()));
        }
        add("drawn", hv::UIModule::stats().drawn);
        scene.count(*this);
    }
    void report(benchmark::State& state) const {
        if (steps_ == 0) return;
        for (const auto& [name, sum] : sums_) state.counters[name] = sum / steps_;
    }

private:
    int steps_ = 0;
    std::map<std::string, double> sums_;
};

// The frames a battle benchmark times: n, or HV_BENCH_FRAMES if that is fewer (the CTest that
// checks that two repetitions count the same times a few frames of each).
inline int timedFrames(int n) {
    const char* e = std::getenv("HV_BENCH_FRAMES");
    const int k = e ? std::atoi(e) : 0;
    return k > 0 && k < n ? k : n;
}

// The timing loop of a battle benchmark. Each iteration runs the scene's untimed upkeep (refills,
// the held robot), then its timed step(state) (which may pause the timing for parts of its own);
// the counts are taken after each step, untimed. Scene: upkeep(), step(benchmark::State&) and
// count(StepCounts&).
template <class Scene>
void timeSteps(benchmark::State& state, Scene& scene) {
    StepCounts counts;
    bool stepped = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (stepped) counts.take(scene);
        scene.upkeep();
        stepped = true;
        state.ResumeTiming();
        scene.step(state);
    }
    if (stepped) counts.take(scene);
    counts.report(state);
}
