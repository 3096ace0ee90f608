// Drawing and visibility benchmarks:
//   BM_Offscreen2000Shapes  - 2,000 lit shapes drawn offscreen at 1280x720 (target: < 16 ms)
//   BM_NullVisibility2000   - the null backend's visibility pass over 2,000 renderers (< 0.1 ms)
//   BM_OffscreenBeams       - six laser beams of the widest kind drawn offscreen at 1280x720 from
//                             a follow camera: two fired ahead, two back past the camera, two
//                             across just in front of it
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "OffscreenRender.h"
#include "harness/Harness.h"
#include "render/Camera.h"
#include "render/LineRenderer.h"
#include "render/Material.h"
#include "render/RenderModule.h"
#include "render/Renderer.h"

using namespace hv;

namespace {

// 2,000 shapes of five kinds and eight colours over a 60 x 60 field in front of the camera, a
// ground plane and a directional light: roughly a crowded battle.
void buildField(int count) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    // At height 18 and pitched down 30 degrees, the view centre meets the ground about 31 units
    // ahead, near z = -1, towards the front of the field.
    cam->transform().setPosition({0, 18, -32});
    cam->transform().setEulerAngles({30, 0, 0});
    cam->addComponent<Camera>()->setClearFlags(CameraClearFlags::SolidColor);
    GameObject* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->addComponent<Light>();
    auto* ground = GameObject::create("Ground")->addComponent<MeshRenderer>();
    ground->setShape(ShapeKind::Plane);
    ground->transform().setLocalScale({8, 1, 8});

    const ShapeKind kinds[] = {ShapeKind::Cube, ShapeKind::Sphere, ShapeKind::Cylinder, ShapeKind::Capsule,
                               ShapeKind::Cone};
    // Eight materials are shared by all the shapes, rather than one made per shape.
    MaterialPtr mats[8];
    for (int i = 0; i < 8; ++i) {
        mats[i] = Material::create("Bench" + std::to_string(i), "Mobile/Diffuse");
        // Blue falls by 0.1 with each index, so no two colours match: index 0 is (0.3, 0.2, 0.9)
        // and index 7 is (0.6, 0.4, 0.2).
        mats[i]->setColor(Color(0.3f + 0.1f * (i % 4), 0.2f + 0.2f * (i % 3), 0.9f - 0.1f * i, 1));
    }
    // 45 columns; 2,000 shapes fill 44 rows and put the last 20 in a 45th.
    const int side = 45;
    for (int i = 0; i < count; ++i) {
        GameObject* g = GameObject::create("Shape");
        const float x = (static_cast<float>(i % side) - side / 2.0f) * 1.4f;
        // The integer division picks the row. Rows run from z = -6 to 55.6, and columns from x =
        // -31.5 to 30.1.
        const float z = static_cast<float>(i / side) * 1.4f - 6.0f;
        g->transform().setPosition({x, 0.6f, z});
        // Turns each shape 37 degrees further than the one before, wrapping at 360: shape 10 is at
        // 370 - 360 = 10 degrees.
        g->transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        g->transform().setLocalScale({0.8f, 0.8f, 0.8f});
        auto* r = g->addComponent<MeshRenderer>();
        // Kind cycles by 5 and material by 8, which share no factor, so all 40 pairings occur, 50
        // times each in a field of 2,000.
        r->setShape(kinds[i % 5]);
        r->setSharedMaterial(mats[i % 8]);
    }
}

void BM_Offscreen2000Shapes(benchmark::State& state) {
    hv::testing::Harness h;
    RenderModule* module = bench::installOffscreen(h, state);
    // Without an offscreen module there is nothing to draw with, so the benchmark leaves before
    // building the scene.
    if (!module) return;
    buildField(2000);
    h.stepFrames(3);  // warm up: textures, buffers
    for (auto _ : state) h.stepFrames(1);  // the whole frame: visibility, draw, glFinish
    // Saved after the loop, so writing the picture is not timed.
    if (const char* png = std::getenv("HV_BENCH_PNG")) module->saveScreenshot(png);
    state.counters["instances"] = module->stats().meshInstances;
    state.counters["drawCalls"] = module->stats().drawCalls;
    state.counters["triangles"] = module->stats().triangles;
}
// Frames take milliseconds, so a minimum of two seconds gathers enough of them for a steady
// average.
BENCHMARK(BM_Offscreen2000Shapes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OffscreenBeams(benchmark::State& state) {
    hv::testing::Harness h;
    RenderModule* module = bench::installOffscreen(h, state);
    if (!module) return;
    // Must come before the beams look up their material by name below.
    Material::loadResourceLibrary();
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 8.5f, -18});
    cam->transform().setEulerAngles({17, 0, 0});
    cam->addComponent<Camera>()->setClearFlags(CameraClearFlags::SolidColor);
    auto* ground = GameObject::create("Ground")->addComponent<MeshRenderer>();
    ground->setShape(ShapeKind::Plane);
    ground->transform().setLocalScale({30, 1, 30});
    const Vector3 mount{1.5f, 4, 0};
    // Beams 0 and 1 run ahead from the mount, and 2 and 3 run back past the camera at z = -18.
    // Beams 4 and 5 cross at z = -12 and -15, only 6 and 3 units in front of it, where they cover
    // much of the screen.
    const Vector3 ends[6] = {{10, 3, 300}, {-20, 10, 300}, {3, 9, -200}, {-2, 6, -250}, {-60, 8, -12}, {60, 9.5f, -15}};
    const Vector3 starts[6] = {mount, mount, mount, mount, {60, 8, -12}, {-60, 9.5f, -15}};
    for (int i = 0; i < 6; ++i) {
        auto* l = GameObject::create("Beam")->addComponent<LineRenderer>();
        l->setSharedMaterial(Material::find("Weapon/LaserBlue"));
        // The end points are world positions, not offsets from the beam's object.
        l->setUseWorldSpace(true);
        l->setPositions({starts[i], ends[i]});
        l->setWidth(6.0f, 6.5f);
    }
    h.stepFrames(3);
    for (auto _ : state) h.stepFrames(1);
    if (const char* png = std::getenv("HV_BENCH_PNG")) module->saveScreenshot(png);
}
BENCHMARK(BM_OffscreenBeams)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_NullVisibility2000(benchmark::State& state) {
    hv::testing::Harness h;
    h.engine().addModule(createRenderModule(RenderBackend::Null, 1280, 720, nullptr));
    buildField(2000);
    h.stepFrames(2);
    // Calls the pass directly, with no frame stepped and nothing moved between calls, so this is
    // the cost for a still scene.
    for (auto _ : state) RenderWorld::updateVisibility();
    state.counters["renderers"] = static_cast<double>(RenderWorld::renderers().size());
}
BENCHMARK(BM_NullVisibility2000)->Unit(benchmark::kMicrosecond);

// The same pass when every renderer moved this frame (bounds recomputed).
void BM_NullVisibility2000Moving(benchmark::State& state) {
    hv::testing::Harness h;
    h.engine().addModule(createRenderModule(RenderBackend::Null, 1280, 720, nullptr));
    buildField(2000);
    h.stepFrames(2);
    std::vector<Transform*> ts;
    // The list comes from the render world, so it holds the ground's renderer as well as the
    // shapes, and the ground is moved too.
    for (Renderer* r : RenderWorld::renderers()) ts.push_back(&r->transform());
    float y = 0.6f;
    for (auto _ : state) {
        state.PauseTiming();
        // Climbs by 0.01 from 0.6 until it passes 1.0, then drops back. The height differs from
        // the previous pass every time, so each move is a real change, while the field stays in
        // view.
        y = y > 1.0f ? 0.6f : y + 0.01f;
        for (Transform* t : ts) t->setPosition({t->position().x, y, t->position().z});
        // Only the visibility pass is timed; setting some 2,000 positions is kept out.
        state.ResumeTiming();
        RenderWorld::updateVisibility();
    }
}
BENCHMARK(BM_NullVisibility2000Moving)->Unit(benchmark::kMicrosecond);

}  // namespace
