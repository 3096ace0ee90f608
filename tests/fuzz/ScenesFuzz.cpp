// Scenes, templates and the build list as JSON text: selector 0 a scene, 1 a template, 2 the
// build list.
#include <memory>

#include "FuzzTarget.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"
#include "core/Template.h"

namespace {

// Never destroyed: it would outlive the template cache it clears.
hv::Engine* gEngine = nullptr;

// Besides gathering seeds, this creates the engine, the only place in this target that does; the
// data folder must be known by then.
hv::fuzz::Seeds seeds() {
    hv::EngineConfig cfg;
    cfg.resourceDir = HV_RESOURCE_DIR;
    cfg.dataDir = hv::fuzz::dataFolder();
    gEngine = new hv::Engine(cfg);
    hv::fuzz::Seeds out;
    for (const std::string& f : hv::fuzz::filesUnder("scenes", ".json"))
        out.push_back(hv::fuzz::withSelector(f.find("build.json") != std::string::npos ? 2 : 0, hv::fuzz::readFile(f)));
    for (const std::string& f : hv::fuzz::filesUnder("templates", ".json")) out.push_back(hv::fuzz::withSelector(1, hv::fuzz::readFile(f)));
    return out;
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    hv::fuzz::Input in = hv::fuzz::split(data, size);
    const std::string text(in.rest);
    std::string error;
    switch (in.selector % 3) {
        // A refused text is a normal result. An accepted one is dumped from each root, so the
        // objects built from it are read as well.
        case 0:
            if (auto scene = hv::parseSceneText("Fuzz", text, "scenes/Fuzz.json", &error))
                for (hv::GameObject* root : scene->roots) hv::dumpObject(*root);
            break;
        case 1:
            if (auto tpl = hv::parseTemplateText("fuzz/Fuzz", text, "templates/fuzz/Fuzz.json", &error))
                hv::dumpObject(*tpl->root);
            break;
        default:
            // The build list is refused by exception rather than through error. Only DataError
            // counts as a refusal; another exception type escapes and ends the run.
            try {
                hv::parseBuildList(text, "scenes/build.json");
            } catch (const hv::DataError&) {
            }
    }
    return 0;
}
