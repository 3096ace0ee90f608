// 2,000 widgets laid out and drawn: the UI pass alone (headless) and with the GL overlay drawn
// offscreen. Target: within 8 ms a frame.
// A label whose font size changes every frame against the same label at a fixed size, drawn
// offscreen: the new size's glyphs are baked and only their rectangles uploaded. Target: within
// 1.5 times the static label's frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "OffscreenRender.h"
#include "harness/Harness.h"
#include "render/Overlay.h"
#include "render/RenderModule.h"
#include "ui/UI.h"

using namespace hv;

namespace {

// 20 panels of 100 widgets: 50 sprites (sliced, simple, filled), 40 labels, 10 bare containers.
// stacked: every panel spreads over the whole screen (20 layers of overdraw); tiled: the panels
// are bands and each widget has its own cell (the screen covered about once).
std::vector<GameObject*> buildScreen(bool stacked) {
    auto* root = GameObject::create("UI Root")->addComponent<UIRoot>();
    std::vector<GameObject*> panels;
    const char* sprites[] = {"button", "Star", "choose", "gold_Xiao", "panel"};
    for (int p = 0; p < 20; ++p) {
        GameObject* pg = GameObject::create("Panel" + std::to_string(p));
        pg->transform().setParent(&root->transform(), false);
        pg->addComponent<UIPanel>()->setDepth(p);
        panels.push_back(pg);
        for (int i = 0; i < 100; ++i) {
            GameObject* g = GameObject::create("W");
            g->transform().setParent(&pg->transform(), false);
            int w = 70, h = 40;
            if (stacked) {
                g->transform().setLocalPosition({-380.0f + (i % 10) * 80.0f + p, -220.0f + (i / 10) * 45.0f, 0});
            } else {  // a band of 2 x 50 cells, 17 x 12 units each
                w = 17;
                h = 12;
                g->transform().setLocalPosition({-416.0f + (i % 50) * 17.0f, -234.0f + (p * 2 + i / 50) * 12.0f, 0});
            }
            if (i < 50) {
                auto* s = g->addComponent<UISprite>();
                s->setSpriteName(sprites[i % 5]);
                s->setDimensions(w, h);
                if (i % 7 == 0) {
                    s->setSpriteName("bar_fill");
                    s->setType(UISpriteType::Filled);
                    s->setFillAmount(0.6f);
                }
                s->setDepth(i % 3);
            } else if (i < 90) {
                auto* l = g->addComponent<UILabel>();
                l->setDimensions(w, h);
                l->setFontSize(stacked ? 16 : 9);
                l->setText(i % 2 ? "Lv " + std::to_string(i) : std::to_string(1000 * p + i));
                l->setDepth(3);
            } else {
                g->addComponent<UIWidget>()->setDimensions(w, h);
            }
        }
    }
    return panels;
}

void BM_UIDraw2000Widgets(benchmark::State& state) {
    hv::testing::Harness h;
    std::vector<GameObject*> panels = buildScreen(true);
    const bool moving = state.range(0) != 0;
    Overlay::clear();
    UIModule::draw();  // first pass bakes the glyphs
    float t = 0;
    for (auto _ : state) {
        if (moving) {
            t += 1.0f;
            for (GameObject* p : panels) p->transform().setLocalPosition({std::sin(t) * 10.0f, 0, 0});
        }
        Overlay::clear();
        UIModule::draw();
    }
    state.counters["widgets"] = UIModule::stats().widgets;
    state.counters["batches"] = UIModule::stats().batches;
    state.counters["vertices"] = UIModule::stats().vertices;
    Overlay::clear();
}
BENCHMARK(BM_UIDraw2000Widgets)->Arg(0)->Arg(1)->ArgNames({"moving"})->Unit(benchmark::kMillisecond);

// The GL frame alone, without widgets: what the offscreen figure includes besides the UI.
void BM_OffscreenGLEmptyFrame(benchmark::State& state) {
    hv::testing::Harness h;
    RenderModule* render = bench::installOffscreen(h, state);
    if (!render) return;
    for (auto _ : state) {
        Overlay::clear();
        render->drawNow();
    }
}
BENCHMARK(BM_OffscreenGLEmptyFrame)->Unit(benchmark::kMillisecond);

void BM_UIDraw2000WidgetsOffscreenGL(benchmark::State& state) {
    hv::testing::Harness h;
    RenderModule* render = bench::installOffscreen(h, state);
    if (!render) return;
    buildScreen(state.range(0) != 0);
    Overlay::clear();
    UIModule::draw();
    render->drawNow();
    for (auto _ : state) {
        Overlay::clear();
        UIModule::draw();
        render->drawNow();
    }
    state.counters["batches"] = UIModule::stats().batches;
    Overlay::clear();
}
BENCHMARK(BM_UIDraw2000WidgetsOffscreenGL)->Arg(0)->Arg(1)->ArgNames({"stacked"})->Unit(benchmark::kMillisecond);

// A small panel with a title label (16 code points) over a sprite, as a victory banner.
UILabel* buildBanner() {
    auto* root = GameObject::create("UI Root")->addComponent<UIRoot>();
    GameObject* pg = GameObject::create("Banner");
    pg->transform().setParent(&root->transform(), false);
    pg->addComponent<UIPanel>();
    auto* back = GameObject::create("Back");
    back->transform().setParent(&pg->transform(), false);
    auto* s = back->addComponent<UISprite>();
    s->setSpriteName("panel");
    s->setDimensions(600, 160);
    auto* lg = GameObject::create("Title");
    lg->transform().setParent(&pg->transform(), false);
    auto* l = lg->addComponent<UILabel>();
    l->setOverflow(UILabelOverflow::ResizeFreely);
    l->setText("VICTORY! +12,345");
    l->setFontSize(32);
    return l;
}

void BM_LabelFontSizeOffscreen(benchmark::State& state) {
    hv::testing::Harness h;
    RenderModule* render = bench::installOffscreen(h, state);
    if (!render) return;
    UILabel* label = buildBanner();
    const bool animated = state.range(0) != 0;
    Overlay::clear();
    UIModule::draw();
    render->drawNow();
    long long frame = 0, uploaded = 0;
    for (auto _ : state) {
        // A pulse over 24 to 96 pixels and back, one size a frame.
        if (animated) label->setFontSize(24 + static_cast<int>(std::abs(frame % 144 - 72)));
        ++frame;
        Overlay::clear();
        UIModule::draw();
        render->drawNow();
        uploaded += render->stats().uploadedTexels;
    }
    state.counters["texels_uploaded_per_frame"] = static_cast<double>(uploaded) / static_cast<double>(frame);
    Overlay::clear();
}
BENCHMARK(BM_LabelFontSizeOffscreen)->Arg(0)->Arg(1)->ArgNames({"animated"})->Unit(benchmark::kMillisecond);

}  // namespace
