// The menu tutorial's steps on the main menu, the level selection and the briefing. Each step
// narrows its screen to the one control to press and points the hand at it; the hangar screens'
// steps live with those screens. Progress lives only in the tutorial flags of GameData.

#include "foundation/state/GameData.h"
#include "menus/HangarKit.h"
#include "menus/LevelSelection.h"
#include "menus/MenuWidgets.h"
#include "menus/UILevelStart.h"
#include "menus/UIMain.h"

using namespace hv;

void UIMain::newPlayerLead() {
    handHintPosition = hangar::hintOf(btnRobotHouse.get());
    hangar::placeHand(handHint, &transform(), handHintPosition, handHintEulerAngles);
    for (UIButton* b : {btnSet.get(), btnTaskDay.get(), btnLoadSevenDay.get(), btnStartGame.get()}) menu::setEnabled(b, false);
}

namespace {
// The chapter view's level button i (0-based), or nullptr.
UIButton* levelButton(size_t i) {
    UILevelChapter* view = UILevelChapter::instance();
    return view && i < view->btnLevels.size() ? view->btnLevels[i].get() : nullptr;
}
}  // namespace

void UIChangeLevel::newPlayerLead() {
    disableUIChangeLevel(false);
    hangar::placeHand(handHint, &transform(), hangar::localOf(levelButton(0)) + Vector3(40, -24, 0), handHintEulerAngles);
    if (UILevelChapter* view = UILevelChapter::instance()) view->newPlayerLead();
}

void UIChangeLevel::newPlayerLeadEnterLevelTwo() {
    disableUIChangeLevel(false);
    hangar::placeHand(handHint, &transform(), hangar::localOf(levelButton(1)) + Vector3(40, -24, 0));
    if (UILevelChapter* view = UILevelChapter::instance()) view->newPlayerLeadEnterLevelTwo();
}

void UILevelChapter::newPlayerLead() {
    if (nChapter != 1) return;
    for (size_t i = 1; i < btnLevels.size(); ++i) menu::setEnabled(btnLevels[i].get(), false);
}

void UILevelChapter::newPlayerLeadEnterLevelTwo() {
    if (nChapter != 1) return;
    for (Ref<UIButton>& b : btnLevels) menu::setEnabled(b.get(), false);
    if (btnLevels.size() > 1) menu::setEnabled(btnLevels[1].get(), true);
}

void UILevelStart::newPlayerLead() {
    menu::setEnabled(btnExit.get(), false);
    Ref<GameObject> hand;
    hangar::placeHand(hand, &transform(), hangar::localOf(btnStart.get()) + Vector3(80, -24, 0));
}
