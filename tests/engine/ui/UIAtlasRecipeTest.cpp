// The atlas recipe language: gradients with several stops and directions, soft edges, cut-outs
// and lines, checked on the pictures they draw.
#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "ui/UIAtlas.h"

using namespace hv;

namespace {

struct Picture {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    // Texel (x, y) counted from the top-left, as the texture holds it.
    const std::uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

Picture draw(UIAtlas& atlas, const std::string& name) {
    Picture p;
    const UISpriteData* s = atlas.sprite(name);
    EXPECT_NE(s, nullptr) << name;
    if (!s) return p;
    p.w = s->texW;
    p.h = s->texH;
    EXPECT_TRUE(atlas.picture(name, p.px)) << name;
    return p;
}

class AtlasRecipes : public ::testing::Test {
protected:
    hv::testing::Harness h;
    UIAtlas atlas;
    void load(const std::string& sprites) {
        h.log().clear();
        atlas.loadFromText(R"({"rasterScale": 1, "sprites": {)" + sprites + "}}", "recipes.json");
    }
};

}  // namespace

TEST_F(AtlasRecipes, GradientsSpreadTheirStopsAlongTheirDirection) {
    load(R"("v": {"shape": "rect", "size": [9, 9], "gradient": ["#ff0000", "#00ff00", "#0000ff"]},
            "h": {"shape": "rect", "size": [9, 9], "gradient": ["#ff0000", "#0000ff"], "gradientDir": "horizontal"},
            "r": {"shape": "rect", "size": [9, 9], "gradient": ["#ff0000", "#0000ff"], "gradientDir": "radial"})");
    EXPECT_EQ(h.log().count(LogLevel::Error), 0) << h.log().text();
    Picture v = draw(atlas, "v"), hz = draw(atlas, "h"), r = draw(atlas, "r");
    ASSERT_EQ(v.w, 9);
    // vertical: first stop at the top, the middle stop half way, the last at the bottom
    EXPECT_GT(v.at(4, 0)[0], 200);
    EXPECT_GT(v.at(4, 4)[1], 230);
    EXPECT_GT(v.at(4, 8)[2], 200);
    // horizontal: first at the left
    EXPECT_GT(hz.at(0, 4)[0], 200);
    EXPECT_GT(hz.at(8, 4)[2], 200);
    // radial: first at the centre, the last at the box's ellipse and beyond (the corners)
    EXPECT_GT(r.at(4, 4)[0], 200);
    EXPECT_EQ(r.at(0, 0)[2], 255);
    EXPECT_EQ(r.at(0, 0)[0], 0);
}

TEST_F(AtlasRecipes, SoftEdgesFadeOutsideTheShapeAndErasingCutsHoles) {
    load(R"("glow": {"shape": "rect", "size": [30, 30], "inset": 10, "fill": "#ffffff", "soft": 8},
            "holed": {"shape": "rect", "size": [20, 20], "fill": "#ffffff",
                      "layers": [{"shape": "ellipse", "box": [0.25, 0.25, 0.5, 0.5], "fill": "#ffffff", "mode": "erase"}]},
            "line": {"shape": "line", "size": [20, 10], "points": [[0, 0.5], [1, 0.5]], "thickness": 4, "fill": "#ffffff"})");
    EXPECT_EQ(h.log().count(LogLevel::Error), 0) << h.log().text();
    Picture g = draw(atlas, "glow");
    ASSERT_EQ(g.w, 30);
    // Inside the inset box: opaque; then weaker with distance; none past the soft width.
    EXPECT_EQ(g.at(15, 15)[3], 255);
    int a1 = g.at(8, 15)[3], a2 = g.at(5, 15)[3], a3 = g.at(1, 15)[3];
    EXPECT_GT(a1, a2);
    EXPECT_GT(a2, 0);
    EXPECT_EQ(a3, 0);

    Picture holed = draw(atlas, "holed");
    EXPECT_EQ(holed.at(10, 10)[3], 0) << "the centre is cut out";
    EXPECT_EQ(holed.at(1, 1)[3], 255) << "the rest stays";

    Picture line = draw(atlas, "line");
    EXPECT_EQ(line.at(10, 5)[3], 255);
    EXPECT_EQ(line.at(10, 0)[3], 0);
    EXPECT_EQ(line.at(10, 9)[3], 0);
}

TEST_F(AtlasRecipes, ClearTexelsAtAnEdgeTakeTheEdgeColourSoThatFilteringShowsNoDarkFringe) {
    load(R"("dot": {"shape": "rect", "size": [10, 10], "inset": 3, "fill": "#ff8000"})");
    Picture p = draw(atlas, "dot");
    ASSERT_EQ(p.w, 10);
    const std::uint8_t* edge = p.at(2, 5);  // just left of the square
    EXPECT_EQ(edge[3], 0);
    EXPECT_EQ(edge[0], 255);
    EXPECT_NEAR(edge[1], 128, 2);
    EXPECT_EQ(p.at(0, 5)[0], 0) << "two texels out nothing is bled";
}

TEST_F(AtlasRecipes, BadFieldsNameTheSpriteAndTheField) {
    struct Case {
        const char* recipe;
        const char* message;
    };
    const Case cases[] = {
        {R"({"shape": "rect", "size": [4, 4], "gradient": ["#ffffff"]})", "expected 2 to 8 colours"},
        {R"({"shape": "rect", "size": [4, 4], "gradient": ["#ffffff", "#000000"], "gradientDir": "diagonal"})",
         "expected vertical, horizontal or radial"},
        {R"({"shape": "line", "size": [4, 4], "points": [[0, 0]]})", "expected [x, y] points"},
        {R"({"shape": "line", "size": [4, 4], "points": [[0, 0], [1, 1]], "mode": "xor"})", "expected normal or erase"},
        {R"({"shape": "rect", "size": [4, 4], "soft": -1})", "expected 0 to 256"},
    };
    for (const Case& c : cases) {
        load(std::string(R"("bad": )") + c.recipe);
        EXPECT_FALSE(atlas.has("bad")) << c.recipe;
        EXPECT_TRUE(h.log().contains("recipes.json: sprite 'bad'")) << h.log().text();
        EXPECT_TRUE(h.log().contains(c.message)) << c.recipe << "\n" << h.log().text();
    }
}
