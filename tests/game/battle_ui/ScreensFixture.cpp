/*
 * Turns paths under the UI root into objects and those into pixel positions, so that a test can
 * start level 2 and aim touches at widgets.
 */
#include "ScreensFixture.h"

#include "battle/RobotControl.h"
#include "battle_ui/UIPlay.h"
#include "core/GameObject.h"
#include "foundation/state/GameData.h"
#include "menus/UIControlLevel.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using namespace hv;

void ScreensTest::SetUp() {
    BattleTest::SetUp();
    // Input is static, so this keeps touches fed by an earlier test out of this one.
    Input::reset();
}

UIPlay& ScreensTest::display() { return *UIPlay::instance(); }

// Null when there is no UI root or nothing lies at the path; at() accepts that null and reports
// it.
GameObject* ScreensTest::ui(const std::string& path) {
    UIControlLevel* factory = UIControlLevel::instance();
    Transform* t = factory ? factory->transform().find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

Vector2 ScreensTest::at(GameObject* go, Vector2 offset) {
    const UIWidget* w = go ? go->getComponent<UIWidget>() : nullptr;
    // The failure is non-fatal: the test runs on with a default Vector2 as the position.
    if (!w || !w->wasDrawn()) {
        ADD_FAILURE() << (go ? go->transform().path() : std::string("(none)")) << " was not drawn";
        return {};
    }
    // Added before the affine, so the offset scales and turns with the widget.
    return w->drawAffine().apply(w->localRect().center() + offset);
}

float ScreensTest::scale() const { return UIRoot::first() ? UIRoot::first()->pixelScale() : 1.0f; }

void ScreensTest::playLevelTwo() {
    // Set before startLevel(), so the level already starts with them done.
    for (int* flag : {&GameData::isOverNewPlayerLeadEnterGame, &GameData::isOverNewPlayerLeadWalk,
                      &GameData::isOverNewPlayerLeadRotate, &GameData::isOverNewPlayerLeadGun,
                      &GameData::isOverNewPlayerLeadMissile, &GameData::isOverNewPlayerLeadFire,
                      &GameData::isOverNewPlayerLeadLaser})
        *flag = 1;
    startLevel(2);
    play();
    stepFrames(2);
}

void ScreensTest::holdRobot() { robot().setEnabled(false); }
