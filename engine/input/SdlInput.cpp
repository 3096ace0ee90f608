/*
 * Translates SDL events into calls on Input's feed, which queues them for the next frame.
 * feedEvent switches on the event type, converts positions to bottom-left pixels through windowPos
 * or fingerPos, and maps buttons, keys and finger ids to the engine's small values. The finger
 * table is the only state kept here: it links a finger's down event to its later motion and up
 * events, so events must be fed in the order SDL delivers them.
 */
#include "input/SdlInput.h"

#include <SDL.h>

#include <array>

#include "core/Screen.h"
#include "input/Input.h"

namespace hv {

namespace {

// SDL finger ids are large and device-specific: map them to small ids (lowest free first).
struct FingerMap {
    // An id counts only while its used flag is set. remove leaves the old id in place, so a lookup
    // has to test both arrays.
    std::array<SDL_FingerID, 16> ids{};
    std::array<bool, 16> used{};
    int find(SDL_FingerID id) const {
        for (size_t i = 0; i < ids.size(); ++i)
            if (used[i] && ids[i] == id) return static_cast<int>(i);
        return -1;
    }
    // A finger already held gets its existing slot back, so a repeated down event can't occupy
    // two. With slots 0 and 2 taken a new finger gets 1; with all 16 taken the result is -1 and
    // feedEvent drops the finger.
    int add(SDL_FingerID id) {
        int i = find(id);
        if (i >= 0) return i;
        for (size_t k = 0; k < ids.size(); ++k)
            if (!used[k]) {
                used[k] = true;
                ids[k] = id;
                return static_cast<int>(k);
            }
        return -1;
    }
    // Ignores the -1 that find gives for an unknown finger, so the up handler can pass its result
    // straight in.
    void remove(int i) {
        if (i >= 0) used[static_cast<size_t>(i)] = false;
    }
};

FingerMap& fingers() {
    static FingerMap m;
    return m;
}

int sdlButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Window coordinates (top-left origin, in window units) to pixels from the bottom-left of the
// drawing surface, which may be larger than the window on a high-density display.
Vector2 windowPos(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window is not found or reports a zero size, which also avoids
    // dividing by zero. An 800-unit window over a 1600-pixel surface gives sx = 2, so x = 100
    // becomes 200.
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
        }
    }
    return Input::fromTopLeft(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

// Flips y as well as scaling: on a surface 1000 pixels high, f.y = 0.25 becomes 750.
Vector2 fingerPos(const SDL_TouchFingerEvent& f) {
    // Normalised 0..1 from the top-left.
    return {f.x * static_cast<float>(Screen::width()), (1.0f - f.y) * static_cast<float>(Screen::height())};
}

}  // namespace

void SdlInput::configureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android deliver its back button as SDLK_AC_BACK, which keyFromSdl turns into Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

KeyCode SdlInput::keyFromSdl(int k) {
    // These three ranges rely on KeyCode listing letters, digits and F-keys consecutively, in
    // SDL's order: SDLK_c - SDLK_a is 2, which lands on KeyCode::C.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        default: return KeyCode::None;
    }
}

bool SdlInput::feedEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Returns true without feeding anything: the event is still input, so the caller
            // should not handle it as something else.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int b = sdlButton(e.button.button);
            if (b >= 0)
                Input::feedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, windowPos(e.button.windowID, e.button.x, e.button.y));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::feedMouseMove(windowPos(e.motion.windowID, e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            Input::feedMouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            return true;
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            int id = fingers().add(e.tfinger.fingerId);
            if (id >= 0) Input::feedTouch(id, TouchPhase::Began, fingerPos(e.tfinger));
            return true;
        }
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Uses find rather than add, so a finger whose down event was dropped stays ignored
            // until it is lifted.
            int id = fingers().find(e.tfinger.fingerId);
            if (id >= 0) Input::feedTouch(id, TouchPhase::Moved, fingerPos(e.tfinger));
            return true;
        }
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            int id = fingers().find(e.tfinger.fingerId);
            if (id >= 0) Input::feedTouch(id, TouchPhase::Ended, fingerPos(e.tfinger));
            // Freed only after the Ended touch is fed, since that call needs the id. The next new
            // finger may reuse it.
            fingers().remove(id);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would otherwise feed further down events for a key that is already held.
            if (e.key.repeat) return true;
            KeyCode k = keyFromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) Input::feedKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::feedText(e.text.text);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Input::feedFocusLost();
                // Fingers may still be on the screen. With their slots freed, later motion and up
                // events find no id and are ignored until a new down event. The bound must match
                // FingerMap's array size.
                for (size_t i = 0; i < 16; ++i) fingers().remove(static_cast<int>(i));
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace hv
