// GameData::init from a seeded data folder: the start-up load of every later start (tables,
// level layouts check, the four saved files, preferences, current records).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "foundation/state/GameData.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"

using namespace hv;
namespace fs = std::filesystem;

static void BM_GameDataInitSeeded(benchmark::State& state) {
    Log::setMinLevel(LogLevel::Warning);
    std::string dir = (fs::temp_directory_path() / "hv-bench-foundation-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Resources::setRoot(HV_RESOURCE_DIR);
    PlayerPrefs::close();
    Application::setPersistentDataPath(dir);
    if (!GameData::init()) {  // first start: seeds the saved files and first-start keys
        state.SkipWithError("GameData::init failed");
        return;
    }
    for (auto _ : state) {
        // A new process: defaults, a closed preference store, no cached resources.
        GameData::resetState();
        PlayerPrefs::close();
        Resources::unloadUnusedAssets();
        bool ok = GameData::init();
        benchmark::DoNotOptimize(ok);
    }
    PlayerPrefs::close();
    fs::remove_all(dir);
}
BENCHMARK(BM_GameDataInitSeeded)->Unit(benchmark::kMillisecond);
