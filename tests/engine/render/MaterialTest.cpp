/*
 * Checks materials as renderers use them: shared or copied for one renderer, set up by shader name
 * and named parameters, and loaded by name from a library. The library is static and outlives a
 * single test, so the tests clear it before and after their work. The later tests go through the
 * engine, where a scene or a resource folder supplies the materials and the log shows what was
 * reported.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderTestUtil.h"
#include "core/Template.h"
#include "platform/File.h"
#include "render/Renderer.h"

using namespace hv;
using namespace hv::test;

namespace {

// The harness is a member, so it is built before SetUp and destroyed after TearDown; both clears
// run while it exists.
struct MaterialFixture : public ::testing::Test {
    void SetUp() override { Material::clearLibrary(); }
    void TearDown() override { Material::clearLibrary(); }
    hv::testing::Harness h;
};

// Returns the renderer of a new object that uses m itself, not a copy, so two cubes given the same
// pointer show each other's changes.
MeshRenderer* cubeWith(const MaterialPtr& m) {
    auto* r = GameObject::create("Cube")->addComponent<MeshRenderer>();
    r->setSharedMaterial(m);
    return r;
}

}  // namespace

TEST_F(MaterialFixture, SharedMaterialsChangeTogetherInstancesApart) {
    MaterialPtr shared = Material::create("Armour", "Mobile/Diffuse");
    MeshRenderer* a = cubeWith(shared);
    MeshRenderer* b = cubeWith(shared);

    // A shader swap by name on the shared material reaches every renderer using it.
    shared->setShader("Unlit/Texture");
    // One look goes by name and the other by pointer; the pointer works because Shader::find gives
    // one object per name.
    EXPECT_EQ(a->sharedMaterial()->shader()->name(), "Unlit/Texture");
    EXPECT_EQ(b->sharedMaterial()->shader(), Shader::find("Unlit/Texture"));

    // material() gives a its own copy: later changes stay on one side.
    const MaterialPtr& own = a->material();
    // From here a and b differ: a holds own, while b still holds shared.
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // made once
    own->setColor(Color::red);
    own->setMainTextureOffset({0.5f, 0.25f});
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(b->sharedMaterial()->mainTextureOffset(), Vector2(0, 0));
    shared->setShader("Mobile/Particles/Additive");
    // The copy was made after the swap to Unlit/Texture, so it keeps that shader when the shared
    // material moves on.
    EXPECT_EQ(own->shader()->name(), "Unlit/Texture");

    // A copy of the object shares the original's current material until it asks for its own.
    GameObject* copy = instantiate(a->gameObject());
    // The copy starts from a's own material, not from the one b uses. Its first material() call
    // then makes a further one, so changes to it no longer reach a.
    auto* ca = copy->getComponent<MeshRenderer>();
    EXPECT_EQ(ca->sharedMaterial(), own);
    EXPECT_NE(ca->material(), own);
}

// An unknown name is no error: it gives an opaque, lit shader that keeps the name asked for.
// Callers can therefore use the result of find without a null check for such names.
TEST_F(MaterialFixture, ShaderNamesSelectBlendAndLighting) {
    struct Case {
        const char* name;
        BlendMode blend;
        bool lit;
    } cases[] = {
        {"Mobile/Diffuse", BlendMode::Opaque, true},
        {"Unlit/Texture", BlendMode::Opaque, false},
        {"Unlit/Color", BlendMode::Opaque, false},
        {"Mobile/Particles/Additive", BlendMode::Additive, false},
        {"Particles/Alpha Blended", BlendMode::Alpha, false},
        {"Transparent/Diffuse", BlendMode::Alpha, true},
        {"Some/Unknown", BlendMode::Opaque, true},
    };
    for (const Case& c : cases) {
        const Shader* s = Shader::find(c.name);
        EXPECT_EQ(s->name(), c.name);
        EXPECT_EQ(s->blend(), c.blend) << c.name;
        EXPECT_EQ(s->lit(), c.lit) << c.name;
        EXPECT_EQ(Shader::find(c.name), s);  // one object per name
    }
}

// The shader decides which colour is drawn. Both colours stay stored, so changing the shader from
// the opaque default to an additive one moves drawColor from _Color to _TintColor without setting
// either again.
TEST_F(MaterialFixture, NamedParametersAndTextureOffsets) {
    Material m;
    m.setColor("_Color", Color::green);
    EXPECT_EQ(m.color(), Color::green);
    m.setColor("_TintColor", Color(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(m.getColor("_TintColor"), Color(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(m.drawColor(), Color::green);  // opaque shaders draw _Color
    m.setShader("Particles/Additive");
    EXPECT_EQ(m.drawColor(), Color(1, 0.5f, 0, 0.5f));
    m.setFloat("_Glossiness", 0.3f);
    EXPECT_FLOAT_EQ(m.getFloat("_Glossiness"), 0.3f);
    EXPECT_TRUE(m.hasProperty("_Glossiness"));
    EXPECT_FALSE(m.hasProperty("_Nope"));
    // _MainTex names the same offset and scale that the mainTexture accessors read; other texture
    // names keep their own, so setting _DetailTex leaves the main offset at (1, 0).
    m.setTextureOffset("_MainTex", {1.0f, 0.0f});
    m.setTextureScale("_MainTex", {0.25f, 0.25f});
    EXPECT_EQ(m.mainTextureOffset(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(m.getTextureScale("_MainTex"), Vector2(0.25f, 0.25f));
    m.setTextureOffset("_DetailTex", {0.1f, 0.2f});
    EXPECT_EQ(m.getTextureOffset("_DetailTex"), Vector2(0.1f, 0.2f));
    EXPECT_EQ(m.mainTextureOffset(), Vector2(1.0f, 0.0f));
    m.setMainTexture("Checker");
    EXPECT_NE(m.mainTexture(), 0u);
    EXPECT_EQ(m.mainTextureName(), "Checker");
}

// A faulty entry makes the load return false but does not stop it: the sound entries are still
// added, and one error string collects the faults of several entries.
TEST_F(MaterialFixture, LibraryLoadsNamedMaterialsAndNamesBadEntries) {
    const auto doc = nlohmann::json::parse(R"({
        "Ground": {"shader": "Mobile/Diffuse", "color": "#336633", "texture": "Grid", "textureScale": [4, 4]},
        "Beam": {"shader": "Mobile/Particles/Additive", "colors": {"_TintColor": [0.2, 0.6, 1, 1]}},
        "Broken": {"shader": "Mobile/Diffuse", "colour": [1, 0, 0]},
        "BadTex": {"texture": "NoSuchTexture"}
    })");
    std::string err;
    EXPECT_FALSE(Material::loadLibrary(doc, "materials.json", &err));
    EXPECT_NE(err.find("materials.json: material 'Broken' field 'colour': unknown field"), std::string::npos) << err;
    EXPECT_NE(err.find("'BadTex' field 'texture'"), std::string::npos) << err;
    ASSERT_NE(Material::find("Ground"), nullptr);
    // A colour may be a hex string or an array of parts from 0 to 1; #336633 is read as the bytes
    // 0x33, 0x66, 0x33.
    EXPECT_EQ(Material::find("Ground")->color(), Color::rgba8(0x33, 0x66, 0x33));
    EXPECT_EQ(Material::find("Ground")->mainTextureScale(), Vector2(4, 4));
    // The additive shader draws _TintColor, so the colour given under "colors" is the one that
    // shows.
    EXPECT_EQ(Material::find("Beam")->drawColor(), Color(0.2f, 0.6f, 1, 1));
    // One unknown field is enough to keep the whole entry out of the library, though its shader is
    // valid.
    EXPECT_EQ(Material::find("Broken"), nullptr);

    // Reloading updates the material in place: holders see the change.
    MaterialPtr held = Material::find("Ground");
    // Only the object's contents change, not its address, so a pointer taken before the reload
    // stays current.
    EXPECT_TRUE(Material::loadLibrary(nlohmann::json::parse(R"({"Ground": {"color": [1, 0, 0]}})"), "scene", &err));
    EXPECT_EQ(held->color(), Color::red);

    // An undefined name gives a white stand-in, with one warning.
    h.log().clear();
    MaterialPtr missing = Material::named("Nowhere");
    EXPECT_EQ(Material::named("Nowhere"), missing);
    EXPECT_TRUE(h.log().contains("material 'Nowhere' is not defined"));
    EXPECT_EQ(h.log().count(LogLevel::Warning), 1);
}

// Templates and scenes name shapes and materials; a scene's own materials are known before
// its renderers resolve theirs.
TEST(MaterialData, ScenesAndTemplatesNameShapesAndMaterials) {
    // Cleared here as well as at the end, because a failed ASSERT returns early and would skip the
    // last clear.
    Material::clearLibrary();
    hv::testing::HarnessOptions opts;
    opts.resourceDir = HV_RENDER_TEST_DATA;
    hv::testing::Harness h(opts);
    ASSERT_NE(installRenderer(h, RenderBackend::Null), nullptr);
    ASSERT_TRUE(h.engine().loadSceneNow("Lit")) << h.log().text();
    // Visibility is checked further down, after this frame has given the renderer a chance to draw
    // the objects.
    h.stepFrames(1);
    auto* cube = GameObject::find("RedCube")->getComponent<MeshRenderer>();
    auto* sphere = GameObject::find("GreenSphere")->getComponent<MeshRenderer>();
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(cube->shape(), ShapeKind::Cube);
    EXPECT_EQ(cube->sharedMaterial()->name(), "RedPaint");
    EXPECT_EQ(cube->sharedMaterial()->color(), Color(0.9f, 0.1f, 0.1f, 1));
    EXPECT_EQ(cube->lightmapIndex(), 0);
    EXPECT_FALSE(cube->useLightProbes());
    EXPECT_TRUE(cube->bounds().size() == Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(sphere->shape(), ShapeKind::Sphere);
    EXPECT_EQ(sphere->sharedMaterial()->color(), Color(0.1f, 0.85f, 0.15f, 1));
    // This would fail if a renderer had looked up its material before the scene's own were loaded.
    EXPECT_FALSE(h.log().contains("is not defined"));
    EXPECT_TRUE(cube->isVisible());
    EXPECT_TRUE(sphere->isVisible());
    // No material named: the default one.
    auto* plain = GameObject::create("Plain")->addComponent<MeshRenderer>();
    EXPECT_EQ(plain->sharedMaterial(), Material::defaultMaterial());
    Material::clearLibrary();
}

// The render module reads the library at start-up and reports its faults there, once; the
// first look-up afterwards does not read it again.
TEST(MaterialData, BadLibraryIsReportedOnceAtStartup) {
    Material::clearLibrary();
    // Declared before the harness, so it is destroyed after it and the folder lasts as long as the
    // engine that reads from it.
    hv::testing::TempDir res;
    // The file has to be in place before installRenderer, which is when the library is read. It
    // holds one good and one faulty entry, so that both outcomes show.
    ASSERT_TRUE(File::writeAllTextAtomic(res.file("materials.json"),
                                         R"({"Good": {"color": [0, 0, 1]}, "Zinc": {"colour": [1, 0, 0]}})"));
    hv::testing::HarnessOptions opts;
    opts.resourceDir = res.path();
    hv::testing::Harness h(opts);
    ASSERT_NE(installRenderer(h, RenderBackend::Null), nullptr);
    // Counts afresh on each call, adding 1 for each error line that names the faulty field, so
    // calls before and after the look-ups can be compared.
    auto reports = [&] {
        int n = 0;
        for (const auto& line : h.log().lines())
            n += line.level == LogLevel::Error && line.text.find("'Zinc' field 'colour'") != std::string::npos;
        return n;
    };
    // Counted before the first look-up, which shows that the report comes from start-up and not
    // from find.
    EXPECT_EQ(reports(), 1) << h.log().text();
    ASSERT_NE(Material::find("Good"), nullptr);
    EXPECT_EQ(Material::find("Good")->color(), Color::blue);
    EXPECT_EQ(Material::find("Zinc"), nullptr);
    // Still 1 after a look-up that succeeds and one that finds nothing: neither reads the file
    // again.
    EXPECT_EQ(reports(), 1) << h.log().text();
    Material::clearLibrary();
}
