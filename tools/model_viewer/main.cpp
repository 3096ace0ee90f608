// model_viewer: draws model templates offscreen and writes a PNG contact sheet, for looking at
// the models while authoring them. A developer tool; the game does not use it.
//
//   model_viewer OUT.png [options] TEMPLATE...
//     --size WxH        picture size (default 1280x720)
//     --cols N          models per row (default: all in one row)
//     --spacing S       distance between models (default 12)
//     --clip NAME       play this clip on each model's own Animation (default: its default clip)
//     --time T          seconds of play before the picture (default 0.5)
//     --show NAME       activate every node with this name (thrusters, shadows); repeatable
//     --play            start every particle system at the start
//     --mount NODE=TPL  hang a copy of TPL under every node named NODE (weapons on mounts)
//     --yaw DEG, --pitch DEG, --zoom F   camera around the sheet (default 35, 18, 1)
//     --lift Y          raise the models above the ground (effects)
//     --ground #rrggbb  ground colour (default dark blue-grey); --no-ground for none
#include <cmath>
#include <cstdio>
#include <string>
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

using namespace hv;

namespace {

struct Options {
    std::string out;
    int width = 1280, height = 720, cols = 0;
    float spacing = 12, time = 0.5f, yaw = 35, pitch = 18, zoom = 1, lift = 0;
    std::string clip, ground = "#2a3340";
    bool play = false, noGround = false;
    std::vector<std::string> show, templates;
    std::vector<std::pair<std::string, std::string>> mounts;  // node name, template
};

Color hexColor(const std::string& s) {
    std::string h = s[0] == '#' ? s.substr(1) : s;
    if (h.size() != 6) return Color(0.2f, 0.2f, 0.25f, 1);
    auto b = [&](int i) { return static_cast<float>(std::stoi(h.substr(static_cast<size_t>(i), 2), nullptr, 16)) / 255.0f; };
    return Color(b(0), b(2), b(4), 1);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto val = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--size") {
                std::string v = val();
                size_t x = v.find('x');
                o.width = std::stoi(v.substr(0, x));
                o.height = std::stoi(v.substr(x + 1));
            } else if (a == "--cols") o.cols = std::stoi(val());
            else if (a == "--spacing") o.spacing = std::stof(val());
            else if (a == "--clip") o.clip = val();
            else if (a == "--time") o.time = std::stof(val());
            else if (a == "--show") o.show.push_back(val());
            else if (a == "--play") o.play = true;
            else if (a == "--mount") {
                std::string v = val();
                size_t eq = v.find('=');
                if (eq == std::string::npos) throw std::invalid_argument("--mount takes NODE=TEMPLATE");
                o.mounts.emplace_back(v.substr(0, eq), v.substr(eq + 1));
            }
            else if (a == "--yaw") o.yaw = std::stof(val());
            else if (a == "--pitch") o.pitch = std::stof(val());
            else if (a == "--zoom") o.zoom = std::stof(val());
            else if (a == "--lift") o.lift = std::stof(val());
            else if (a == "--ground") o.ground = val();
            else if (a == "--no-ground") o.noGround = true;
            else if (!a.empty() && a[0] == '-') throw std::invalid_argument("unknown option " + a);
            else if (o.out.empty()) o.out = a;
            else o.templates.push_back(a);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "model_viewer: %s\n", e.what());
            return false;
        }
    }
    if (o.out.empty() || o.templates.empty()) {
        std::fprintf(stderr, "usage: model_viewer OUT.png [--size WxH] [--cols N] [--spacing S] [--clip NAME] "
                             "[--time T] [--show NODE] [--play] [--yaw D] [--pitch D] [--zoom F] TEMPLATE...\n");
        return false;
    }
    return true;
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
    if (!parse(argc, argv, o)) return 2;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EngineConfig cfg;
    cfg.virtualClock = true;
    cfg.frameTime = 1.0 / 60.0;
    cfg.screenWidth = o.width;
    cfg.screenHeight = o.height;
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
        mr->setTint(hexColor(o.ground));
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
