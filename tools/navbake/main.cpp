// navbake: bakes the navigation meshes that the game loads beside its scenes (scenes/NAME.nav,
// one Detour tile each), so that no battle bakes one at load. Each named scene is loaded
// headless as the game loads it and its mesh baked from what the load found; --check compares
// with the stored files instead of writing them. tools/gen_arenas.py runs it after writing the
// arenas. Not part of the game.
//
//   navbake [--check] [--resources DIR] SCENE...
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "nav/NavModule.h"
#include "nav/NavWorld.h"
#include "platform/Application.h"
#include "platform/File.h"
#include "platform/Resources.h"
#include "runtime/Runtime.h"

using namespace hv;

namespace {

int usage() {
    std::fprintf(stderr, "usage: navbake [--check] [--resources DIR] SCENE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string resources;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") check = true;
        else if (a == "--resources" && i + 1 < argc) resources = argv[++i];
        else if (!a.empty() && a[0] != '-') scenes.push_back(a);
        else return usage();
    }
    if (scenes.empty()) return usage();

    EngineConfig cfg;
    cfg.resourceDir = resources;
    std::error_code ec;
    const std::filesystem::path data = std::filesystem::temp_directory_path(ec) / "navbake-data";
    std::filesystem::create_directories(data, ec);
    cfg.dataDir = data.string();
    Engine engine(cfg);
    RuntimeOptions run;
    run.display = Display::Headless;
    std::string error;
    if (!installModules(engine, run, &error)) {
        std::fprintf(stderr, "navbake: %s\n", error.c_str());
        return 4;
    }
    NavModule* nav = engine.module<NavModule>();
    if (!nav) {
        std::fprintf(stderr, "navbake: the game runs without its navigation module\n");
        return 4;
    }
    NavModule::bakeAlways = true;
    int status = 0, changed = 0;
    for (const std::string& scene : scenes) {
        if (!engine.loadSceneNow(scene)) {
            std::fprintf(stderr, "navbake: scene %s does not load\n", scene.c_str());
            status = 3;
            continue;
        }
        const std::string path = NavModule::storedMeshPath(Resources::path("scenes/" + scene));
        if (nav->lastSource() != NavModule::MeshSource::Baked || nav->lastTile().empty() || path.empty()) {
            std::fprintf(stderr, "navbake: scene %s has no navigation mesh to store\n", scene.c_str());
            status = 3;
            continue;
        }
        const std::vector<unsigned char> packed = detail::packStoredMesh(nav->lastTile());
        const std::string tile(packed.begin(), packed.end());
        const ReadResult old = File::read(path);
        if (old.status == ReadStatus::Failed || old.status == ReadStatus::TooLarge)
            std::fprintf(stderr, "navbake: cannot read %s: %s\n", path.c_str(), old.error.c_str());
        const bool same = old.status == ReadStatus::Ok && old.text == tile;
        if (check) {
            if (!same) {
                std::printf("OUT OF DATE: %s\n", path.c_str());
                status = status ? status : 1;
            }
        } else if (!same) {
            std::string error;
            if (!File::writeAllTextAtomic(path, tile, &error)) {
                std::fprintf(stderr, "navbake: %s\n", error.c_str());
                status = 5;
                continue;
            }
            ++changed;
        }
    }
    if (check && status == 0) std::printf("navmeshes OK: %zu stored meshes match their scenes\n", scenes.size());
    if (!check) std::printf("%zu navmeshes: %d file(s) changed\n", scenes.size(), changed);
    return status;
}
