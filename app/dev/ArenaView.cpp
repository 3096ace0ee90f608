// arena_view: a developer's look at battle arenas without the battle. Loads each named scene
// offscreen, writes a screenshot from the scene's SenceControl.cameraPosition and one from where
// the follow camera stands behind the player's robot at the start, and prints the renderer count
// and the time an offscreen frame takes. Not part of the game.
//
//   arena_view [--size WxH] [--out DIR] [--frames N] SCENE...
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

}  // namespace

int main(int argc, char** argv) {
    int width = 1280, height = 720, frames = 60;
    std::string out = ".";
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 64 || height < 64) {
                std::fprintf(stderr, "arena_view: bad --size\n");
                return 2;
            }
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (!a.empty() && a[0] != '-') {
            scenes.push_back(a);
        } else {
            std::fprintf(stderr, "usage: arena_view [--size WxH] [--out DIR] [--frames N] SCENE...\n");
            return 2;
        }
    }
    if (scenes.empty()) {
        std::fprintf(stderr, "usage: arena_view [--size WxH] [--out DIR] [--frames N] SCENE...\n");
        return 2;
    }
    EngineConfig cfg;
    cfg.screenWidth = width;
    cfg.screenHeight = height;
    cfg.dataDir = Application::defaultPersistentDataPath();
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
        const float startZ = defence ? -35.0f : -80.0f;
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
