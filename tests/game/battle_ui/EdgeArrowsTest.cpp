// Where edge arrows land on each edge, and the number rules of the screens' bars and labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle_ui/DisplayMath.h"
#include "battle_ui/EdgeArrows.h"

using namespace hv;

namespace {
EdgeArrowRules enemy() {
    EdgeArrowRules r;
    r.pinToEdge = true;
    r.skipLastInBottom = true;
    return r;
}
EdgeArrowRules overlay() { return {}; }

// Bands from rectangles given in layout units (origin bottom-left).
EdgeBands bands(std::vector<Rect> layout) {
    std::vector<Rect> fractions;
    for (const Rect& r : layout) fractions.push_back({r.x / 800.0f, r.y / 480.0f, r.width / 800.0f, r.height / 480.0f});
    return edgeArrows::bandsFromFractions(fractions);
}
Vector2 viewport(float x, float y) { return {x / 800.0f, y / 480.0f}; }
}  // namespace

TEST(EdgeArrows, ArrowsLandOnEveryEdge) {
    // The right band reaches 330 high; neither rectangle meets the line through the middle.
    const EdgeBands b = bands({{600, 0, 200, 130}, {790, 300, 10, 200}});
    struct Case {
        const char* what;
        Vector2 v;
        EdgeArrowRules rules;
        Vector2 at;
        float rotation;
    } cases[] = {
        {"right band, enemy: onto the very edge", viewport(900, 240), enemy(), {800, 240}, 45},
        {"right band, building: stays inset", viewport(900, 240), overlay(), {780, 240}, 45},
        {"left edge", viewport(-50, 200), enemy(), {20, 200}, 270},
        {"right edge above the band", viewport(900, 400), enemy(), {780, 400}, 90},
        {"top edge", viewport(300, 600), enemy(), {300, 460}, 0},
        {"top edge over the controls stays on top", viewport(700, 600), enemy(), {700, 460}, 0},
        {"behind the camera: the bottom edge", {0.3f, -0.4f}, enemy(), {240, 20}, 0},
        {"bottom band, enemy: pinned, then onto the left side of the controls", viewport(700, -30), enemy(),
         {600 - 14.4f, 80}, 45},
    };
    for (const Case& c : cases) {
        const EdgeArrowPlace p = edgeArrows::place(c.v, b, c.rules);
        EXPECT_NEAR(p.position.x, c.at.x, 0.01f) << c.what;
        EXPECT_NEAR(p.position.y, c.at.y, 0.01f) << c.what;
        EXPECT_FLOAT_EQ(p.rotation, c.rotation) << c.what;
    }
}

TEST(EdgeArrows, TheCornerSearchSlidesOntoTheFirstRectangleItMeets) {
    // From the centre (400, 240) to (800, 100): Y = 380 - 0.35 X.
    const float lift = 20.0f * 0.72f;
    {
        // Its top side at 130 is met at X = 714.29.
        const EdgeArrowPlace p = edgeArrows::place(viewport(900, 100), bands({{650, 0, 150, 130}, {790, 300, 10, 200}}), enemy());
        EXPECT_NEAR(p.position.x, 714.2857f, 0.01f);
        EXPECT_NEAR(p.position.y, 130.0f + lift, 0.01f);
    }
    {
        // Its left side at 700 is met at Y = 135.
        const EdgeArrowPlace p = edgeArrows::place(viewport(900, 100), bands({{700, 0, 100, 200}, {790, 300, 10, 200}}), enemy());
        EXPECT_NEAR(p.position.x, 700.0f - lift, 0.01f);
        EXPECT_NEAR(p.position.y, 135.0f, 0.01f);
    }
    {
        // A level line (no slope) meets a left side, never a top side.
        Vector2 p{800, 240};
        ASSERT_TRUE(edgeArrows::cornerSearch(p, {{700, 200, 100, 80}}, 0, 20.0f));
        EXPECT_NEAR(p.x, 700.0f - lift, 0.01f);
        EXPECT_FLOAT_EQ(p.y, 240.0f);
    }
    {
        // A vertical line meets a top side below the centre, and nothing when none spans it.
        Vector2 p{400, 0};
        ASSERT_TRUE(edgeArrows::cornerSearch(p, {{300, 0, 200, 100}}, 0, 20.0f));
        EXPECT_FLOAT_EQ(p.x, 400.0f);
        EXPECT_NEAR(p.y, 100.0f + lift, 0.01f);
        Vector2 q{400, 0};
        EXPECT_FALSE(edgeArrows::cornerSearch(q, {{500, 0, 200, 100}}, 0, 20.0f));
        EXPECT_EQ(q, Vector2(400, 0));
    }
    {
        // A rectangle on the far side of the centre is not met.
        Vector2 p{800, 100};
        EXPECT_FALSE(edgeArrows::cornerSearch(p, {{0, 300, 100, 100}}, 0, 20.0f));
    }
}

TEST(EdgeArrows, TheBottomBandSkipsTheLastRectangleForEnemies) {
    // Straight below the centre: only the last rectangle spans x 400.
    const EdgeBands b = bands({{600, 0, 200, 100}, {300, 0, 200, 60}});
    const EdgeArrowPlace e = edgeArrows::place(viewport(400, -20), b, enemy());
    EXPECT_EQ(e.position, Vector2(400, 0));
    const EdgeArrowPlace d = edgeArrows::place(viewport(400, -20), b, overlay());
    EXPECT_NEAR(d.position.y, 60.0f + 14.4f, 0.01f);
}

TEST(EdgeArrows, TheTemplateRectanglesGiveTheBands) {
    const EdgeBands b = edgeArrows::bandsFromFractions({{0.91f, 0.43f, 0.09f, 0.14f}, {0.7f, 0, 0.3f, 0.29f}, {0.79f, 0.29f, 0.21f, 0.11f}});
    EXPECT_NEAR(b.maxLengthY, (0.14f + 0.29f + 0.11f) * 480.0f, 0.01f);
    EXPECT_NEAR(b.minLengthX, 0.7f * 800.0f, 0.01f);
    EXPECT_EQ(b.maxLengthX, 800.0f);
    EXPECT_EQ(b.minLengthY, 0.0f);
}

TEST(DisplayMath, RatiosWidthsAndDistancesStayFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(displayMath::ratio(5, 0), 0.0f);
    EXPECT_EQ(displayMath::ratio(5, -2), 0.0f);
    EXPECT_EQ(displayMath::ratio(nan, 10), 0.0f);
    EXPECT_EQ(displayMath::ratio(5, inf), 0.0f);
    EXPECT_FLOAT_EQ(displayMath::ratio(30, 60), 0.5f);
    EXPECT_EQ(displayMath::barWidth(inf, 60), 0);
    EXPECT_EQ(displayMath::barWidth(nan, 60), 0);
    EXPECT_EQ(displayMath::barWidth(75.9f, 60), 60);
    EXPECT_EQ(displayMath::barWidth(-3, 60), 0);
    EXPECT_EQ(displayMath::barWidth(37.9f, 60), 37);
    EXPECT_EQ(displayMath::wholePart(1e30f), 2147483520);
    EXPECT_EQ(displayMath::metres(37.4f), "37m");
    EXPECT_EQ(displayMath::metres(37.5f), "38m");
    EXPECT_EQ(displayMath::metres(-2.5f), "-3m");
    EXPECT_EQ(displayMath::metres(nan), "0m");
}
