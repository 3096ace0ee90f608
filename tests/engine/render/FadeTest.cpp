// A renderer's coverage: its own fade and the near fade by a camera, on the null backend; the
// near fade read from a template.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "RenderTestUtil.h"
#include "core/SceneLoader.h"
#include "core/Template.h"
#include "render/Renderer.h"

using namespace hv;
using namespace hv::test;

namespace {

struct CoverageCase {
    const char* what;
    float fade, nearFade;
    float yaw;          // of the camera: 0 looks along +z, 90 along +x
    Vector3 at, scale;  // the cube's centre and size
    bool orthographic;
    float expected;
};

// The camera sits at the origin, near plane 0.5: a cube's nearest depth in front of the near plane
// is its centre's depth, less half its size along the view, less 0.5. Inside the near fade the
// share is the square of that depth's part of it.
const CoverageCase kCases[] = {
    {"no near fade", 0.4f, 0.0f, 0, {0, 0, 0.6f}, {1, 1, 1}, false, 0.4f},
    {"beyond the near fade", 0.4f, 2.0f, 0, {0, 0, 3.5f}, {1, 1, 1}, false, 0.4f},
    {"at the far end of the near fade", 1.0f, 2.0f, 0, {0, 0, 3.0f}, {1, 1, 1}, false, 1.0f},
    {"half way in", 1.0f, 2.0f, 0, {0, 0, 2.0f}, {1, 1, 1}, false, 0.25f},
    {"a tenth of the way in", 1.0f, 2.0f, 0, {0, 0, 1.2f}, {1, 1, 1}, false, 0.01f},
    {"its fade times the near fade", 0.5f, 2.0f, 0, {0, 0, 2.0f}, {1, 1, 1}, false, 0.125f},
    {"a deep box by its near face", 1.0f, 2.0f, 0, {0, 0, 6.0f}, {1, 1, 9}, false, 0.25f},
    {"a box long across the view by its depth", 1.0f, 2.0f, 90, {2.0f, 0, 0}, {1, 1, 9}, false, 0.25f},
    {"at the near plane", 1.0f, 2.0f, 0, {0, 0, 1.0f}, {1, 1, 1}, false, 0.0f},
    {"round the eye", 1.0f, 2.0f, 0, {0, 0, 0}, {1, 1, 1}, false, 0.0f},
    {"beside the eye, reaching behind it", 1.0f, 2.0f, 0, {3, 0, 0.5f}, {1, 1, 2}, false, 0.0f},
    {"orthographic cameras do not fade by depth", 1.0f, 2.0f, 0, {0, 0, 1.0f}, {1, 1, 1}, true, 1.0f},
};

// A case is named by its own text ("no near fade" runs as no_near_fade), the same in every build.
std::string caseName(const CoverageCase& c) {
    std::string name = c.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

void PrintTo(const CoverageCase& c, std::ostream* out) { *out << caseName(c); }

class Fade : public ::testing::TestWithParam<CoverageCase> {};

}  // namespace

TEST_P(Fade, CoverageIsTheFadeTimesTheNearFade) {
    const CoverageCase& c = GetParam();
    hv::testing::Harness h;
    ASSERT_NE(installRenderer(h, RenderBackend::Null), nullptr);
    Camera* cam = makeCamera(Vector3::zero, Vector3::zero);
    cam->transform().setRotation(Quaternion::Euler(0, c.yaw, 0));
    cam->setNearClipPlane(0.5f);
    cam->setOrthographic(c.orthographic);
    auto* r = GameObject::create("Cube")->addComponent<MeshRenderer>();
    r->transform().setPosition(c.at);
    r->transform().setLocalScale(c.scale);
    r->setFade(c.fade);
    r->setNearFade(c.nearFade);
    EXPECT_NEAR(r->coverageFrom(*cam), c.expected, 1e-4f) << c.what;
    if (c.expected == 0.0f) {
        EXPECT_EQ(r->coverageFrom(*cam), 0.0f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Fade, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CoverageCase>& p) { return caseName(p.param); });

TEST(FadeFields, FadeIsClampedNearFadeComesFromTheTemplateAndCopiesKeepBoth) {
    hv::testing::Harness h;
    auto* r = GameObject::create("Cube")->addComponent<MeshRenderer>();
    r->setFade(1.5f);
    EXPECT_EQ(r->fade(), 1.0f);
    r->setFade(-0.5f);
    EXPECT_EQ(r->fade(), 0.0f);

    std::string error;
    auto t = parseTemplateText("Spark", R"({"name": "Spark", "components": [{"type": "MeshRenderer", "nearFade": 1.5}]})",
                               "Spark.json", &error);
    ASSERT_TRUE(t) << error;
    r = t->root->getComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nearFade(), 1.5f);
    r->setFade(0.3f);
    auto* copy = instantiate(*t->root)->getComponent<MeshRenderer>();
    EXPECT_EQ(copy->nearFade(), 1.5f);
    EXPECT_EQ(copy->fade(), 0.3f);

    t = parseTemplateText("Bad", R"({"name": "Bad", "components": [{"type": "MeshRenderer", "nearFade": -2}]})", "Bad.json",
                          &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->root->getComponent<MeshRenderer>()->nearFade(), 0.0f);
    EXPECT_TRUE(h.log().contains("nearFade -2 is not a distance")) << h.log().text();
}
