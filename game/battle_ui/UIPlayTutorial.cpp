// The display's part of the first-battle tutorial: walking with the stick (until it has been
// moved, plus 2 s; the first enemies come then), turning (4 s), and the main fire control (from
// 3 s after the missile lesson until 2 s after its target is destroyed). The gun, missile and
// laser lessons run on their fire buttons.
#include "base/Log.h"
#include "battle_driver/GameController.h"
#include "battle_ui/DisplayNodes.h"
#include "battle_ui/UIHintPanel.h"
#include "battle_ui/UIPlay.h"
#include "battle_ui/WeaponSprite.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "foundation/state/GameData.h"

using namespace hv;

namespace {
using Hint = UIHintPanel::PlayHintType;

void showBanner(Hint h) {
    if (UIHintPanel* b = UIHintPanel::Instance()) b->setHintInfo(h);
}
using displayNodes::show;
}  // namespace

Coroutine UIPlay::startNewPlayerLead() {
    while (GameData::isOverNewPlayerLeadWalk == 0) {
        // One delayed end of the lesson, from the first frame the stick is worked.
        if (!walkCallScheduled_ && joyDirection.sqrMagnitude() > 0.0f) {
            walkCallScheduled_ = true;
            invoke("overNewPlayerLeadWalk", 2.0f);
        }
        co_await nextFrame();
    }
    tutorialClock_ = 0.0f;
    while (GameData::isOverNewPlayerLeadRotate == 0) {
        tutorialClock_ += Time::deltaTime();
        if (tutorialClock_ > 4.0f) overNewPlayerLeadRotate();
        co_await nextFrame();
    }
    fireLessonScheduled_ = false;
    LeadTarget fireTarget;
    for (;;) {
        if (GameData::isOverNewPlayerLeadMissile == 1 && !fireLessonScheduled_) {
            fireLessonScheduled_ = true;
            invoke("newPlayerLeadFire", 3.0f);
        }
        GameController* g = GameController::instance();
        if (g && fireTarget.dead(g->aiFireLead)) {
            invoke("overNewPlayerLeadFire", 2.0f);
            co_await nextFrame();
            co_return;
        }
        co_await nextFrame();
    }
}

void UIPlay::newPlayerLeadWalk() {
    if (GameData::isOverNewPlayerLeadWalk == 1) return;
    Log::info("tutorial: walking lesson");
    showBanner(Hint::RobotWalk);
    show(hintWalk.get(), true);
}

void UIPlay::overNewPlayerLeadWalk() {
    if (GameData::isOverNewPlayerLeadWalk == 1) return;
    UIHintPanel::setDestroy();
    GameData::setOverNewPlayerLeadWalk();
    Log::info("tutorial: walking lesson done");
    if (GameObject* h = hintWalk.get()) destroy(h);
    hintWalk = nullptr;
    newPlayerLeadRotate();
    // The driver holds the first enemies back on level 1 only; elsewhere they are out already.
    const PlayerLevelStruct* level = GameData::currentPlayerLevel.get();
    if (GameController* g = GameController::instance(); g && level && level->levelID == 1) g->createNewAI();
}

void UIPlay::newPlayerLeadRotate() {
    if (GameData::isOverNewPlayerLeadRotate == 1) return;
    Log::info("tutorial: turning lesson");
    showBanner(Hint::RobotRotate);
    show(hintRotate.get(), true);
}

void UIPlay::overNewPlayerLeadRotate() {
    if (GameData::isOverNewPlayerLeadRotate == 1) return;
    GameData::setOverNewPlayerLeadRotate();
    Log::info("tutorial: turning lesson done");
    show(hintRotate.get(), false);
    UIHintPanel::setDestroy();
}

void UIPlay::newPlayerLeadFire() {
    if (GameData::isOverNewPlayerLeadFire == 1) return;
    if (GameObject* h = hintFire.get(); h && h->activeSelf()) return;
    Log::info("tutorial: fire control lesson");
    show(hintFire.get(), true);
    showBanner(Hint::FireControl);
}

void UIPlay::overNewPlayerLeadFire() {
    if (GameData::isOverNewPlayerLeadFire == 1) return;
    UIHintPanel::setDestroy();
    show(hintFire.get(), false);
    GameData::setOverNewPlayerLeadFire();
    Log::info("tutorial: fire control lesson done");
}
