// Start-up to the first frame of the menu scene: the gate, the loading scene with the whole
// data load, and the switch to "Main", headless with every engine module installed.
#include <benchmark/benchmark.h>

#include "base/Log.h"
#include "core/Scene.h"
#include "foundation/state/GameData.h"
#include "harness/Harness.h"
#include "runtime/Runtime.h"

using namespace hv;

static void BM_StartupToMenu(benchmark::State& state) {
    Log::setMinLevel(LogLevel::Warning);
    hv::testing::TempDir data;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameData::resetState();
        hv::testing::HarnessOptions o;
        o.dataDir = data.path();
        {
            hv::testing::Harness h(o);
            state.ResumeTiming();
            std::string error;
            if (!installModules(h.engine(), {}, &error) || !h.engine().boot(0)) {
                state.SkipWithError(error.empty() ? "boot failed" : error.c_str());
                break;
            }
            frames = 0;
            while (SceneManager::activeSceneName() != "Main" && frames < 600) {
                h.engine().step();
                ++frames;
            }
            h.engine().step();  // the menu's first frame
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->Iterations(5);
