// Edge anchors: where an anchored widget lands on screens of every shape, how a stretched cover
// grows, how a reference rectangle follows its edge, and that touches reach the drawn place.
#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "core/Screen.h"
#include "core/Template.h"

using namespace hv;
using hv::test::UIFixture;

namespace {

class UIAnchors : public ::testing::Test, public UIFixture {
protected:
    UIAnchors() : savedW_(Screen::width()), savedH_(Screen::height()) {}
    ~UIAnchors() override { Screen::setSize(savedW_, savedH_); }

    UIAnchor* anchored(const char* name, Vector2 at, UIEdges e, GameObject* parent = nullptr, int w = 40, int h = 40) {
        GameObject* g = make(name, at, parent);
        g->addComponent<UISprite>()->setDimensions(w, h);
        UIAnchor* a = g->addComponent<UIAnchor>();
        a->setEdges(e);
        return a;
    }
    // The object's origin in pixels, as the root maps layout units.
    Vector2 drawnAt(const UIAnchor* a) const {
        Vector3 w = a->transform().position();
        Vector3 s = UICamera::worldToScreenPoint(w);
        return {s.x, s.y};
    }

private:
    int savedW_, savedH_;
};

const UIEdges kTopLeft{UIEdgeX::Left, UIEdgeY::Top};
const UIEdges kBottomRight{UIEdgeX::Right, UIEdgeY::Bottom};
const UIEdges kRight{UIEdgeX::Right, UIEdgeY::None};
const UIEdges kNone{};

}  // namespace

TEST(UIAnchorMaths, EdgesKeepTheirReferenceDistanceOnEveryShape) {
    // The visible layout of each screen (fit rule: the whole 800 x 480 shows) and where a point
    // 30 units in from a corner of the reference lands, in layout units from the centre.
    const Vector2 ref{800, 480};
    struct Shape {
        const char* name;
        int w, h;
        UIRoot::Scaling scaling;
    } shapes[] = {
        {"20:9 2400x1080", 2400, 1080, UIRoot::Scaling::FixedHeight},
        {"19.5:9 2340x1080", 2340, 1080, UIRoot::Scaling::FixedHeight},
        {"16:9 1280x720", 1280, 720, UIRoot::Scaling::Fit},
        {"4:3 1024x768", 1024, 768, UIRoot::Scaling::Fit},
        {"5:3 800x480", 800, 480, UIRoot::Scaling::Fit},
        {"1280x400", 1280, 400, UIRoot::Scaling::FixedHeight},
    };
    for (const Shape& s : shapes) {
        const float scale = UIRoot::pixelScaleFor(s.w, s.h, 800, 480, s.scaling);
        const Vector2 visible{s.w / scale, s.h / scale};
        const Vector2 corner{370, 210};  // 30 in from the top-right of the reference
        struct Case {
            UIEdges e;
            Vector2 want;
        } cases[] = {
            {kNone, corner},
            {{UIEdgeX::Right, UIEdgeY::Top}, {visible.x * 0.5f - 30, visible.y * 0.5f - 30}},
            {kRight, {visible.x * 0.5f - 30, 210}},
            {{UIEdgeX::None, UIEdgeY::Top}, {370, visible.y * 0.5f - 30}},
            // A point of the left edge's side moves with that edge, even when it lies right of the centre.
            {{UIEdgeX::Left, UIEdgeY::Bottom}, {370 - (visible.x - 800) * 0.5f, 210 - (visible.y - 480) * 0.5f}},
            {{UIEdgeX::Stretch, UIEdgeY::Stretch}, corner},
        };
        for (const Case& c : cases) {
            const Vector2 got = corner + uianchor::shift(c.e, visible, ref);
            EXPECT_NEAR(got.x, c.want.x, 0.01f) << s.name;
            EXPECT_NEAR(got.y, c.want.y, 0.01f) << s.name;
            // Inside the screen whatever the anchor.
            EXPECT_LE(std::fabs(got.x), visible.x * 0.5f) << s.name;
            EXPECT_LE(std::fabs(got.y), visible.y * 0.5f) << s.name;
        }
        const Vector2 g = uianchor::growth({UIEdgeX::Stretch, UIEdgeY::None}, visible, ref);
        EXPECT_NEAR(g.x, visible.x - 800, 0.01f) << s.name;
        EXPECT_EQ(g.y, 0.0f) << s.name;
    }
}

TEST(UIAnchorMaths, ReferenceRectanglesFollowTheirEdge) {
    const Vector2 ref{800, 480};
    const Vector2 wide{1066.667f, 480};  // 2400 x 1080
    const Vector2 tall{800, 600};        // 1024 x 768
    const Rect stick{0.0f, 0.0f, 0.38f, 0.54f};
    struct Case {
        const char* what;
        Rect in;
        UIEdges e;
        Vector2 visible;
        Rect want;
    } cases[] = {
        {"the reference shape changes nothing", stick, {UIEdgeX::Left, UIEdgeY::Bottom}, ref, stick},
        {"left and bottom: the same layout units from the corner", stick, {UIEdgeX::Left, UIEdgeY::Bottom}, wide,
         {0, 0, 304 / 1066.667f, 0.54f}},
        {"right: ends at the right edge", {0.7f, 0, 0.3f, 0.29f}, kBottomRight, wide,
         {1 - 240 / 1066.667f, 0, 240 / 1066.667f, 0.29f}},
        {"unanchored: scales with the screen", {0.45f, 0.45f, 0.1f, 0.1f}, kNone, wide, {0.45f, 0.45f, 0.1f, 0.1f}},
        {"top on a tall screen", {0.89f, 0.84f, 0.11f, 0.16f}, {UIEdgeX::Right, UIEdgeY::Top}, tall,
         {0.89f, 1 - 76.8f / 600, 0.11f, 76.8f / 600}},
        {"stretched across", {0, 0, 1, 0.1f}, {UIEdgeX::Stretch, UIEdgeY::Bottom}, wide, {0, 0, 1, 0.1f}},
    };
    for (const Case& c : cases) {
        const Rect r = uianchor::fractionRect(c.in, c.e, c.visible, ref);
        EXPECT_NEAR(r.x, c.want.x, 1e-4f) << c.what;
        EXPECT_NEAR(r.y, c.want.y, 1e-4f) << c.what;
        EXPECT_NEAR(r.width, c.want.width, 1e-4f) << c.what;
        EXPECT_NEAR(r.height, c.want.height, 1e-4f) << c.what;
    }
}

TEST(UIAnchorMaths, NamesOfCornersAndSides) {
    UIEdges e;
    ASSERT_TRUE(uianchor::parse("BottomRight", e));
    EXPECT_EQ(e, kBottomRight);
    ASSERT_TRUE(uianchor::parse("", e));
    EXPECT_EQ(e, kNone);
    EXPECT_FALSE(uianchor::parse("Middle", e));
}

TEST_F(UIAnchors, AWidgetAnchoredRightTakesATapWhereItIsDrawnAt2400x1080) {
    Screen::setSize(2400, 1080);
    root->setScaling(UIRoot::Scaling::FixedHeight);
    GameObject* p = panel("Panel", 0);
    int clicks = 0;
    UIButton* b = button("Fire", {350, -190}, 80, 80, 1, p, &clicks);
    b->gameObject().addComponent<UIAnchor>()->setEdges(kBottomRight);
    frames(1);
    // 2.25 pixels a unit; 1066.7 units across: the right edge has moved 133.3 units out.
    const Vector2 drawn = root->layoutToScreen({350 + 133.333f, -190});
    EXPECT_NEAR(drawn.x, 2287.5f, 0.1f);
    EXPECT_EQ(UICamera::raycast(drawn), &b->gameObject());
    ScriptedInput::tap(drawn);
    frames(3);
    EXPECT_EQ(clicks, 1);
    // Where the reference layout would have it, there is nothing now.
    ScriptedInput::tap(root->layoutToScreen({350, -190}));
    frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIAnchors, PlacesAreRecomputedWhenTheScreenChangesShape) {
    Screen::setSize(800, 480);
    UIAnchor* a = anchored("Pause", {364, 204}, {UIEdgeX::Right, UIEdgeY::Top});
    // Under a scaled and moved parent the anchor still moves by layout units on screen.
    GameObject* group = make("Group", {-100, 0});
    group->transform().setLocalScale({2, 2, 1});
    UIAnchor* inner = anchored("Stick", {-130, -60}, {UIEdgeX::Left, UIEdgeY::Bottom}, group);
    frames(1);
    EXPECT_NEAR(drawnAt(a).x, 800 - 36, 0.01f);
    EXPECT_NEAR(drawnAt(a).y, 480 - 36, 0.01f);
    const Vector2 innerAt = drawnAt(inner);

    Screen::setSize(2400, 1080);
    root->setScaling(UIRoot::Scaling::FixedHeight);
    frames(1);
    EXPECT_NEAR(drawnAt(a).x, 2400 - 36 * 2.25f, 0.05f);
    EXPECT_NEAR(drawnAt(a).y, 1080 - 36 * 2.25f, 0.05f);
    EXPECT_NEAR(drawnAt(inner).x, innerAt.x * 2.25f, 0.05f);  // the same distance from the left edge
    EXPECT_NEAR(drawnAt(inner).y, innerAt.y * 2.25f, 0.05f);

    // Code that moves an anchored object gives its reference place.
    a->setReferencePosition({300, 204, 0});
    EXPECT_NEAR(drawnAt(a).x, 2400 - 100 * 2.25f, 0.05f);

    Screen::setSize(1024, 768);
    root->setScaling(UIRoot::Scaling::Fit);
    frames(1);
    EXPECT_NEAR(drawnAt(a).x, 1024 - 100 * 1.28f, 0.05f);
    EXPECT_NEAR(drawnAt(a).y, 768 - 36 * 1.28f, 0.05f);
}

TEST_F(UIAnchors, AStretchedCoverKeepsItsMarginsAndACopyKeepsTheReference) {
    Screen::setSize(2400, 1080);
    root->setScaling(UIRoot::Scaling::FixedHeight);
    GameObject* map = make("Map", {0, 0});
    auto* s = map->addComponent<UISprite>();
    s->setDimensions(804, 484);
    map->addComponent<UIAnchor>()->setEdges({UIEdgeX::Stretch, UIEdgeY::Stretch});
    UIAnchor* header = anchored("Header", {0, 212}, {UIEdgeX::Stretch, UIEdgeY::Top}, nullptr, 804, 58);
    frames(1);
    EXPECT_EQ(s->width(), 804 + 267);
    EXPECT_EQ(s->height(), 484);
    EXPECT_EQ(header->gameObject().getComponent<UISprite>()->width(), 804 + 267);

    // A copy of a placed object starts from the original's reference, not from its moved place.
    UIAnchor* pause = anchored("Pause", {364, 204}, kRight);
    GameObject* copy = instantiate(pause->gameObject(), &root->transform());
    frames(1);
    EXPECT_NEAR(copy->transform().localPosition().x, pause->transform().localPosition().x, 0.01f);
    EXPECT_EQ(copy->getComponent<UIAnchor>()->referencePosition(), Vector3(364, 204, 0));

    Screen::setSize(1024, 768);
    root->setScaling(UIRoot::Scaling::Fit);
    frames(1);
    EXPECT_EQ(s->width(), 804);
    EXPECT_EQ(s->height(), 484 + 120);
}

TEST_F(UIAnchors, AScreenMadeBeforeItGoesUnderTheRootIsPlacedAtOnce) {
    // Panels are made on their own and parented under the root after; their start may read the
    // places before any frame has passed.
    Screen::setSize(2400, 1080);
    root->setScaling(UIRoot::Scaling::FixedHeight);
    frames(1);
    GameObject* screen = GameObject::create("Screen");
    GameObject* back = GameObject::create("Back");
    back->transform().setParent(&screen->transform(), false);
    back->transform().setLocalPosition({-362, -196, 0});
    back->addComponent<UIAnchor>()->setEdges({UIEdgeX::Left, UIEdgeY::Bottom});
    screen->transform().setParent(&root->transform(), false);
    const Vector3 px = UICamera::worldToScreenPoint(back->transform().position());
    EXPECT_NEAR(px.x, 38 * 2.25f, 0.05f);
    EXPECT_NEAR(px.y, 44 * 2.25f, 0.05f);
    frames(1);
    EXPECT_NEAR(UICamera::worldToScreenPoint(back->transform().position()).x, 38 * 2.25f, 0.05f);
}
