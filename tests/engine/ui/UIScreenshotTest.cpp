// Draws a test screen offscreen through the GL backend and looks at the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "UITestUtil.h"
#include "engine/ScopedEnv.h"
#include "core/Screen.h"
#include "render/RenderModule.h"

using namespace hv;

namespace {

struct Image {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    // Pixel at (x, y) from the bottom-left.
    const std::uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4]; }
};

}  // namespace

TEST(UIScreenshot, ATestScreenDrawsTextSpritesAndControls) {
    hv::testing::Harness h;
    hv::test::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    std::string err;
    auto m = createRenderModule(RenderBackend::Offscreen, 800, 480, &err);
    if (!m || !m->drawsPixels()) GTEST_SKIP() << "no offscreen OpenGL context here: " << err;
    RenderModule* render = m.get();
    h.engine().addModule(std::move(m));
    h.engine().addModule(std::make_unique<InputModule>());
    h.engine().addModule(std::make_unique<UIModule>());
    ASSERT_EQ(Screen::width(), 800);

    auto* root = GameObject::create("UI Root")->addComponent<UIRoot>();
    auto make = [&](const char* name, Vector2 pos, GameObject* parent) {
        GameObject* g = GameObject::create(name);
        g->transform().setParent(parent ? &parent->transform() : &root->transform(), false);
        g->transform().setLocalPosition({pos.x, pos.y, 0});
        return g;
    };
    GameObject* screen = make("Screen", {}, nullptr);
    screen->addComponent<UIPanel>();
    auto* back = make("Back", {}, screen)->addComponent<UISprite>();
    back->setSpriteName("panel");
    back->setDimensions(760, 440);

    // Label: yellow text in the top-left quarter.
    auto* label = make("Title", {-360, 200}, screen)->addComponent<UILabel>();
    label->setPivot(UIPivot::TopLeft);
    label->setDimensions(320, 50);
    label->setFontSize(40);
    label->setColor(Color(1, 1, 0, 1));
    label->setText("HALVASTER 42");
    label->setDepth(2);

    // Filled sprite: the left 30 % of a white bar.
    auto* bar = make("Bar", {-300, 60}, screen)->addComponent<UISprite>();
    bar->setSpriteName("white");
    bar->setPivot(UIPivot::Left);
    bar->setDimensions(400, 40);
    bar->setType(UISpriteType::Filled);
    bar->setFillAmount(0.3f);
    bar->setColor(Color(0, 1, 0, 1));
    bar->setDepth(2);

    // Disabled button.
    GameObject* bg = make("Button", {200, -60}, screen);
    auto* bs = bg->addComponent<UISprite>();
    bs->setSpriteName("choose");
    bs->setDimensions(200, 70);
    bs->setDepth(2);
    auto* button = bg->addComponent<UIButton>();
    auto* bl = make("Label", {}, bg)->addComponent<UILabel>();
    bl->setText("UPGRADE");
    bl->setColor(Color::black);
    bl->setDepth(3);

    // Slider at 0.5.
    GameObject* sg = make("Slider", {-200, -150}, screen);
    auto* track = sg->addComponent<UISprite>();
    track->setSpriteName("bar_bg");
    track->setDimensions(300, 24);
    track->setDepth(2);
    auto* fill = make("Fill", {-150, 0}, sg)->addComponent<UISprite>();
    fill->setSpriteName("bar_fill");
    fill->setPivot(UIPivot::Left);
    fill->setDimensions(300, 24);
    fill->setType(UISpriteType::Filled);
    fill->setColor(Color(0.2f, 0.6f, 1, 1));
    fill->setDepth(3);
    auto* thumb = make("Thumb", {}, sg);
    auto* knob = thumb->addComponent<UISprite>();
    knob->setSpriteName("circle");
    knob->setDimensions(40, 40);
    knob->setDepth(4);
    auto* slider = sg->addComponent<UISlider>();
    slider->setForeground(fill);
    slider->setThumb(&thumb->transform());
    slider->setValue(0.5f);

    h.stepFrames(1);
    button->setIsEnabled(false);
    h.stepFrames(20);

    Image img;
    ASSERT_TRUE(render->readPixels(img.px, img.w, img.h));
    ASSERT_EQ(img.w, 800);
    ASSERT_EQ(img.h, 480);
    const std::string out = (std::filesystem::temp_directory_path() / "halvaster-ui-screen.png").string();
    render->saveScreenshot(out);

    // Not blank: many distinct colours.
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < img.px.size(); i += 4 * 37)
        colours.insert(img.px[i] | img.px[i + 1] << 8 | img.px[i + 2] << 16);
    EXPECT_GT(colours.size(), 20u) << out;

    // Text pixels where the label is: yellow glyph pixels in its box, none just below it.
    auto yellow = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 90; };
    int inLabel = 0, belowLabel = 0;
    for (int y = 400; y < 440; ++y)
        for (int x = 40; x < 360; ++x) inLabel += yellow(img.at(x, y));
    for (int y = 330; y < 370; ++y)
        for (int x = 40; x < 360; ++x) belowLabel += yellow(img.at(x, y));
    EXPECT_GT(inLabel, 300) << out;
    EXPECT_EQ(belowLabel, 0) << out;

    // The filled bar: green over its first 30 %, not beyond.
    auto green = [](const std::uint8_t* p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; };
    EXPECT_TRUE(green(img.at(100 + 60, 300)));
    EXPECT_FALSE(green(img.at(100 + 200, 300)));

    // The disabled button shows its grey look: a mid grey at its centre, not white.
    const std::uint8_t* c = img.at(515, 180);
    EXPECT_NEAR(c[0], 128, 20) << out;
    EXPECT_NEAR(c[0], c[2], 10);

    // The slider's thumb sits at the middle of its track.
    const std::uint8_t* k = img.at(200, 90);
    EXPECT_GT(k[0], 180) << out;
    EXPECT_GT(k[1], 180);
}
