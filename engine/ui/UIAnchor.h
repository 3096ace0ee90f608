// Edge anchors: screens are laid out on the root's reference size (800 x 480), but a phone shows
// more layout units across (20:9) or up (4:3) than that. An anchor keeps an object at the
// distance from a screen edge that it has on the reference layout, and a stretched widget keeps
// its margins to both edges, so a full-screen picture covers any shape.
//
// The object's authored local position is its place on the reference layout; the anchor adds
// the move of its edge (half the difference between the visible and the reference size) and
// recomputes it whenever the visible size changes. Horizontal and vertical choices are
// independent, so a corner is one of each. The anchor owns the object's position: code that
// moves an anchored object sets its reference place (setReferencePosition), and a tween moves a
// parent or a child of it instead.
#pragma once

#include <string>

#include "core/Component.h"
#include "math/Math.h"

namespace hv {

class UIRoot;

enum class UIEdgeX { None, Left, Right, Stretch };
enum class UIEdgeY { None, Bottom, Top, Stretch };

struct UIEdges {
    UIEdgeX x = UIEdgeX::None;
    UIEdgeY y = UIEdgeY::None;
    bool operator==(const UIEdges&) const = default;
};

namespace uianchor {

// How far an anchored point moves, in layout units, when `visible` layout units show instead of
// `reference` (a stretched axis keeps its centre).
Vector2 shift(UIEdges e, Vector2 visible, Vector2 reference);
// How much a stretched widget grows on each axis (0 on an axis that is not stretched).
Vector2 growth(UIEdges e, Vector2 visible, Vector2 reference);
// A rectangle given in fractions of the reference layout (x, y from the bottom-left), anchored
// by e, as fractions of the visible layout; on an axis without an edge the fractions stay as
// they are (they scale with the screen).
Rect fractionRect(Rect fractions, UIEdges e, Vector2 visible, Vector2 reference);
// The layout units the first interface root shows across and up, and its reference size
// (both 800 x 480 without a root).
Vector2 visibleSize();
Vector2 referenceSize();
// The edges of a corner or side name: "" or "None", "Left", "Right", "Top", "Bottom",
// "TopLeft", "TopRight", "BottomLeft", "BottomRight"; false for any other name.
bool parse(const std::string& name, UIEdges& out);

}  // namespace uianchor

class UIAnchor final : public Component {
public:
    UIAnchor() = default;
    UIAnchor(const UIAnchor& o);
    ~UIAnchor() override;

    UIEdges edges() const { return edges_; }
    void setEdges(UIEdges e);
    // The place on the reference layout (local to the parent); applied at once.
    Vector3 referencePosition() const { return reference_; }
    void setReferencePosition(Vector3 p);

    // Places the object for its root's visible size when that has changed (or always, forced).
    void apply(bool force = false);
    // Every live anchor (the UI module calls this before input and before drawing).
    static void applyAll();
    // Puts an object at a reference place: through its anchor when it has one, else directly.
    static void placeAt(Transform& t, Vector3 reference);

    void fields(Fields& f) override;

protected:
    void onAwake() override;
    void onLive() override;
    void onUnlive() override;

private:
    void capture();
    UIRoot* root() const;

    UIEdges edges_;
    bool captured_ = false;
    Vector3 reference_;
    Vector2 referenceSize_;  // the widget's authored size, for stretching
    bool applied_ = false;
    Ref<UIRoot> placedUnder_;  // the root it was last placed under
    Vector2 lastVisible_;
};

}  // namespace hv
