/*
 * Lays out the widgets, turns them into overlay batches and feeds the pointer at the start of a
 * frame. A draw pass sorts panels, then the widgets inside each, and appends their triangles to
 * one scratch buffer that is flushed whenever texture or panel changes. It also stamps each listed
 * widget with a sort key, a drawn flag and its clip state, which hit testing reads in the next
 * beginFrame. The renderer is a single shared instance, and its counters sit in one file-wide
 * struct that each pass resets.
 */
#include "ui/UIModule.h"

#include <algorithm>

#include "core/Screen.h"
#include "core/Transform.h"
#include "render/Overlay.h"
#include "render/RenderModule.h"
#include "ui/UIAnchor.h"
#include "ui/UIAtlas.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace hv {

namespace detail {
extern int uiDrawPass;
}

namespace {
UIDrawStats gStats;

// Writes out even when there is no overlap: x ranges 0..10 and 20..30 give x 20 with width 0 and
// false. Rectangles that only touch also return false.
bool intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}

// Maps a transform's local points to pixels. World y runs -1..1 over the screen height, so one
// world unit is half the height on both axes: at 800 x 480, world (0.5, 0) lands on pixel (520,
// 240). Local z is left out.
UIAffine affineOf(const Transform& t) {
    const Matrix4x4& m = t.localToWorldMatrix();
    float hw = Screen::width() * 0.5f, hh = Screen::height() * 0.5f;
    UIAffine a;
    a.a = hh * m.get(0, 0);
    a.b = hh * m.get(0, 1);
    a.c = hh * m.get(0, 3) + hw;
    a.d = hh * m.get(1, 0);
    a.e = hh * m.get(1, 1);
    a.f = hh * m.get(1, 3) + hh;
    return a;
}

// All four corners are needed because a rotated rectangle reaches past any two of them: a 100
// pixel square turned 45 degrees has a box about 141 pixels wide.
Rect pixelBounds(const UIAffine& a, const Rect& r) {
    Vector2 p[4] = {a.apply({r.xMin(), r.yMin()}), a.apply({r.xMax(), r.yMin()}), a.apply({r.xMax(), r.yMax()}),
                    a.apply({r.xMin(), r.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

class UIRenderer {
public:
    struct PanelEntry {
        UIPanel* panel;
        int depth;
        int id;
        // Not owned: points at a panel's drawList_ or at implicitList, and is rebuilt in each
        // pass.
        std::vector<UIWidget*>* list;
    };
    std::vector<PanelEntry> panels;
    std::vector<UIWidget*> implicitList;
    std::vector<OverlayVertex> scratch;
    // Largest batch so far; it never shrinks, so later buffers are reserved at a size that has
    // already been needed.
    size_t lastBatchSize = 1024;

    static UIRenderer& get() {
        static UIRenderer r;
        return r;
    }

    // The panel's clip rectangle in pixels, intersected with its parents'; false when unclipped.
    static bool panelClip(UIPanel* p, Rect& out) {
        bool has = false;
        Rect acc{-1e9f, -1e9f, 2e9f, 2e9f};
        for (UIPanel* q = p; q; q = q->parentPanel()) {
            // An unclipped panel adds nothing, but the walk goes on, since a parent may still
            // clip.
            if (!q->hasClipping()) continue;
            Rect local = q->finalClipRect();
            Rect px = pixelBounds(affineOf(q->transform()), local);
            Rect r;
            // The result can be ignored: rectangles that miss each other leave an empty r, which
            // keeps everything clipped away.
            intersect(acc, px, r);
            acc = r;
            has = true;
        }
        out = acc;
        return has;
    }

    void flush(std::vector<OverlayVertex>& verts, std::uint32_t texture, bool clip, const Rect& clipRect, int& order) {
        // Returning before order++ means an empty buffer uses up no order number and counts as no
        // batch.
        if (verts.empty()) return;
        OverlayBatch b;
        b.order = order++;
        b.texture = texture;
        b.clip = clip;
        b.clipRect = clipRect;
        gStats.vertices += static_cast<int>(verts.size());
        lastBatchSize = std::max(lastBatchSize, verts.size());
        b.vertices = std::move(verts);
        Overlay::submit(std::move(b));
        ++gStats.batches;
        // The old storage went to the overlay with the move, so the caller's buffer is replaced
        // here and can be appended to at once.
        verts = Overlay::acquireVertices();
        verts.reserve(lastBatchSize);
    }

    void draw() {
        gStats = {};
        // Skips 0, so a pass always runs with a nonzero number.
        if (++detail::uiDrawPass == 0) detail::uiDrawPass = 1;
        UIAtlas& atlas = UIAtlas::get();
        atlas.setPixelMode(pixelMode());
        atlas.beginFrame();
        const std::uint32_t atlasTex = atlas.texture();
        for (UIRoot* r : UIRoot::all()) r->updateScale();
        UIAnchor::applyAll();  // anchors made during this frame's update

        panels.clear();
        implicitList.clear();
        // Widgets without a panel form a group at depth 0. Its id of -1 puts it ahead of depth 0
        // panels with higher ids, but after panels of negative depth.
        panels.push_back({nullptr, 0, -1, &implicitList});
        for (UIPanel* p : UIPanel::all()) {
            p->drawList_.clear();
            panels.push_back({p, p->depth(), p->instanceID(), &p->drawList_});
        }
        for (UIWidget* w : UIWidget::all()) {
            w->drawn_ = false;
            UIPanel* p = w->panel();
            (p ? p->drawList_ : implicitList).push_back(w);
        }
        std::sort(panels.begin(), panels.end(), [](const PanelEntry& a, const PanelEntry& b) {
            // std::sort is not stable, so the id settles equal depths; otherwise overlapping
            // panels could swap places between frames.
            return a.depth != b.depth ? a.depth < b.depth : a.id < b.id;
        });
        gStats.widgets = static_cast<int>(UIWidget::all().size());
        // The group for widgets without a panel is not counted.
        gStats.panels = static_cast<int>(panels.size()) - 1;

        const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        long long seq = 0;
        int order = kUIOverlayOrder;
        scratch.clear();
        for (PanelEntry& pe : panels) {
            std::vector<UIWidget*>& list = *pe.list;
            if (list.empty()) continue;
            std::sort(list.begin(), list.end(), [](const UIWidget* a, const UIWidget* b) {
                return a->depth() != b->depth() ? a->depth() < b->depth() : a->instanceID() < b->instanceID();
            });
            Rect clipRect = screen;
            // For an unclipped panel, panelClip still overwrites clipRect with its huge starting
            // rectangle; the clip flag tells whether the rectangle applies.
            bool clip = pe.panel && panelClip(pe.panel, clipRect);
            Rect visible = screen;
            if (clip) intersect(screen, clipRect, visible);
            std::uint32_t texture = atlasTex;
            for (UIWidget* w : list) {
                // Set before the skips below, so a transparent or contentless widget can still be
                // hit. The key keeps rising across panels, so a higher key means drawn later and
                // lying on top.
                w->sortKey_ = ++seq;
                w->updateLayout();
                w->affine_ = affineOf(w->transform());
                w->clipped_ = clip;
                w->clipRect_ = clipRect;
                w->drawn_ = true;
                if (!w->drawsContent()) continue;
                float inherited = w->inheritedAlpha();
                if (w->color().a * inherited <= 0.002f) continue;
                Rect bounds = pixelBounds(w->affine_, w->localRect());
                Rect tmp;
                if (!intersect(bounds, visible, tmp) && !w->drawsOutsideRect()) continue;
                std::uint32_t tex = w->drawTexture();
                if (tex == 0) tex = atlasTex;
                if (tex != texture) {
                    // Triangles collected so far belong to the old texture and must go out first.
                    // Widgets using atlas, atlas, own, atlas make three batches; a panel that
                    // starts with its own texture makes no empty one.
                    flush(scratch, texture, clip, clipRect, order);
                    texture = tex;
                }
                size_t before = scratch.size();
                UIGeometry g(scratch, w->affine_, inherited);
                w->fill(g);
                if (scratch.size() > before) ++gStats.drawn;
            }
            // Ends the batch with the panel, because a batch carries just one clip rectangle.
            flush(scratch, texture, clip, clipRect, order);
        }
    }

    // Pictures are drawn only for a backend that draws pixels; a window also draws them ahead.
    static AtlasPixels pixelMode() {
        Engine* e = Engine::instance();
        RenderModule* r = e ? e->module<RenderModule>() : nullptr;
        if (!r || !r->drawsPixels()) return AtlasPixels::None;
        return r->backend() == RenderBackend::Window ? AtlasPixels::Prewarm : AtlasPixels::OnDemand;
    }
};

UIModule::UIModule() { order = -50; }

// The pointer state (the fingers down, what each pressed, the hovered object) belongs to one
// engine's input and ends with it: a finger still down when an engine ended would make the next
// engine's first press of that finger a move, and the widget under it would never hear of it.
UIModule::~UIModule() { UICamera::cancelAll(); }

// Scales and anchors are settled before input, so touches meet widgets at their current places.
void UIModule::beginFrame() {
    for (UIRoot* r : UIRoot::all()) r->updateScale();
    UIAnchor::applyAll();  // before touches are hit-tested against the new places
    UICamera::processInput();
}

void UIModule::afterLateUpdate() { UIRenderer::get().draw(); }

bool UIModule::checkResources(std::string& error) {
    const UIAtlas& atlas = UIAtlas::get();
    if (atlas.fontError().empty()) return true;
    error = atlas.fontError();
    return false;
}

void UIModule::draw() { UIRenderer::get().draw(); }

// The reference stays valid, but its numbers restart with the next draw.
const UIDrawStats& UIModule::stats() { return gStats; }

}  // namespace hv
