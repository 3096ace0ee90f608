/*
 * Runs the scene effects on a fixed clock of 0.04 s a frame, with a render module that draws
 * nothing, and checks materials, transforms and log lines. Because the frame time is fixed, frame
 * counts stand for exact durations throughout. Two small generated scenes supply the snipe paths;
 * the other tests build their objects in code. The quality level is shared global state that
 * decides which shaders and effects are used, so it is put back after every test.
 */
#include "Fixture.h"

#include "core/GameObject.h"
#include "core/Template.h"
#include "core/Time.h"
#include "foundation/devtools/CapScreen.h"
#include "foundation/scene/SenceControl.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/scene/VisualEffects.h"
#include "foundation/state/GlobalData.h"
#include "input/Input.h"
#include "platform/Application.h"
#include "render/LineRenderer.h"
#include "render/RenderModule.h"
#include "render/Renderer.h"

using namespace hv;

namespace {
// Stands in for a real effect pool and counts how often it is told to recycle.
struct CountingPool : EffectPool {
    int recycled = 0;
    void recycleAll() override { ++recycled; }
};

// Three snipe paths with a trigger point each; the scene's holder is named after the scene.
std::string senceScene(const std::string& name) {
    return R"({"name": ")" + name + R"(", "objects": [
      {"name": "Sence)" + name + R"(", "components": [{"type": "SenceControl",
        "snipePathPoints": ["Path1", "Path2", "Path3"], "triggerPoints": ["T1", "T2", "T3"],
        "bossShipPoints": [], "cameraPosition": "CameraPose"}]},
      {"name": "Path1", "components": [{"type": "SnipePathInfo"}], "children": [{"name": "a"}, {"name": "b"}]},
      {"name": "Path2", "components": [{"type": "SnipePathInfo"}], "children": [{"name": "c"}]},
      {"name": "Path3", "components": [{"type": "SnipePathInfo"}], "children": [{"name": "d"}]},
      {"name": "T1"}, {"name": "T2"}, {"name": "T3"}, {"name": "CameraPose"}]})";
}
}  // namespace

class EffectsTest : public Foundation2Test {
protected:
    hv::testing::HarnessOptions options() override {
        // The directory object is kept in a member so that it is still there while the engine
        // loads scenes from its path.
        resources_ = makeResourceDir({{"ArenaA", senceScene("ArenaA")}, {"ArenaB", senceScene("ArenaB")}});
        hv::testing::HarnessOptions o;
        o.resourceDir = resources_->path();
        o.frameTime = 0.04;
        return o;
    }
    void SetUp() override {
        Foundation2Test::SetUp();
        std::string error;
        auto render = createRenderModule(RenderBackend::Null, 1280, 720, &error);
        ASSERT_TRUE(render) << error;
        h().engine().addModule(std::move(render));
    }
    void TearDown() override {
        // Several tests lower the quality to Worst, which would change shaders and switch off
        // effects in the tests that follow.
        GlobalData::qualityLevel = Quality::High;
        Foundation2Test::TearDown();
    }
    static GameObject* quad(const std::string& name) {
        GameObject* g = GameObject::create(name);
        g->addComponent<MeshRenderer>()->setShape(ShapeKind::Quad);
        return g;
    }
    static std::string shaderOf(const std::string& material) { return Material::find(material)->shader()->name(); }
};

TEST_F(EffectsTest, ShaderSwapsByQualityAndScene) {
    GameObject* go = instantiate(TemplateRef("services/SenceEffectControl"));
    ASSERT_NE(go, nullptr);
    SenceEffectControl* s = SenceEffectControl::Instance();
    ASSERT_EQ(s, go->getComponent<SenceEffectControl>());

    s->Init();
    EXPECT_EQ(shaderOf("Weapon/LaserLine"), "Mobile/Particles/Additive");
    EXPECT_EQ(shaderOf("Effect/Explosion"), "Mobile/Particles/Additive");
    // Init has to be called again after the quality changes, since it is what assigns the shaders.
    GlobalData::qualityLevel = Quality::Worst;
    s->Init();
    EXPECT_EQ(shaderOf("Weapon/LaserLine"), "Unlit/Texture");
    EXPECT_EQ(shaderOf("Effect/Explosion"), "Mobile/Diffuse");

    s->setMatUnlit();
    EXPECT_EQ(shaderOf("Scene/Ground"), "Unlit/Color");
    s->setMatMobileDiffue();
    EXPECT_EQ(shaderOf("Scene/Wall"), "Mobile/Diffuse");
    // This must come before the unknown material is added below, which is expected to be reported
    // in the log.
    EXPECT_EQ(h().log().count(LogLevel::Error), 0) << h().log().text();

    // A material the library lacks is named in the log.
    s->materials.push_back("Scene/Nope");
    s->setMatUnlit();
    EXPECT_TRUE(h().log().contains("'Scene/Nope'"));
}

TEST_F(EffectsTest, RecycleAllSparesTheSharedExplosions) {
    GameObject* go = GameObject::create("Effects");
    auto* s = go->addComponent<SenceEffectControl>();
    CountingPool* pools[5];
    // The reference to a pointer lets the loop store each new component in the array itself.
    for (auto*& p : pools) p = go->addComponent<CountingPool>();
    s->bulletEffect = pools[0];
    s->missileEffect = pools[1];
    s->laserEffect = pools[2];
    s->barrageMissileHint = pools[3];
    s->bossDeathEffectControl = pools[4];
    s->recycleAll();
    EXPECT_EQ(pools[1]->recycled, 0);
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(pools[i]->recycled, 1) << i;
    // The missile pool is the one left out of recycling. The slot holds the base type, and pool<>
    // gives it back as the concrete one.
    EXPECT_EQ(SenceEffectControl::pool<CountingPool>(s->missileEffect), pools[1]);
}

TEST_F(EffectsTest, SnipePathsAndTheSceneHolder) {
    ASSERT_TRUE(h().engine().loadSceneNow("ArenaA"));
    SenceControl* a = SenceControl::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "SenceArenaA");
    for (auto* p : {"Path1", "Path2", "Path3"}) {
        // The points loaded from the scene are not in objList yet, so they are added by hand;
        // setCurrentSnipePath takes its points from there.
        SnipePathInfo* path = GameObject::find(p)->getComponent<SnipePathInfo>();
        for (Transform* c : path->transform().children()) path->objList.push_back(&c->gameObject());
    }
    auto triggers = [&] {
        std::vector<bool> v;
        for (auto& t : a->triggerPoints) v.push_back(t->activeSelf());
        return v;
    };
    // Path numbers start at 1, so 2 selects Path2 and leaves only T2 active. Numbers out of range
    // go to the nearest end: 0 gives the first path and 7 the third.
    a->setCurrentSnipePath(2);
    EXPECT_EQ(triggers(), (std::vector<bool>{false, true, false}));
    ASSERT_EQ(a->currentSnipePathPoints.size(), 1u);
    EXPECT_EQ(a->currentSnipePathPoints[0]->name(), "c");
    a->setCurrentSnipePath(0);
    EXPECT_EQ(triggers(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(a->currentSnipePathPoints.size(), 2u);
    a->setCurrentSnipePath(7);
    EXPECT_EQ(triggers(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(a->currentSnipePathPoints[0]->name(), "d");

    ASSERT_TRUE(h().engine().loadSceneNow("ArenaB"));
    ASSERT_NE(SenceControl::Instance(), nullptr);
    // After the scene change, Instance() must return the new scene's holder and not the one from
    // ArenaA.
    EXPECT_EQ(SenceControl::Instance()->gameObject().name(), "SenceArenaB");
}

TEST_F(EffectsTest, SnipePathEditing) {
    GameObject* go = GameObject::create("Path");
    auto* p = go->addComponent<SnipePathInfo>();
    p->ReducePathPoint();
    EXPECT_EQ(p->pathPointCount, 0);
    for (int i = 0; i < 3; ++i) p->AddPathPoint();
    // New points are placed 20 units apart along x, starting at the origin.
    EXPECT_EQ(p->pointPosition, (std::vector<Vector3>{{0, 0, 0}, {20, 0, 0}, {40, 0, 0}}));
    EXPECT_EQ(p->objList[2]->name(), "point_3");
    EXPECT_EQ(p->objList[0]->getComponent<Renderer>(), nullptr);
    auto* line = p->objList[2]->getComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    // Moving a point does not by itself update the path; setPath reads the positions again.
    // Position 1 of the line on point_3 must then be the new place of point_2.
    p->objList[1]->transform().setPosition({20, 5, 0});
    p->setPath();
    EXPECT_EQ(line->getPosition(1), Vector3(20, 5, 0));
    p->ReducePathPoint();
    EXPECT_EQ(p->pathPointCount, 2);
    EXPECT_EQ(go->transform().find("point_3"), nullptr);
}

TEST_F(EffectsTest, TextureFlowAndSpriteSheet) {
    GameObject* lava = quad("Lava");
    auto* flow = lava->addComponent<LavaFlowControlUV>();
    // A speed of 50 moves the texture by 50 x 0.04 / 100 = 0.02 a frame, so 50 frames add up to
    // 1.0.
    flow->flowSpeedX = 50;
    Material* m = lava->getComponent<Renderer>()->material().get();
    h().stepFrames(50);  // 2 seconds at 0.04 s a frame
    EXPECT_NEAR(m->getTextureOffset("_MainTex").x, 1.0f, 1e-4f);
    // On reaching 1 the counter starts again from 0, while the material still shows 1.0 until the
    // next frame sets it to 0.02.
    EXPECT_EQ(flow->offsetX, 0.0f);
    h().stepFrames(1);
    EXPECT_NEAR(m->getTextureOffset("_MainTex").x, 0.02f, 1e-4f);

    GlobalData::qualityLevel = Quality::Worst;
    // At the lowest quality the component switches itself off as soon as it is added.
    EXPECT_FALSE(quad("Lava2")->addComponent<LavaFlowControlUV>()->enabled());

    GameObject* sheet = quad("Sheet");
    auto* uv = sheet->addComponent<OffsetControlUV>();
    uv->widthCountX = uv->lengthCountY = 4;
    Material* sm = sheet->getComponent<Renderer>()->material().get();
    h().stepFrames(1);
    EXPECT_EQ(sm->getTextureScale("_MainTex"), Vector2(0.25f, 0.25f));
    // Four by four cells give 16 offsets stored row by row, so row 1, column 2 is at 1 x 4 + 2 =
    // 6.
    ASSERT_EQ(uv->offsetList.size(), 16u);
    EXPECT_EQ(uv->offsetList[6], Vector2(0.75f, 0.5f));  // row 1, column 2
    std::vector<Vector2> seen;
    for (int f = 0; f < 170; ++f) {
        h().stepFrames(1);
        // The cell changes every 10 frames, so one sample is taken at each multiple of 10. Any 170
        // consecutive frames contain exactly 17 of those, one more than the 16 cells, which brings
        // the last sample back to the first.
        if (Time::frameCount() % 10 == 0) seen.push_back(sm->getTextureOffset("_MainTex"));
    }
    ASSERT_EQ(seen.size(), 17u);
    EXPECT_EQ(seen[16], seen[0]);  // cycles after 16 cells
    for (size_t i = 1; i < 16; ++i) EXPECT_NE(seen[i], seen[i - 1]);
}

TEST_F(EffectsTest, BobbingJitterAndBursts) {
    GameObject* f = GameObject::create("Float");
    f->transform().setLocalPosition({0, 2, 0});
    f->addComponent<FloatingControl>();
    float lo = 10, hi = -10;
    // 110 frames are 4.4 s, long enough to meet both ends of the swing, 1.5 above and below the
    // starting height of 2.
    for (int i = 0; i < 110; ++i) {
        h().stepFrames(1);
        lo = std::min(lo, f->transform().localPosition().y);
        hi = std::max(hi, f->transform().localPosition().y);
    }
    EXPECT_NEAR(hi, 3.5f, 0.01f);
    EXPECT_NEAR(lo, 0.5f, 0.01f);

    GameObject* j = GameObject::create("Jitter");
    j->transform().setLocalScale({2, 2, 2});
    j->addComponent<ScaleChange>();
    EXPECT_NEAR(j->transform().localScale().x, 2.0f, 0.1001f);  // the first enable uses the base
    for (int i = 0; i < 20; ++i) {
        h().stepFrames(1);
        Vector3 s = j->transform().localScale();
        // The jitter stays within 0.1 of the original scale of 2 on every frame, so it must be
        // measured from that base and not from the previous frame's result. The extra 0.0001
        // absorbs float rounding.
        EXPECT_NEAR(s.x, 2.0f, 0.1001f);
        EXPECT_EQ(s.x, s.z);
    }

    GameObject* b = GameObject::create("Burst");
    b->transform().setLocalScale({3, 3, 3});
    auto* burst = b->addComponent<ScaleChangeLarge>();
    h().stepFrames(5);
    // Until Play is called the object is kept at scale zero, whatever scale it was given.
    EXPECT_EQ(b->transform().localScale(), Vector3::zero);
    burst->Play();
    int shown = 0;
    for (int i = 0; i < 10; ++i) {
        h().stepFrames(1);
        Vector3 s = b->transform().localScale();
        if (s != Vector3::zero) {
            ++shown;
            EXPECT_GE(s.x, 1.0f);
            EXPECT_LE(s.x, 4.0f);
        }
    }
    // 0.15 / 0.04 is 3.75, so the burst is visible for four whole frames before the scale returns
    // to zero.
    EXPECT_EQ(shown, 4);  // 0.15 s at 0.04 s a frame
    EXPECT_EQ(b->transform().localScale(), Vector3::zero);
}

TEST_F(EffectsTest, FacingTheCameraAndHiding) {
    GameObject* cam = GameObject::create("Cam");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({10, 20, 10});
    GameObject* face = GameObject::create("Face");
    face->addComponent<FaceAtCamera>();
    GameObject* look = GameObject::create("Look");
    look->addComponent<LookAtCamera>();
    GameObject* hide = GameObject::create("Hide");
    hide->addComponent<AndroidHide>();
    h().stepFrames(1);
    Vector3 fwd = face->transform().forward();
    // FaceAtCamera turns about the vertical axis only: the camera is 20 up, yet forward stays
    // level, along the diagonal because its x and z are equal. LookAtCamera below points straight
    // at the camera, height included.
    EXPECT_NEAR(fwd.y, 0.0f, 1e-4f);
    EXPECT_NEAR(fwd.x, fwd.z, 1e-4f);
    Vector3 toCam = Vector3(10, 20, 10).normalized();
    EXPECT_NEAR(Vector3::Distance(look->transform().forward(), toCam), 0.0f, 1e-4f);
    EXPECT_FALSE(hide->activeSelf());
}

TEST_F(EffectsTest, ScreenshotKeyTakesOneCapturePerPress) {
    h().engine().addModule(std::make_unique<InputModule>());
    GameObject* go = GameObject::create("Cap");
    go->addComponent<CapScreen>();
    h().stepFrames(10);  // 0.4 s after start
    auto captures = [&] {
        int n = 0;
        // rfind with position 0 tests whether the line starts with the prefix; the comparison adds
        // 1 or 0 to the count.
        for (const auto& l : h().log().lines()) n += l.text.rfind("picPath:", 0) == 0;
        return n;
    };
    ScriptedInput::keyPress(KeyCode::C);
    // The second press comes too soon after the first capture and is ignored. The one sent after
    // all 8 frames, 0.32 s on, is accepted, which makes two captures.
    ScriptedInput::at(4, [] { Input::feedKey(KeyCode::C, true); });  // 0.16 s later
    ScriptedInput::at(5, [] { Input::feedKey(KeyCode::C, false); });
    h().stepFrames(8);
    EXPECT_EQ(captures(), 1);
    ScriptedInput::keyPress(KeyCode::C);
    h().stepFrames(3);
    EXPECT_EQ(captures(), 2);
    for (const auto& l : h().log().lines())
        if (l.text.rfind("picPath:", 0) == 0) {
            // The prefix picPath: is 8 characters long, and the rest of the line is the path.
            std::string path = l.text.substr(8);
            EXPECT_EQ(path.rfind(Application::persistentDataPath() + "/screenshots/screencapture_", 0), 0u) << path;
            EXPECT_EQ(path.substr(path.size() - 4), ".png");
        }
}
