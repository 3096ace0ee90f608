// An arena frame drawn offscreen at 1280x720 from behind the player's start (the follow camera's
// place), with every arena module running: the arena's static geometry, sky, fog, effects and
// the navmesh baked. One benchmark per setting's busiest arena (target: well under 16 ms on the
// software renderer; a phone GPU draws it far faster).
//   BM_ArenaFrame/<scene>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/GameObject.h"
#include "OffscreenRender.h"
#include "harness/Harness.h"
#include "nav/NavModule.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "render/RenderModule.h"
#include "render/Renderer.h"

using namespace hv;

namespace {

void BM_ArenaFrame(benchmark::State& state, const char* scene) {
    hv::testing::Harness h;
    h.engine().addModule(std::make_unique<PhysicsModule>());
    h.engine().addModule(std::make_unique<NavModule>());
    RenderModule* module = bench::installOffscreen(h, state);
    if (!module) return;
    if (!h.engine().loadSceneNow(scene)) {
        std::string why = "the arena does not load";
        for (const hv::testing::LogLine& l : h.log().lines())
            if (l.level == LogLevel::Error) why += ": " + l.text;
        state.SkipWithError(why.c_str());
        return;
    }
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 8.5f, -98});
    cam->transform().setEulerAngles({17, 0, 0});
    cam->addComponent<Camera>();
    h.stepFrames(3);  // warm up: textures, buffers
    for (auto _ : state) h.stepFrames(1);
    if (const char* png = std::getenv("HV_BENCH_PNG")) module->saveScreenshot(png);
    state.counters["renderers"] = static_cast<double>(RenderWorld::renderers().size());
    state.counters["drawn"] = module->stats().meshInstances;
    state.counters["drawCalls"] = module->stats().drawCalls;
    state.counters["triangles"] = module->stats().triangles;
}

}  // namespace

BENCHMARK_CAPTURE(BM_ArenaFrame, chengShi_JianMie_01, "chengShi_JianMie_01")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ArenaFrame, gongChang_JianMie_02, "gongChang_JianMie_02")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ArenaFrame, shaMo_ShouHu, "shaMo_ShouHu")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ArenaFrame, huoShan_Shouhu, "huoShan_Shouhu")->Unit(benchmark::kMillisecond)->MinTime(2.0);
