/*
 * Pointer input slides a panel's transform while its clip offset shifts the opposite way, so
 * content moves beneath a clip region that stays in place. A press opens a drag, drag() moves the
 * panel and measures its velocity, and the release either leaves that velocity for update() to
 * coast on or starts a SpringPanel that brings the content back. constrainOffset() is the shared
 * measure of how far the content is out of place, used on release, while dragging and while
 * coasting. The springs run on unscaled time and switch themselves off on arrival, so begin() must
 * enable them again for each run.
 */
#include "ui/UIScrollView.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "ui/UIRoot.h"

namespace hv {

namespace {
const char* const kMovementNames[] = {"Horizontal", "Vertical", "Unrestricted"};
const char* const kDragEffectNames[] = {"None", "Momentum", "MomentumAndSpring"};
constexpr float kArrive = 0.01f;    // layout units
constexpr float kRestSpeed = 5.0f;  // layout units per second

// Converts a move in the parent's units into the panel's own units, in which the clip offset is
// kept. At scale 2 a move of 10 shifts the clip by 5. An axis scaled to nearly zero yields 0
// instead of a huge quotient.
Vector2 perAxis(Vector2 v, Vector3 scale) {
    return {std::fabs(scale.x) > 1e-9f ? v.x / scale.x : 0.0f, std::fabs(scale.y) > 1e-9f ? v.y / scale.y : 0.0f};
}
}  // namespace

// ---------------------------------------------------------------- spring maths

float UIMath::springFraction(float strength, float deltaTime) {
    float t = Mathf::Clamp(deltaTime, 0.0f, 1.0f);
    // A frame shorter than half a millisecond rounds to zero steps and moves nothing. With
    // strength 10 and 16 ms, sixteen steps of 0.01 cover 1 - 0.99^16, about 0.149 of the way.
    int ms = static_cast<int>(std::lround(t * 1000.0f));
    float step = 0.001f * strength;
    float f = 0.0f;
    for (int i = 0; i < ms; ++i) f += (1.0f - f) * step;
    return f;
}

Vector3 UIMath::springLerp(Vector3 from, Vector3 to, float strength, float deltaTime) {
    return Vector3::LerpUnclamped(from, to, springFraction(strength, deltaTime));
}

float UIMath::springLerp(float from, float to, float strength, float deltaTime) {
    return Mathf::LerpUnclamped(from, to, springFraction(strength, deltaTime));
}

// ---------------------------------------------------------------- spring panel

SpringPanel* SpringPanel::begin(GameObject* go, Vector3 target, float strength) {
    if (!go) return nullptr;
    SpringPanel* sp = go->getComponent<SpringPanel>();
    if (!sp) sp = go->addComponent<SpringPanel>();
    sp->target = target;
    sp->strength = strength;
    // Listeners from an earlier run are dropped, so a caller has to add its own after begin()
    // returns.
    sp->onFinished.clear();
    sp->setEnabled(true);
    return sp;
}

void SpringPanel::stop(GameObject* go) {
    if (!go) return;
    if (SpringPanel* sp = go->getComponent<SpringPanel>()) sp->setEnabled(false);
}

void SpringPanel::update() {
    Transform& t = transform();
    Vector3 before = t.localPosition();
    Vector3 after = UIMath::springLerp(before, target, strength, Time::unscaledDeltaTime());
    bool done = (after - target).magnitude() < kArrive;
    if (done) after = target;
    t.setLocalPosition(after);
    // The clip offset follows the distance really moved, including the final snap to the target,
    // so no error builds up between panel and clip.
    if (UIPanel* p = gameObject().getComponent<UIPanel>()) {
        Vector3 d = after - before;
        p->setClipOffset(p->clipOffset() - perAxis({d.x, d.y}, t.localScale()));
    }
    if (done) {
        // Switched off before the listeners run; the other way round, a listener that enabled the
        // spring again would have it turned off on return.
        setEnabled(false);
        onFinished();
    }
}

void SpringPanel::fields(Fields& f) {
    f("target", target);
    f("strength", strength);
}

// ---------------------------------------------------------------- spring position

SpringPosition* SpringPosition::begin(GameObject* go, Vector3 target, float strength) {
    // worldSpace is not reset here: a reused component keeps its earlier setting, and that setting
    // decides the space in which target is read.
    if (!go) return nullptr;
    SpringPosition* sp = go->getComponent<SpringPosition>();
    if (!sp) sp = go->addComponent<SpringPosition>();
    sp->target = target;
    sp->strength = strength;
    sp->onFinished.clear();
    sp->setEnabled(true);
    return sp;
}

void SpringPosition::update() {
    Transform& t = transform();
    Vector3 before = worldSpace ? t.position() : t.localPosition();
    Vector3 after = UIMath::springLerp(before, target, strength, Time::unscaledDeltaTime());
    // World distances get an arrival threshold a hundred times finer than the one for layout
    // units.
    bool done = (after - target).magnitude() < (worldSpace ? 1e-4f : kArrive);
    if (done) after = target;
    if (worldSpace) t.setPosition(after);
    else t.setLocalPosition(after);
    if (done) {
        setEnabled(false);
        onFinished();
    }
}

void SpringPosition::fields(Fields& f) {
    f("target", target);
    f("strength", strength);
    f("worldSpace", worldSpace);
}

// ---------------------------------------------------------------- scroll view

UIScrollView::UIScrollView(const UIScrollView& o)
    : Behaviour(o),
      UIEventReceiver(o),
      movement_(o.movement_),
      dragEffect_(o.dragEffect_),
      restrict_(o.restrict_),
      dampen_(o.dampen_) {}

UIPanel* UIScrollView::panel() const { return gameObject().getComponent<UIPanel>(); }

bool UIScrollView::contentBounds(Rect& out) const {
    UIPanel* p = panel();
    if (!p) return false;
    const Transform& pt = p->transform();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (UIWidget* w : UIWidget::all()) {
        // Widgets of a nested panel resolve to that panel and are left out, as is a widget on the
        // scrolling panel's own object.
        if (w->panel() != p || &w->transform() == &pt) continue;
        for (const Vector3& c : w->worldCorners()) {
            Vector3 l = pt.inverseTransformPoint(c);
            // The first corner seeds the box. Growing it from zero would pull in the origin:
            // content from 100 to 200 would measure 0 to 200.
            if (!any) {
                x0 = x1 = l.x;
                y0 = y1 = l.y;
                any = true;
            }
            x0 = std::min(x0, l.x);
            x1 = std::max(x1, l.x);
            y0 = std::min(y0, l.y);
            y1 = std::max(y1, l.y);
        }
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

Vector2 UIScrollView::constrainOffset() const {
    UIPanel* p = panel();
    Rect content;
    if (!p || !p->hasClipping() || !contentBounds(content)) return {};
    Rect clip = p->finalClipRect();
    // Returns the shift for one axis, or 0 when none is needed. Against a region of 0..200,
    // content at 20..300 is larger and leaves a gap, so it gets -20; content at -30..50 is smaller
    // and sticks out, so it gets 30.
    auto axis = [](float cMin, float cMax, float kMin, float kMax) {
        if (cMax - cMin >= kMax - kMin) {  // content larger: it must cover the region
            if (cMin > kMin) return kMin - cMin;
            if (cMax < kMax) return kMax - cMax;
        } else {  // content smaller: it must lie inside
            if (cMin < kMin) return kMin - cMin;
            if (cMax > kMax) return kMax - cMax;
        }
        return 0.0f;
    };
    Vector2 off;
    if (movement_ != Movement::Vertical) off.x = axis(content.xMin(), content.xMax(), clip.xMin(), clip.xMax());
    if (movement_ != Movement::Horizontal) off.y = axis(content.yMin(), content.yMax(), clip.yMin(), clip.yMax());
    Vector3 s = transform().localScale();
    // Measured in the panel's local space but applied to its localPosition, so the shift is scaled
    // into the parent's units, the reverse of perAxis().
    return {off.x * s.x, off.y * s.y};
}

void UIScrollView::moveRelative(Vector3 delta) {
    Transform& t = transform();
    t.setLocalPosition(t.localPosition() + delta);
    if (UIPanel* p = panel()) p->setClipOffset(p->clipOffset() - perAxis({delta.x, delta.y}, t.localScale()));
}

bool UIScrollView::restrictWithinBounds(bool instant) {
    Vector2 off = constrainOffset();
    if (off.magnitude() < 0.001f) return false;
    if (instant) {
        // A spring still running would pull the panel away again on its next update.
        SpringPanel::stop(&gameObject());
        moveRelative({off.x, off.y, 0});
    } else {
        Vector3 p = transform().localPosition();
        SpringPanel::begin(&gameObject(), {p.x + off.x, p.y + off.y, p.z}, 13.0f);
    }
    return true;
}

void UIScrollView::press(bool pressed) {
    if (!enabled()) return;
    if (pressed) {
        dragging_ = true;
        settling_ = false;
        velocity_ = {};
        SpringPanel::stop(&gameObject());
        return;
    }
    // A release without an accepted press is ignored, so onDragFinished fires once per drag.
    if (!dragging_) return;
    dragging_ = false;
    if (dragEffect_ == DragEffect::None || velocity_.magnitude() < kRestSpeed) velocity_ = {};
    if (restrict_) {
        bool outside = constrainOffset().magnitude() >= 0.001f;
        // Content that is out of place springs back at once instead of coasting further. A release
        // at rest comes here too, and nothing moves if the content is already in place.
        if (outside || velocity_ == Vector2{}) {
            velocity_ = {};
            restrictWithinBounds(false);
        }
    }
    settling_ = velocity_ != Vector2{};
    onDragFinished();
}

void UIScrollView::drag(Vector2 pixelDelta) {
    if (!enabled() || !dragging_) return;
    if (!UICamera::currentTouch()->dragStarted) return;  // jitter below the drag threshold
    const Transform* parent = transform().parent();
    // Pixels per unit of the parent's space. With a screen 1080 pixels high and a parent scale of
    // 0.0025 this is 1.35, so a drag of 27 pixels moves the panel 20 units.
    float ppu = Screen::height() * 0.5f * (parent ? parent->lossyScale().y : 1.0f);
    if (ppu <= 0) return;
    Vector2 units = pixelDelta / ppu;
    if (movement_ == Movement::Horizontal) units.y = 0;
    if (movement_ == Movement::Vertical) units.x = 0;
    if (restrict_) {  // beyond the edge the content follows the finger at half speed
        Vector2 off = constrainOffset();
        // The correction points back inside, so a negative product means the drag leads further
        // out. With a correction of -20, a drag of +10 counts as 5 and one of -10 stays whole.
        if (off.x != 0 && units.x * off.x < 0) units.x *= 0.5f;
        if (off.y != 0 && units.y * off.y < 0) units.y *= 0.5f;
    }
    moveRelative({units.x, units.y, 0});
    // The floor on the frame time keeps a zero or tiny frame from producing an infinite or
    // enormous speed.
    float dt = std::max(Time::unscaledDeltaTime(), 1.0f / 240.0f);
    // Averages the old speed with the new one to smooth out uneven frames. From rest, a steady
    // 1000 units per second reads 500, 750, then 875.
    velocity_ = velocity_ * 0.5f + (units / dt) * 0.5f;
}

void UIScrollView::update() {
    if (dragging_ || !settling_) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    moveRelative({velocity_.x * dt, velocity_.y * dt, 0});
    // Exponential decay gives the same slowdown over the same time at any frame rate. With a
    // dampen of 6, about 5% of the speed is left after half a second.
    velocity_ *= std::exp(-dampen_ * dt);
    bool outside = restrict_ && constrainOffset().magnitude() >= 0.001f;
    if (outside || velocity_.magnitude() < kRestSpeed) {
        velocity_ = {};
        settling_ = false;
        // Plain Momentum jumps back within bounds at once; the other setting goes through the
        // spring.
        if (restrict_) restrictWithinBounds(dragEffect_ == DragEffect::Momentum);
    }
}

void UIScrollView::onDisable() {
    // press() ignores a disabled view, so a release that arrives while it is off would leave the
    // drag open for good.
    dragging_ = false;
    settling_ = false;
    velocity_ = {};
}

void UIScrollView::fields(Fields& f) {
    uienum::field(f, "movement", movement_, kMovementNames);
    uienum::field(f, "dragEffect", dragEffect_, kDragEffectNames);
    f("restrictWithinPanel", restrict_);
    f("dampen", dampen_);
}

// ---------------------------------------------------------------- drag forwarding

UIScrollView* UIDragScrollView::scrollView() const {
    // The fallback is searched on each call, so a child moved under another scroll view finds the
    // new one.
    if (UIScrollView* s = scrollView_.get()) return s;
    return gameObject().getComponentInParent<UIScrollView>();
}

void UIDragScrollView::onPointerPress(bool pressed) {
    if (!enabled()) return;
    if (UIScrollView* s = scrollView()) s->press(pressed);
}

void UIDragScrollView::onPointerDrag(Vector2 delta) {
    if (!enabled()) return;
    if (UIScrollView* s = scrollView()) s->drag(delta);
}

void UIDragScrollView::fields(Fields& f) { f("scrollView", scrollView_); }

HV_REGISTER_COMPONENT(SpringPanel);
HV_REGISTER_COMPONENT(SpringPosition);
HV_REGISTER_COMPONENT(UIScrollView);
HV_REGISTER_COMPONENT(UIDragScrollView);

}  // namespace hv
