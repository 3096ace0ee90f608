// Widgets and panels: the drawable rectangles of the UI tree and the groups that order, fade and
// clip them.
//
// A widget's rectangle lies in its object's local space (layout units), sized width x height and
// placed around the object's origin by its pivot. Widgets draw in the order of their panel (the
// nearest UIPanel above them, by panel depth), then of their own depth; a panel's widgets are
// drawn as one batch of triangles. Alpha cascades: a widget's final alpha is its own times that
// of the nearest widget above it, times its panel's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Fields.h"
#include "math/Math.h"
#include "render/Overlay.h"

namespace hv {

class UIPanel;
class UIGeometry;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Local-to-pixel mapping of a drawn widget: pixel = (a*x + b*y + c, d*x + e*y + f).
struct UIAffine {
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    Vector2 apply(Vector2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    bool invert(Vector2 pixel, Vector2& local) const;
    bool axisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(d) < 1e-6f; }
    float pixelsPerUnit() const { return std::sqrt(b * b + e * e); }  // along local y
};

class UIWidget : public Component {
public:
    UIWidget();
    UIWidget(const UIWidget& o);
    ~UIWidget() override;

    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }
    Color color() const { return color_; }
    void setColor(Color c);
    float alpha() const { return color_.a; }
    void setAlpha(float a);
    // Own alpha times the nearest widget above's final alpha, times the panel's.
    float finalAlpha() const;

    UIPivot pivot() const { return pivot_; }
    void setPivot(UIPivot p);
    // Where the origin lies in the rectangle: (0,0) bottom-left .. (1,1) top-right.
    Vector2 pivotOffset() const;

    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int w);
    void setHeight(int h);
    void setDimensions(int w, int h);
    Vector2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The rectangle in local space (x, y = bottom-left corner).
    Rect localRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;

    // A hit area of its own: the widget catches the pointer even with no event receiver on its
    // object (a blocker behind a dialog). Objects with an event receiver are hit areas anyway.
    bool collider() const { return collider_; }
    void setCollider(bool on) { collider_ = on; }

    // Sets the size the widget's content naturally has (a sprite's picture size).
    virtual void makePixelPerfect() {}
    // Content changed: rebuild cached layout before the next draw.
    void markAsChanged() { ++changeStamp_; }

    // The nearest live panel at or above this object; nullptr when none.
    UIPanel* panel() const;

    // Filled while drawing: appends this widget's triangles to g, in local coordinates.
    virtual void fill(UIGeometry& g) {}
    // Texture the widget draws with; 0 means the shared UI atlas.
    virtual std::uint32_t drawTexture() const { return 0; }
    // Widgets that draw nothing (a bare UIWidget used as a container or hit area).
    virtual bool drawsContent() const { return false; }
    // Called by the draw pass before fill (a label lays out its text and may resize itself).
    virtual void updateLayout() {}
    // Content may reach beyond the rectangle (kept when the rectangle itself is off screen).
    virtual bool drawsOutsideRect() const { return false; }

    // State of the latest draw, for hit tests: whether it was laid out, where, and clipped how.
    bool wasDrawn() const { return drawn_; }
    const UIAffine& drawAffine() const { return affine_; }
    bool screenToLocal(Vector2 pixel, Vector2& local) const { return drawn_ && affine_.invert(pixel, local); }
    // The point lies inside the widget's rectangle and its panels' clip regions (latest draw).
    bool containsScreenPoint(Vector2 pixel) const;

    void fields(Fields& f) override;

    // Live widgets, in no particular order (the draw pass sorts them).
    static const std::vector<UIWidget*>& all();

protected:
    void onLive() override;
    void onUnlive() override;
    virtual void onDimensionsChanged() {}

    int depth_ = 0;
    Color color_ = Color::white;
    UIPivot pivot_ = UIPivot::Center;
    int width_ = 100;
    int height_ = 100;
    bool collider_ = false;
    std::uint32_t changeStamp_ = 1;

private:
    friend class UIRenderer;
    friend class UIEventSystem;
    friend struct UIRegistryAccess;
    int registry_ = -1;
    // Cached per draw.
    bool drawn_ = false;
    UIAffine affine_;
    bool clipped_ = false;
    Rect clipRect_;  // pixels
    long long sortKey_ = 0;  // panel rank, then depth
    // Hierarchy cache: recomputed when the tree it lies in changes (an object or component in it
    // joins, leaves or is switched on or off) or a widget or panel anywhere goes live or stops.
    mutable const Transform* hierRoot_ = nullptr;
    mutable std::uint64_t hierTree_ = 0;
    mutable std::uint32_t hierGeneration_ = 0;
    mutable UIPanel* panel_ = nullptr;
    mutable UIWidget* parentWidget_ = nullptr;
    mutable int alphaFrame_ = -1;
    mutable float finalAlpha_ = 1;
    void resolveHierarchy() const;
    float inheritedAlpha() const;  // final alpha of what lies above (widget or panel)
};

enum class UIClipping { None, Clip };

class UIPanel final : public Component {
public:
    UIPanel() = default;
    UIPanel(const UIPanel& o);
    ~UIPanel() override;

    int depth() const { return depth_; }
    void setDepth(int d);
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    float finalAlpha() const;  // times the alpha of the panels above

    UIClipping clipping() const { return clipping_; }
    void setClipping(UIClipping c) { clipping_ = c; }
    bool hasClipping() const { return clipping_ != UIClipping::None; }
    // Clip region in the panel's local space: centre (x, y) and size (z, w).
    Vector4 baseClipRegion() const { return clipRegion_; }
    void setBaseClipRegion(Vector4 r) { clipRegion_ = r; }
    // Shifts the clip region; a scroll view moves the panel and shifts this the other way so
    // that the region stays in place on screen.
    Vector2 clipOffset() const { return clipOffset_; }
    void setClipOffset(Vector2 o) { clipOffset_ = o; }
    // The clip region in local space, offset included (the whole layout when not clipping).
    Rect finalClipRect() const;

    // The nearest live panel above this one.
    UIPanel* parentPanel() const;
    // Asks every widget of the panel to rebuild its content.
    void refresh();

    void fields(Fields& f) override;

    static const std::vector<UIPanel*>& all();
    // Bumped whenever a panel goes live or stops being live (widgets re-resolve their panel).
    static std::uint32_t generation();

protected:
    void onLive() override;
    void onUnlive() override;

private:
    friend class UIRenderer;
    friend struct UIRegistryAccess;
    int depth_ = 0;
    float alpha_ = 1;
    UIClipping clipping_ = UIClipping::None;
    Vector4 clipRegion_{0, 0, 300, 200};
    Vector2 clipOffset_;
    int registry_ = -1;
    // Per draw.
    std::vector<UIWidget*> drawList_;
    mutable int alphaPass_ = -1;
    mutable float finalAlpha_ = 1;
};

// Triangles of one widget, built in its local coordinates and written in screen pixels.
class UIGeometry {
public:
    UIGeometry(std::vector<OverlayVertex>& out, const UIAffine& affine, float alpha)
        : out_(out), affine_(affine), alpha_(alpha) {}
    const UIAffine& affine() const { return affine_; }
    float pixelsPerUnit() const { return affine_.pixelsPerUnit(); }
    // Final colour of a widget colour (alpha cascade applied).
    std::uint32_t rgba(Color c) const;
    // An axis-aligned local rectangle; uv (u0, v0) goes with (x0, y0).
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, std::uint32_t rgba);
    // A quad given in pixels (glyphs snapped to the pixel grid).
    void pixelQuad(float px0, float py0, float px1, float py1, float u0, float v0, float u1, float v1,
                   std::uint32_t rgba);
    void triangle(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc, std::uint32_t rgba);
    size_t vertexCount() const { return out_.size(); }

private:
    void push(Vector2 pixel, float u, float v, std::uint32_t rgba) {
        out_.push_back({pixel.x, pixel.y, u, v, rgba});
    }
    std::vector<OverlayVertex>& out_;
    UIAffine affine_;
    float alpha_;
};

// Enum fields read and written by name in data ("pivot": "TopLeft").
namespace uienum {
void field(Fields& f, const char* name, int& value, const char* const* names, int count);
template <class E, int N>
void field(Fields& f, const char* name, E& value, const char* const (&names)[N]) {
    int v = static_cast<int>(value);
    field(f, name, v, names, N);
    value = static_cast<E>(v);
}
}  // namespace uienum

}  // namespace hv
