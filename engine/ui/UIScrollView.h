// Scrolling: UIScrollView drags its panel (with clipping) and lets it coast with momentum, keeping
// the content within the clip region; SpringPanel and SpringPosition move a panel or any object
// toward a target with the spring step below; UIDragScrollView hands drags on a child (a cell,
// a backdrop) to the scroll view above it.
//
// The spring step: the frame time t is capped at 1 s and counted in whole milliseconds
// n = round(t * 1000); the position moves the fraction 1 - (1 - 0.001 * strength)^n of the way to
// the target, computed as n successive linear steps of 0.001 * strength.
#pragma once

#include "core/Behaviour.h"
#include "ui/UIEvents.h"
#include "ui/UIWidget.h"

namespace hv {

struct UIMath {
    // The fraction of the remaining distance covered by one spring step.
    static float springFraction(float strength, float deltaTime);
    static Vector3 springLerp(Vector3 from, Vector3 to, float strength, float deltaTime);
    static float springLerp(float from, float to, float strength, float deltaTime);
};

class SpringPanel final : public Behaviour {
public:
    SpringPanel() = default;
    SpringPanel(const SpringPanel& o) : Behaviour(o), target(o.target), strength(o.strength) {}

    // Starts (or retargets) the spring of the panel on go toward a local position.
    static SpringPanel* begin(GameObject* go, Vector3 target, float strength);
    // Stops a running spring on go (no finished call).
    static void stop(GameObject* go);

    Vector3 target;
    float strength = 10.0f;
    UIEventList<> onFinished;  // when the panel arrives (within 0.01 units; it is then put there)

    void update() override;
    void fields(Fields& f) override;
};

class SpringPosition final : public Behaviour {
public:
    SpringPosition() = default;
    SpringPosition(const SpringPosition& o)
        : Behaviour(o), target(o.target), strength(o.strength), worldSpace(o.worldSpace) {}

    static SpringPosition* begin(GameObject* go, Vector3 target, float strength);

    Vector3 target;
    float strength = 10.0f;
    bool worldSpace = false;
    UIEventList<> onFinished;

    void update() override;
    void fields(Fields& f) override;
};

class UIScrollView final : public Behaviour, public UIEventReceiver {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    UIScrollView() = default;
    UIScrollView(const UIScrollView& o);

    Movement movement() const { return movement_; }
    void setMovement(Movement m) { movement_ = m; }
    DragEffect dragEffect() const { return dragEffect_; }
    void setDragEffect(DragEffect e) { dragEffect_ = e; }
    bool restrictWithinPanel() const { return restrict_; }
    void setRestrictWithinPanel(bool on) { restrict_ = on; }
    // Momentum decay rate per second.
    float dampen() const { return dampen_; }
    void setDampen(float d) { dampen_ = d; }

    UIPanel* panel() const;
    // Bounds of every widget below the panel, in the panel's local space.
    bool contentBounds(Rect& out) const;
    // The move (panel local units) that brings the content back within the clip region.
    Vector2 constrainOffset() const;
    bool isDragging() const { return dragging_; }
    Vector2 currentMomentum() const { return velocity_; }  // units per second

    // Moves the panel and shifts its clip offset back so the clip region stays put.
    void moveRelative(Vector3 delta);
    // Puts the content back within the clip region, at once or through a spring of strength 13.
    bool restrictWithinBounds(bool instant);

    void press(bool pressed);
    void drag(Vector2 pixelDelta);

    UIEventList<> onDragFinished;

    void onPointerPress(bool pressed) override { press(pressed); }
    void onPointerDrag(Vector2 delta) override { drag(delta); }

    void update() override;
    void onDisable() override;
    void fields(Fields& f) override;

private:
    Movement movement_ = Movement::Horizontal;
    DragEffect dragEffect_ = DragEffect::MomentumAndSpring;
    bool restrict_ = true;
    float dampen_ = 6.0f;
    bool dragging_ = false;
    Vector2 velocity_;
    bool settling_ = false;
};

// Sends presses and drags on its object to a scroll view (the field, else the first one above).
class UIDragScrollView final : public Behaviour, public UIEventReceiver {
public:
    UIDragScrollView() = default;
    UIDragScrollView(const UIDragScrollView& o) = default;

    UIScrollView* scrollView() const;

    void onPointerPress(bool pressed) override;
    void onPointerDrag(Vector2 delta) override;
    void fields(Fields& f) override;

private:
    Ref<UIScrollView> scrollView_;
};

}  // namespace hv
