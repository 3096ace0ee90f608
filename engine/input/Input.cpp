/*
 * Turns raw mouse, touch, key and text events into per-frame state that the queries read. Feed
 * calls only queue events; frame(), run from InputModule::beginFrame, clears the last frame's
 * edges, applies queued events until one has to wait, then builds the touch list, the mouse
 * buttons and the axes. All of it shares the single State behind st(). Scripted input takes the
 * same route, with closures that feed the queue when their frame comes. With no InputModule alive,
 * fed events are dropped and touch, button, key and axis queries give empty or zero results.
 */
#include "input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <deque>
#include <iterator>
#include <set>

#include "base/Log.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "platform/Application.h"

namespace hv {

namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr size_t kMaxQueued = 4096;
constexpr double kTapInterval = 0.3;  // seconds between taps that count as one multi-tap
constexpr float kTapRadius = 30.0f;   // pixels
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
constexpr int kMouseFinger = 0;

enum class EvType { MouseButton, MouseMove, Wheel, Touch, Key, Text, FocusLost };

// One queued event of any type; only the members its type needs are filled. For Wheel, pos carries
// the scroll delta rather than a position.
struct Event {
    EvType type = EvType::Key;
    int id = 0;  // button, finger or key
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 pos;
    std::string text;
};

Event makeEvent(EvType t) {
    Event e;
    e.type = t;
    return e;
}

struct Finger {
    int id = 0;
    // prevPos is the position at the end of the last frame, the base for deltaPosition; raw stays
    // where the finger first touched.
    Vector2 pos, prevPos, raw;
    double lastChange = 0;
    int tapCount = 1;
    bool began = false;  // began this frame
    bool ended = false;  // ends this frame (reported once, then removed)
    TouchPhase endPhase = TouchPhase::Ended;
};

struct Scheduled {
    // Value of State::scriptFrame at which feed runs.
    long due;
    std::function<void()> feed;
};

struct Axis {
    const char* name;
    KeyCode neg1, neg2, pos1, pos2;
    float value = 0;
    float raw = 0;
};

struct State {
    // Number of live InputModules, not a flag; reset() carries it over.
    int installed = 0;
    std::deque<Event> queue;
    std::vector<Scheduled> scripts;
    long scriptFrame = 0;

    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    // The real arrays follow the mouse alone. held, down and up are rebuilt from them each frame
    // with the simulated touch button added, so apply() must test the real ones.
    std::array<bool, kButtons> realHeld{}, realDown{}, realUp{};
    std::array<bool, kButtons> held{}, down{}, up{};
    Vector2 realMouse, pointer, wheel;
    bool mouseSeen = false;
    std::string text;

    std::vector<Finger> fingers;  // real touches, in the order they began
    int primaryFinger = -1;       // drives the simulated mouse button
    bool touchSeen = false;
    // The mouse reported as finger 0.
    bool mouseFingerActive = false;
    Finger mouseFinger;

    std::vector<Touch> touches;
    bool multiTouch = true;
    bool mouseAsTouch = true;
    bool simulateMouse = true;

    double lastTapEnd = -1e9;
    Vector2 lastTapPos;
    int lastTapCount = 0;

    std::array<Axis, 2> axes{{{"Horizontal", KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow},
                              {"Vertical", KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow}}};
    std::set<std::string> unknownAxes;
};

State& st() {
    static State s;
    return s;
}

// Gives -1 for value 0 and for anything outside the key range, so callers must check before
// indexing the key arrays.
int keyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : -1;
}

void push(Event e) {
    State& s = st();
    if (!s.installed) return;
    // A full queue loses its oldest event, so the newest state of a key or finger still gets
    // through.
    if (s.queue.size() >= kMaxQueued) s.queue.pop_front();
    s.queue.push_back(std::move(e));
}

Finger* findFinger(int id) {
    for (Finger& f : st().fingers)
        if (f.id == id) return &f;
    return nullptr;
}

// Continues the last tap's count when this one starts soon and near enough: 0.2 s later and 10
// pixels away after a single tap gives 2, while 0.5 s later gives 1. All fingers and the mouse
// share one tap history.
void beginTap(Finger& f, double now) {
    State& s = st();
    bool again = now - s.lastTapEnd <= kTapInterval && Vector2::Distance(f.pos, s.lastTapPos) <= kTapRadius;
    f.tapCount = again ? s.lastTapCount + 1 : 1;
}

void endTap(const Finger& f, double now) {
    State& s = st();
    s.lastTapEnd = now;
    s.lastTapPos = f.pos;
    s.lastTapCount = f.tapCount;
}

// Applies one event to this frame's state. False when it would undo an edge already seen this
// frame (a release of a key pressed this frame, a lift of a finger that began this frame): such
// an event and everything after it wait for the next frame.
bool apply(const Event& e, double now) {
    State& s = st();
    switch (e.type) {
        case EvType::Key: {
            int k = keyIndex(static_cast<KeyCode>(e.id));
            if (k < 0) return true;
            if (e.down) {
                if (s.keyHeld[k]) return true;  // key repeat
                // A press after a release in the same frame waits too, so the up edge and the new
                // down edge show in separate frames.
                if (s.keyUp[k]) return false;
                s.keyHeld[k] = s.keyDown[k] = true;
            } else {
                if (!s.keyHeld[k]) return true;
                if (s.keyDown[k]) return false;
                s.keyHeld[k] = false;
                s.keyUp[k] = true;
            }
            return true;
        }
        case EvType::MouseButton: {
            s.mouseSeen = true;
            int b = e.id;
            if (b < 0 || b >= kButtons) return true;
            if (e.down) {
                if (s.realHeld[b]) return true;
                if (s.realUp[b]) return false;
                s.realHeld[b] = s.realDown[b] = true;
            } else {
                if (!s.realHeld[b]) return true;
                if (s.realDown[b]) return false;
                s.realHeld[b] = false;
                s.realUp[b] = true;
            }
            s.realMouse = s.pointer = e.pos;
            return true;
        }
        case EvType::MouseMove:
            s.mouseSeen = true;
            s.realMouse = s.pointer = e.pos;
            return true;
        case EvType::Wheel:
            s.wheel += e.pos;
            return true;
        case EvType::Text:
            s.text += e.text;
            return true;
        case EvType::Touch: {
            s.touchSeen = true;
            Finger* f = findFinger(e.id);
            if (f && f->ended) return false;  // lifted this frame: a new touch waits a frame
            switch (e.phase) {
                case TouchPhase::Began:
                    // A repeated Began for a finger already down only moves it, which keeps one
                    // entry per id and its original tap count.
                    if (f) {
                        f->pos = e.pos;
                        return true;
                    }
                    {
                        Finger n;
                        n.id = e.id;
                        n.pos = n.prevPos = n.raw = e.pos;
                        n.began = true;
                        n.lastChange = now;
                        beginTap(n, now);
                        s.fingers.push_back(n);
                    }
                    return true;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    if (f) f->pos = e.pos;
                    return true;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    // A lift for an unknown finger is dropped; it may have been removed already,
                    // for example after a focus loss.
                    if (!f) return true;
                    if (f->began) return false;
                    f->pos = e.pos;
                    f->ended = true;
                    f->endPhase = e.phase;
                    return true;
            }
            return true;
        }
        // Releases whatever is held without waiting, even if a key went down this frame; that key
        // then shows both its down and its up edge at once.
        case EvType::FocusLost:
            for (int k = 0; k < kKeys; ++k)
                if (s.keyHeld[k]) {
                    s.keyHeld[k] = false;
                    s.keyUp[k] = true;
                }
            for (int b = 0; b < kButtons; ++b)
                if (s.realHeld[b]) {
                    s.realHeld[b] = false;
                    s.realUp[b] = true;
                }
            for (Finger& f : s.fingers)
                if (!f.ended) {
                    f.ended = true;
                    f.endPhase = TouchPhase::Canceled;
                }
            return true;
    }
    return true;
}

// Builds the public Touch for this frame and updates lastChange, so it must run at most once per
// finger and frame.
Touch report(Finger& f, double now) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.pos;
    t.rawPosition = f.raw;
    t.tapCount = f.tapCount;
    if (f.began) {
        t.phase = TouchPhase::Began;
        t.deltaPosition = Vector2();
        t.deltaTime = 0;
        f.lastChange = now;
        return t;
    }
    t.deltaPosition = f.pos - f.prevPos;
    bool moved = t.deltaPosition.x != 0 || t.deltaPosition.y != 0;
    // Measured before lastChange moves on, so a finger that rested for 0.5 s and then moves
    // reports 0.5, not 0.
    t.deltaTime = static_cast<float>(now - f.lastChange);
    if (moved) f.lastChange = now;
    if (f.ended) t.phase = f.endPhase;
    else t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

// Follows the left button as a finger. It must run after the events are applied, since it reads
// this frame's real button edges, and before the touch list takes the mouse finger.
void updateMouseFinger(double now) {
    State& s = st();
    Finger& m = s.mouseFinger;
    // An ended finger stays active for the frame that reports its end and is dropped here on the
    // following call.
    if (s.mouseFingerActive && (m.ended || !s.mouseAsTouch)) s.mouseFingerActive = false;
    if (!s.mouseAsTouch) return;
    if (s.realDown[0] && !s.mouseFingerActive) {
        m = Finger();
        m.id = kMouseFinger;
        m.pos = m.prevPos = m.raw = s.realMouse;
        m.began = true;
        m.lastChange = now;
        beginTap(m, now);
        s.mouseFingerActive = true;
        return;
    }
    if (!s.mouseFingerActive) return;
    m.prevPos = m.pos;
    m.began = false;
    m.pos = s.realMouse;
    // realHeld is tested as well because a focus loss in the press frame sets realUp while the
    // finger is just beginning; by the next frame that edge is gone and only the missing hold
    // shows the release.
    if (s.realUp[0] || !s.realHeld[0]) {
        m.ended = true;
        m.endPhase = TouchPhase::Ended;
    }
}

// Opposite keys held together cancel to raw 0, so the value drifts back to the centre. With dt
// 0.1, holding D moves Horizontal from 0 to 0.3; switching to A then snaps it to 0 and steps to
// -0.3 in the same call.
void updateAxes(float dt) {
    State& s = st();
    for (Axis& a : s.axes) {
        auto held = [&](KeyCode k) { return s.keyHeld[static_cast<size_t>(keyIndex(k))]; };
        float raw = (held(a.pos1) || held(a.pos2) ? 1.0f : 0.0f) - (held(a.neg1) || held(a.neg2) ? 1.0f : 0.0f);
        a.raw = raw;
        if (raw != 0) {
            if (a.value * raw < 0) a.value = 0;  // snap through 0 on a reversal
            a.value = Mathf::MoveTowards(a.value, raw, kAxisSensitivity * dt);
        } else {
            a.value = Mathf::MoveTowards(a.value, 0.0f, kAxisGravity * dt);
        }
    }
}

void frame() {
    State& s = st();
    double now = Time::realtimeSinceStartupAsDouble();

    // Scripts due this frame feed events first.
    if (!s.scripts.empty()) {
        // Due scripts are moved out of the list before any runs, because a feed may schedule more
        // and so change s.scripts. The stable partition keeps them in the order they were added.
        std::vector<Scheduled> due;
        auto it = std::stable_partition(s.scripts.begin(), s.scripts.end(),
                                        [&](const Scheduled& x) { return x.due > s.scriptFrame; });
        due.assign(std::make_move_iterator(it), std::make_move_iterator(s.scripts.end()));
        s.scripts.erase(it, s.scripts.end());
        for (Scheduled& x : due) x.feed();
    }
    // Advances after the feeds, so a script that a feed schedules with offset 0 runs on the next
    // frame.
    ++s.scriptFrame;

    // Last frame's edges end; lifted fingers go.
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.realDown.fill(false);
    s.realUp.fill(false);
    s.wheel = Vector2();
    s.text.clear();
    for (const Finger& f : s.fingers)
        if (f.ended) {
            // The tap is recorded before the finger is erased, so a new touch applied later in
            // this frame can continue the multi-tap.
            endTap(f, now);
            if (f.id == s.primaryFinger) s.primaryFinger = -1;
        }
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : s.fingers) {
        f.prevPos = f.pos;
        f.began = false;
    }
    if (s.mouseFingerActive && s.mouseFinger.ended) endTap(s.mouseFinger, now);

    // Stops at the first event that has to wait and leaves it and the rest queued in order. A
    // key's down and up queued together give used = 1, and the up is applied next frame.
    size_t used = 0;
    while (used < s.queue.size() && apply(s.queue[used], now)) ++used;
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<long>(used));

    // Touches: real fingers, else the mouse as finger 0.
    s.touches.clear();
    for (Finger& f : s.fingers) {
        // With multi-touch off, only the earliest finger still down is reported; the others are
        // tracked all the same.
        if (!s.multiTouch && !s.touches.empty()) break;
        s.touches.push_back(report(f, now));
    }
    // Runs even while real fingers are down, so the mouse finger keeps its state; it is just not
    // reported until they are gone.
    updateMouseFinger(now);
    if (s.fingers.empty() && s.mouseFingerActive) s.touches.push_back(report(s.mouseFinger, now));

    // Mouse buttons, with the first finger acting as button 0.
    s.held = s.realHeld;
    s.down = s.realDown;
    s.up = s.realUp;
    if (s.simulateMouse) {
        // Only a finger that begins this frame can become primary. If the primary lifts while a
        // second finger rests on the screen, that second finger does not take over the button.
        if (s.primaryFinger < 0)
            for (const Finger& f : s.fingers)
                if (f.began) {
                    s.primaryFinger = f.id;
                    break;
                }
        if (const Finger* p = s.primaryFinger >= 0 ? findFinger(s.primaryFinger) : nullptr) {
            s.pointer = p->pos;
            if (p->began) s.down[0] = true;
            if (p->ended) s.up[0] = true;
            else s.held[0] = true;
        }
    }

    // Unscaled time keeps the axes moving when the time scale is 0.
    updateAxes(Time::unscaledDeltaTime());
}

}  // namespace

// ---- queries

int Input::touchCount() { return st().installed ? static_cast<int>(st().touches.size()) : 0; }

Touch Input::getTouch(int i) {
    const State& s = st();
    if (!s.installed || i < 0 || i >= static_cast<int>(s.touches.size())) return Touch();
    return s.touches[static_cast<size_t>(i)];
}

const std::vector<Touch>& Input::touches() {
    // A reference is returned, so the empty result needs an object that outlives the call.
    static const std::vector<Touch> none;
    return st().installed ? st().touches : none;
}

bool Input::touchSupported() { return Application::isMobilePlatform() || st().touchSeen; }
bool Input::multiTouchEnabled() { return st().multiTouch; }
void Input::setMultiTouchEnabled(bool on) { st().multiTouch = on; }
bool Input::mouseActsAsTouch() { return st().mouseAsTouch; }
void Input::setMouseActsAsTouch(bool on) { st().mouseAsTouch = on; }
bool Input::simulateMouseWithTouches() { return st().simulateMouse; }
void Input::setSimulateMouseWithTouches(bool on) { st().simulateMouse = on; }

// Includes the button simulated by the primary finger, as do the Down and Up queries.
bool Input::getMouseButton(int b) { return st().installed && b >= 0 && b < kButtons && st().held[static_cast<size_t>(b)]; }
bool Input::getMouseButtonDown(int b) { return st().installed && b >= 0 && b < kButtons && st().down[static_cast<size_t>(b)]; }
bool Input::getMouseButtonUp(int b) { return st().installed && b >= 0 && b < kButtons && st().up[static_cast<size_t>(b)]; }
Vector3 Input::mousePosition() { return st().installed ? Vector3(st().pointer) : Vector3(); }
Vector2 Input::mouseScrollDelta() { return st().installed ? st().wheel : Vector2(); }
bool Input::mousePresent() { return st().installed && (st().mouseSeen || !Application::isMobilePlatform()); }

bool Input::getKey(KeyCode k) {
    int i = keyIndex(k);
    return st().installed && i >= 0 && st().keyHeld[static_cast<size_t>(i)];
}
bool Input::getKeyDown(KeyCode k) {
    int i = keyIndex(k);
    return st().installed && i >= 0 && st().keyDown[static_cast<size_t>(i)];
}
bool Input::getKeyUp(KeyCode k) {
    int i = keyIndex(k);
    return st().installed && i >= 0 && st().keyUp[static_cast<size_t>(i)];
}
// Consumes the down edge, so later getKeyDown and anyKeyDown calls this frame no longer see it;
// getKey still reports the key as held.
bool Input::takeKeyDown(KeyCode k) {
    if (!getKeyDown(k)) return false;
    st().keyDown[static_cast<size_t>(keyIndex(k))] = false;
    return true;
}

bool Input::anyKey() {
    const State& s = st();
    if (!s.installed) return false;
    return std::find(s.keyHeld.begin(), s.keyHeld.end(), true) != s.keyHeld.end() ||
           std::find(s.held.begin(), s.held.end(), true) != s.held.end();
}

bool Input::anyKeyDown() {
    const State& s = st();
    if (!s.installed) return false;
    return std::find(s.keyDown.begin(), s.keyDown.end(), true) != s.keyDown.end() ||
           std::find(s.down.begin(), s.down.end(), true) != s.down.end();
}

const std::string& Input::inputString() {
    static const std::string none;
    return st().installed ? st().text : none;
}

namespace {
const Axis* findAxis(const std::string& name) {
    State& s = st();
    for (const Axis& a : s.axes)
        if (name == a.name) return &a;
    // insert reports whether the name is new, so polling an unknown axis each frame logs a single
    // warning.
    if (s.unknownAxes.insert(name).second) Log::warning(str("Input: unknown axis '", name, "'"));
    return nullptr;
}
}  // namespace

float Input::getAxis(const std::string& name) {
    const Axis* a = findAxis(name);
    return a && st().installed ? a->value : 0.0f;
}

float Input::getAxisRaw(const std::string& name) {
    const Axis* a = findAxis(name);
    return a && st().installed ? a->raw : 0.0f;
}

// Clears only the smoothed value; raw keeps its last result until the next frame, and a key still
// held ramps up again from 0.
void Input::resetInputAxes() {
    for (Axis& a : st().axes) a.value = 0;
}

// ---- feed

void Input::feedMouseButton(int button, bool down, Vector2 pos) {
    Event e = makeEvent(EvType::MouseButton);
    e.id = button;
    e.down = down;
    e.pos = pos;
    push(std::move(e));
}

void Input::feedMouseMove(Vector2 pos) {
    Event e = makeEvent(EvType::MouseMove);
    e.pos = pos;
    push(std::move(e));
}

void Input::feedMouseWheel(Vector2 delta) {
    Event e = makeEvent(EvType::Wheel);
    // Several wheel events in one frame add up in apply().
    e.pos = delta;
    push(std::move(e));
}

void Input::feedTouch(int fingerId, TouchPhase phase, Vector2 pos) {
    Event e = makeEvent(EvType::Touch);
    e.id = fingerId;
    e.phase = phase;
    e.pos = pos;
    push(std::move(e));
}

void Input::feedKey(KeyCode key, bool down) {
    Event e = makeEvent(EvType::Key);
    e.id = static_cast<int>(key);
    e.down = down;
    push(std::move(e));
}

void Input::feedText(const std::string& utf8) {
    Event e = makeEvent(EvType::Text);
    e.text = utf8;
    push(std::move(e));
}

// Goes through the queue like other events, so input fed earlier is applied before the releases.
void Input::feedFocusLost() { push(makeEvent(EvType::FocusLost)); }

// Flips y to count from the bottom: on a screen 1080 high, y 100 becomes 980.
Vector2 Input::fromTopLeft(float x, float y) { return {x, static_cast<float>(Screen::height()) - y}; }

// Drops queued events, pending scripts and held keys, and puts the touch and mouse settings back
// to their defaults; only the module count survives.
void Input::reset() {
    State& s = st();
    int installed = s.installed;
    s = State();
    s.installed = installed;
}

bool Input::installed() { return st().installed > 0; }

// ---- scripts

void ScriptedInput::at(int frameOffset, std::function<void()> feed) {
    State& s = st();
    // Offsets count from the next frame() to run when called between frames; a negative one is
    // treated as 0.
    s.scripts.push_back({s.scriptFrame + std::max(0, frameOffset), std::move(feed)});
}

void ScriptedInput::tap(Vector2 pos, int fingerId) {
    at(0, [=] { Input::feedTouch(fingerId, TouchPhase::Began, pos); });
    at(1, [=] { Input::feedTouch(fingerId, TouchPhase::Ended, pos); });
}

// Spreads the move evenly: x from 0 to 100 in 4 frames gives 25, 50, 75 and 100 at offsets 1 to 4,
// with the lift at 5. With hold the finger stays down until a later release.
void ScriptedInput::drag(Vector2 from, Vector2 to, int frames, int fingerId, bool hold) {
    frames = std::max(1, frames);
    at(0, [=] { Input::feedTouch(fingerId, TouchPhase::Began, from); });
    for (int i = 1; i <= frames; ++i) {
        Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
        at(i, [=] { Input::feedTouch(fingerId, TouchPhase::Moved, p); });
    }
    if (!hold) at(frames + 1, [=] { Input::feedTouch(fingerId, TouchPhase::Ended, to); });
}

void ScriptedInput::press(Vector2 pos, int fingerId) {
    at(0, [=] { Input::feedTouch(fingerId, TouchPhase::Began, pos); });
}

void ScriptedInput::moveTo(Vector2 pos, int fingerId) {
    at(0, [=] { Input::feedTouch(fingerId, TouchPhase::Moved, pos); });
}

void ScriptedInput::release(Vector2 pos, int fingerId) {
    at(0, [=] { Input::feedTouch(fingerId, TouchPhase::Ended, pos); });
}

void ScriptedInput::click(Vector2 pos, int button) {
    at(0, [=] {
        Input::feedMouseMove(pos);
        Input::feedMouseButton(button, true, pos);
    });
    at(1, [=] { Input::feedMouseButton(button, false, pos); });
}

void ScriptedInput::mouseDrag(Vector2 from, Vector2 to, int frames, int button) {
    frames = std::max(1, frames);
    // Both events sit in one closure, so the pointer is in place before the button goes down.
    at(0, [=] {
        Input::feedMouseMove(from);
        Input::feedMouseButton(button, true, from);
    });
    for (int i = 1; i <= frames; ++i) {
        Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
        at(i, [=] { Input::feedMouseMove(p); });
    }
    at(frames + 1, [=] { Input::feedMouseButton(button, false, to); });
}

// With frames 3 the key goes down at offset 0 and up at 3, so getKey is true for three frames. The
// minimum of 1 keeps the two edges in separate frames.
void ScriptedInput::keyPress(KeyCode key, int frames) {
    at(0, [=] { Input::feedKey(key, true); });
    at(std::max(1, frames), [=] { Input::feedKey(key, false); });
}

void ScriptedInput::keyDown(KeyCode key) {
    at(0, [=] { Input::feedKey(key, true); });
}

void ScriptedInput::keyUp(KeyCode key) {
    at(0, [=] { Input::feedKey(key, false); });
}

// Counts closures that have not run yet, not events waiting in the queue.
int ScriptedInput::pending() { return static_cast<int>(st().scripts.size()); }
void ScriptedInput::clear() { st().scripts.clear(); }

// ---- module

InputModule::InputModule() {
    order = -90;  // after the window's event pump (RenderModule, -100), before every consumer
    // Starts from a clean state; the count survives the reset, so the increment can follow it.
    Input::reset();
    ++st().installed;
}

InputModule::~InputModule() {
    --st().installed;
    Input::reset();
}

void InputModule::beginFrame() { frame(); }

namespace {
// Indexed by KeyCode value. The assert below checks only the number of names, so a new key must be
// inserted at the same place in both lists.
const char* const kKeyNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "KeypadEnter", "Minus", "Equals", "Comma", "Period", "Slash"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count), "one name per key");
}  // namespace

const char* keyName(KeyCode key) {
    // A negative value becomes a huge index here, so the one upper-bound test covers both ends.
    const auto i = static_cast<size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

KeyCode keyFromName(const std::string& name) {
    for (size_t i = 1; i < std::size(kKeyNames); ++i) {
        const char* k = kKeyNames[i];
        // Lengths are compared first, which keeps std::equal inside k and rules out prefix matches
        // such as "F1" for "F10". Case is ignored.
        if (name.size() == std::strlen(k) &&
            std::equal(name.begin(), name.end(), k, [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

}  // namespace hv
