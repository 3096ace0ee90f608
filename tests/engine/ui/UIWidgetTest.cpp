/*
 * Builds widgets under a root and checks their layout, the overlay batches and vertices they
 * submit, and the atlas that supplies their pictures and glyphs. Most tests set up widgets, step
 * one frame and read the batches of that frame, since the fixture clears them before each step. No
 * render module is added, so submitted geometry and pending texture uploads can be inspected as
 * plain data. Tests that redirect the resource folder or the template cache put these shared
 * settings back before they assert on the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>

#include "UITestUtil.h"
#include "core/SceneLoader.h"
#include "core/Template.h"
#include "platform/Resources.h"
#include "render/RenderModule.h"

using namespace hv;
using hv::test::UIFixture;

namespace {

// Adds a label builder and two readers of the submitted geometry to the UI fixture. The screen is
// 1280 x 720, so its centre is at (640, 360) and one layout unit is 1.5 pixels.
class UIWidgets : public ::testing::Test, public UIFixture {
protected:
    // Makes a label whose size follows its text, so that its measures are not cut or wrapped
    // unless a test changes the overflow mode.
    UILabel* label(const std::string& text, GameObject* parent = nullptr) {
        GameObject* g = make("Label", {}, parent);
        auto* l = g->addComponent<UILabel>();
        l->setOverflow(UILabelOverflow::ResizeFreely);
        l->setFontSize(24);
        l->setText(text);
        return l;
    }
    // Pixel bounds of all vertices submitted this frame.
    static Rect submittedBounds() {
        // The start values lie far outside the screen, so the first vertex replaces all four. With
        // no vertex submitted the size comes out negative, so call this only after something has
        // been drawn.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const OverlayBatch& b : Overlay::batches())
            for (const OverlayVertex& v : b.vertices) {
                x0 = std::min(x0, v.x);
                y0 = std::min(y0, v.y);
                x1 = std::max(x1, v.x);
                y1 = std::max(y1, v.y);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Sums over the batches of the last frame. A plain sprite adds 6 vertices, two triangles.
    static size_t submittedVertices() {
        size_t n = 0;
        for (const OverlayBatch& b : Overlay::batches()) n += b.vertices.size();
        return n;
    }
};

}  // namespace

TEST_F(UIWidgets, LayoutUnitsMapToScreenPixelsThroughTheRoot) {
    // 1280 x 720 fits the 800 x 480 layout at 1.5 pixels per unit; the UI world spans y -1..1.
    EXPECT_FLOAT_EQ(root->pixelScale(), 1.5f);
    EXPECT_FLOAT_EQ(root->activeHeight(), 480.0f);
    // 1280 / 1.5 = 853.33: the height fits exactly and the spare width widens the layout.
    EXPECT_NEAR(root->activeWidth(), 853.33f, 0.01f);
    // 1024 / 800 = 1.28 is less than 768 / 480 = 1.6, and the smaller scale is taken so that the
    // whole layout fits.
    EXPECT_FLOAT_EQ(UIRoot::pixelScaleFor(1024, 768), 1.28f);  // narrower screens fit the width
    GameObject* g = make("Bead", {0, 120});
    frames(1);
    Vector3 world = g->transform().position();
    EXPECT_NEAR(world.y, 0.5f, 1e-5f);  // 120 of 240 units above the centre
    Vector3 screen = UICamera::worldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 640.0f + world.x * 640.0f, 1e-3f);  // on the centre line: W/2 + x*W/2
    EXPECT_NEAR(screen.y, 360.0f + world.y * 360.0f, 1e-3f);
    // Both ways to the screen must agree: 360 + 0.5 * 360 through the camera and 360 + 120 * 1.5
    // through the root are both 540.
    EXPECT_NEAR(screen.y, px({0, 120}).y, 1e-3f);
}

TEST_F(UIWidgets, ALabelKeepsEveryBlankAndLineBreakAndCountsCodePoints) {
    UILabel* two = label("a  b");
    UILabel* one = label("a b");
    const UIFont& font = UIAtlas::get().font();
    // The widths below are measured with this font, so without it the test could not mean
    // anything.
    ASSERT_TRUE(font.ok());
    const float space = font.advance(U' ', 24);
    ASSERT_GT(space, 0.0f);

    const auto& g2 = two->printedGlyphs();
    // Both blanks are glyphs of their own; neither is merged or dropped.
    ASSERT_EQ(g2.size(), 4u);
    EXPECT_EQ(g2[1].cp, U' ');
    EXPECT_EQ(g2[2].cp, U' ');
    EXPECT_NEAR(two->printedSize().x - one->printedSize().x, space, 0.01f);
    // From the start of "a" to the start of "b" lie the width of "a" and two full blanks.
    EXPECT_NEAR(g2[3].x - g2[0].x, font.advance(U'a', 24) + 2 * space, 0.5f);

    // Leading and trailing blanks count too; a line break makes a second line.
    EXPECT_NEAR(label("  ab  ")->printedSize().x - label("ab")->printedSize().x, 4 * space, 0.05f);
    UILabel* lines = label("ab\ncd\n");
    // The break at the end opens a third, empty line, which counts as well.
    EXPECT_EQ(lines->lineCount(), 3);
    EXPECT_GT(lines->printedSize().y, 2.5f * 24 * 0.9f);

    UILabel* accents = label("h\xc3\xa9llo \xe2\x98\x85");  // "héllo ★"
    // Seven code points stored in ten bytes: the accented letter takes two bytes and the star
    // three.
    EXPECT_EQ(accents->length(), 7u);
    EXPECT_EQ(accents->printedGlyphs().size(), 7u);
}

TEST_F(UIWidgets, InvalidUtf8DrawsTheReplacementCharacterAndIsReported) {
    // The byte ff can never occur in UTF-8, and c3 starts a two-byte sequence that the string ends
    // before completing. Each becomes one replacement character, so the label has 4 glyphs.
    UILabel* l = label("ok\xff\xc3");
    frames(1);
    EXPECT_FALSE(l->validUtf8());
    const auto& glyphs = l->printedGlyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[2].cp, 0xFFFDu);
    EXPECT_EQ(glyphs[3].cp, 0xFFFDu);
    EXPECT_EQ(l->length(), 4u);
    EXPECT_TRUE(h.log().contains("not valid UTF-8")) << h.log().text();
    // The message gives the path of the object, so that the label can be found in the tree.
    EXPECT_TRUE(h.log().contains("UI Root/Label"));
    EXPECT_GT(submittedVertices(), 0u);  // drawn, no crash
}

TEST_F(UIWidgets, WrappingShrinkingAndClampingKeepTextInsideTheWidget) {
    UILabel* l = label("one two three four five six seven");
    l->setOverflow(UILabelOverflow::ClampContent);
    l->setDimensions(120, 60);
    // The label lays its text out when it is asked: no frame runs between the setters and these
    // reads.
    EXPECT_GE(l->lineCount(), 1);
    EXPECT_LE(l->printedSize().y, 60.0f);
    EXPECT_LE(l->printedSize().x, 120.0f);

    l->setOverflow(UILabelOverflow::ShrinkContent);
    // Shrinking keeps the box of 120 x 60 and lowers the font size from 24 until the text fits.
    EXPECT_LT(l->finalFontSize(), 24.0f);
    EXPECT_LE(l->printedSize().y, 60.0f);

    l->setOverflow(UILabelOverflow::ResizeHeight);
    frames(1);
    // Here the width is kept and the box grows downward in size to hold all lines, beyond the 60
    // set before.
    EXPECT_GT(l->height(), 60);
    EXPECT_EQ(l->width(), 120);
}

TEST_F(UIWidgets, SpritesDrawTheirAtlasPictureAndNothingForUnknownNames) {
    GameObject* g = make("Sprite", {0, 0});
    auto* s = g->addComponent<UISprite>();
    s->setSpriteName("Star_Xiao");
    // Takes the widget's size from the picture in the atlas, so no dimensions are set by hand.
    s->makePixelPerfect();
    EXPECT_EQ(s->width(), 56);
    EXPECT_EQ(s->height(), 56);
    frames(1);
    EXPECT_EQ(submittedVertices(), 6u);
    Rect r = submittedBounds();
    // 56 units at 1.5 pixels each are 84 pixels.
    EXPECT_NEAR(r.width, 56 * 1.5f, 0.01f);

    s->setSpriteName("NoSuchPicture");
    frames(1);
    EXPECT_EQ(submittedVertices(), 0u);
    EXPECT_TRUE(h.log().contains("no sprite 'NoSuchPicture'"));
    s->setSpriteName("NULL");  // a deliberately empty picture
    frames(1);
    // An empty picture draws nothing, just as an unknown name does, but it is a known sprite of
    // the atlas.
    EXPECT_EQ(submittedVertices(), 0u);

    // Filled: half the width from the left, or a sector of the fan.
    s->setSpriteName("white");
    s->setDimensions(200, 40);
    s->setType(UISpriteType::Filled);
    s->setFillAmount(0.5f);
    frames(1);
    r = submittedBounds();
    // Half of 200 units is 100, or 150 pixels. The full bar would start 100 units left of the
    // centre, and the filled part keeps that edge.
    EXPECT_NEAR(r.width, 100 * 1.5f, 0.01f);
    EXPECT_NEAR(r.x, 640 - 100 * 1.5f, 0.01f);
    s->setFillAmount(0.0f);
    frames(1);
    // An empty fill submits no vertices at all, not a quad of zero width.
    EXPECT_EQ(submittedVertices(), 0u);
    s->setFillDirection(UIFillDirection::Radial360);
    s->setFillAmount(0.25f);
    frames(1);
    r = submittedBounds();
    EXPECT_NEAR(r.x, 640, 0.01f);  // the first quarter lies right of the centre, above it
    // Screen y grows upward here, so a lowest y of 360 means that nothing lies below the centre.
    EXPECT_NEAR(r.y, 360, 0.01f);
}

TEST_F(UIWidgets, APanelDrawsAsOneBatchClippedAndFaded) {
    GameObject* p = panel("List", 3);
    auto* pan = p->getComponent<UIPanel>();
    pan->setClipping(UIClipping::Clip);
    pan->setBaseClipRegion({0, 0, 200, 100});
    for (int i = 0; i < 40; ++i) {
        // Eight columns and five rows, 30 units apart: x runs from -100 to 110 and y from -60 to
        // 60, so some cells reach past the clip region.
        GameObject* cell = make("Cell", {static_cast<float>(i % 8) * 30 - 100, static_cast<float>(i / 8) * 30 - 60}, p);
        auto* s = cell->addComponent<UISprite>();
        s->setSpriteName(i % 2 ? "button" : "Star");
        s->setDimensions(24, 24);
        auto* l = make("Text", {}, cell)->addComponent<UILabel>();
        l->setText(std::to_string(i));
        l->setDepth(1);
    }
    frames(1);
    // Sprites and text come from the same atlas texture, so 40 pictures and 40 labels need a
    // single batch.
    ASSERT_EQ(Overlay::batches().size(), 1u);
    const OverlayBatch& b = Overlay::batches()[0];
    EXPECT_TRUE(b.clip);
    // The region of 200 x 100 units becomes 300 x 150 pixels around the centre, so it starts 150
    // pixels left of 640.
    EXPECT_NEAR(b.clipRect.x, 640 - 150, 0.01f);
    EXPECT_NEAR(b.clipRect.width, 300, 0.01f);
    EXPECT_NEAR(b.clipRect.height, 150, 0.01f);
    EXPECT_EQ(UIModule::stats().batches, 1);

    // A hidden part of a clipped panel takes no touches.
    GameObject* hidden = make("Far", {0, -200}, p);
    hidden->addComponent<UIWidget>()->setCollider(true);
    frames(1);
    // The widget is a collider, but y -200 lies outside the region, which ends at -50.
    EXPECT_EQ(UICamera::raycast(px({0, -200})), nullptr);

    pan->setAlpha(0.0f);
    frames(1);
    // A fully transparent panel submits no batch, rather than one that cannot be seen.
    EXPECT_EQ(Overlay::batches().size(), 0u);
}

TEST_F(UIWidgets, AWidgetWithItsOwnTextureSplitsThePanelBatchOnlyThere) {
    // Four opaque red texels for a 2 x 2 texture, four bytes each.
    const std::uint8_t red[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    std::uint32_t tex = Overlay::createTexture(2, 2, red);
    GameObject* p = panel("Mixed", 0);
    auto add = [&](int depth) {
        auto* s = make("S", {}, p)->addComponent<UISprite>();
        s->setSpriteName("Star");
        s->setDepth(depth);
    };
    add(0);
    add(1);
    auto* t = make("T", {}, p)->addComponent<UITexture>();
    t->setTexture(tex, 2, 2);
    t->setDepth(2);
    add(3);
    auto* plain = make("Plain", {}, p)->addComponent<UITexture>();  // no texture: a plain rectangle
    plain->setDepth(4);
    frames(1);
    const auto& b = Overlay::batches();
    // Depths 0 and 1 share the atlas, depth 2 has its own texture, and depths 3 and 4 share the
    // atlas again. Merging the first and last group would draw the texture in the wrong order.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].vertices.size(), 12u);
    EXPECT_EQ(b[1].texture, tex);
    // The plain rectangle joins the sprite's batch, so it too is drawn from the atlas texture.
    EXPECT_EQ(b[2].texture, b[0].texture);
    EXPECT_EQ(b[2].vertices.size(), 12u);
    EXPECT_LT(b[0].order, b[1].order);
    // The order values must rise with the batches, so that the texture lies over the first two
    // sprites and under the last two widgets.
    EXPECT_LT(b[1].order, b[2].order);
    // The texture was created by hand here and no widget takes it over, so the test has to destroy
    // it.
    Overlay::destroyTexture(tex);
}

TEST_F(UIWidgets, ATextureLoadsItsPictureFromTheResourcesOrSaysWhichFileFailed) {
    hv::testing::TempDir dir;
    std::vector<std::uint8_t> px(3 * 2 * 4, 200);
    std::string err;
    ASSERT_TRUE(writePng(dir.file("pic.png"), px, 3, 2, &err)) << err;
    // The resource root is shared by the whole process. It is put back before the first check on
    // the widgets, because a failing ASSERT leaves the test at once and would carry the temporary
    // folder into later tests.
    std::string saved = Resources::root();
    Resources::setRoot(dir.path());
    auto* t = make("Tex")->addComponent<UITexture>();
    t->setTexturePath("pic.png");
    // Needs the size of the picture, 3 x 2, before any frame has drawn the widget.
    t->makePixelPerfect();
    auto* missing = make("Missing")->addComponent<UITexture>();
    missing->setTexturePath("gone.png");
    frames(1);
    Resources::setRoot(saved);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    ASSERT_NE(t->textureId(), 0u);
    EXPECT_NE(Overlay::texture(t->textureId()), nullptr);
    // A file that cannot be loaded leaves the id at 0 and logs the file's name.
    EXPECT_EQ(missing->textureId(), 0u);
    EXPECT_TRUE(h.log().contains("gone.png: cannot load the texture")) << h.log().text();
}

TEST_F(UIWidgets, AlphaCascadesThroughWidgetsAndPanels) {
    GameObject* p = panel("Fade", 0);
    p->getComponent<UIPanel>()->setAlpha(0.5f);
    GameObject* box = make("Box", {}, p);
    auto* container = box->addComponent<UIWidget>();
    container->setAlpha(0.5f);
    auto* s = make("Pic", {}, box)->addComponent<UISprite>();
    s->setSpriteName("white");
    s->setAlpha(0.8f);
    // The alphas multiply down the tree: 0.5 of the panel, 0.5 of the container and 0.8 of the
    // sprite give 0.2.
    EXPECT_NEAR(s->finalAlpha(), 0.2f, 1e-5f);
    frames(1);
    ASSERT_EQ(Overlay::batches().size(), 1u);
    std::uint32_t rgba = Overlay::batches()[0].vertices[0].rgba;
    // Alpha is the top byte of the packed vertex colour, so 0.2 arrives as about 51 of 255.
    EXPECT_NEAR(static_cast<float>(rgba >> 24) / 255.0f, 0.2f, 0.01f);
}

// A widget draws under the nearest live panel above it, found again whenever the tree above it
// changes, and not lost while the widget and its parents move every frame.
TEST_F(UIWidgets, AWidgetFindsItsPanelAgainWhenTheTreeAboveItChanges) {
    GameObject* a = panel("A", 0);
    a->getComponent<UIPanel>()->setAlpha(0.5f);
    GameObject* b = panel("B", 1);
    GameObject* box = make("Box", {}, a);
    auto* s = make("Pic", {}, box)->addComponent<UISprite>();
    s->setSpriteName("white");
    // Checks the panel over two frames and moves the box before each, so that a panel found in the
    // first frame must also survive a plain move. A null owner means that no panel is expected.
    auto expectUnder = [&](const GameObject* owner, const char* what) {
        for (int i = 0; i < 2; ++i) {
            box->transform().setLocalPosition({static_cast<float>(i), 0, 0});  // moving does not lose it
            frames(1);
            EXPECT_EQ(s->panel(), owner ? owner->getComponent<UIPanel>() : nullptr) << what;
        }
    };
    expectUnder(a, "at the start");
    // The box is the direct parent of the sprite, so a panel on it is nearer than A.
    auto* own = box->addComponent<UIPanel>();
    expectUnder(box, "a panel added above it");
    // A panel that is switched off is passed over, and the search goes on up to A.
    own->setEnabled(false);
    expectUnder(a, "that panel switched off");
    Object::destroyImmediate(own);
    expectUnder(a, "that panel destroyed");
    box->transform().setParent(&b->transform(), false);
    expectUnder(b, "moved under another panel");
    // A has alpha 0.5 and B has 1, so a result of 0.5 would show that the sprite still used the
    // old panel.
    EXPECT_NEAR(s->finalAlpha(), 1.0f, 1e-5f) << "the alpha of the panel it left";
    b->transform().setParent(&a->transform(), false);
    // B is still the nearest panel, although it now lies under A itself.
    expectUnder(b, "its panel moved under another");
    // The tree is changed while B is inactive, so the sprite has to come out right after being
    // switched back on, without having been active during the move.
    b->setActive(false);
    b->transform().setParent(&root->transform(), false);
    b->setActive(true);
    expectUnder(b, "its panel switched off, moved out and on again");
    // Without a parent there is no panel above the box, and the sprite must let go of B.
    box->transform().setParent(nullptr, false);
    expectUnder(nullptr, "taken out of the interface");
}

TEST_F(UIWidgets, AGridPlacesItsChildrenInCells) {
    GameObject* g = make("Grid");
    auto* grid = g->addComponent<UIGrid>();
    grid->cellWidth = 250;
    grid->cellHeight = 100;
    grid->maxPerLine = 3;
    std::vector<GameObject*> kids;
    // The children start at (7, 7), which is no cell position, so a child that the grid leaves
    // alone can be told from one it has placed.
    for (int i = 0; i < 5; ++i) kids.push_back(make("Cell" + std::to_string(i), {7, 7}, g));
    kids[1]->setActive(false);
    grid->reposition();
    EXPECT_EQ(kids[0]->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(kids[2]->transform().localPosition(), Vector3(250, 0, 0));
    // The inactive second child takes no cell, so the third and fourth move up into columns 1 and
    // 2.
    EXPECT_EQ(kids[3]->transform().localPosition(), Vector3(500, 0, 0));
    // Three children fill the first line; the next starts again at x 0, one cell height further
    // down.
    EXPECT_EQ(kids[4]->transform().localPosition(), Vector3(0, -100, 0));
    EXPECT_EQ(kids[1]->transform().localPosition(), Vector3(7, 7, 0));  // inactive: skipped
}

TEST_F(UIWidgets, TheAtlasHasEverySpriteNameTheScreensSet) {
    UIAtlas& atlas = UIAtlas::get();
    // A screen that sets a new sprite name needs it in this list too, or a missing picture goes
    // unnoticed here.
    const char* names[] = {
        "NULL", "ANULL", "AnJian_DiBan_03", "AnJian_2DiBan", "AnJian_3DiBan", "D", "C", "B", "A", "S", "upgradeD",
        "upgradeC", "upgradeB", "upgradeA", "upgradeS", "Star_Xiao", "Star_Da", "Star_Xiao_DiaBan", "Star_Da_DiBan",
        "Star", "Star_DiBan", "Sound_Kai", "Sound_Guan", "daily701", "JiangLi_YiLinQu", "GuanKa_XuanZhong_01",
        "ChengShi_BaiTian", "ChengShi_YeWan", "GongChang_BaiTian", "GongChang_WanShang", "HuoShan_BaiTian",
        "HuoShan_WanShang", "ShaMo_BaiTian", "ShaMo_YeWan", "JiShaHuiFu", "ZiDongHuiXue", "ShouHuXueLiang",
        "DaoDanShangHai", "TiShengJingYan", "jiangLi", "JiGuangJianSu", "JiPao2XShangHai", "YanChangShiJian", "choose",
        "gold_Xiao", "zuanShi_Xiao", "wuQiCao_ZhuangTai_01", "wuQiCao_ZhuangTai_02", "wuQiCao_ZhuangTai_03", "45",
        "FengLei_DiBan", "FengLei_DiBan_XuanZhong", "suoDingHolder", "ZhuangBeiCao_WQ_XuanZhong", "TongYongAnNiu_Lvc",
        "TongYongAnNiu_Lan", "TongYongAnNiu_JinSe", "ZuanShi", "ZuanShi_XuanZhong", "Gold", "Gold_XuanZhong", "23", "24",
        "on", "off", "diamond_03", "diamond_06", "gold3", "DD",
        // names the screens build from data or lay out in their templates (resources/ui/README.md)
        "gold1", "gold6", "diamond_01", "diamond_05", "mission_1", "mission_8", "map_city", "map_factory", "map_desert",
        "map_volcano", "stick_base", "stick_knob", "sight_bead", "lock_ring", "rocket_lock", "edge_arrow", "warning",
        "hand", "hand_floor", "bar_blood", "bar_shield", "bar_exp", "bar_progress", "panel", "dialog", "hint_banner",
        "button", "button_orange", "level_node", "level_current", "day_card", "day_claimed", "day_shade"};
    for (const char* n : names) {
        const UISpriteData* s = atlas.sprite(n);
        ASSERT_NE(s, nullptr) << n;
        // These two names stand for a picture that is empty on purpose; for the others an empty
        // sprite is an error.
        bool meantEmpty = std::string(n) == "NULL" || std::string(n) == "ANULL";
        EXPECT_EQ(s->empty, meantEmpty) << n;
    }
}

TEST_F(UIWidgets, EveryAtlasRecipeLoadsAndBadRecipesNameTheFile) {
    UIAtlas& atlas = UIAtlas::get();
    EXPECT_EQ(h.log().count(LogLevel::Error), 0) << h.log().text();
    EXPECT_GT(atlas.spriteNames().size(), 200u);
    // One 2048 x 2048 texture, whose pictures leave at least 256 texel rows to the glyphs.
    int picturesBottom = 0;
    // The lowest edge of the pictures; the rows between it and the bottom of the texture are what
    // the glyphs can use.
    for (const std::string& n : atlas.spriteNames())
        if (const UISpriteData* s = atlas.sprite(n)) picturesBottom = std::max(picturesBottom, s->texY + s->texH);
    EXPECT_LE(atlas.textureWidth(), 2048);
    EXPECT_LE(atlas.textureHeight(), 2048) << "pictures up to row " << picturesBottom;
    EXPECT_GE(atlas.textureHeight() - picturesBottom, 256) << "texture " << atlas.textureWidth() << "x" << atlas.textureHeight();
    for (const char* name : {"choose", "45", "AnJian_DiBan_03", "wuQiCao_ZhuangTai_01", "FengLei_DiBan_XuanZhong",
                             "upgradeS", "JiPao2XShangHai", "huoShan_Shouhu_unused"}) {
        // The last name must be absent from the atlas, which shows that has does not simply accept
        // whatever it is asked.
        if (std::string(name).find("unused") != std::string::npos) {
            EXPECT_FALSE(atlas.has(name));
            continue;
        }
        const UISpriteData* s = atlas.sprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->empty) << name;
        // The picture has visible texels.
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(atlas.picture(name, rgba)) << name;
        // Four bytes per texel and no border: the picture is handed out at its own size.
        ASSERT_EQ(rgba.size(), static_cast<size_t>(s->texW * s->texH * 4)) << name;
        int opaque = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] > 128;
        // More than one texel in twenty must be at least half opaque, so a picture that came out
        // blank or almost blank fails.
        EXPECT_GT(opaque, s->texW * s->texH / 20) << name;
    }

    // A separate atlas, so that the broken recipes do not touch the shared one that the widgets
    // use.
    UIAtlas bad;
    h.log().clear();
    bad.loadFromText(R"({"sprites": {
        "ok": {"shape": "rect", "size": [10, 10]},
        "typo": {"shape": "rect", "size": [10, 10], "colour": "#ff0000"},
        "shape": {"shape": "blob", "size": [10, 10]}
    }, "font": "/no/such/font.ttf"})", "test-atlas.json");
    // One bad recipe costs only its own sprite; the others in the same text still load.
    EXPECT_TRUE(bad.has("ok"));
    EXPECT_FALSE(bad.has("typo"));
    EXPECT_TRUE(h.log().contains("test-atlas.json: sprite 'typo': unknown recipe field 'colour'")) << h.log().text();
    EXPECT_TRUE(h.log().contains("test-atlas.json: sprite 'shape'.shape: unknown shape 'blob'"));
    EXPECT_TRUE(h.log().contains(
        "test-atlas.json: \"font\" must name a file inside the resources folder (/no/such/font.ttf)"));
    // The font path was refused, so this atlas is left without a usable font.
    EXPECT_FALSE(bad.font().ok());
    // Without a font, labels lay out with stand-in metrics and draw nothing.
    h.log().clear();
    bad.loadFromText("{not json", "broken.json");
    // Text that is not JSON is reported under the name passed in and does not throw out of the
    // call.
    EXPECT_TRUE(h.log().contains("broken.json"));
}

TEST_F(UIWidgets, WidgetTemplatesLoadEnumsByNameAndRejectUnknownNames) {
    hv::testing::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/templates");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the template is loaded.
    std::ofstream(dir.path() + "/templates/Good.json") << R"({"name": "Good", "components": [
        {"type": "UISprite", "sprite": "choose", "pivot": "TopLeft", "width": 90,
         "height": 30, "fillDirection": "Radial360"},
        {"type": "UIButton", "isEnabled": false}]})";
    std::ofstream(dir.path() + "/templates/Bad.json") << R"({"name": "Bad", "components": [
        {"type": "UILabel", "text": "x", "overflow": "Sometimes"}]})";
    std::string saved = Resources::root();
    Resources::setRoot(dir.path());
    // Clears templates loaded earlier from the real folder; the second call below drops the two
    // made here, so that later tests do not get them.
    Templates::clearCache();
    std::string goodError, error;
    auto good = Templates::load("Good", &goodError);
    auto bad = Templates::load("Bad", &error);
    Resources::setRoot(saved);
    Templates::clearCache();
    ASSERT_TRUE(good) << goodError;
    auto* s = good->root->getComponent<UISprite>();
    EXPECT_EQ(s->pivot(), UIPivot::TopLeft);
    // Enum fields are written by the name of their value in the file, and the loader turns them
    // into the enum.
    EXPECT_EQ(s->fillDirection(), UIFillDirection::Radial360);
    EXPECT_EQ(s->width(), 90);
    EXPECT_FALSE(good->root->getComponent<UIButton>()->isEnabled());
    // An unknown value rejects the whole template and does not fall back to a default.
    EXPECT_FALSE(bad);
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    // The error holds the file, the field and the value, enough to find the mistake in the data.
    EXPECT_NE(error.find("overflow: unknown value 'Sometimes'"), std::string::npos) << error;
}

namespace {
// Counts the rectangles waiting to be uploaded to a texture, or 0 if the id is unknown. Nothing
// takes them away in these tests, so the number is the total handed over so far.
size_t pendingRects(std::uint32_t texture) {
    const Overlay::Texture* t = Overlay::texture(texture);
    return t ? t->pending.size() : 0;
}
// Three pictures of different shapes and sizes and no font entry; small enough that each upload
// can be accounted for.
const char* const kSmallAtlas = R"({"sprites": {
    "a": {"shape": "rect", "size": [20, 10], "fill": "#ff0000"},
    "b": {"shape": "ellipse", "size": [16, 16], "fill": "#00ff00"},
    "c": {"shape": "star", "size": [30, 30], "fill": "#0000ff"}
}})";
}  // namespace

// Headless, nothing is drawn; when pixels are wanted, each picture and glyph is drawn once and
// only its own rectangle (with a one-texel cleared border) goes to the texture.
TEST_F(UIWidgets, TheAtlasDrawsOnlyWhatIsUsedAndUploadsOnlyItsRectangles) {
    // The shared atlas may have been used by earlier tests, so its counts are started afresh.
    UIAtlas::reset();
    GameObject* g = make("Pic");
    g->addComponent<UISprite>()->setSpriteName("button");
    label("Headless", g);
    frames(2);
    UIAtlas& shared = UIAtlas::get();
    // With no pixels wanted, the atlas only lays out: it draws no picture and queues no upload.
    EXPECT_EQ(shared.pixelMode(), AtlasPixels::None);
    EXPECT_EQ(shared.picturesDrawn(), 0);
    EXPECT_EQ(pendingRects(shared.texture()), 0u);
    EXPECT_GT(submittedVertices(), 0u);  // laid out and submitted all the same

    UIAtlas a;
    a.loadFromText(kSmallAtlas, "small.json");
    a.setPixelMode(AtlasPixels::OnDemand);
    const std::uint32_t tex = a.texture();
    // The white block is queued before any picture is asked for, so the counts below start at 1.
    ASSERT_EQ(pendingRects(tex), 1u);  // the white block
    const UISpriteData* s = a.sprite("c");
    ASSERT_NE(s, nullptr);
    a.use(*s);
    a.use(*s);
    // The second use finds the picture already drawn and queues nothing more.
    ASSERT_EQ(pendingRects(tex), 2u);
    // The reference points into the list of pending rectangles, so it is read before the glyph
    // below adds another entry.
    const Overlay::PendingRect& pic = Overlay::texture(tex)->pending.back();
    // One cleared texel on each side makes the rectangle 2 larger both ways and moves its corner
    // by -1.
    EXPECT_EQ(pic.w, s->texW + 2);
    EXPECT_EQ(pic.h, s->texH + 2);
    EXPECT_EQ(pic.x, s->texX - 1);
    const UIGlyph* q = a.glyph(U'Q', 57);
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(pendingRects(tex), 3u);
    const Overlay::PendingRect& glyph = Overlay::texture(tex)->pending.back();
    // A glyph gets the same border of one texel as a picture does.
    EXPECT_EQ(glyph.w * glyph.h, (q->width + 2) * (q->height + 2));
    EXPECT_EQ(glyph.rgba[3], 0);  // the border is cleared
    a.glyph(U'Q', 57);
    // Asking again for the same character at the same size takes the stored glyph.
    EXPECT_EQ(pendingRects(tex), 3u);
    // Only pictures count here: neither the white block nor the glyph adds to it.
    EXPECT_EQ(a.picturesDrawn(), 1);
}

// In a window the pictures are drawn ahead on a worker and handed over a share per frame; one
// asked for first is taken at once; every picture reaches the texture exactly once.
TEST_F(UIWidgets, APrewarmedAtlasHandsEveryPictureOverOnce) {
    UIAtlas a;
    a.loadFromText(kSmallAtlas, "small.json");
    const std::uint32_t tex = a.texture();
    a.setPixelMode(AtlasPixels::Prewarm);
    // Asked for right after the start, when the worker may not have come to it yet; it must be
    // ready when this returns, and the worker must not deliver it a second time.
    a.use(*a.sprite("b"));
    // The deadline keeps a worker that never finishes from hanging the test: the loop ends after
    // 10 seconds and the check below fails.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (a.picturesDrawn() < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(a.picturesDrawn(), 3);
    // May already hand over some of the finished pictures. The two uses after it fetch whatever is
    // left, so the total is the same however the share falls.
    a.beginFrame();
    a.use(*a.sprite("a"));
    a.use(*a.sprite("c"));
    EXPECT_EQ(pendingRects(tex), 4u);  // the white block and three pictures
    // Still 3: fetching the finished pictures has not drawn any of them again.
    EXPECT_EQ(a.picturesDrawn(), 3);
}
