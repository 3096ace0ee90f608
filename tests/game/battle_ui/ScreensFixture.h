// Shared set-up of the battle screens' tests: the battle fixture's test arena with the real
// display and panels from their templates, touches fed through the engine's input at widgets'
// places, and stand-ins for the pieces the screens read (an emitter, a lockable enemy).
#pragma once

#include <string>

#include "BattleFixture.h"
#include "battle_kit/NPCControl.h"
#include "battle_kit/WeaponEmitter.h"
#include "input/Input.h"
#include "math/Math.h"

namespace hv {
class GameObject;
}
class UIPlay;

class ScreensTest : public BattleTest {
protected:
    void SetUp() override;
    UIPlay& display();
    // The object at a path under the UI root ("UIPlay/BtFire").
    hv::GameObject* ui(const std::string& path);
    // Where the widget on an object was drawn last, in pixels; a layout offset from its centre.
    hv::Vector2 at(hv::GameObject* go, hv::Vector2 layoutOffset = {});
    // Pixels per layout unit.
    float scale() const;
    void touch(int finger, hv::TouchPhase phase, hv::Vector2 pixel) { hv::Input::feedTouch(finger, phase, pixel); }
    // Level 2 started and playing, its lessons done (no gates on the controls).
    void playLevelTwo();
    // The robot's own frame step off, so that it leaves the drag and the stick to the test.
    void holdRobot();
};

// An emitter whose state and fill values a test sets.
class TestEmitter : public WeaponEmitter {
public:
    float magazine = 1.0f, reload = 1.0f;
    int changes = 0;
    void changeState(WeaponState s) override {
        currentState = s;
        ++changes;
    }
    float getCurrentMagazineCountRatio() override { return magazine; }
    float getCurrentReloadRatio() override { return reload; }
};

// A lockable enemy with a fixed viewport point and on-screen size.
class TestTarget : public NPCControl {
public:
    hv::Vector2 view{0.5f, 0.5f}, size{30.0f, 120.0f};
    hv::Vector2 getThisAiScreenPos() override { return view; }
    hv::Vector2 getThisAiScreenViewPos() override { return view; }
    hv::Vector2 getThisAiWidthAndHeight() override { return size; }
};
