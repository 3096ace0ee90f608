// An arena frame drawn offscreen at 1280x720 from behind the player's start (the follow camera's
// place), with every arena module running: the arena's static geometry, sky, fog, effects and
// the navmesh baked. One benchmark per setting's busiest arena (target: well under 16 ms on the
// software renderer; a phone GPU draws it far faster).
//   BM_ArenaFrame/<scene>
// The arenas name the game's components (the battle driver among them), so this links them; the
// driver is held off, as arena_view does: left on, it would start a battle on the first frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/GameObject.h"
#include "OffscreenRender.h"
#include "harness/Harness.h"
#include "nav/NavModule.h"
#include "physics/Physics.h"
#include "platform/Application.h"
#include "render/Camera.h"
#include "render/RenderModule.h"
#include "render/Renderer.h"

using namespace hv;

namespace {

std::string errors(hv::testing::Harness& h) {
    std::string why;
    for (const hv::testing::LogLine& l : h.log().lines())
        if (l.level == LogLevel::Error) why += ": " + l.text;
    return why;
}

// startZ: where the player starts in every level layout of the scene (tools/gen_design_data.py,
// PLAYER_START and, for the defence arenas, PLAYER_START_DEFENSE).
void BM_ArenaFrame(benchmark::State& state, const char* scene, float startZ) {
    hv::testing::Harness h;
    h.engine().addModule(std::make_unique<PhysicsModule>());
    h.engine().addModule(std::make_unique<NavModule>());
    RenderModule* module = bench::installOffscreen(h, state);
    if (!module) return;
    if (!h.engine().loadSceneNow(scene)) {
        state.SkipWithError(("the arena does not load" + errors(h)).c_str());
        return;
    }
    if (GameObject* driver = GameObject::find("GameController")) driver->setActive(false);
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 8.5f, startZ - 18.0f});
    cam->transform().setEulerAngles({17, 0, 0});
    cam->addComponent<Camera>();
    // A run that asked to end steps no more frames: it would time nothing.
    auto ended = [&] {
        if (!Application::quitRequested()) return false;
        state.SkipWithError(("the run ended" + errors(h)).c_str());
        return true;
    };
    h.stepFrames(3);  // warm up: textures, buffers
    if (ended()) return;
    for (auto _ : state) h.stepFrames(1);
    if (ended()) return;
    if (const char* png = std::getenv("HV_BENCH_PNG")) module->saveScreenshot(png);
    state.counters["renderers"] = static_cast<double>(RenderWorld::renderers().size());
    state.counters["drawn"] = module->stats().meshInstances;
    state.counters["drawCalls"] = module->stats().drawCalls;
    state.counters["triangles"] = module->stats().triangles;
}

}  // namespace

BENCHMARK_CAPTURE(BM_ArenaFrame, chengShi_JianMie_01, "chengShi_JianMie_01", -55.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArenaFrame, gongChang_JianMie_02, "gongChang_JianMie_02", -55.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArenaFrame, shaMo_ShouHu, "shaMo_ShouHu", -35.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArenaFrame, huoShan_Shouhu, "huoShan_Shouhu", -35.0f)->Unit(benchmark::kMillisecond);
