// arena_view: a developer's look at battle arenas without the battle. Loads each named scene
// offscreen, writes a screenshot from the scene's SenceControl.cameraPosition and one from where
// the follow camera stands behind the player's robot at the start, and prints the renderer count
// and the time an offscreen frame takes. Not part of the game; it runs on a fresh temporary data
// folder (or --data-dir), never the player's.
//
//   arena_view [--size WxH] [--out DIR] [--frames N] [--data-dir DIR] [--help] SCENE...
//     --out DIR       folder for SCENE_overview.png and SCENE_start.png, made when missing
//                     (default: arena-view in the working folder)
//
// Exit status: 0; 2 a bad command line; 3 a scene that does not load; 4 no engine or data folder;
// 5 a picture or the output folder not written.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "foundation/scene/SenceControl.h"
#include "platform/Application.h"
#include "render/Camera.h"
#include "render/RenderModule.h"
#include "render/Renderer.h"
#include "runtime/Runtime.h"
#include "CommandLine.h"
#include "ViewerSupport.h"

using namespace hv;

namespace {

struct Pose {
    Vector3 position;
    Vector3 euler;
};

bool shoot(Engine& engine, RenderModule& render, Camera& cam, const Pose& pose, const std::string& file) {
    cam.transform().setPositionAndRotation(pose.position, Quaternion::Euler(pose.euler.x, pose.euler.y, pose.euler.z));
    engine.step();
    return render.saveScreenshot(file);
}

constexpr const char* kUsage =
    "usage: arena_view [--size WxH] [--out DIR] [--frames N] [--data-dir DIR] [--help] SCENE...\n"
    "  --size WxH      picture size, each from 64 to 16384 (default 1280x720)\n"
    "  --out DIR       folder for SCENE_overview.png and SCENE_start.png, made when missing (default arena-view)\n"
    "  --frames N      frames timed after the pictures, 1 to 1000000 (default 60)\n"
    "  --data-dir DIR  data folder to run on (default: a fresh temporary one, removed at the end)\n";

int refuse(const std::string& why) {
    std::fprintf(stderr, "arena_view: %s (arena_view --help lists the options)\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1280, height = 720, frames = 60;
    std::string out = "arena-view", dataDir;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool valued = a == "--size" || a == "--out" || a == "--frames" || a == "--data-dir";
        if (valued && i + 1 >= argc) return refuse(a + " needs a value");
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--size") {
            if (!app::parseSize(argv[++i], 64, 16384, width, height))
                return refuse(std::string("--size ") + argv[i] + ": expected WIDTHxHEIGHT, each from 64 to 16384");
        } else if (a == "--frames") {
            long long n = 0;
            if (!app::parseInteger(argv[++i], 1, 1000000, n))
                return refuse(std::string("--frames ") + argv[i] + ": not a whole number from 1 to 1000000");
            frames = static_cast<int>(n);
        } else if (a == "--out" || a == "--data-dir") {
            const std::string v = argv[++i];
            if (v.empty()) return refuse(a + ": an empty value");
            (a == "--out" ? out : dataDir) = v;
        } else if (!a.empty() && a[0] != '-') {
            scenes.push_back(a);
        } else {
            return refuse("unknown option " + a);
        }
    }
    if (scenes.empty()) return refuse("no scene named");
    std::string why;
    if (!viewer::outputFolder(out, why)) {
        std::fprintf(stderr, "arena_view: %s\n", why.c_str());
        return 5;
    }
    // Declared before the engine, so that the folder is removed only once the engine has let go of it.
    viewer::ScratchDataFolder data(dataDir, why);
    if (!data.ok()) {
        std::fprintf(stderr, "arena_view: %s\n", why.c_str());
        return 4;
    }
    EngineConfig cfg;
    cfg.screenWidth = width;
    cfg.screenHeight = height;
    cfg.dataDir = data.path();
    cfg.resourceDir = HV_RESOURCE_DIR;  // the project's, from any working folder
    Engine engine(cfg);
    RuntimeOptions run;
    run.display = Display::Offscreen;
    run.width = width;
    run.height = height;
    std::string error;
    if (!installModules(engine, run, &error)) {
        std::fprintf(stderr, "arena_view: %s\n", error.c_str());
        return 4;
    }
    RenderModule* render = engine.module<RenderModule>();
    int status = 0;
    for (const std::string& scene : scenes) {
        if (!engine.loadSceneNow(scene)) {
            status = 3;
            continue;
        }
        // The driver, left on, would wire a battle on the first frame: its own camera, the display
        // and the level's layout, none of which this look at the arena wants.
        if (GameObject* driver = GameObject::find("GameController")) driver->setActive(false);
        GameObject* camObj = GameObject::create("ArenaViewCamera");
        camObj->setTag("MainCamera");
        auto* cam = camObj->addComponent<Camera>();
        cam->setFieldOfView(60);
        cam->setFarClipPlane(1000);
        engine.step();
        Pose overview{{0, 60, -60}, {35, 0, 0}};
        if (SenceControl* sc = SenceControl::Instance())
            if (Transform* t = sc->cameraPosition.get()) overview = {t->position(), t->eulerAngles()};
        const bool defence = scene.size() > 7 && (scene.ends_with("ShouHu") || scene.ends_with("Shouhu"));
        // The starts every level layout gives (tools/gen_design_data.py, PLAYER_START*).
        const float startZ = defence ? -35.0f : -55.0f;
        Pose eye{{0, 8.5f, startZ - 18.0f}, {17, 0, 0}};
        if (!shoot(engine, *render, *cam, overview, out + "/" + scene + "_overview.png")) status = 5;
        if (!shoot(engine, *render, *cam, eye, out + "/" + scene + "_start.png")) status = 5;
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) engine.step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const RenderStats& st = render->stats();
        std::printf("%-22s renderers %4zu  drawn %4d  draws %3d  triangles %6d  frame %.2f ms\n", scene.c_str(),
                    RenderWorld::renderers().size(), st.meshInstances, st.drawCalls, st.triangles, ms / frames);
    }
    return status;
}
