// The heads-up display in its first form: the stick deflection and the drag (inputs), the
// crosshair, lock ring and hit marker (aim state) and the aim ray under the crosshair; the
// wave warning; the first battle's walking step; and the buttons as calls (main fire, a mount's
// own weapon, fly, dash, pause), which a pilot presses and which on a desktop answer to Space
// (fire) and F (fly or dash). Plates, arrows, bars and the on-screen buttons come with the
// battle screens, which take this class over.
#pragma once

#include <vector>

#include "battle_kit/PlayDisplay.h"
#include "foundation/data/GameTypes.h"
#include "math/Math.h"

namespace hv {
class UIWidget;
}
class UIJoyStick;
class GestureRecognition;
class WeaponEmitter;

class UIPlay : public PlayDisplay {
public:
    static UIPlay* instance() { return dynamic_cast<UIPlay*>(PlayDisplay::instance()); }

    hv::Ref<hv::GameObject> warningSprite;
    float warningToggleTime = 0.25f;  // seconds between blinks of the wave warning
    float warningTimer = 0.0f;
    hv::Ref<hv::UIWidget> rocketLockSprite;
    int maxLockWidth = 50, maxLockHeight = 50, maxRadius = 200;
    float lockSperiteLerpSpeed = 1.0f;
    float sightBeadBecomeNormalTime = 0.5f;
    int nIntveralframeCount = 5;
    hv::Ref<hv::Behaviour> bossControl, npcDefense, snipeControl;

    void init();
    void enableUI();
    void disableUI();
    void setWarning();
    void overNewPlayerLeadWalk();

    // The buttons.
    void pressFire();
    void releaseFire();
    void pressWeapon(EmitterPosition mount);
    void releaseWeapon(EmitterPosition mount);
    void pressFly();   // fly or dash, as the robot can
    void pressPause();
    // The fly or dash button is offered: the last flight's cooldown has passed.
    bool flyReady() const;

    UIJoyStick* stick() const;
    GestureRecognition* drag() const;

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;

    // One aim-ray refresh (normally on every nIntveralframeCount-th frame).
    void setSightBeadHitInfoPoint();

private:
    void beadAndRings(float dt);
    void hitColour(float dt);
    void keyboardButtons();
    static WeaponEmitter* mountEmitter(EmitterPosition mount);
    hv::Coroutine warningBlink();
    bool loseLockAI_ = true;
    bool startRocketLock_ = true;
    float lockSpriteT_ = 0.0f, rocketLockSpriteT_ = 0.0f;
    bool walkLessonAsked_ = false;
    bool fireHeld_ = false;
};
