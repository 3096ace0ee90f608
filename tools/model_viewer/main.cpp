// model_viewer: draws model templates offscreen and writes a PNG contact sheet, for looking at
// the models while authoring them. A developer tool; the game does not use it.
//
//   model_viewer OUT.png [options] TEMPLATE...
//     --size WxH        picture size, each from 64 to 16384 (default 1280x720)
//     --cols N          models per row (default: all in one row)
//     --spacing S       distance between models (default 12)
//     --clip NAME       play this clip on each model's own Animation (default: its default clip)
//     --time T          seconds of play before the picture, 0 to 600 (default 0.5)
//     --show NAME       activate every node with this name (thrusters, shadows); repeatable
//     --play            start every particle system at the start
//     --mount NODE=TPL  hang a copy of TPL under every node named NODE (weapons on mounts); repeatable
//     --yaw DEG, --pitch DEG, --zoom F   camera around the sheet (default 35, 18, 1)
//     --lift Y          raise the models above the ground (effects)
//     --ground #rrggbb  ground colour (default dark blue-grey); --no-ground for none
//     --data-dir DIR    data folder to run on (default: a fresh temporary one, removed at the end)
//     --help            print the usage
//
// Exit status: 0; 2 a bad command line; 3 a template that does not load; 4 no engine or data
// folder; 5 the picture not written.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "anim/Animation.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "runtime/Runtime.h"
#include "CommandLine.h"
#include "ViewerSupport.h"

using namespace hv;

namespace {

struct Options {
    std::string out, dataDir;
    int width = 1280, height = 720, cols = 0;
    float spacing = 12, time = 0.5f, yaw = 35, pitch = 18, zoom = 1, lift = 0;
    std::string clip;
    Color ground = Color(42 / 255.0f, 51 / 255.0f, 64 / 255.0f, 1);  // #2a3340
    bool play = false, noGround = false, help = false;
    std::vector<std::string> show, templates;
    std::vector<std::pair<std::string, std::string>> mounts;  // node name, template
};

constexpr const char* kUsage =
    "usage: model_viewer OUT.png [--size WxH] [--cols N] [--spacing S] [--clip NAME] [--time T] [--show NODE]\n"
    "                    [--play] [--mount NODE=TEMPLATE] [--yaw DEG] [--pitch DEG] [--zoom F] [--lift Y]\n"
    "                    [--ground #rrggbb] [--no-ground] [--data-dir DIR] [--help] TEMPLATE...\n";

// #rrggbb (or rrggbb) as a colour; false when the text is not six hex digits.
bool hexColor(std::string_view s, Color& out) {
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return false;
    auto b = [&](size_t i) { return static_cast<float>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)) / 255.0f; };
    out = Color(b(0), b(2), b(4), 1);
    return true;
}

// "" when the command line is good, else the one-line reason.
std::string parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // min and max included: parseReal's bounds are open, so each is taken one step outward.
        auto real = [&](double min, double max, float& target) {
            double v = 0;
            if (!app::parseReal(argv[i], std::nextafter(min, -HUGE_VAL), std::nextafter(max, HUGE_VAL), v)) return false;
            target = static_cast<float>(v);
            return true;
        };
        auto range = [](double min, double max) {
            char text[96];
            std::snprintf(text, sizeof text, ": not a number from %g to %g", min, max);
            return std::string(text);
        };
        const bool valued = a == "--size" || a == "--cols" || a == "--spacing" || a == "--clip" || a == "--time" ||
                            a == "--show" || a == "--mount" || a == "--yaw" || a == "--pitch" || a == "--zoom" ||
                            a == "--lift" || a == "--ground" || a == "--data-dir";
        if (valued) {
            if (i + 1 >= argc) return a + " needs a value";
            if (!*argv[++i]) return a + ": an empty value";
        }
        const std::string v = valued ? argv[i] : "";
        if (a == "--help") {
            o.help = true;
            return "";
        } else if (a == "--size") {
            if (!app::parseSize(v, 64, 16384, o.width, o.height))
                return "--size " + v + ": expected WIDTHxHEIGHT, each from 64 to 16384";
        } else if (a == "--cols") {
            long long n = 0;
            if (!app::parseInteger(v, 1, 1000, n)) return "--cols " + v + ": not a whole number from 1 to 1000";
            o.cols = static_cast<int>(n);
        } else if (a == "--spacing") {
            if (!real(0.01, 1000, o.spacing)) return "--spacing " + v + range(0.01, 1000);
        } else if (a == "--time") {
            if (!real(0, 600, o.time)) return "--time " + v + range(0, 600);
        } else if (a == "--yaw") {
            if (!real(-360, 360, o.yaw)) return "--yaw " + v + range(-360, 360);
        } else if (a == "--pitch") {
            if (!real(-90, 90, o.pitch)) return "--pitch " + v + range(-90, 90);
        } else if (a == "--zoom") {
            if (!real(0.01, 100, o.zoom)) return "--zoom " + v + range(0.01, 100);
        } else if (a == "--lift") {
            if (!real(-1000, 1000, o.lift)) return "--lift " + v + range(-1000, 1000);
        } else if (a == "--ground") {
            if (!hexColor(v, o.ground)) return "--ground " + v + ": expected #rrggbb";
        } else if (a == "--mount") {
            const size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == v.size()) return "--mount " + v + ": expected NODE=TEMPLATE";
            o.mounts.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--clip") o.clip = v;
        else if (a == "--show") o.show.push_back(v);
        else if (a == "--data-dir") o.dataDir = v;
        else if (a == "--play") o.play = true;
        else if (a == "--no-ground") o.noGround = true;
        else if (!a.empty() && a[0] == '-') return "unknown option " + a;
        else if (o.out.empty()) o.out = a;
        else o.templates.push_back(a);
    }
    if (o.out.empty()) return "no OUT.png named";
    if (o.templates.empty()) return "no TEMPLATE named";
    return "";
}

void showNamed(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) t.gameObject().setActive(true);
    for (Transform* k : t.children()) showNamed(*k, name);
}

void mountAll(Transform& t, const std::string& name, const std::string& tpl) {
    for (Transform* k : t.children()) mountAll(*k, name, tpl);
    if (t.gameObject().name() != name) return;
    if (GameObject* w = instantiate(TemplateRef(tpl), &t)) {
        w->transform().setLocalPosition(Vector3::zero);
        w->transform().setLocalRotation(Quaternion::identity);
    }
}

void playAll(GameObject& g) {
    std::vector<ParticleSystem*> ps;
    g.getComponentsInChildren(ps, false);
    for (ParticleSystem* p : ps) p->play(false);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const std::string why = parse(argc, argv, o); !why.empty()) {
        std::fprintf(stderr, "model_viewer: %s (model_viewer --help lists the options)\n", why.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared before the engine, so that the folder is removed only once the engine has let go of it.
    std::string why;
    viewer::ScratchDataFolder data(o.dataDir, why);
    if (!data.ok()) {
        std::fprintf(stderr, "model_viewer: %s\n", why.c_str());
        return 4;
    }
    EngineConfig cfg;
    cfg.virtualClock = true;
    cfg.frameTime = 1.0 / 60.0;
    cfg.screenWidth = o.width;
    cfg.screenHeight = o.height;
    cfg.dataDir = data.path();
    cfg.resourceDir = HV_RESOURCE_DIR;
    Engine engine(cfg);
    RuntimeOptions run;
    run.display = Display::Offscreen;
    run.width = o.width;
    run.height = o.height;
    std::string error;
    if (!installModules(engine, run, &error)) {
        std::fprintf(stderr, "model_viewer: %s\n", error.c_str());
        return 4;
    }

    const int n = static_cast<int>(o.templates.size());
    const int cols = o.cols > 0 ? o.cols : n;
    const int rows = (n + cols - 1) / cols;
    std::vector<GameObject*> models;
    for (int i = 0; i < n; ++i) {
        const int c = i % cols, rw = i / cols;
        // Seen from the front, the first model stands on the left.
        Vector3 pos(((cols - 1) * 0.5f - static_cast<float>(c)) * o.spacing, o.lift,
                    (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(rw)) * o.spacing);
        GameObject* g = instantiate(TemplateRef(o.templates[static_cast<size_t>(i)]), pos, Quaternion::identity);
        if (!g) {
            std::fprintf(stderr, "model_viewer: cannot load %s\n", o.templates[static_cast<size_t>(i)].c_str());
            return 3;
        }
        for (const std::string& s : o.show) showNamed(g->transform(), s);
        for (const auto& [where, tpl] : o.mounts) mountAll(g->transform(), where, tpl);
        if (Animation* a = g->getComponent<Animation>(); a && !o.clip.empty()) a->play(o.clip);
        if (o.play) playAll(*g);
        models.push_back(g);
    }
    if (!o.noGround) {
        GameObject* ground = GameObject::create("Ground");
        ground->transform().setLocalScale(Vector3(40, 1, 40));
        auto* mr = ground->addComponent<MeshRenderer>();
        mr->setShape(ShapeKind::Plane);
        mr->setTint(o.ground);
    }
    GameObject* sun = GameObject::create("Sun");
    sun->transform().setRotation(Quaternion::Euler(50, -30, 0));
    sun->addComponent<Light>()->setIntensity(1.0f);

    // Frame the whole sheet: its bounds from every renderer after one frame.
    engine.stepFrames(1);
    // Every model's cell counts, so effects without meshes are framed too.
    Bounds all(Vector3::zero, Vector3::zero);
    bool first = true;
    for (GameObject* g : models) {
        Bounds cell(g->transform().position() + Vector3(0, o.spacing * 0.25f, 0), Vector3(1, 1, 1) * (o.spacing * 0.5f));
        if (first) all = cell;
        else all.encapsulate(cell);
        first = false;
        std::vector<MeshRenderer*> rs;
        g->getComponentsInChildren(rs, false);
        for (MeshRenderer* r : rs) {
            if (first) all = r->bounds();
            else all.encapsulate(r->bounds());
            first = false;
        }
    }
    const float fov = 40.0f;
    const float aspect = static_cast<float>(o.width) / static_cast<float>(o.height);
    const float tanV = std::tan(fov * 0.5f * Mathf::Deg2Rad), tanH = tanV * aspect;
    const Vector3 e = all.extents;
    const float across = std::max(e.x, e.z), depth = std::min(e.x, e.z) + e.y * 0.5f;
    const float dist = (std::max(across / tanH, (e.y + depth * 0.3f) / tanV) * 1.1f + depth) / o.zoom;
    GameObject* camObj = GameObject::create("Main Camera");
    camObj->setTag("MainCamera");
    Quaternion look = Quaternion::Euler(o.pitch, 180.0f + o.yaw, 0);
    camObj->transform().setRotation(look);
    camObj->transform().setPosition(all.center - (look * Vector3::forward) * dist);
    Camera* cam = camObj->addComponent<Camera>();
    cam->setFieldOfView(fov);
    cam->setFarClipPlane(dist * 4 + 200);
    cam->setBackgroundColor(Color(0.13f, 0.16f, 0.21f, 1));

    const int frames = std::max(1, static_cast<int>(std::lround(o.time * 60.0f)));
    engine.stepFrames(frames);
    if (!saveScreenshot(o.out)) return 5;
    std::printf("model_viewer: wrote %s (%d models, %d frames)\n", o.out.c_str(), n, frames);
    return 0;
}
