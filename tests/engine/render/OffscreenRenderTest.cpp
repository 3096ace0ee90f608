#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "RenderTestUtil.h"
#include "core/Screen.h"
#include "platform/File.h"
#include "render/LineRenderer.h"
#include "render/Overlay.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"

using namespace hv;
using namespace hv::test;

namespace {

struct Image {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    // x from the left, y from the bottom (screen convention).
    Color at(int x, int y) const {
        const size_t i = (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return Color::rgba8(px[i], px[i + 1], px[i + 2], px[i + 3]);
    }
    Color at(Vector3 screen) const { return at(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

// The channel that clearly dominates: 0 red, 1 green, 2 blue, -1 none.
int dominant(Color c) {
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        if (v[i] > 0.25f && v[i] > 2.0f * v[(i + 1) % 3] && v[i] > 2.0f * v[(i + 2) % 3]) return i;
    return -1;
}

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        Material::clearLibrary();
        hv::testing::HarnessOptions opts;
        opts.resourceDir = HV_RENDER_TEST_DATA;
        h = std::make_unique<hv::testing::Harness>(opts);
        std::string err;
        module = installRenderer(*h, RenderBackend::Offscreen, 320, 240, &err);
        if (!module || !module->drawsPixels()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here: " << err;
    }
    void TearDown() override {
        h.reset();
        Material::clearLibrary();
    }
    Image grab() {
        Image img;
        EXPECT_TRUE(module->readPixels(img.px, img.w, img.h));
        return img;
    }
    std::unique_ptr<hv::testing::Harness> h;
    RenderModule* module = nullptr;
};

}  // namespace

// A lit scene drawn offscreen and written as PNG: the red cube, green sphere and blue post
// show their colours where the camera projects them, the sky shows the background colour, and
// the lit face of the cube is brighter than its shaded side.
TEST_F(OffscreenRender, LitShapesAppearInTheirColoursWhereProjected) {
    ASSERT_TRUE(h->engine().loadSceneNow("Lit"));
    h->stepFrames(2);
    EXPECT_EQ(Screen::width(), 320);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Image img = grab();
    ASSERT_EQ(img.w, 320);
    ASSERT_EQ(img.h, 240);

    const Vector3 cube = cam->worldToScreenPoint({-2.5f, 1, 0});
    const Vector3 sphere = cam->worldToScreenPoint({2.5f, 1, 0});
    const Vector3 post = cam->worldToScreenPoint({0, 1.2f, 3});
    EXPECT_EQ(dominant(img.at(cube)), 0) << img.at(cube).r << " " << img.at(cube).g << " " << img.at(cube).b;
    EXPECT_EQ(dominant(img.at(sphere)), 1);
    EXPECT_EQ(dominant(img.at(post)), 2);
    // Unlit: the post shows its colour as given.
    EXPECT_NEAR(img.at(post).b, 1.0f, 0.02f);
    // The sky above everything is the background colour.
    const Color sky = img.at(160, 235);
    EXPECT_NEAR(sky.r, 0.1f, 0.02f);
    EXPECT_NEAR(sky.b, 0.3f, 0.02f);
    // The ground is drawn below the shapes, neither black nor sky.
    const Color ground = img.at(160, 8);
    EXPECT_GT(ground.r + ground.g + ground.b, 0.6f);
    // Shading: the light comes from the right (it travels down and to the left), so the sphere's
    // right side is brighter than its left.
    const Vector3 left = cam->worldToScreenPoint({2.5f - 0.55f, 1.2f, -0.3f});
    const Vector3 right = cam->worldToScreenPoint({2.5f + 0.55f, 1.2f, -0.3f});
    EXPECT_GT(img.at(right).g, img.at(left).g + 0.1f);

    // Written as PNG and read back identical.
    hv::testing::TempDir dir;
    const std::string path = dir.file("lit.png");
    ASSERT_TRUE(module->saveScreenshot(path));
    if (const char* keep = std::getenv("HV_RENDER_TEST_PNG")) module->saveScreenshot(keep);
    int w = 0, hh = 0, n = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &hh, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(hh, 240);
    EXPECT_EQ(std::vector<std::uint8_t>(png, png + w * hh * 4), img.px);
    stbi_image_free(png);

    // A requested screenshot is written at the end of the next frame.
    const std::string next = dir.file("next.png");
    module->requestScreenshot(next);
    h->stepFrames(1);
    EXPECT_TRUE(File::exists(next));
}

TEST_F(OffscreenRender, CullingMaskViewportRectAndEffects) {
    ASSERT_TRUE(h->engine().loadSceneNow("Lit"));
    Camera* cam = Camera::main();
    // The green sphere on a layer the camera does not see disappears.
    GameObject* sphere = GameObject::find("GreenSphere");
    sphere->setLayer(12);
    cam->setCullingMask(LayerMask::kEverything & ~(1 << 12));
    // A bright additive line across the top and a burst of particles at the cube.
    auto* line = GameObject::create("Line")->addComponent<LineRenderer>();
    line->setSharedMaterial(Material::create("Beam", "Mobile/Particles/Additive"));
    line->setPositionCount(2);
    line->setPosition(0, {-6, 4.2f, 0});
    line->setPosition(1, {6, 4.2f, 0});
    line->setWidth(0.4f, 0.4f);
    line->setColors(Color::yellow, Color::yellow);
    h->stepFrames(2);
    Image img = grab();
    EXPECT_NE(dominant(img.at(cam->worldToScreenPoint({2.5f, 1, 0}))), 1);
    const Color lineColor = img.at(cam->worldToScreenPoint({0, 4.2f, 0}));
    EXPECT_GT(lineColor.r, 0.8f);
    EXPECT_GT(lineColor.g, 0.8f);
    EXPECT_GT(module->stats().effectVertices, 0);

    // Rendering into the left half of the screen only: the right half keeps the clear colour.
    cam->setRect({0, 0, 0.5f, 1});
    h->stepFrames(1);
    img = grab();
    const Color rightHalf = img.at(300, 120);
    EXPECT_LT(rightHalf.r + rightHalf.g + rightHalf.b, 0.05f);
}

TEST_F(OffscreenRender, OverlayDrawsOverTheSceneInOrderWithClipping) {
    ASSERT_TRUE(h->engine().loadSceneNow("Lit"));
    h->stepFrames(1);
    // A 1x2 texture: first row red, second row blue.
    const std::uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    const std::uint32_t tex = Overlay::createTexture(1, 2, px);
    auto quad = [](float x0, float y0, float x1, float y1, std::uint32_t rgba, float vTop, float vBottom) {
        std::vector<OverlayVertex> v = {{x0, y0, 0, vBottom, rgba}, {x1, y0, 1, vBottom, rgba}, {x1, y1, 1, vTop, rgba},
                                        {x0, y0, 0, vBottom, rgba}, {x1, y1, 1, vTop, rgba}, {x0, y1, 0, vTop, rgba}};
        return v;
    };
    OverlayBatch top;
    top.order = 5;
    top.vertices = quad(20, 20, 100, 100, Color::white.toRGBA8(), 0.0f, 1.0f);
    top.texture = tex;
    OverlayBatch under;  // submitted later but drawn first (lower order)
    under.order = 1;
    under.vertices = quad(10, 10, 200, 200, Color::green.toRGBA8(), 0, 0);
    OverlayBatch clipped;
    clipped.order = 9;
    clipped.clip = true;
    clipped.clipRect = Rect(220, 20, 20, 20);
    clipped.vertices = quad(210, 10, 300, 100, Color(1, 1, 0, 1).toRGBA8(), 0, 0);
    Overlay::submit(top);
    Overlay::submit(under);
    Overlay::submit(clipped);
    module->drawNow();
    const Image img = grab();
    EXPECT_EQ(dominant(img.at(60, 90)), 0);   // upper part of the quad: the texture's first row
    EXPECT_EQ(dominant(img.at(60, 30)), 2);   // lower part: the second row
    EXPECT_EQ(dominant(img.at(150, 150)), 1);  // the green quad under it
    const Color in = img.at(230, 30), out = img.at(260, 30);
    EXPECT_GT(in.r, 0.9f);
    EXPECT_GT(in.g, 0.9f);
    EXPECT_FALSE(out.r > 0.9f && out.g > 0.9f);
    Overlay::destroyTexture(tex);
}

TEST(RenderFallback, NullBackendAndMissingDisplayAreReported) {
    hv::testing::Harness h;
    // A window needs a display.
    std::string err;
    {
        ScopedEnv x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
        auto window = createRenderModule(RenderBackend::Window, 640, 480, &err);
        EXPECT_EQ(window, nullptr);
        EXPECT_NE(err.find("no display"), std::string::npos) << err;
    }

    // The null backend draws nothing: screenshots are refused with a message, and the screen
    // size is the one asked for.
    RenderModule* null = installRenderer(h, RenderBackend::Null, 800, 600);
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    h.stepFrames(1);
    hv::testing::TempDir dir;
    EXPECT_FALSE(null->saveScreenshot(dir.file("x.png")));
    EXPECT_TRUE(h.log().contains("draws no pixels"));
    EXPECT_FALSE(File::exists(dir.file("x.png")));
}

// A driver without OpenGL 3.3 core: the module logs what is missing and runs as null.
TEST(RenderFallback, MissingGLFeatureFallsBackToNull) {
    hv::testing::Harness h;
    std::string err;
    std::unique_ptr<RenderModule> m;
    {
        ScopedEnv mesa("MESA_GL_VERSION_OVERRIDE", "3.0"), video("SDL_VIDEODRIVER", "offscreen");
        m = createRenderModule(RenderBackend::Offscreen, 320, 240, &err);
    }
    ASSERT_NE(m, nullptr);
    if (m->backend() != RenderBackend::Null) GTEST_SKIP() << "the driver ignored the version override";
    EXPECT_EQ(m->requestedBackend(), RenderBackend::Offscreen);
    EXPECT_FALSE(m->drawsPixels());
    EXPECT_TRUE(h.log().contains("falls back to the null backend")) << h.log().text();
    EXPECT_NE(err.find("OpenGL"), std::string::npos) << err;
    // The game still runs: frames step and visibility works.
    h.engine().addModule(std::move(m));
    auto* cam = makeCamera({0, 0, -5}, {0, 0, 0});
    auto* r = GameObject::create("Cube")->addComponent<MeshRenderer>();
    h.stepFrames(2);
    EXPECT_TRUE(r->isVisible());
    (void)cam;
}

// A camera marked drawAfterOverlay draws its layer over the overlay (3D models over interface
// widgets) and, clearing depth only, keeps the overlay around them; unmarked, the same camera is
// covered by the overlay.
TEST_F(OffscreenRender, CameraDrawnAfterTheOverlayShowsOverIt) {
    ASSERT_TRUE(h->engine().loadSceneNow("Lit"));
    Camera* cam = Camera::main();
    GameObject::find("GreenSphere")->setLayer(12);
    cam->setCullingMask(LayerMask::kEverything & ~(1 << 12));
    GameObject* modelCamObj = GameObject::create("Model Camera");
    modelCamObj->transform().setPosition(cam->transform().position());
    modelCamObj->transform().setRotation(cam->transform().rotation());
    auto* modelCam = modelCamObj->addComponent<Camera>();
    modelCam->setDepth(1);
    modelCam->setCullingMask(1 << 12);
    modelCam->setClearFlags(CameraClearFlags::Depth);
    h->stepFrames(1);
    const Vector3 sphere = cam->worldToScreenPoint({2.5f, 1, 0});
    const Vector3 beside = cam->worldToScreenPoint({0, 0.1f, -2});  // ground in front, no sphere
    const std::uint32_t blue = Color::blue.toRGBA8();
    auto drawWithPanel = [&] {
        OverlayBatch panel;  // a blue panel over the whole screen
        panel.vertices = {{0, 0, 0, 0, blue},   {320, 0, 1, 0, blue},   {320, 240, 1, 1, blue},
                          {0, 0, 0, 0, blue},   {320, 240, 1, 1, blue}, {0, 240, 0, 1, blue}};
        Overlay::clear();
        Overlay::submit(std::move(panel));
        module->drawNow();
        return grab();
    };
    Image img = drawWithPanel();
    EXPECT_EQ(dominant(img.at(sphere)), 2);

    modelCam->setDrawAfterOverlay(true);
    img = drawWithPanel();
    EXPECT_EQ(dominant(img.at(sphere)), 1);
    EXPECT_EQ(dominant(img.at(beside)), 2);
}

// A scene's sky: the view toward the horizon takes the horizon colour, the view up the sky
// colour (not the camera's background); distance fog turns a far white cube to the fog colour
// and leaves a near one white.
TEST_F(OffscreenRender, SceneSkyGradientAndDistanceFog) {
    ASSERT_TRUE(h->engine().loadSceneNow("SkyFog"));
    h->stepFrames(1);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Image img = grab();
    const Color horizon = img.at(300, 120), up = img.at(300, 236);
    EXPECT_NEAR(horizon.r, 0.9f, 0.05f);
    EXPECT_NEAR(horizon.g, 0.6f, 0.05f);
    EXPECT_GT(up.b, horizon.b + 0.3f);
    EXPECT_LT(up.r, horizon.r - 0.3f);
    EXPECT_LT(up.g + horizon.g, 1.6f);  // no trace of the green background
    const Color nearCube = img.at(cam->worldToScreenPoint({-1, 0, 5}));
    EXPECT_GT(nearCube.g, 0.95f);
    const Color farCube = img.at(cam->worldToScreenPoint({16, 0, 80}));
    EXPECT_GT(farCube.r, 0.95f);
    EXPECT_LT(farCube.g, 0.1f);
}

// Blended meshes drawn after the sky with the same program as the last opaque meshes: each shows
// over the sky where it stands, and the sky around them is the sky of a frame without them (drawn
// with the sky's program, an additive group covered the screen and turned the sky white).
TEST_F(OffscreenRender, BlendedMeshesAfterTheSkyDrawThemselvesAndLeaveTheSky) {
    ASSERT_TRUE(h->engine().loadSceneNow("SkyFog"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto box = [](const char* name, const char* shader, Vector3 at, Color c) {
        auto* r = GameObject::create(name)->addComponent<MeshRenderer>();
        r->setSharedMaterial(Material::create(name, shader));
        r->setTint(c);
        r->transform().setPosition(at);
        r->transform().setLocalScale({3, 3, 3});
        r->gameObject().setActive(false);
        return r;
    };
    MeshRenderer* alpha = box("Glass", "Unlit/Transparent", {-6, 9, 20}, Color(1, 0, 0, 0.5f));
    MeshRenderer* glow = box("Glow", "Mobile/Particles/Additive", {6, 9, 20}, Color(0, 0.3f, 0, 1));
    h->stepFrames(1);
    const Image without = grab();
    alpha->gameObject().setActive(true);
    glow->gameObject().setActive(true);
    h->stepFrames(1);
    const Image with = grab();
    const Vector3 glassAt = cam->worldToScreenPoint({-6, 9, 20}), glowAt = cam->worldToScreenPoint({6, 9, 20});
    const Color skyAtGlass = without.at(glassAt), skyAtGlow = without.at(glowAt);
    const Color glass = with.at(glassAt), lit = with.at(glowAt);
    EXPECT_NEAR(glass.r, 0.5f + 0.5f * skyAtGlass.r, 0.05f);
    EXPECT_NEAR(glass.b, 0.5f * skyAtGlass.b, 0.05f);
    EXPECT_NEAR(lit.g, skyAtGlow.g + 0.3f, 0.05f);
    EXPECT_NEAR(lit.b, skyAtGlow.b, 0.02f);
    int changed = 0;
    for (int y = 0; y < with.h; y += 4)
        for (int x = 0; x < with.w; x += 4) {
            const Color a = with.at(x, y), b = without.at(x, y);
            changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.02f;
        }
    // Two cubes of about 3 / 23 of the view's height: well under a tenth of the picture.
    EXPECT_LT(changed, (with.w / 4) * (with.h / 4) / 10) << "the sky changed outside the blended meshes";
    EXPECT_GT(changed, 0);
}

TEST(RenderSettings, BadSkyAndFogValuesAreNamedAndIgnored) {
    hv::testing::HarnessOptions opts;
    opts.resourceDir = HV_RENDER_TEST_DATA;
    hv::testing::Harness h(opts);
    installRenderer(h, RenderBackend::Null, 64, 64, nullptr);
    ASSERT_TRUE(h.engine().loadSceneNow("BadSky"));
    EXPECT_TRUE(h.log().contains("BadSky.json: settings.lighting.skyColor: bad value")) << h.log().text();
    EXPECT_TRUE(h.log().contains("BadSky.json: settings.lighting.fogEnd: bad value")) << h.log().text();
    EXPECT_FALSE(LightingSettings::current().hasSky);
    EXPECT_FALSE(LightingSettings::current().fog());
}

// A wide beam fired from in front of the camera back past it is drawn only where it lies at least
// its width in front of the camera: its far part stays, and it no longer washes over the whole
// picture. Seen from the side the same beam draws whole.
TEST_F(OffscreenRender, ABeamPastTheCameraDrawsOnlyWhereItIsInFrontOfIt) {
    Camera* cam = makeCamera({0, 0, -10}, {0, 0, 0});
    cam->setClearFlags(CameraClearFlags::SolidColor);
    cam->setBackgroundColor(Color::black);
    auto* line = GameObject::create("Beam")->addComponent<LineRenderer>();
    line->setSharedMaterial(Material::create("Beam", "Mobile/Particles/Additive"));
    line->setPositionCount(2);
    line->setPosition(0, {0.5f, -0.5f, 30});
    line->setPosition(1, {0.5f, -0.5f, -40});  // 30 units behind the camera
    line->setWidth(3.0f, 3.0f);
    line->setColors(Color::yellow, Color::yellow);
    h->stepFrames(2);
    Image img = grab();
    int lit = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) lit += img.at(x, y).r > 0.1f;
    EXPECT_LT(lit, img.w * img.h / 2) << "the beam covers most of the picture";
    EXPECT_GT(lit, img.w * img.h / 50) << "the beam's part in front of the camera is gone";
    cam->transform().setPosition({-30, 0, -5});  // beside the beam, which now lies well in front
    cam->transform().lookAt({0.5f, -0.5f, -5});
    h->stepFrames(1);
    img = grab();
    EXPECT_GT(img.at(cam->worldToScreenPoint({0.5f, -0.5f, -35})).r, 0.8f);  // even its part behind the old camera
}

// Faded renderers: over a red wall, a white cube at fade 0.25 keeps 4 of the 16 pixels of every
// 4 x 4 block on the screen (a screen door) and shows the wall through the rest, as does the same
// cube half way into its near fade; at fade 0 the cube is not drawn at all. A glowing particle at
// fade 0.5 gives half its light on every pixel it covers, with no pattern.
TEST_F(OffscreenRender, FadedMeshesKeepTheirShareOfEveryBlockAndFadedLightItsShareOfLight) {
    Camera* cam = makeCamera({0, 0, -10}, {0, 0, 0});
    cam->setClearFlags(CameraClearFlags::SolidColor);
    cam->setBackgroundColor(Color::black);
    auto box = [](const char* name, Vector3 at, Vector3 size, Color c) {
        auto* r = GameObject::create(name)->addComponent<MeshRenderer>();
        r->setSharedMaterial(Material::create(name, "Unlit/Color"));
        r->setTint(c);
        r->transform().setPosition(at);
        r->transform().setLocalScale(size);
        return r;
    };
    box("Wall", {0, 0, 5}, {30, 30, 0.1f}, Color::red);
    MeshRenderer* cube = box("Cube", {-2.5f, 0, 0}, {3, 3, 0.1f}, Color::white);
    auto* glow = GameObject::create("Glow")->addComponent<ParticleSystem>();
    glow->setSharedMaterial(Material::create("Glow", "Mobile/Particles/Additive"));
    glow->setPlayOnAwake(false);
    glow->setEmissionRate(0);
    glow->setStartSpeed(0);
    glow->setStartSize(3);
    // At the centre: a cone's start point is drawn from the system's own stream, seeded by its
    // object's id, which moves with every object the tests before this one made.
    glow->setShape(ParticleShape::Point);
    glow->setStartLifetime(100);
    glow->transform().setPosition({2.5f, 0, 0});
    glow->emit(1);

    // The whole 4 x 4 blocks inside the square of `size` units round `at`: how many of each
    // block's pixels are white (the red wall has no green).
    auto whitePerBlock = [&](Vector3 at, float size) {
        const Image img = grab();
        const Vector3 lo = cam->worldToScreenPoint(at - Vector3(size, size, 0) * 0.45f);
        const Vector3 hi = cam->worldToScreenPoint(at + Vector3(size, size, 0) * 0.45f);
        std::vector<int> counts;
        for (int by = static_cast<int>(lo.y) / 4 + 1; (by + 1) * 4 <= static_cast<int>(hi.y); ++by)
            for (int bx = static_cast<int>(lo.x) / 4 + 1; (bx + 1) * 4 <= static_cast<int>(hi.x); ++bx) {
                int n = 0;
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x) {
                        const Color c = img.at(bx * 4 + x, by * 4 + y);
                        n += c.g > 0.5f;
                        EXPECT_GT(c.r, 0.5f) << "neither the wall nor the cube at " << bx * 4 + x << ", " << by * 4 + y;
                    }
                counts.push_back(n);
            }
        EXPECT_GT(counts.size(), 40u);
        return counts;
    };
    auto all = [](const std::vector<int>& v, int n) { return std::all_of(v.begin(), v.end(), [n](int k) { return k == n; }); };

    const Vector3 glowAt = cam->worldToScreenPoint({2.5f, 0, 0});
    auto glowLight = [&](const Image& img) {
        float lo = 1.0f, hi = 0.0f;
        for (int y = -3; y <= 3; ++y)
            for (int x = -3; x <= 3; ++x) {
                const float g = img.at(static_cast<int>(glowAt.x) + x, static_cast<int>(glowAt.y) + y).g;
                lo = std::min(lo, g);
                hi = std::max(hi, g);
            }
        return std::pair{lo, hi};
    };
    h->stepFrames(1);
    EXPECT_TRUE(all(whitePerBlock({-2.5f, 0, 0}, 3), 16));
    const auto [wholeLo, wholeHi] = glowLight(grab());
    EXPECT_GT(wholeLo, 0.8f);
    const int fullInstances = module->stats().meshInstances;

    cube->setFade(0.25f);
    glow->setFade(0.5f);
    h->stepFrames(1);
    EXPECT_TRUE(all(whitePerBlock({-2.5f, 0, 0}, 3), 4));
    const auto [halfLo, halfHi] = glowLight(grab());
    EXPECT_NEAR(halfLo, 0.5f * wholeLo, 0.05f);
    EXPECT_NEAR(halfHi, 0.5f * wholeHi, 0.05f);

    // The cube's near face lies 9.65 in front of the near plane: a near fade of twice that draws a
    // quarter of it (the square of a half).
    cube->setFade(1.0f);
    cube->setNearFade(19.3f);
    h->stepFrames(1);
    EXPECT_TRUE(all(whitePerBlock({-2.5f, 0, 0}, 3), 4));

    // Shares are drawn to the nearest sixteenth: nearly whole is whole, nearly nothing is nothing.
    cube->setNearFade(0.0f);
    cube->setFade(0.97f);
    h->stepFrames(1);
    EXPECT_TRUE(all(whitePerBlock({-2.5f, 0, 0}, 3), 16));
    for (float none : {0.0f, 0.03f}) {
        cube->setFade(none);
        h->stepFrames(1);
        EXPECT_TRUE(all(whitePerBlock({-2.5f, 0, 0}, 3), 0)) << none;
        EXPECT_EQ(module->stats().meshInstances, fullInstances - 1) << none;
    }
}
