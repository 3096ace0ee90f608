/*
 * Scales UI roots to the screen and routes pointer events to widgets. Roots and cameras enter
 * file-wide lists when they go live and leave them when they stop; the first in each list supplies
 * the shared settings. The event system keeps one slot per finger: a press picks the topmost drawn
 * widget, and that object then receives the finger's drags and release wherever it moves. Hit
 * testing relies on the drawn flags and sort keys set by the latest draw pass.
 */
#include "ui/UIRoot.h"

#include <algorithm>
#include <array>

#include "core/Fields.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/Screen.h"
#include "core/Transform.h"
#include "ui/UIEvents.h"
#include "ui/UIWidget.h"

namespace hv {

// ---------------------------------------------------------------- root

namespace {
// Created on first use, so it does not depend on the initialization order of other files. The
// pointers are not owned.
std::vector<UIRoot*>& rootList() {
    static std::vector<UIRoot*> v;
    return v;
}
std::vector<UICamera*>& cameraList() {
    static std::vector<UICamera*> v;
    return v;
}
// Does nothing when p is absent, so onUnlive and the destructor can both call it for the same
// object.
template <class T>
void eraseFrom(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
const char* const kScalingNames[] = {"Fit", "FixedHeight"};
}  // namespace

// Copies the settings only; the new root joins the list through its own onLive.
UIRoot::UIRoot(const UIRoot& o)
    : Component(o), manualWidth_(o.manualWidth_), manualHeight_(o.manualHeight_), scaling_(o.scaling_) {}

UIRoot::~UIRoot() { eraseFrom(rootList(), this); }

void UIRoot::setManualSize(int w, int h) {
    // At least 1, because the layout size is a divisor.
    manualWidth_ = std::max(1, w);
    manualHeight_ = std::max(1, h);
}

// For an 800 x 480 layout on a 1600 x 1200 screen the ratios are 2 across and 2.5 up. Fit takes
// the smaller, 2, so the full width stays visible; FixedHeight takes 2.5. Each size is raised to
// at least 1 here too, since fields() can fill the members without going through setManualSize.
float UIRoot::pixelScaleFor(int screenW, int screenH, int layoutW, int layoutH, Scaling s) {
    float w = static_cast<float>(std::max(1, screenW)), h = static_cast<float>(std::max(1, screenH));
    float sy = h / static_cast<float>(std::max(1, layoutH));
    if (s == Scaling::FixedHeight) return sy;
    return std::min(w / static_cast<float>(std::max(1, layoutW)), sy);
}

float UIRoot::pixelScale() const {
    return pixelScaleFor(Screen::width(), Screen::height(), manualWidth_, manualHeight_, scaling_);
}

float UIRoot::activeWidth() const { return static_cast<float>(Screen::width()) / pixelScale(); }
// In the 1600 x 1200 Fit example this gives 600 units, more than the 480 of the layout.
float UIRoot::activeHeight() const { return static_cast<float>(Screen::height()) / pixelScale(); }

Vector2 UIRoot::layoutToScreen(Vector2 p) const {
    float s = pixelScale();
    return {Screen::width() * 0.5f + p.x * s, Screen::height() * 0.5f + p.y * s};
}

Vector2 UIRoot::screenToLayout(Vector2 pixel) const {
    float s = pixelScale();
    return {(pixel.x - Screen::width() * 0.5f) / s, (pixel.y - Screen::height() * 0.5f) / s};
}

void UIRoot::updateScale() {
    // The screen is 2 world units high, so a layout unit of s pixels is 2s/H world units. With s =
    // 2 and H = 1200, k is 1/300, and 1/300 times half the height is 2 pixels again.
    float k = 2.0f * pixelScale() / static_cast<float>(std::max(1, Screen::height()));
    Vector3 want{k, k, k};
    Vector3 have = transform().localScale();
    // This runs more than once per frame, so the transform is written only when the scale really
    // differs.
    if (std::fabs(have.x - k) > 1e-9f || std::fabs(have.y - k) > 1e-9f || std::fabs(have.z - k) > 1e-9f)
        transform().setLocalScale(want);
}

void UIRoot::fields(Fields& f) {
    f("manualWidth", manualWidth_);
    f("manualHeight", manualHeight_);
    uienum::field(f, "scaling", scaling_, kScalingNames);
}

void UIRoot::onAwake() { updateScale(); }

void UIRoot::onLive() {
    // The search keeps a root from being listed twice if it goes live again.
    if (std::find(rootList().begin(), rootList().end(), this) == rootList().end()) rootList().push_back(this);
    updateScale();
}

void UIRoot::onUnlive() { eraseFrom(rootList(), this); }

UIRoot* UIRoot::first() { return rootList().empty() ? nullptr : rootList().front(); }
const std::vector<UIRoot*>& UIRoot::all() { return rootList(); }

// ---------------------------------------------------------------- event system

class UIEventSystem {
public:
    // One finger more than this finds no free slot: its press is dropped, and its later events
    // find no touch to follow.
    static constexpr int kSlots = 12;
    std::array<UITouch, kSlots> touches;
    // Copy of the last touch that ended, so current has something to point at between touches.
    UITouch fallback;
    UITouch* current = &fallback;
    Vector3 lastWorld;
    Vector2 lastPos;
    Ref<GameObject> hovered;

    static UIEventSystem& get() {
        static UIEventSystem s;
        return s;
    }

    UITouch* slotFor(int fingerId, bool create) {
        // Active slots are searched first, so a finger that is already down never gets a second
        // one.
        for (UITouch& t : touches)
            if (t.active && t.fingerId == fingerId) return &t;
        if (!create) return nullptr;
        for (UITouch& t : touches)
            if (!t.active) return &t;
        return nullptr;
    }

    // An object takes the pointer when a receiver or the widget's collider flag makes it a hit
    // area, and no receiver on it refuses (a switched-off button).
    static bool hittable(const UIWidget& w) {
        bool any = w.collider();
        for (auto& c : w.gameObject().components()) {
            auto* r = dynamic_cast<UIEventReceiver*>(c.get());
            if (!r) continue;
            // One refusing receiver rules out the whole object, whatever the other receivers or
            // the collider flag say.
            if (!r->acceptsPointer()) return false;
            any = true;
        }
        return any;
    }

    static UIWidget* raycastWidget(Vector2 pixel) {
        UIWidget* best = nullptr;
        for (UIWidget* w : UIWidget::all()) {
            // The sort key test comes before the geometry test, so only widgets above the best hit
            // so far are examined. With hits at keys 3 and 8, 8 wins in either order.
            if (!w->drawn_ || (best && w->sortKey_ <= best->sortKey_)) continue;
            if (!w->containsScreenPoint(pixel) || !hittable(*w)) continue;
            best = w;
        }
        return best;
    }

    // Works on a copied list of references because a handler may add or remove components, which
    // would upset a loop over the live list. Each reference is checked again just before its call.
    template <class F>
    static void send(GameObject* go, F&& call) {
        if (!go) return;
        std::vector<Ref<Component>> comps;
        comps.reserve(go->components().size());
        for (auto& c : go->components()) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            if (auto* r = dynamic_cast<UIEventReceiver*>(c)) call(*r);
        }
    }

    // The touch of e's finger, made current and moved to e's position; nullptr when that
    // finger is not down.
    UITouch* follow(const UIPointerEvent& e) {
        UITouch* t = slotFor(e.fingerId, false);
        if (!t) return nullptr;
        current = t;
        // The delta must be taken before pos is overwritten. Pressed at x 100, last at 104 and now
        // at 109: delta is 5 and totalDelta is 9.
        t->delta = e.position - t->pos;
        t->lastPos = t->pos;
        t->pos = e.position;
        t->totalDelta = t->pos - t->pressPos;
        return t;
    }

    void process(const UIPointerEvent& e) {
        if (!UICamera::eventsOn()) return;
        const float threshold = UICamera::dragThresholdPixels();
        lastPos = e.position;
        switch (e.phase) {
            case TouchPhase::Began: {
                UITouch* t = slotFor(e.fingerId, false);
                if (t) {  // already down: a move
                    // Replayed as a move, so the object pressed first keeps the finger and gets no
                    // second press.
                    UIPointerEvent m = e;
                    m.phase = TouchPhase::Moved;
                    process(m);
                    return;
                }
                t = slotFor(e.fingerId, true);
                if (!t) return;
                *t = UITouch{};
                t->fingerId = e.fingerId;
                t->pos = t->lastPos = t->pressPos = e.position;
                t->active = true;
                UIWidget* w = raycastWidget(e.position);
                GameObject* go = w ? &w->gameObject() : nullptr;
                // pressed stays fixed until the release, while current is refreshed as the finger
                // moves; a click needs the two to match.
                t->pressed = go;
                t->current = go;
                // Set before any handler runs, because handlers such as the slider's read the
                // position through currentTouch().
                current = t;
                if (w) {
                    Vector3 p = UICamera::screenToWorldPoint({e.position.x, e.position.y, 0});
                    // Takes x and y from the pointer and depth from the widget, which puts the
                    // point on the widget's plane.
                    p.z = w->transform().position().z;
                    lastWorld = p;
                    send(go, [](UIEventReceiver& r) { r.onPointerPress(true); });
                }
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                UITouch* t = follow(e);
                if (!t) return;
                // Nothing is sent for an event without movement.
                if (t->delta.sqrMagnitude() <= 0.0f) return;
                UIWidget* w = raycastWidget(e.position);
                t->current = w ? &w->gameObject() : nullptr;
                GameObject* go = t->pressed.get();
                if (!go) return;
                // Drag start is sent once, but drags flow from the first movement. With a
                // threshold of 10 pixels, a move of 4 sends only a drag; reaching 11 sends drag
                // start and then the drag.
                if (!t->dragStarted && t->totalDelta.magnitude() > threshold) {
                    t->dragStarted = true;
                    send(go, [](UIEventReceiver& r) { r.onPointerDragStart(); });
                }
                // Copied first, since a handler may reset the touch, for example through
                // cancelAll.
                Vector2 d = t->delta;
                send(go, [d](UIEventReceiver& r) { r.onPointerDrag(d); });
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                UITouch* t = follow(e);
                if (!t) return;
                // The release can itself carry the finger past the threshold; marking it as a drag
                // here rules out a click in the default mode.
                if (!t->dragStarted && t->totalDelta.magnitude() > threshold) t->dragStarted = true;
                UIWidget* w = raycastWidget(e.position);
                // Looked up before the handlers run, so what they move or hide does not change
                // where the finger was released.
                t->current = w ? &w->gameObject() : nullptr;
                GameObject* go = t->pressed.get();
                if (go) {
                    send(go, [](UIEventReceiver& r) { r.onPointerPress(false); });
                    // pressed is read again for each call because the handler before it may have
                    // destroyed the object. The order is release, drag end, click.
                    if (t->dragStarted) send(t->pressed.get(), [](UIEventReceiver& r) { r.onPointerDragEnd(); });
                    bool allowed = t->clickNotification == UIClickNotification::Always ||
                                   (t->clickNotification == UIClickNotification::BasedOnDelta && !t->dragStarted);
                    // A canceled touch gets its release but never a click.
                    if (e.phase == TouchPhase::Ended && allowed && t->pressed.get() && t->current.get() == t->pressed.get())
                        send(t->pressed.get(), [](UIEventReceiver& r) { r.onPointerClick(); });
                }
                // Saved before the slot is cleared, so the last position and finger id stay
                // readable. pressed is emptied because nothing is held any more.
                fallback = *t;
                fallback.active = false;
                fallback.pressed = nullptr;
                *t = UITouch{};
                current = &fallback;
                break;
            }
        }
    }

    void processHover(Vector2 pos, bool present) {
        // Turning events off counts as the pointer leaving, so the hovered object is still told.
        if (!UICamera::eventsOn()) present = false;
        UIWidget* w = present ? raycastWidget(pos) : nullptr;
        GameObject* now = w ? &w->gameObject() : nullptr;
        GameObject* before = hovered.get();
        if (now == before) return;
        // Stored before the calls, so a handler asking for hoveredObject() gets the new one.
        hovered = now;
        if (before) send(before, [](UIEventReceiver& r) { r.onPointerHover(false); });
        if (now) send(now, [](UIEventReceiver& r) { r.onPointerHover(true); });
    }

    void cancelAll() {
        for (UITouch& t : touches) t = UITouch{};
        fallback = UITouch{};
        // current may point at a slot that was just reset, so it goes back to the fallback. No
        // receiver is called.
        current = &fallback;
        hovered = nullptr;
    }
};

// ---------------------------------------------------------------- camera

UICamera::~UICamera() { eraseFrom(cameraList(), this); }

void UICamera::fields(Fields& f) {
    f("dragThreshold", dragThreshold_);
    f("eventsEnabled", eventsEnabled_);
}

void UICamera::onLive() {
    if (std::find(cameraList().begin(), cameraList().end(), this) == cameraList().end()) cameraList().push_back(this);
}
void UICamera::onUnlive() { eraseFrom(cameraList(), this); }

UICamera* UICamera::instance() { return cameraList().empty() ? nullptr : cameraList().front(); }

// At 1600 x 1200, world (0.5, 0) maps to pixel (1100, 600). Half the height scales both axes, so
// shapes keep their proportions.
Vector3 UICamera::worldToScreenPoint(Vector3 w) {
    float hw = Screen::width() * 0.5f, hh = Screen::height() * 0.5f;
    return {hw + w.x * hh, hh + w.y * hh, w.z};
}

Vector3 UICamera::screenToWorldPoint(Vector3 s) {
    // The lower limit avoids dividing by zero on a screen without height.
    float hw = Screen::width() * 0.5f, hh = std::max(0.5f, Screen::height() * 0.5f);
    return {(s.x - hw) / hh, (s.y - hh) / hh, s.z};
}

Ray UICamera::screenPointToRay(Vector2 s) {
    Vector3 p = screenToWorldPoint({s.x, s.y, 0});
    // Starts at z -10 and points along +Z, so it meets only what lies beyond that depth.
    p.z = -10.0f;
    return Ray(p, Vector3::forward);
}

UITouch* UICamera::currentTouch() { return UIEventSystem::get().current; }
int UICamera::currentTouchID() { return UIEventSystem::get().current->fingerId; }
Vector3 UICamera::lastWorldPosition() { return UIEventSystem::get().lastWorld; }
Vector2 UICamera::lastTouchPosition() { return UIEventSystem::get().lastPos; }
GameObject* UICamera::hoveredObject() { return UIEventSystem::get().hovered.get(); }

bool UICamera::isPressed(const GameObject* go) {
    // Without this test a null go would match a finger that pressed nothing, whose pressed is null
    // as well.
    if (!go) return false;
    for (UITouch& t : UIEventSystem::get().touches)
        if (t.active && t.pressed.get() == go) return true;
    return false;
}

float UICamera::dragThresholdPixels() {
    UICamera* cam = instance();
    float units = cam ? cam->dragThreshold_ : 10.0f;
    UIRoot* root = UIRoot::first();
    // Without a root, the default 800 x 480 Fit layout sets the scale. Ten units at scale 2 are 20
    // pixels.
    float scale = root ? root->pixelScale() : UIRoot::pixelScaleFor(Screen::width(), Screen::height());
    return units * scale;
}

bool UICamera::eventsOn() {
    UICamera* cam = instance();
    // With no live camera, events are on.
    return !cam || cam->eventsEnabled_;
}

GameObject* UICamera::raycast(Vector2 screen) {
    UIWidget* w = UIEventSystem::raycastWidget(screen);
    return w ? &w->gameObject() : nullptr;
}

void UICamera::process(const UIPointerEvent& e) { UIEventSystem::get().process(e); }
void UICamera::processHover(Vector2 screen, bool present) { UIEventSystem::get().processHover(screen, present); }
void UICamera::cancelAll() { UIEventSystem::get().cancelAll(); }

void UICamera::processInput() {
    const std::vector<Touch>& touches = Input::touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Stationary) continue;
        process({t.fingerId, t.position, t.phase});
    }
    // Hover belongs to a real pointer: not on touch devices, nor while a finger is down.
    bool mouseFree = Input::mousePresent() && !Input::touchSupported() && touches.empty();
    Vector3 m = Input::mousePosition();
    // Called even when the mouse is not free, since present = false is what ends a hover once a
    // finger goes down.
    UIEventSystem::get().processHover({m.x, m.y}, mouseFree);
}

HV_REGISTER_COMPONENT(UIRoot);
HV_REGISTER_COMPONENT(UICamera);

}  // namespace hv
