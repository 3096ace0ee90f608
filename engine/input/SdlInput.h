// Feeding SDL events into Input, for the window backend's event pump:
//   SDL_Event e; while (SDL_PollEvent(&e)) { SdlInput::feedEvent(e); ... }
// Pump before the frame's input step (in endFrame, or in a beginFrame module ordered before
// InputModule's -90, as RenderModule does) so events show in the very next frame.
// Handles mouse buttons, motion and wheel (window units scaled to Screen::width/height), finger
// events (normalised coordinates scaled the same way), keys (the platform back button maps to
// Escape), text input and focus loss. Events SDL synthesises (mouse from touch, touch from mouse) are skipped; call
// SdlInput::configureHints() before SDL_Init to stop SDL making them at all.
#pragma once

union SDL_Event;

namespace hv {

enum class KeyCode;

class SdlInput {
public:
    static void configureHints();
    // True when the event was an input event (it was fed).
    static bool feedEvent(const SDL_Event& e);
    // SDL keycode (SDL_Keycode) to ours; KeyCode::None when unmapped.
    static KeyCode keyFromSdl(int sdlKeycode);
};

}  // namespace hv
