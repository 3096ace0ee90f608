// Edge anchors: the maths of an edge's move, and the component that applies it.
#include "ui/UIAnchor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace hv {

namespace {
const char* const kEdgeXNames[] = {"None", "Left", "Right", "Stretch"};
const char* const kEdgeYNames[] = {"None", "Bottom", "Top", "Stretch"};

// A root's visible and authored sizes, in layout units.
Vector2 visibleOf(const UIRoot& r) { return {r.activeWidth(), r.activeHeight()}; }
Vector2 referenceOf(const UIRoot& r) {
    return {static_cast<float>(r.manualWidth()), static_cast<float>(r.manualHeight())};
}

std::vector<UIAnchor*>& anchorList() {
    static std::vector<UIAnchor*> v;
    return v;
}
void forget(UIAnchor* a) {
    auto& v = anchorList();
    v.erase(std::remove(v.begin(), v.end(), a), v.end());
}

// The move of one axis: an edge moves by half the extra room, toward its own side.
float axisShift(int side, float visible, float reference) { return side * (visible - reference) * 0.5f; }
int sideOf(UIEdgeX x) { return x == UIEdgeX::Left ? -1 : x == UIEdgeX::Right ? 1 : 0; }
int sideOf(UIEdgeY y) { return y == UIEdgeY::Bottom ? -1 : y == UIEdgeY::Top ? 1 : 0; }

// One axis of a fraction rectangle, [lo, hi] of the reference, as fractions of the visible size.
void axisRect(float& lo, float& size, int side, bool stretch, float visible, float reference) {
    if (!(visible > 0.0f) || (side == 0 && !stretch)) return;  // an axis without an edge scales with the screen
    float a = lo * reference, b = (lo + size) * reference;  // layout units from the reference's start
    const float grow = visible - reference;
    if (stretch) {
        b += grow;
    } else {
        // From the reference's start to the visible start is half the extra room.
        const float move = grow * 0.5f + axisShift(side, visible, reference);
        a += move;
        b += move;
    }
    lo = a / visible;
    size = (b - a) / visible;
}
}  // namespace

// ---------------------------------------------------------------- maths

namespace uianchor {

Vector2 shift(UIEdges e, Vector2 visible, Vector2 reference) {
    return {axisShift(sideOf(e.x), visible.x, reference.x), axisShift(sideOf(e.y), visible.y, reference.y)};
}

Vector2 growth(UIEdges e, Vector2 visible, Vector2 reference) {
    return {e.x == UIEdgeX::Stretch ? visible.x - reference.x : 0.0f,
            e.y == UIEdgeY::Stretch ? visible.y - reference.y : 0.0f};
}

Rect fractionRect(Rect f, UIEdges e, Vector2 visible, Vector2 reference) {
    if (visible == reference) return f;  // exactly as given, edges included
    Rect r = f;
    axisRect(r.x, r.width, sideOf(e.x), e.x == UIEdgeX::Stretch, visible.x, reference.x);
    axisRect(r.y, r.height, sideOf(e.y), e.y == UIEdgeY::Stretch, visible.y, reference.y);
    return r;
}

Vector2 visibleSize() {
    const UIRoot* r = UIRoot::first();
    return r ? visibleOf(*r) : referenceSize();
}

Vector2 referenceSize() {
    const UIRoot* r = UIRoot::first();
    if (!r) return {static_cast<float>(UIRoot::STANDARD_SCREEN_WIDTH), static_cast<float>(UIRoot::STANDARD_SCREEN_HEIGHT)};
    return referenceOf(*r);
}

bool parse(const std::string& name, UIEdges& out) {
    struct Entry {
        const char* name;
        UIEdges edges;
    };
    static const Entry table[] = {
        {"", {}},
        {"None", {}},
        {"Left", {UIEdgeX::Left, UIEdgeY::None}},
        {"Right", {UIEdgeX::Right, UIEdgeY::None}},
        {"Top", {UIEdgeX::None, UIEdgeY::Top}},
        {"Bottom", {UIEdgeX::None, UIEdgeY::Bottom}},
        {"TopLeft", {UIEdgeX::Left, UIEdgeY::Top}},
        {"TopRight", {UIEdgeX::Right, UIEdgeY::Top}},
        {"BottomLeft", {UIEdgeX::Left, UIEdgeY::Bottom}},
        {"BottomRight", {UIEdgeX::Right, UIEdgeY::Bottom}},
    };
    for (const Entry& t : table)
        if (name == t.name) {
            out = t.edges;
            return true;
        }
    return false;
}

}  // namespace uianchor

// ---------------------------------------------------------------- component

UIAnchor::UIAnchor(const UIAnchor& o)
    : Component(o),
      edges_(o.edges_),
      captured_(o.captured_),
      reference_(o.reference_),
      referenceSize_(o.referenceSize_) {}

UIAnchor::~UIAnchor() { forget(this); }

void UIAnchor::fields(Fields& f) {
    uienum::field(f, "horizontal", edges_.x, kEdgeXNames);
    uienum::field(f, "vertical", edges_.y, kEdgeYNames);
}

void UIAnchor::setEdges(UIEdges e) {
    edges_ = e;
    apply(true);
}

void UIAnchor::setReferencePosition(Vector3 p) {
    capture();
    reference_ = p;
    apply(true);
}

// A copy of a placed object keeps the original's reference, not the moved position.
void UIAnchor::capture() {
    if (captured_) return;
    captured_ = true;
    reference_ = transform().localPosition();
    if (const UIWidget* w = gameObject().getComponent<UIWidget>()) referenceSize_ = w->localSize();
}

void UIAnchor::onAwake() { capture(); }

void UIAnchor::onLive() {
    if (std::find(anchorList().begin(), anchorList().end(), this) == anchorList().end()) anchorList().push_back(this);
    apply(true);
}

void UIAnchor::onUnlive() { forget(this); }

UIRoot* UIAnchor::root() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (UIRoot* r = t->gameObject().getComponent<UIRoot>()) return r;
    return nullptr;
}

void UIAnchor::apply(bool force) {
    capture();
    // Placed under its root, an anchor moves again only when the root's visible size changes;
    // that test runs every frame, so it does not walk up the tree to find the root.
    if (!force && applied_)
        if (const UIRoot* placed = placedUnder_.get(); placed && visibleOf(*placed) == lastVisible_) return;
    // A screen is often made first and put under the root after (its start may already read
    // places): until then the top of its own tree stands for the root, in layout units.
    UIRoot* under = root();
    UIRoot* r = under ? under : UIRoot::first();
    if (!r) return;  // no root at all: nothing says what the reference is
    const Vector2 visible = visibleOf(*r);
    if (!force && applied_ && visible == lastVisible_) return;
    applied_ = under != nullptr;
    placedUnder_ = under;
    lastVisible_ = visible;
    const Vector2 reference = referenceOf(*r);
    const Transform* frame = under ? &under->transform() : &transform();
    if (!under)
        while (frame->parent()) frame = frame->parent();

    // Layout units are the root's local units; the parent may scale them.
    const Vector2 s = uianchor::shift(edges_, visible, reference);
    const Vector3 world = frame->transformVector({s.x, s.y, 0.0f});
    const Transform* parent = transform().parent();
    const Vector3 local = parent ? parent->inverseTransformVector(world) : world;
    const Vector3 at = reference_ + Vector3(local.x, local.y, 0.0f);
    if (transform().localPosition() != at) transform().setLocalPosition(at);

    if (edges_.x != UIEdgeX::Stretch && edges_.y != UIEdgeY::Stretch) return;
    UIWidget* w = gameObject().getComponent<UIWidget>();
    if (!w) return;
    const Vector2 g = uianchor::growth(edges_, visible, reference);
    // The widget's own units: layout units divided by the scale between it and the root.
    const Vector3 unit = transform().inverseTransformVector(frame->transformVector({1.0f, 1.0f, 0.0f}));
    const float gx = std::fabs(unit.x) > 1e-6f ? g.x * std::fabs(unit.x) : 0.0f;
    const float gy = std::fabs(unit.y) > 1e-6f ? g.y * std::fabs(unit.y) : 0.0f;
    w->setDimensions(static_cast<int>(std::lround(std::max(0.0f, referenceSize_.x + gx))),
                     static_cast<int>(std::lround(std::max(0.0f, referenceSize_.y + gy))));
}

void UIAnchor::placeAt(Transform& t, Vector3 reference) {
    if (UIAnchor* a = t.gameObject().getComponent<UIAnchor>())
        a->setReferencePosition(reference);
    else
        t.setLocalPosition(reference);
}

void UIAnchor::applyAll() {
    for (UIAnchor* a : anchorList()) a->apply();
}

HV_REGISTER_COMPONENT(UIAnchor);

}  // namespace hv
