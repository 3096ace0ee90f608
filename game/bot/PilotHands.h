// The bot pilot's fingers: each control of the battle display is worked through the engine's
// input, as touches at the widget's place on screen, so the UI camera's hit test, the stick, the
// drag area with its exclusions and the buttons' on and off states decide what happens, as they
// do for a player. Finger ids 1 to 7 (a script's taps use finger 0).
#pragma once

#include <array>

#include "math/Math.h"

namespace hv {
class UIButton;
}
class UIPlay;

class PilotHands {
public:
    enum Finger { Stick = 1, Drag = 2, Fire = 3, Left = 4, Right = 5, Top = 6, Fly = 7 };

    // Lifts the fingers of taps made in the previous frame; call once at the start of a frame.
    void step();
    // The stick deflected by d (its length at most 1); (0, 0) lifts the finger.
    void stick(UIPlay& display, hv::Vector2 d);
    // The drag area swept by px pixels across this frame; 0 lets the finger rest.
    void turn(UIPlay& display, float px);
    // Holds a button down or lifts the finger from it.
    void hold(Finger f, hv::UIButton* button, bool down);
    // Presses a button and lifts the finger at the next step; false when the press cannot land
    // (the button hidden or off, or the finger lifted this frame).
    bool tap(Finger f, hv::UIButton* button);
    bool holding(Finger f) const { return slot(f).down; }
    // Frames since the finger pressed (0 in the frame of the press); -1 while it is up.
    int heldFrames(Finger f) const;
    void releaseAll();

    // The button is shown and switched on, so a press on it lands.
    static bool usable(const hv::UIButton* button);

private:
    struct Touch {
        bool down = false;
        bool liftAtStep = false;
        int liftedFrame = -1;  // a lifted finger presses again from the next frame on
        int pressedFrame = -1;
        hv::Vector2 pos;
    };
    Touch& slot(Finger f) { return fingers_[static_cast<size_t>(f)]; }
    const Touch& slot(Finger f) const { return fingers_[static_cast<size_t>(f)]; }
    void press(Finger f, hv::Vector2 at);
    void moveTo(Finger f, hv::Vector2 at);
    void lift(Finger f);
    bool canPress(Finger f) const;
    // A free point of the screen for the drag finger (no widget takes it, outside the
    // exclusions), on the side it sweeps away from.
    bool dragStart(UIPlay& display, float px, hv::Vector2& at) const;
    std::array<Touch, 8> fingers_{};
};
