// The virtual stick of the battle display. A finger pressed on the stick drags its knob inside a
// circle; the knob's offset over the circle's radius is published as two axes in -1..1, which the
// display copies every frame for the robot to walk by. On release a spring routine pulls the knob
// back to rest. On a desktop W A S D and the arrow keys move the knob while no finger holds it.
// The component sits on the stick's base widget (its hit area); the knob is a child node.
#pragma once

#include "core/Behaviour.h"
#include "core/Coroutine.h"
#include "math/Math.h"
#include "ui/UIEvents.h"

class UIJoyStick : public hv::Behaviour, public hv::UIEventReceiver {
public:
    enum class AxisType : int { OnlyX = 0, OnlyY = 1, Normal = 2 };

    AxisType currentAxis = AxisType::Normal;
    float joyStickPosX = 0.0f, joyStickPosY = 0.0f;
    hv::Ref<hv::Transform> target;  // the knob
    float ClampRadius = 100.0f;     // layout units
    float posDivision = 0.01f;      // 1 / ClampRadius, set before the first frame
    hv::Vector3 mLastPos;           // last touch point on the drag plane, UI world space
    float mPlaneZ = 0.0f;           // the drag plane: the UI camera looks along +Z onto it
    bool mPressed = false;
    float delta = 0.0f;
    hv::Vector3 targetPosition;     // the knob's rest point, local
    float strength = 10.0f;
    float mThreshold = 0.0f;        // stop distance of the return, from the first return
    bool keyboard = true;           // W A S D and the arrows on a desktop

    void onPointerPress(bool pressed) override;
    void onPointerDrag(hv::Vector2 delta) override;
    // The knob to the current touch.
    void setPos();
    // The knob to rest at once (no caller in the game).
    void resetPos();
    // The return to rest, one step per frame.
    hv::Coroutine SpringPositionUpdate();

    // The toolkit's spring interpolation: from moves toward to by 1 - (1 - 0.001 s)^n of the way,
    // n the frame time in whole milliseconds (at most 1000).
    static hv::Vector3 springLerp(hv::Vector3 from, hv::Vector3 to, float strength, float dt);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void fields(hv::Fields& f) override;

private:
    bool usable() const;
    // The knob at local point c (clamped to the circle), and the axes from it.
    void placeKnob(hv::Vector3 local);
    void axesFromKnob();
    bool keysHeld_ = false;
};
