/*
 * Drives the fire buttons of the battle display, with their load indicators and first-time
 * lessons, and the flight cooldown button. WeaponSprite::awake hooks up the presses, and the robot
 * fires the emitter given through setWeaponEmitter. Every frame update redraws the fill from that
 * emitter and moves the lesson on: a stored flag in GameData tells whether it is over, the
 * button's own flag whether it has begun. The gun and missile lessons end with the death of their
 * target, the laser lesson by a timer.
 */
#include "battle_ui/WeaponSprite.h"

#include "base/Log.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/WeaponEmitter.h"
#include "battle_ui/DisplayNodes.h"
#include "battle_ui/UIHintPanel.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "enemies/AIControl.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/GameData.h"
#include "ui/UIButton.h"
#include "ui/UIEvents.h"
#include "ui/UISprite.h"

using namespace hv;

HV_REGISTER_COMPONENT(WeaponBtnBullet);
HV_REGISTER_COMPONENT(WeaponBtnLaser);
HV_REGISTER_COMPONENT(WeaponBtnMissile);
HV_REGISTER_COMPONENT(FlyReloadControl);

namespace {
using Hint = UIHintPanel::PlayHintType;

void showBanner(Hint h) {
    if (UIHintPanel* b = UIHintPanel::Instance()) b->setHintInfo(h);
}

using displayNodes::pastFirstLessons;

RobotControl* robot() { return RobotControl::instance(); }

// Accepts an empty reference, as when the missile lesson ends before its hand was due.
void dropHand(Ref<GameObject>& hand) {
    if (GameObject* h = hand.get()) destroy(h);
    hand = nullptr;
}

// A button's lesson begins: logged, its banner shown.
void startLesson(const char* name, Hint h) {
    Log::info(str("tutorial: ", name, " lesson"));
    showBanner(h);
}

// A button's lesson ends unless its flag says it already has: the banner slides out, the hand
// goes, the flag is stored (`store`).
void endLesson(const char* name, int over, void (*store)(), Ref<GameObject>& hand) {
    // The banner is shared by the lessons, so ending a finished one again could take away the
    // banner of another.
    if (over == 1) return;
    UIHintPanel::setDestroy();
    dropHand(hand);
    store();
    Log::info(str("tutorial: ", name, " lesson done"));
}
}  // namespace

// ---- the base

void WeaponSprite::fields(Fields& f) {
    f("thisButton", thisButton);
    f("LoadTimeSprite", LoadTimeSprite);
}

void WeaponSprite::awake() {
    if (!thisButton) thisButton = getComponent<UIButton>();
    // The listener goes on the button's own object, which need not be the one this component sits
    // on.
    if (UIButton* b = thisButton.get())
        UIEventListener::get(&b->gameObject())->onPress += [this](GameObject*, bool press) { onPress(press); };
    else
        Log::error(str("fire button ", transform().path(), ": no button (thisButton)"));
}

void WeaponSprite::setWeaponEmitter(WeaponEmitter* e) { weaponEmitter = e; }
WeaponEmitter* WeaponSprite::emitter() const { return weaponEmitter.get(); }

void WeaponSprite::setBackground(const std::string& spriteName) {
    Transform* bg = transform().find("Background");
    UISprite* s = bg ? bg->gameObject().getComponent<UISprite>() : nullptr;
    if (s) s->setSpriteName(spriteName);
}

void WeaponSprite::setFill(float f) {
    // A ratio with a zero divisor can be NaN or infinite; it is drawn as empty.
    if (UISprite* s = LoadTimeSprite.get()) s->setFillAmount(std::isfinite(f) ? f : 0.0f);
}

void WeaponSprite::holdFire(bool press) {
    RobotControl* r = robot();
    if (!r) return;
    if (press)
        r->emitWeapon(emitter());
    else
        r->stopEmitWeapon(emitter());
}

void WeaponSprite::switchButton(bool on) {
    // Called from update each frame, so it touches the button only when the state really changes.
    if (UIButton* b = thisButton.get(); b && b->isEnabled() != on) b->setIsEnabled(on);
}

// Null without a factory or a hand; the lesson then goes on with its banner alone.
GameObject* WeaponSprite::makeHand() {
    NewGameObject* factory = NewGameObject::Instance();
    GameObject* hand = factory ? factory->createUIHandHint() : nullptr;
    if (!hand) return nullptr;
    hand->transform().setParent(&transform(), false);
    hand->transform().setLocalScale(Vector3::one);
    hand->transform().setLocalPosition({0.0f, 50.0f, 0.0f});
    hand->transform().setLocalEulerAngles({0.0f, 0.0f, 130.0f});
    return hand;
}

// An empty reference can mean a target not yet assigned or one already destroyed; seen_ tells them
// apart. Empty and never seen gives false, seen alive and then gone gives true. It must therefore
// be asked while the target still exists, which the per-frame calls provide for.
bool LeadTarget::dead(const Ref<AIControl>& lead) {
    if (const AIControl* a = lead.get()) {
        seen_ = true;
        return a->hasDeath;
    }
    return seen_;  // assigned once and destroyed since
}

// ---- gun

void WeaponBtnBullet::emitBullet(bool press) {
    if (pastFirstLessons()) holdFire(press);
}

void WeaponBtnBullet::update() {
    // The fill climbs with the reload while the gun reloads and otherwise shows what is left in
    // the magazine.
    if (WeaponEmitter* e = emitter())
        setFill(e->currentState == WeaponState::RELOAD ? e->getCurrentReloadRatio() : e->getCurrentMagazineCountRatio());
    if (GameData::isOverNewPlayerLeadGun == 0 && !isNewPlayerLeadGun && pastFirstLessons()) newPlayerLeadGun();
    GameController* g = GameController::instance();
    if (GameData::isOverNewPlayerLeadGun == 0 && isNewPlayerLeadGun && g && lead_.dead(g->aiGunLead)) OverNewPlayerLeadGun();
}

void WeaponBtnBullet::newPlayerLeadGun() {
    // Set first, because update tests it to start the lesson only once.
    isNewPlayerLeadGun = true;
    startLesson("gun", Hint::GunFire);
    handHint = makeHand();
}

void WeaponBtnBullet::OverNewPlayerLeadGun() {
    endLesson("gun", GameData::isOverNewPlayerLeadGun, &GameData::setOverNewPlayerLeadGun, handHint);
}

// ---- laser

void WeaponBtnLaser::awake() {
    // The base awake connects the presses, so an override has to call it.
    WeaponSprite::awake();
    // The timed call in newPlayerLeadLaser goes by this name and needs the binding to be there
    // first.
    bindInvoke("OverNewPlayerLeadLaser", [this] { OverNewPlayerLeadLaser(); });
}

void WeaponBtnLaser::emitLaser(bool press) { holdFire(press); }

void WeaponBtnLaser::update() {
    if (WeaponEmitter* e = emitter()) {
        setFill(e->getCurrentMagazineCountRatio());
        switchButton(e->currentState != WeaponState::RELOAD);
    }
    // Waits for no other lesson: it starts on the first update that finds its flag unset.
    if (GameData::isOverNewPlayerLeadLaser == 0 && !isNewPlayerLead) newPlayerLeadLaser();
}

void WeaponBtnLaser::newPlayerLeadLaser() {
    isNewPlayerLead = true;
    startLesson("laser", Hint::LaserFire);
    handHint = makeHand();
    // Ends the lesson after 15 s, whether or not the laser was fired.
    invoke("OverNewPlayerLeadLaser", 15.0f);
}

void WeaponBtnLaser::OverNewPlayerLeadLaser() {
    endLesson("laser", GameData::isOverNewPlayerLeadLaser, &GameData::setOverNewPlayerLeadLaser, handHint);
}

// ---- launcher

void WeaponBtnMissile::awake() {
    WeaponSprite::awake();
    bindInvoke("showHint", [this] { showHint(); });
}

// A request made during a reload is dropped. update switches this button off but never on, so it
// comes back through a call with true once the reload is over.
void WeaponBtnMissile::isEnabelMissileEmitter(bool flag) {
    WeaponEmitter* e = emitter();
    if (e && e->currentState != WeaponState::RELOAD) switchButton(flag);
}

void WeaponBtnMissile::OnPressMissile(bool press) {
    // Releases are ignored: the launcher fires on the press, with no held fire to stop.
    if (!press || !pastFirstLessons()) return;
    if (RobotControl* r = robot()) r->emitWeapon(emitter());
}

void WeaponBtnMissile::update() {
    if (WeaponEmitter* e = emitter()) {
        setFill(e->getCurrentReloadRatio());
        if (e->currentState == WeaponState::RELOAD) switchButton(false);
    }
    // The stored gun flag holds this lesson back until the gun lesson has ended.
    if (GameData::isOverNewPlayerLeadMissile == 0 && !isNewPlayerLead && GameData::isOverNewPlayerLeadGun == 1)
        newPlayerLeadMissile();
    GameController* g = GameController::instance();
    if (GameData::isOverNewPlayerLeadMissile == 0 && isNewPlayerLead && g && lead_.dead(g->aiMissileLead))
        OverNewPlayerLeadMissile();
}

void WeaponBtnMissile::newPlayerLeadMissile() {
    isNewPlayerLead = true;
    startLesson("missile", Hint::MissileFire);
    // The banner comes at once and the hand 4 s later, if the lesson is still running.
    invoke("showHint", 4.0f);
}

void WeaponBtnMissile::showHint() {
    // The lesson may have ended before the hand was due.
    if (GameData::isOverNewPlayerLeadMissile == 1 || handHint) return;
    handHint = makeHand();
}

void WeaponBtnMissile::OverNewPlayerLeadMissile() {
    endLesson("missile", GameData::isOverNewPlayerLeadMissile, &GameData::setOverNewPlayerLeadMissile, handHint);
}

// ---- flight cooldown

void FlyReloadControl::fields(Fields& f) {
    f("spriteReloadTime", spriteReloadTime);
    f("thisButton", thisButton);
}

void FlyReloadControl::update() {
    PlayDisplay* display = PlayDisplay::instance();
    RobotControl* r = robot();
    // With the display off or no robot, the fill and the button stay as they were.
    if (!display || !display->isActiveAndEnabled() || !r) return;
    UIButton* b = thisButton.get();
    UISprite* fill = spriteReloadTime.get();
    // The comparison is strict. With a cooldown of 10, a time of 4 fills 0.4 with the button off,
    // exactly 10 fills it fully with the button still off, and anything above turns it on.
    if (r->timeFlyReload > r->flyCDTime) {
        if (fill) fill->setFillAmount(1.0f);
        if (b && !b->isEnabled()) b->setIsEnabled(true);
    } else {
        // A zero cooldown at time 0 lands here, and the test avoids dividing by it.
        float f = r->flyCDTime > 0.0f ? r->timeFlyReload / r->flyCDTime : 0.0f;
        if (fill) fill->setFillAmount(std::isfinite(f) ? f : 0.0f);
        if (b && b->isEnabled()) b->setIsEnabled(false);
    }
}
