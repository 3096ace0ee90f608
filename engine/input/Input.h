// Touches, mouse, keys and axes.
//
// Two sides:
//  - the feed: the window backend (SDL event pump) or a test pushes raw events as they happen
//    (Input::feed*). Positions are in pixels from the bottom-left of the screen; convert SDL's
//    top-left coordinates with Input::fromTopLeft(x, y) (touches: multiply SDL's normalised
//    coordinates by the window size first). Events are queued and only become visible at the
//    next frame.
//  - the queries the game uses (getTouch, getMouseButtonDown, getKey, getAxis, ...): the state of
//    the current frame. InputModule::beginFrame turns the events queued since the previous frame
//    into that state, so every down/up edge and every touch phase is seen for exactly one frame:
//      key or button:  down edge (one frame) -> held -> up edge (one frame)
//      touch:          Began (one frame) -> Moved / Stationary per frame -> Ended or Canceled
//                      (one frame, then the touch is gone)
//    A press and release fed within one frame are spread over two frames (down this frame, up
//    the next), so a quick tap is never lost.
//
// On a desktop the mouse acts as finger 0: while there are no real touches, a held left button
// is reported as a touch with fingerId 0 (Began on the press, Moved/Stationary while held,
// Ended on the release). Real touches in turn drive mouse button 0 and mousePosition (the first
// finger), as phones do. The window backend must therefore feed only real events (set SDL's
// hints so it does not synthesise mouse events from touches or touches from the mouse, or skip
// events whose which/touchId is SDL_TOUCH_MOUSEID / SDL_MOUSE_TOUCHID).
//
// Without an installed InputModule every query returns "nothing" (no touches, nothing held,
// axes 0) and fed events are dropped.
//
// Scripted input for tests goes through the same feed: either call feed* between frames, or
// queue frame-by-frame scripts with ScriptedInput (below), which InputModule plays at the start
// of each frame before turning events into state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "math/Math.h"

namespace hv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    KeypadEnter, Minus, Equals, Comma, Period, Slash,
    Count
};

// Escape is the phone's back key (the window backend maps the platform back button onto it).
inline constexpr KeyCode BackKey = KeyCode::Escape;

// Key names as the enum spells them ("A", "Alpha1", "Space", "Escape", "UpArrow", "F5"); matching
// ignores case. keyFromName gives KeyCode::None for an unknown name.
const char* keyName(KeyCode key);
KeyCode keyFromName(const std::string& name);

struct Touch {
    int fingerId = -1;
    Vector2 position;       // pixels from the bottom-left
    Vector2 rawPosition;    // where the touch began
    Vector2 deltaPosition;  // change of position since the previous frame (0 on Began)
    float deltaTime = 0;    // seconds since the touch last changed
    int tapCount = 1;       // 2 for a quick second tap near the previous one, ...
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    // ---- queries (this frame's state)

    static int touchCount();
    // The i-th touch of the frame, in the order the fingers went down; an empty Touch
    // (fingerId -1, phase Canceled) when i is out of range.
    static Touch getTouch(int i);
    static const std::vector<Touch>& touches();
    // True on a phone platform (Application::isMobilePlatform) or once a touch device fed events.
    static bool touchSupported();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);  // off: only the first finger is reported
    // The mouse reported as finger 0 while no real touches exist (default on).
    static bool mouseActsAsTouch();
    static void setMouseActsAsTouch(bool on);
    // Real touches drive mouse button 0 and the pointer (default on).
    static bool simulateMouseWithTouches();
    static void setSimulateMouseWithTouches(bool on);

    // Buttons: 0 left, 1 right, 2 middle.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vector3 mousePosition();  // pixels from the bottom-left, z = 0
    static Vector2 mouseScrollDelta();  // wheel steps this frame (y > 0: away from the user)
    static bool mousePresent();

    static bool getKey(KeyCode k);
    static bool getKeyDown(KeyCode k);
    static bool getKeyUp(KeyCode k);
    // A layer drawn over the game (an advert's card) takes this frame's press of k, as a phone's
    // full-screen activity takes the back key: getKeyDown(k) and anyKeyDown read it as not pressed
    // for the rest of the frame (the key still reads held). True when k went down this frame and
    // nothing took it before.
    static bool takeKeyDown(KeyCode k);
    static bool anyKey();      // any key or mouse button held
    static bool anyKeyDown();  // any key or mouse button went down this frame
    static const std::string& inputString();  // text typed this frame (UTF-8)

    // "Horizontal": A/D and Left/Right arrows; "Vertical": S/W and Down/Up arrows.
    // getAxisRaw is -1, 0 or 1. getAxis moves toward the raw value at 3 units per second
    // (and snaps through 0 when the direction reverses), using the unscaled frame time.
    // An unknown axis name reads 0 (logged once per name).
    static float getAxis(const std::string& name);
    static float getAxisRaw(const std::string& name);
    static void resetInputAxes();  // smoothed axes to 0 until the keys are pressed again

    // ---- feed (window backend and tests); takes effect at the next frame

    static void feedMouseButton(int button, bool down, Vector2 pos);
    static void feedMouseMove(Vector2 pos);
    static void feedMouseWheel(Vector2 delta);
    // Began adds a finger, Moved/Stationary update it, Ended/Canceled lift it. Unknown fingers
    // in Moved/Ended are ignored; a second Began for a held finger is treated as a move.
    static void feedTouch(int fingerId, TouchPhase phase, Vector2 pos);
    static void feedKey(KeyCode key, bool down);
    static void feedText(const std::string& utf8);
    // The window lost focus: releases every held key and button, cancels every touch.
    static void feedFocusLost();

    // SDL window coordinates (top-left origin) to pixels from the bottom-left.
    static Vector2 fromTopLeft(float x, float y);
    // Drops all state, queued events and scripts (the InputModule does this when it is made).
    static void reset();
    static bool installed();  // an InputModule is in the running engine
};

// Frame-by-frame input scripts for tests. Frame offsets count engine frames from the next one:
// offset 0 is applied at the start of the next frame, offset 1 the frame after, and so on.
// Several scripts may run at once (two fingers).
class ScriptedInput {
public:
    // Began at pos (next frame), Ended at pos the frame after.
    static void tap(Vector2 pos, int fingerId = 0);
    // Began at from; then `frames` frames of equal moves ending at to; Ended at to one frame later.
    // hold: keep the finger down at `to` instead of lifting it (end it later with release()).
    static void drag(Vector2 from, Vector2 to, int frames, int fingerId = 0, bool hold = false);
    static void press(Vector2 pos, int fingerId = 0);    // Began, stays down
    static void moveTo(Vector2 pos, int fingerId = 0);   // one move next frame
    static void release(Vector2 pos, int fingerId = 0);  // Ended next frame
    // Left mouse button: down next frame, up the frame after.
    static void click(Vector2 pos, int button = 0);
    static void mouseDrag(Vector2 from, Vector2 to, int frames, int button = 0);
    // Key down next frame, up after `frames` frames held.
    static void keyPress(KeyCode key, int frames = 1);
    static void keyDown(KeyCode key);
    static void keyUp(KeyCode key);
    // Any feed call at a frame offset.
    static void at(int frameOffset, std::function<void()> feed);
    static int pending();  // scheduled feeds not yet played
    static void clear();
};

// Turns the fed events into each frame's state (beginFrame, order -90: after the window's event
// pump at -100, before the game's consumers). Install once per engine.
class InputModule : public EngineModule {
public:
    InputModule();
    ~InputModule() override;
    void beginFrame() override;
};

}  // namespace hv
