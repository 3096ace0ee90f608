/*
 * Maintains the lists of live widgets and panels, works out which panel and parent widget each
 * widget belongs to, and writes the overlay vertices. Going live or ceasing to be live changes a
 * list and bumps a shared generation number, which makes cached hierarchy lookups run again. Alpha
 * flows down through those lookups, from outer panels to inner panels to parent widgets, and is
 * remembered per draw pass. Widget geometry is expressed around the pivot in local space and
 * turned into pixels by the affine only when vertices are written.
 */
#include "ui/UIWidget.h"

#include <algorithm>
#include <iterator>

#include "base/Log.h"
#include "core/Registry.h"
#include "core/SceneLoader.h"
#include "core/Transform.h"

namespace hv {

namespace {
std::vector<UIWidget*>& widgetList() {
    static std::vector<UIWidget*> v;
    return v;
}
std::vector<UIPanel*>& panelList() {
    static std::vector<UIPanel*> v;
    return v;
}
// Bumped when a widget or panel goes live or stops being live.
std::uint32_t& treeGeneration() {
    static std::uint32_t g = 1;
    return g;
}

}  // namespace

// Both lists share this code. Each item stores its own index, so removal needs no search; a
// negative index means it is not listed, which makes repeated adds and removes do nothing.
struct UIRegistryAccess {
template <class T>
static void addTo(std::vector<T*>& list, T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(item);
    ++treeGeneration();
}
template <class T>
static void removeFrom(std::vector<T*>& list, int& slot) {
    if (slot < 0) return;
    size_t i = static_cast<size_t>(slot);
    T* last = list.back();
    // The last item fills the hole and learns its new index: removing A from A, B, C leaves C, B.
    // List order therefore carries no meaning, and removing items while walking the list can skip
    // one.
    list[i] = last;
    last->registry_ = slot;
    list.pop_back();
    // Must follow the line that updates last: when the removed item is itself the last one, both
    // write the same field and -1 has to win.
    slot = -1;
    ++treeGeneration();
}
};

namespace {

const char* const kPivotNames[] = {"TopLeft", "Top", "TopRight", "Left", "Center", "Right",
                                   "BottomLeft", "Bottom", "BottomRight"};
const char* const kClipNames[] = {"None", "Clip"};
}  // namespace

// ---------------------------------------------------------------- enum fields

namespace uienum {
void field(Fields& f, const char* name, int& value, const char* const* names, int count) {
    std::string s = value >= 0 && value < count ? names[value] : "";
    f(name, s);
    if (f.mode() != Fields::Mode::Load) return;
    // Names must match exactly, including case. On a match the value is set; otherwise an
    // exception leaves it as it was.
    for (int i = 0; i < count; ++i)
        if (s == names[i]) {
            value = i;
            return;
        }
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(names[i]);
    // The loader knows the file and the path of the field; a probe read of the same field as a
    // number makes it report them, and the message is completed with the real complaint.
    int probe = 0;
    try {
        f.value(name, probe);
    } catch (const std::exception& e) {
        std::string m = e.what();
        size_t pos = m.rfind(": expected");
        // Keeps the part of the loader's message before its complaint about the number and adds
        // the real one. If the marker is not found, the whole message stays in front.
        throw DataError(str(pos == std::string::npos ? m : m.substr(0, pos), ": unknown value '", s, "' (one of ",
                            list, ")"));
    }
    // Reached when the probe raises nothing; the message then has only the field's name to give.
    throw DataError(str(name, ": unknown value '", s, "' (one of ", list, ")"));
}
}  // namespace uienum

// ---------------------------------------------------------------- affine

bool UIAffine::invert(Vector2 pixel, Vector2& local) const {
    // Solves the 2 by 2 system for the local point. With a = e = 2, b = d = 0, c = 100 and f = 50,
    // pixel (110, 60) gives (5, 5). A determinant near zero means the shape is flattened and has
    // no inverse; local is then left untouched.
    float det = a * e - b * d;
    if (std::fabs(det) < 1e-12f) return false;
    float px = pixel.x - c, py = pixel.y - f;
    local = {(e * px - b * py) / det, (-d * px + a * py) / det};
    return true;
}

// ---------------------------------------------------------------- widget

namespace detail {
// Non-zero while the UI draw pass runs; alpha cascades are memoised per pass.
int uiDrawPass = 0;
}  // namespace detail

UIWidget::UIWidget() = default;

// Copies settings only. With a copied list index, destroying the copy would take the original out
// of the list.
UIWidget::UIWidget(const UIWidget& o)
    : Component(o),
      depth_(o.depth_),
      color_(o.color_),
      pivot_(o.pivot_),
      width_(o.width_),
      height_(o.height_),
      collider_(o.collider_) {}

// Covers a widget destroyed while still live; after onUnlive() it does nothing.
UIWidget::~UIWidget() { UIRegistryAccess::removeFrom(widgetList(), registry_); }

const std::vector<UIWidget*>& UIWidget::all() { return widgetList(); }

void UIWidget::onLive() { UIRegistryAccess::addTo(widgetList(), this, registry_); }

void UIWidget::onUnlive() {
    UIRegistryAccess::removeFrom(widgetList(), registry_);
    drawn_ = false;
}

void UIWidget::setColor(Color c) { color_ = c; }
void UIWidget::setAlpha(float a) { color_.a = Mathf::Clamp01(a); }

void UIWidget::setPivot(UIPivot p) {
    if (pivot_ == p) return;
    pivot_ = p;
    markAsChanged();
}

Vector2 UIWidget::pivotOffset() const {
    // Relies on the enum running row by row from the top left, three to a row. Right is 5, so
    // column 2 and row 1 give (1, 0.5).
    int i = static_cast<int>(pivot_);
    int col = i % 3, row = i / 3;
    return {col * 0.5f, 1.0f - row * 0.5f};
}

void UIWidget::setWidth(int w) { setDimensions(w, height_); }
void UIWidget::setHeight(int h) { setDimensions(width_, h); }
void UIWidget::setDimensions(int w, int h) {
    w = std::max(0, w);
    h = std::max(0, h);
    // An unchanged size, compared after clamping, triggers neither notification.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    markAsChanged();
    onDimensionsChanged();
}

Rect UIWidget::localRect() const {
    Vector2 po = pivotOffset();
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Places the pivot at the local origin: a 100 by 40 widget with a TopLeft pivot spans x 0..100
    // and y -40..0.
    return {-po.x * w, -po.y * h, w, h};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    Rect r = localRect();
    const Transform& t = transform();
    // Corners run bottom left, top left, top right, bottom right.
    return {t.transformPoint({r.xMin(), r.yMin(), 0}), t.transformPoint({r.xMin(), r.yMax(), 0}),
            t.transformPoint({r.xMax(), r.yMax(), 0}), t.transformPoint({r.xMax(), r.yMin(), 0})};
}

void UIWidget::resolveHierarchy() const {
    // Keyed on the tree, not on the transform's pose version: with that, every move of a widget or
    // of anything above it (plates follow their enemies each frame) sent it through this walk.
    const Transform* root = transform().root();
    if (hierRoot_ == root && hierTree_ == root->treeVersion() && hierGeneration_ == treeGeneration()) return;
    // The keys are stored before the walk because it returns early once a panel is found.
    hierRoot_ = root;
    hierTree_ = root->treeVersion();
    hierGeneration_ = treeGeneration();
    panel_ = nullptr;
    parentWidget_ = nullptr;
    // Starts at the widget's own object, so a panel there counts, and stops at the nearest active
    // panel. A parent widget is sought only on the objects above, and the nearest active one is
    // kept.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            Component* comp = c.get();
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* p = dynamic_cast<UIPanel*>(comp)) {
                panel_ = p;
                return;
            }
            if (t != &transform() && !parentWidget_)
                if (auto* w = dynamic_cast<UIWidget*>(comp)) parentWidget_ = w;
        }
    }
}

UIPanel* UIWidget::panel() const {
    resolveHierarchy();
    return panel_;
}

float UIWidget::finalAlpha() const {
    // Within a pass each widget is computed once, however many children ask. Pass 0 means no pass
    // is running, and the value is then worked out afresh each time. Successive passes need
    // different numbers, or old alphas would be reused.
    if (detail::uiDrawPass != 0 && alphaFrame_ == detail::uiDrawPass) return finalAlpha_;
    float a = color_.a * inheritedAlpha();
    alphaFrame_ = detail::uiDrawPass;
    finalAlpha_ = a;
    return a;
}

float UIWidget::inheritedAlpha() const {
    resolveHierarchy();
    // The parent's result already includes the panel's alpha, so the panel is not multiplied in
    // again. A widget at 0.5 under one at 0.5 in a panel at 0.8 ends at 0.2.
    if (parentWidget_) return parentWidget_->finalAlpha();
    return panel_ ? panel_->finalAlpha() : 1.0f;
}

bool UIWidget::containsScreenPoint(Vector2 pixel) const {
    Vector2 local;
    if (!screenToLocal(pixel, local)) return false;
    Rect r = localRect();
    if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
    // Edges count as inside. The clip test uses the screen pixel, not the local point, because
    // clipRect_ is compared in pixels.
    return !clipped_ || clipRect_.contains(pixel);
}

void UIWidget::fields(Fields& f) {
    f("depth", depth_);
    f("color", color_);
    uienum::field(f, "pivot", pivot_, kPivotNames);
    int w = width_, h = height_;
    f("width", w);
    f("height", h);
    if (f.mode() == Fields::Mode::Load) {
        // Written directly instead of through setDimensions(), so loading clamps negative sizes
        // but does not call onDimensionsChanged().
        width_ = std::max(0, w);
        height_ = std::max(0, h);
        markAsChanged();
    }
    f("collider", collider_);
}

// ---------------------------------------------------------------- panel

UIPanel::UIPanel(const UIPanel& o)
    : Component(o),
      depth_(o.depth_),
      alpha_(o.alpha_),
      clipping_(o.clipping_),
      clipRegion_(o.clipRegion_),
      clipOffset_(o.clipOffset_) {}

UIPanel::~UIPanel() { UIRegistryAccess::removeFrom(panelList(), registry_); }

const std::vector<UIPanel*>& UIPanel::all() { return panelList(); }
std::uint32_t UIPanel::generation() { return treeGeneration(); }

void UIPanel::onLive() { UIRegistryAccess::addTo(panelList(), this, registry_); }
void UIPanel::onUnlive() { UIRegistryAccess::removeFrom(panelList(), registry_); }

void UIPanel::setDepth(int d) { depth_ = d; }

UIPanel* UIPanel::parentPanel() const {
    // Starts above the panel's own object and passes over inactive panels, so an inner panel then
    // inherits from the next active one further up.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* p = dynamic_cast<UIPanel*>(c.get()); p && p->isActiveAndEnabled()) return p;
    return nullptr;
}

float UIPanel::finalAlpha() const {
    if (detail::uiDrawPass != 0 && alphaPass_ == detail::uiDrawPass) return finalAlpha_;
    UIPanel* p = parentPanel();
    // Nested panels multiply: 0.5 inside 0.5 gives 0.25. Storing the result per pass also saves
    // repeating the walk up the tree for each widget that asks.
    finalAlpha_ = p ? alpha_ * p->finalAlpha() : alpha_;
    alphaPass_ = detail::uiDrawPass;
    return finalAlpha_;
}

Rect UIPanel::finalClipRect() const {
    float w = clipRegion_.z, h = clipRegion_.w;
    // The region holds its centre in x and y and its size in z and w. A region of (0, 0, 200, 100)
    // with an offset of (30, 0) covers x -70..130 and y -50..50.
    return {clipRegion_.x + clipOffset_.x - w * 0.5f, clipRegion_.y + clipOffset_.y - h * 0.5f, w, h};
}

void UIPanel::refresh() {
    for (UIWidget* w : UIWidget::all())
        if (w->panel() == this) w->markAsChanged();
}

void UIPanel::fields(Fields& f) {
    f("depth", depth_);
    f("alpha", alpha_);
    uienum::field(f, "clipping", clipping_, kClipNames);
    f("clipRegion", clipRegion_);
    f("clipOffset", clipOffset_);
}

// ---------------------------------------------------------------- geometry

std::uint32_t UIGeometry::rgba(Color c) const {
    // Works on a by-value copy, so the caller's colour keeps its own alpha.
    c.a *= alpha_;
    return c.toRGBA8();
}

void UIGeometry::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                      std::uint32_t rgba) {
    // All four corners go through the affine, so a rotated or skewed widget keeps its shape. The
    // two triangles share the diagonal from p00 to p11, and v0 belongs to the y0 edge.
    Vector2 p00 = affine_.apply({x0, y0}), p10 = affine_.apply({x1, y0});
    Vector2 p11 = affine_.apply({x1, y1}), p01 = affine_.apply({x0, y1});
    const OverlayVertex v[6] = {{p00.x, p00.y, u0, v0, rgba}, {p10.x, p10.y, u1, v0, rgba}, {p11.x, p11.y, u1, v1, rgba},
                                {p00.x, p00.y, u0, v0, rgba}, {p11.x, p11.y, u1, v1, rgba}, {p01.x, p01.y, u0, v1, rgba}};
    out_.insert(out_.end(), std::begin(v), std::end(v));  // one growth check for the six
}

void UIGeometry::pixelQuad(float px0, float py0, float px1, float py1, float u0, float v0, float u1, float v1,
                           std::uint32_t rgba) {
    // Positions are already in pixels here and bypass the affine.
    const OverlayVertex v[6] = {{px0, py0, u0, v0, rgba}, {px1, py0, u1, v0, rgba}, {px1, py1, u1, v1, rgba},
                                {px0, py0, u0, v0, rgba}, {px1, py1, u1, v1, rgba}, {px0, py1, u0, v1, rgba}};
    out_.insert(out_.end(), std::begin(v), std::end(v));
}

void UIGeometry::triangle(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc, std::uint32_t rgba) {
    // Vertices keep the caller's order, so the winding chosen there carries through unless the
    // affine mirrors it.
    push(affine_.apply(a), ua.x, ua.y, rgba);
    push(affine_.apply(b), ub.x, ub.y, rgba);
    push(affine_.apply(c), uc.x, uc.y, rgba);
}

HV_REGISTER_COMPONENT(UIWidget);
HV_REGISTER_COMPONENT(UIPanel);

}  // namespace hv
