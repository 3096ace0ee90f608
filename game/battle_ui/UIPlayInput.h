// The display's two inputs in their first form: the virtual stick publishes its deflection and
// the drag area its per-frame drag. A pilot (or a test) feeds them the same values a finger
// would; on a desktop the drag also follows the left mouse button. The on-screen stick and the
// touch areas with their excluded regions come with the battle screens.
#pragma once

#include "battle_kit/PlayDisplay.h"
#include "math/Math.h"

class UIJoyStick : public hv::Behaviour {
public:
    float joyStickPosX = 0.0f, joyStickPosY = 0.0f;

    // The knob's deflection, clamped to length 1; (0, 0) releases the stick.
    void setDeflection(hv::Vector2 d);
    void onDisable() override { joyStickPosX = joyStickPosY = 0.0f; }
};

class GestureRecognition : public DragGestureState {
public:
    // A finger moved by delta pixels this frame (applied at the recogniser's next frame step).
    void feedDrag(hv::Vector2 delta);

    void update() override;
    void onDisable() override;

private:
    hv::Vector2 fed_;
    bool hasFed_ = false;
    bool mouseHeld_ = false;
    hv::Vector2 lastMouse_;
};
