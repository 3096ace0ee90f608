// The display's touch controls through the engine's input: the stick's clamping, deflection and
// return, the drag area's finger tracking with its exclusions, and the fire buttons' states by
// weapon kind with the flight cooldown.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "battle/RobotControl.h"
#include "battle_ui/GestureRecognition.h"
#include "battle_ui/UIJoyStick.h"
#include "battle_ui/UIPlay.h"
#include "battle_ui/WeaponSprite.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "core/Template.h"
#include "foundation/state/GameData.h"
#include "ui/UIButton.h"
#include "ui/UISprite.h"

using namespace hv;

namespace {
Vector2 frac(float x, float y) { return {x * static_cast<float>(Screen::width()), y * static_cast<float>(Screen::height())}; }
}  // namespace

// ---- stick

TEST_F(ScreensTest, TheStickClampsToItsCircleAndHasNoDeadZone) {
    playLevelTwo();
    holdRobot();
    UIJoyStick& s = *display().stick();
    const float R = s.ClampRadius;
    GameObject* stick = &s.gameObject();
    const Vector2 centre = at(stick);
    touch(1, TouchPhase::Began, centre);
    stepFrames(1);
    // 300 right and 400 up lands on the circle at (0.6, 0.8) of the radius.
    touch(1, TouchPhase::Moved, centre + Vector2(300, 400) * scale());
    stepFrames(2);
    EXPECT_NEAR(s.joyStickPosX, 0.6f, 1e-3f);
    EXPECT_NEAR(s.joyStickPosY, 0.8f, 1e-3f);
    EXPECT_NEAR(s.target->localPosition().x, 0.6f * R, 0.01f);
    EXPECT_NEAR(display().joyDirection.y, 0.8f, 1e-3f) << "the display copies the axes each frame";
    // A small move counts in full.
    touch(1, TouchPhase::Moved, centre + Vector2(5, 0) * scale());
    stepFrames(2);
    EXPECT_NEAR(s.joyStickPosX, 5.0f / R, 1e-3f);
    EXPECT_NEAR(s.joyStickPosY, 0.0f, 1e-3f);

    // Released far out, the spring brings the knob back and the axes to zero.
    touch(1, TouchPhase::Moved, centre + Vector2(R, 0) * scale());
    stepFrames(1);
    touch(1, TouchPhase::Ended, centre + Vector2(R, 0) * scale());
    stepFrames(2);
    EXPECT_GT(s.joyStickPosX, 0.5f);
    EXPECT_LT(s.joyStickPosX, 1.0f);
    EXPECT_NEAR(s.mThreshold, 0.001f * R, 0.002f * R) << "from the first return that starts away from rest";
    stepSeconds(1.5);
    EXPECT_EQ(s.joyStickPosX, 0.0f);
    EXPECT_EQ(s.target->localPosition(), s.targetPosition);
}

TEST_F(ScreensTest, AStickHeldSidewaysOnlyIgnoresUpAndDown) {
    playLevelTwo();
    holdRobot();
    UIJoyStick& s = *display().stick();
    s.currentAxis = UIJoyStick::AxisType::OnlyX;
    const Vector2 centre = at(&s.gameObject());
    touch(1, TouchPhase::Began, centre);
    stepFrames(1);
    touch(1, TouchPhase::Moved, centre + Vector2(0, 40) * scale());
    stepFrames(2);
    EXPECT_EQ(s.joyStickPosY, 0.0f);
    EXPECT_NEAR(s.joyStickPosX, 0.0f, 1e-3f);
}

TEST_F(ScreensTest, TheKeysMoveTheKnobOnADesktopAndItSpringsBack) {
    playLevelTwo();
    holdRobot();
    UIJoyStick& s = *display().stick();
    ScriptedInput::keyDown(KeyCode::W);
    stepSeconds(0.6);  // the axis eases in
    EXPECT_NEAR(s.joyStickPosY, 1.0f, 1e-3f);
    EXPECT_GT(s.target->localPosition().y, 0.9f * s.ClampRadius);
    ScriptedInput::keyUp(KeyCode::W);
    stepSeconds(1.5);
    EXPECT_EQ(s.joyStickPosY, 0.0f);
}

// ---- drag area

TEST_F(ScreensTest, TheDragFollowsOneFingerOutsideTheExclusions) {
    playLevelTwo();
    holdRobot();
    GestureRecognition& g = *display().drag();
    const Vector2 free = frac(0.45f, 0.65f);
    ASSERT_TRUE(g.isInWantedRegion(free));
    ASSERT_FALSE(g.isInWantedRegion(at(&display().stick()->gameObject())));

    // A move of 2 pixels (4 squared) starts no drag; one of 3 (9) does.
    touch(2, TouchPhase::Began, free);
    stepFrames(1);
    touch(2, TouchPhase::Moved, free + Vector2(2, 0));
    stepFrames(1);
    EXPECT_FALSE(g.isMove);
    touch(2, TouchPhase::Moved, free + Vector2(5, 0));
    stepFrames(1);
    EXPECT_TRUE(g.isMove);
    EXPECT_EQ(g.deltaMove, Vector2(3, 0));
    // Still: the last drag stays until the robot takes it.
    stepFrames(1);
    EXPECT_EQ(g.deltaMove, Vector2(3, 0));
    // Into the fire buttons: this frame counts, the next one stops the drag.
    const Vector2 fire = at(display().btFire.get() ? &display().btFire->gameObject() : nullptr);
    touch(2, TouchPhase::Moved, fire);
    stepFrames(1);
    EXPECT_TRUE(g.isMove);
    touch(2, TouchPhase::Moved, fire + Vector2(4, 0));
    stepFrames(1);
    EXPECT_FALSE(g.isMove);
    EXPECT_EQ(g.deltaMove, Vector2::zero);
    touch(2, TouchPhase::Ended, fire);
    stepFrames(1);

    // A cancelled touch ends the drag.
    touch(3, TouchPhase::Began, free);
    stepFrames(1);
    touch(3, TouchPhase::Moved, free + Vector2(10, 0));
    stepFrames(1);
    ASSERT_TRUE(g.isMove);
    touch(3, TouchPhase::Canceled, free + Vector2(10, 0));
    stepFrames(1);
    EXPECT_FALSE(g.isMove);
    EXPECT_EQ(g.fingerId, -1);
}

TEST_F(ScreensTest, DraggingTheStickNeverTurnsTheRobot) {
    playLevelTwo();
    holdRobot();
    GestureRecognition& g = *display().drag();
    UIJoyStick& s = *display().stick();
    const Vector2 stick = at(&s.gameObject());
    // The mouse arrives as finger 0: pressed on the stick and dragged far out into the free area.
    Input::feedMouseButton(0, true, stick);
    stepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        Input::feedMouseMove(stick + Vector2(40.0f * static_cast<float>(i), 0.0f));
        stepFrames(1);
        EXPECT_FALSE(g.isMove) << "frame " << i;
    }
    EXPECT_GT(s.joyStickPosX, 0.9f);
    Input::feedMouseButton(0, false, stick + Vector2(400, 0));
    stepFrames(1);

    // With a finger resting on the stick, a second finger in the free area takes the drag.
    touch(1, TouchPhase::Began, stick);
    stepFrames(1);
    const Vector2 free = frac(0.45f, 0.65f);
    touch(4, TouchPhase::Began, free);
    stepFrames(1);
    touch(4, TouchPhase::Moved, free + Vector2(-6, 0));
    touch(1, TouchPhase::Moved, stick + Vector2(10, 0));
    stepFrames(1);
    EXPECT_EQ(g.fingerId, 4);
    EXPECT_TRUE(g.isSecondTouch);
    EXPECT_FALSE(g.isFirstTouch);
    EXPECT_TRUE(g.isMove);
    EXPECT_EQ(g.deltaMove, Vector2(-6, 0));
}

// ---- a 20:9 phone

TEST_F(ScreensTest, OnA20By9PhoneTheControlsKeepToTheEdgesAndTakeTouchesWhereTheyAreDrawn) {
    struct ScreenBack {
        int w = Screen::width(), h = Screen::height();
        ~ScreenBack() { Screen::setSize(w, h); }
    } back;
    Screen::setSize(2400, 1080);  // 2.25 pixels a layout unit, 1066.7 units across
    playLevelTwo();
    holdRobot();
    stepFrames(2);
    UIPlay& d = display();
    // As far from their edges as on the 800 x 480 reference: the stick's centre 118 units from the
    // left, the fire button's 88 from the right, each mount's button within 300 of the right.
    const Vector2 stick = at(&d.stick()->gameObject());
    const Vector2 fire = at(&d.btFire->gameObject());
    EXPECT_NEAR(stick.x, 118 * 2.25f, 0.5f);
    EXPECT_NEAR(fire.x, 2400 - 88 * 2.25f, 0.5f);
    EXPECT_NEAR(fire.y, 70 * 2.25f, 0.5f);
    ASSERT_FALSE(d.weaponSpriteList.empty());
    for (const Ref<WeaponSprite>& w : d.weaponSpriteList) EXPECT_GT(at(&w->gameObject()).x, 2400 - 300 * 2.25f);
    EXPECT_NEAR(at(&d.btnPause->gameObject()).x, 2400 - 36 * 2.25f, 0.5f);

    // The fire button takes a finger where it is drawn, and that finger turns nothing.
    GestureRecognition& g = *d.drag();
    EXPECT_FALSE(g.isInWantedRegion(fire));
    EXPECT_FALSE(g.isInWantedRegion(stick));
    touch(1, TouchPhase::Began, fire);
    stepFrames(1);
    EXPECT_TRUE(robot().isFireEmitter);
    touch(1, TouchPhase::Ended, fire);
    stepFrames(1);
    EXPECT_FALSE(robot().isFireEmitter);
    // Right of the stick, where the reference's stick area would reach on this screen, a drag turns.
    EXPECT_TRUE(g.isInWantedRegion({0.36f * 2400, 0.3f * 1080}));
    // The edge arrows' space is the whole screen, the fire cluster's rectangle at its right end.
    EXPECT_NEAR(d.bands.size.x, 1066.67f, 0.01f);
    EXPECT_NEAR(d.bands.rects[1].x + d.bands.rects[1].width, 1066.67f, 0.01f);
}

// touchBehaviour follows the one touch handed to it (nothing in the battle hands it one).
TEST_F(ScreensTest, TouchBehaviourFollowsTheTouchItIsGiven) {
    playLevelTwo();
    GestureRecognition& g = *display().drag();
    const Vector2 free = frac(0.45f, 0.65f), stick = at(&display().stick()->gameObject());
    auto given = [](TouchPhase phase, Vector2 where, Vector2 delta) {
        Touch t;
        t.fingerId = 7;
        t.phase = phase;
        t.position = where;
        t.deltaPosition = delta;
        return t;
    };
    g.touchBehaviour(given(TouchPhase::Began, stick, {}));  // on the stick: not taken up
    EXPECT_FALSE(g.isInActiveState);
    EXPECT_EQ(g.deltaMove, Vector2::zero);
    g.touchBehaviour(given(TouchPhase::Moved, free, {2, 0}));  // taken up; 4 squared is no drag yet
    EXPECT_TRUE(g.isInActiveState);
    EXPECT_EQ(g.fingerId, 7);
    EXPECT_FALSE(g.isMove);
    EXPECT_EQ(g.deltaMove, Vector2(2, 0));
    g.touchBehaviour(given(TouchPhase::Stationary, free, {3, 0}));
    EXPECT_TRUE(g.isMove);
    EXPECT_EQ(g.deltaMove, Vector2(3, 0));
    g.touchBehaviour(given(TouchPhase::Ended, free, {}));
    EXPECT_FALSE(g.isInActiveState);
    EXPECT_FALSE(g.isMove);
    EXPECT_EQ(g.fingerId, -1);
    EXPECT_EQ(g.deltaMove, Vector2::zero);
}

TEST_F(ScreensTest, WithoutExclusionsEveryPointIsWanted) {
    playLevelTwo();
    GestureRecognition& g = *display().drag();
    g.exceptRegionMin.clear();
    g.exceptRegionMax.clear();
    for (Vector2 p : {frac(0, 0), frac(0.1f, 0.1f), frac(0.99f, 0.5f)}) EXPECT_TRUE(g.isInWantedRegion(p));
}

// ---- fire buttons

namespace {
template <class Kind>
Kind* makeButton(const char* templ, TestEmitter*& emitter, Transform* parent) {
    GameObject* go = instantiate(TemplateRef(templ), parent);
    emitter = go->addComponent<TestEmitter>();
    Kind* b = go->getComponent<Kind>();
    b->setWeaponEmitter(emitter);
    return b;
}
}  // namespace

TEST_F(ScreensTest, EachWeaponKindShowsItsOwnState) {
    playLevelTwo();
    Transform* parent = &display().transform();
    TestEmitter *gunE = nullptr, *laserE = nullptr, *missileE = nullptr;
    auto* gun = makeButton<WeaponBtnBullet>("ui/UIBtnWeaponBullet", gunE, parent);
    auto* laser = makeButton<WeaponBtnLaser>("ui/UIBtnWeaponLaser", laserE, parent);
    auto* missile = makeButton<WeaponBtnMissile>("ui/UIBtnWeaponMissile", missileE, parent);
    // Gun: bullets left, then the reload progress; never switched off.
    gunE->magazine = 0.5f;
    stepFrames(1);
    EXPECT_FLOAT_EQ(gun->LoadTimeSprite->fillAmount(), 0.5f);
    gunE->currentState = WeaponState::RELOAD;
    gunE->reload = 0.0f;
    stepFrames(1);
    EXPECT_FLOAT_EQ(gun->LoadTimeSprite->fillAmount(), 0.0f);
    EXPECT_TRUE(gun->thisButton->isEnabled());
    // Laser: the energy left; off while recharging, on again the first frame after.
    laserE->magazine = 0.3f;
    laserE->currentState = WeaponState::RELOAD;
    stepFrames(1);
    EXPECT_FLOAT_EQ(laser->LoadTimeSprite->fillAmount(), 0.3f);
    EXPECT_FALSE(laser->thisButton->isEnabled());
    laserE->currentState = WeaponState::READY;
    stepFrames(1);
    EXPECT_TRUE(laser->thisButton->isEnabled());
    // Launcher: on only while an enemy is locked and it is not reloading.
    missile->isEnabelMissileEmitter(false);
    EXPECT_FALSE(missile->thisButton->isEnabled());
    missile->isEnabelMissileEmitter(true);
    EXPECT_TRUE(missile->thisButton->isEnabled());
    missileE->currentState = WeaponState::RELOAD;
    missileE->reload = 0.25f;
    stepFrames(1);
    EXPECT_FALSE(missile->thisButton->isEnabled());
    EXPECT_FLOAT_EQ(missile->LoadTimeSprite->fillAmount(), 0.25f);
    missile->isEnabelMissileEmitter(true);
    EXPECT_FALSE(missile->thisButton->isEnabled()) << "a reloading launcher stays off";
    // A release of the launcher does nothing; a press launches.
    missileE->currentState = WeaponState::READY;
    missile->OnPressMissile(false);
    EXPECT_EQ(missileE->changes, 0);
}

TEST_F(ScreensTest, BeforeTheFirstLessonsOnlyTheLaserFires) {
    playLevelTwo();
    GameData::isOverNewPlayerLeadRotate = 0;
    Transform* parent = &display().transform();
    TestEmitter *gunE = nullptr, *laserE = nullptr;
    auto* gun = makeButton<WeaponBtnBullet>("ui/UIBtnWeaponBullet", gunE, parent);
    auto* laser = makeButton<WeaponBtnLaser>("ui/UIBtnWeaponLaser", laserE, parent);
    gun->emitBullet(true);
    EXPECT_EQ(gunE->currentState, WeaponState::READY);
    laser->emitLaser(true);
    EXPECT_EQ(laserE->currentState, WeaponState::EMITTING);
    display().fire(true);
    EXPECT_FALSE(robot().isFireEmitter);
    display().fire(false);
    GameData::isOverNewPlayerLeadRotate = 1;
    gun->emitBullet(true);
    EXPECT_EQ(gunE->currentState, WeaponState::EMITTING);
    gun->emitBullet(false);
    EXPECT_EQ(gunE->currentState, WeaponState::READY);
}

TEST_F(ScreensTest, TheFlightButtonWaitsForItsCooldown) {
    playLevelTwo();
    UIButton* fly = display().flyButton();
    ASSERT_NE(fly, nullptr);
    FlyReloadControl* cooldown = fly->gameObject().getComponent<FlyReloadControl>();
    ASSERT_NE(cooldown, nullptr);
    stepFrames(1);
    EXPECT_TRUE(fly->isEnabled()) << "the robot starts with its flight clock far past any cooldown";
    EXPECT_FLOAT_EQ(cooldown->spriteReloadTime->fillAmount(), 1.0f);
    touch(7, TouchPhase::Began, at(&fly->gameObject()));
    stepFrames(1);
    EXPECT_FALSE(fly->isEnabled()) << "off at once";
    touch(7, TouchPhase::Ended, at(&fly->gameObject()));
    stepSeconds(1.0);
    EXPECT_FALSE(fly->isEnabled());
    const float fill = cooldown->spriteReloadTime->fillAmount();
    EXPECT_LT(fill, 1.0f);
    stepSeconds(1.0);
    EXPECT_GE(cooldown->spriteReloadTime->fillAmount(), fill);
    ASSERT_TRUE(h().stepUntil([&] { return fly->isEnabled(); }, 20.0));
    EXPECT_GT(robot().timeFlyReload, robot().flyCDTime);
}
