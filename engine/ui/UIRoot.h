// The UI root and the UI camera.
//
// UI world space: the screen spans y -1..1 from bottom to top and x -aspect..aspect from left to
// right (aspect = width / height), z ignored: exactly what an orthographic camera of size 1 at
// the origin sees. A UIRoot scales its tree so that one layout unit covers pixelScale() pixels,
// where the 800 x 480 reference layout fits the window (the layout's origin is the screen centre).
// A world point (x, y) lies at pixel (W/2 + x*H/2, H/2 + y*H/2); for points on the vertical centre
// line that is (W/2 + x*W/2, H/2 + y*H/2) as well.
//
// UICamera sends the pointer to the widgets: each touch (the mouse is finger 0) goes to the
// topmost hit area under it (by panel depth, then widget depth); a hit area is a live widget whose
// object has an event receiver or whose collider flag is set, and which is not a switched-off
// button. The object pressed by a finger receives that finger's press, drags and release; a click
// follows the release when the finger is still over the pressed object and, in the default click
// mode, has not moved beyond the drag threshold.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/GameObject.h"
#include "input/Input.h"
#include "math/Math.h"

namespace hv {

class UIRoot final : public Component {
public:
    static constexpr int STANDARD_SCREEN_WIDTH = 800;
    static constexpr int STANDARD_SCREEN_HEIGHT = 480;
    // Fit: the whole reference layout is visible; FixedHeight: its height fills the screen.
    enum class Scaling { Fit, FixedHeight };

    UIRoot() = default;
    UIRoot(const UIRoot& o);
    ~UIRoot() override;

    int manualWidth() const { return manualWidth_; }
    int manualHeight() const { return manualHeight_; }
    void setManualSize(int w, int h);
    Scaling scaling() const { return scaling_; }
    void setScaling(Scaling s) { scaling_ = s; }

    // Pixels per layout unit on the current screen.
    float pixelScale() const;
    static float pixelScaleFor(int screenW, int screenH, int layoutW = STANDARD_SCREEN_WIDTH,
                               int layoutH = STANDARD_SCREEN_HEIGHT, Scaling s = Scaling::Fit);
    // Layout units visible across and up the screen.
    float activeWidth() const;
    float activeHeight() const;
    // Layout point (origin at the screen centre) <-> screen pixel.
    Vector2 layoutToScreen(Vector2 p) const;
    Vector2 screenToLayout(Vector2 pixel) const;

    // Applies the scale for the current screen size to the root's transform.
    void updateScale();

    void fields(Fields& f) override;

    static UIRoot* first();
    static const std::vector<UIRoot*>& all();

protected:
    void onAwake() override;
    void onLive() override;
    void onUnlive() override;

private:
    int manualWidth_ = STANDARD_SCREEN_WIDTH;
    int manualHeight_ = STANDARD_SCREEN_HEIGHT;
    Scaling scaling_ = Scaling::Fit;
};

enum class UIClickNotification { None, Always, BasedOnDelta };

// The state of one finger (or the mouse) while it is down.
struct UITouch {
    int fingerId = -1;
    Vector2 pos;         // pixels, bottom-left origin
    Vector2 lastPos;
    Vector2 pressPos;
    Vector2 delta;       // movement of the latest event
    Vector2 totalDelta;  // pos - pressPos
    Ref<GameObject> pressed;  // the object that took the press (empty: none)
    Ref<GameObject> current;  // the hit area under the finger now
    bool dragStarted = false;          // moved beyond the drag threshold
    UIClickNotification clickNotification = UIClickNotification::BasedOnDelta;
    bool active = false;
};

// One pointer event for the event system (from Input each frame, or from a test).
struct UIPointerEvent {
    int fingerId = 0;
    Vector2 position;  // pixels, bottom-left origin
    TouchPhase phase = TouchPhase::Began;
};

class UICamera final : public Component {
public:
    UICamera() = default;
    UICamera(const UICamera& o) = default;
    ~UICamera() override;

    // Drag threshold in layout units (scaled to pixels with the root's scale).
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float units) { dragThreshold_ = units; }
    bool eventsEnabled() const { return eventsEnabled_; }
    void setEventsEnabled(bool on) { eventsEnabled_ = on; }

    void fields(Fields& f) override;

    // The first live UI camera; nullptr when none (defaults then apply).
    static UICamera* instance();

    // ---- mapping between UI world space and screen pixels
    static Vector3 worldToScreenPoint(Vector3 world);
    static Vector3 screenToWorldPoint(Vector3 screen);  // z of the result = screen.z
    // A ray through the screen point, along the camera's view direction (+Z).
    static Ray screenPointToRay(Vector2 screen);
    static Vector3 forward() { return Vector3::forward; }

    // ---- event state
    // The touch being handled (inside a handler), else the latest one; never nullptr.
    static UITouch* currentTouch();
    static int currentTouchID();
    // World point where the latest press ray met the pressed widget's plane.
    static Vector3 lastWorldPosition();
    static Vector2 lastTouchPosition();
    static GameObject* hoveredObject();
    static bool isPressed(const GameObject* go);
    // Drag threshold in pixels on the current screen.
    static float dragThresholdPixels();
    static bool eventsOn();

    // The topmost hit area at a screen point (using the latest draw); nullptr when none.
    static GameObject* raycast(Vector2 screen);
    // Feeds one pointer event (tests; the UI module feeds Input's touches each frame).
    static void process(const UIPointerEvent& e);
    // The mouse pointer without a button held: updates the hovered object.
    static void processHover(Vector2 screen, bool present);
    // This frame's touches and mouse from Input.
    static void processInput();
    // Releases every held finger without clicks (scene change, engine shutdown).
    static void cancelAll();

protected:
    void onLive() override;
    void onUnlive() override;

private:
    float dragThreshold_ = 10.0f;
    bool eventsEnabled_ = true;
};

}  // namespace hv
