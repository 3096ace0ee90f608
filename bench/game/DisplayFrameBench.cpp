// The battle display's frame (game/battle_ui): level 2's battle with 13 enemies and a robot with
// a laser, a gun and a launcher, held at its start with its trigger held, so that every control
// is live (stick, drag area, fire, fly, pause and the three mount buttons with their energy,
// ammunition and lock states), the crosshair and rings on the locked enemy and a plate or an
// edge arrow for each of the 13. The scene is held: the enemies stand switched off at their
// places and, once the intro is over, the camera at a fixed pose behind the robot, so the screen
// measured is the layout's and the same in every round and build.
// Measured: the display's behaviours (the display, its stick, drag area, buttons and cooldowns)
// and the interface's layout and submission, headless; and the same drawn by the GL backend
// offscreen at 1280 x 720 (the 3D cameras off for the measured draw, so the figure is the
// display's). Targets: 1 ms headless, 8 ms offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "BattleBench.h"
#include "battle/RobotControl.h"
#include "battle/SmoothFollowPlayer.h"
#include "battle_driver/GameController.h"
#include "battle/LockAimDetect.h"
#include "battle_ui/UIPlay.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/GameData.h"
#include "nav/NavMeshAgent.h"
#include "render/Camera.h"
#include "render/Overlay.h"
#include "render/RenderModule.h"
#include "runtime/Runtime.h"
#include "ui/UIButton.h"
#include "ui/UIModule.h"

using namespace hv;

namespace {

constexpr int kEnemies = 13;

struct DisplayBattle {
    std::unique_ptr<hv::testing::Harness> harness;
    RenderModule* render = nullptr;
    bool offscreen = false;
    HeldRobot robot;

    explicit DisplayBattle(bool drawn) : offscreen(drawn) {
        if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RuntimeOptions o;
        o.display = offscreen ? Display::Offscreen : Display::Headless;
        harness = battleBenchStart(2, "chengShi_JianMie_02", [] {
            GameData::currentPlayerRobot = PlayerRobotData::getPlayerRobotData(2);  // has a top mount
            GameData::leftWeaponNatureID = 9;    // a laser
            GameData::rightWeaponNatureID = 1;   // a gun
            GameData::topWeaponNatureID = 15;    // a launcher
            GameData::isOverNewPlayerLeadLaser = 1;
        }, o);
        render = harness->engine().module<RenderModule>();
        // All round the robot: some in view (plates), some behind it (edge arrows).
        battleBenchEnemies(kEnemies, place);
        GameController& g = *GameController::instance();
        g.startGame();
        for (size_t i = 0; i < g.aiCtrl.size(); ++i) {
            AIControl& a = *g.aiCtrl[i];
            a.setEnabled(false);
            if (NavMeshAgent* agent = a.agent.get()) agent->setEnabled(false);
            a.transform().setPosition(place(static_cast<int>(i)));
            a.transform().setEulerAngles({0, 180, 0});
        }
        if (RobotControl* r = RobotControl::instance()) robot.take(r->transform().position() + Vector3(0, 0, 100));
        if (SmoothFollowPlayer* follow = g.cameraFollow.get()) follow->setEnabled(false);
        if (Camera* cam = Camera::main()) {
            cam->transform().setPosition({0.0f, 11.26f, -96.3f});
            cam->transform().setEulerAngles({15.0f, 0.0f, 0.0f});
        }
        for (int i = 0; i < 450; ++i) {  // past the loading hold and the intro; every control is live, the lock taken
            robot.upkeep();
            harness->stepFrames(1);
        }
    }
    static Vector3 place(int i) {
        return Vector3{-75.0f + 25.0f * static_cast<float>(i % 7), 0.0f, -60.0f + 45.0f * static_cast<float>(i / 7)};
    }
    ~DisplayBattle() {
        harness.reset();
        GameData::resetState();
    }

    // The battle moves on untimed (the weapons' states, the lock), then the display's frame.
    void upkeep() {
        robot.upkeep();
        harness->engine().step();
    }
    void step(benchmark::State& state) { displayFrame(offscreen ? &state : nullptr); }
    void count(StepCounts& c) const {
        int plates = 0, arrows = 0;
        marks(plates, arrows);
        c.add("plates", plates);
        c.add("arrows", arrows);
        c.add("buttons", liveButtons());
        c.add("widgets", UIModule::stats().widgets);
        c.add("locked", UIPlay::instance()->sightBeadShown());
    }

    // The display's frame: every live behaviour of the display's tree, then the interface pass;
    // with `state`, drawn by the GL backend, the 3D cameras off for the draw alone (the switch
    // itself not timed).
    void displayFrame(benchmark::State* state) {
        UIPlay* d = UIPlay::instance();
        behaviours_.clear();
        d->gameObject().getComponentsInChildren(behaviours_);
        for (Behaviour* b : behaviours_)
            if (b->isActiveAndEnabled()) b->update();
        Overlay::clear();
        UIModule::draw();
        if (!state || !render) return;
        state->PauseTiming();
        sceneCameras(false);
        state->ResumeTiming();
        render->drawNow();
        state->PauseTiming();
        sceneCameras(true);
        state->ResumeTiming();
    }

    // The 3D cameras off, and back on (the interface camera is not one of them; the list of
    // cameras holds the enabled ones).
    void sceneCameras(bool on) {
        if (!on) cameras_ = Camera::allCameras();
        for (Camera* c : cameras_) c->setEnabled(on);
    }

    // Enemies with a plate shown, and with an edge arrow shown.
    void marks(int& plates, int& arrows) const {
        const UIPlay& d = *UIPlay::instance();
        plates = arrows = 0;
        for (const Ref<GameObject>& p : d.aiInfo) plates += p && p->activeSelf();
        for (const Ref<Transform>& a : d.aiDirection) arrows += a && a->gameObject().activeSelf();
    }

    int liveButtons() const {
        const UIPlay& d = *UIPlay::instance();
        int n = 0;
        for (const Ref<UIButton>* b : {&d.btnPause, &d.btFly, &d.btFire, &d.btFastMove, &d.btnWeaponLeft, &d.btnWeaponRight,
                                       &d.btnWeaponTop})
            n += *b && (*b)->gameObject().activeInHierarchy();
        return n;
    }

private:
    std::vector<Behaviour*> behaviours_;
    std::vector<Camera*> cameras_;
};

void BM_DisplayFrame13EnemiesHeadless(benchmark::State& state) {
    DisplayBattle b(false);
    timeSteps(state, b);
}
BENCHMARK(BM_DisplayFrame13EnemiesHeadless)->Unit(benchmark::kMillisecond)->Iterations(timedFrames(4000));

void BM_DisplayFrame13EnemiesOffscreen(benchmark::State& state) {
    DisplayBattle b(true);
    if (!b.render || !b.render->drawsPixels()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    timeSteps(state, b);
}
BENCHMARK(BM_DisplayFrame13EnemiesOffscreen)->Unit(benchmark::kMillisecond)->Iterations(timedFrames(500));

}  // namespace
