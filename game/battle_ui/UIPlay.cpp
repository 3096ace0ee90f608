/*
 * Connects the battle display to its buttons, the robot and the battle driver, and orders the work
 * of each frame. The driver reaches it through hooks filled in at program start. awake wires the
 * controls and builds the pool of enemy markers; init later reads the robot's mounts, so it needs
 * the robot to exist, and prepares the arrow bands, level mode and lessons. From then on update
 * copies the stick, runs the steps that need every frame, and runs the enemy and mission overlays
 * at a rate set by the quality level.
 */
#include "battle_ui/UIPlay.h"

#include "base/Log.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_ui/DisplayMath.h"
#include "battle_ui/DisplayNodes.h"
#include "battle_kit/WeaponEmitter.h"
#include "battle_ui/GestureRecognition.h"
#include "battle_ui/PanelButtons.h"
#include "battle_ui/UIJoyStick.h"
#include "battle_ui/WeaponSprite.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "enemies/BossControl.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"
#include "foundation/platform/AdsController.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "input/Input.h"
#include "platform/Application.h"
#include "ui/UIAnchor.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIPlay);

namespace {
// Initialising this constant fills the hooks before any battle exists. Each hook looks up the
// display when it is called, not when it is stored, so a call with no display does nothing and a
// new display needs no registration of its own.
const bool registered = [] {
    BattleKitHooks::displayInit = [] {
        if (UIPlay* d = UIPlay::instance()) d->init();
    };
    BattleKitHooks::displayEnableUI = [] {
        if (UIPlay* d = UIPlay::instance()) d->enableUI();
    };
    BattleKitHooks::displayDisableUI = [] {
        if (UIPlay* d = UIPlay::instance()) d->disableUI();
    };
    BattleKitHooks::displaySetWarning = [] {
        if (UIPlay* d = UIPlay::instance()) d->startWarning();
    };
    BattleKitHooks::displaySetMissionPieces = [](Behaviour* boss, Behaviour* defense, Behaviour* snipe) {
        if (UIPlay* d = UIPlay::instance()) {
            // The pieces arrive as plain Behaviours. A null or a piece of another type casts to
            // null, which leaves that reference empty.
            d->bossControl = dynamic_cast<BossControl*>(boss);
            d->npcDefense = dynamic_cast<NPCDefense*>(defense);
            d->snipeControl = dynamic_cast<NPCSnipe*>(snipe);
        }
    };
    return true;
}();

UISprite* spriteUnder(const Ref<Transform>& parent, const char* name) {
    Transform* p = parent.get();
    Transform* t = p ? p->find(name) : nullptr;
    return t ? t->gameObject().getComponent<UISprite>() : nullptr;
}

using displayNodes::pastFirstLessons;
using displayNodes::show;
using panelButtons::setOn;
}  // namespace

// Parts that are looked up or made at run time, such as bossShield, aiInfo or btnWeaponLeft, are
// not listed. Neither are the three weaponButton positions, which therefore keep the values given
// in the header.
void UIPlay::fields(Fields& f) {
    PlayDisplay::fields(f);
    f("btnPause", btnPause);
    f("btFly", btFly);
    f("btFire", btFire);
    f("btFastMove", btFastMove);
    f("sightBeadBecomeNormalTime", sightBeadBecomeNormalTime);
    f("sightBeadNromalColor", sightBeadNromalColor);
    f("sightBeadHitColor", sightBeadHitColor);
    f("rocketLockSprite", rocketLockSprite);
    f("maxLockWidth", maxLockWidth);
    f("maxLockHeight", maxLockHeight);
    f("maxRadius", maxRadius);
    f("lockSperiteLerpSpeed", lockSperiteLerpSpeed);
    f("nIntveralframeCount", nIntveralframeCount);
    f("shield", shield);
    f("blood", blood);
    f("levelInfo", levelInfo);
    f("shieldMaxWidth", shieldMaxWidth);
    f("bloodMaxWidth", bloodMaxWidth);
    f("thisAiInfo", thisAiInfo);
    f("thisaiDirection", thisaiDirection);
    f("aiInfoParent", aiInfoParent);
    f("aiDirectionParent", aiDirectionParent);
    f("aiShieldMaxWidth", aiShieldMaxWidth);
    f("aiBloodMaxWidth", aiBloodMaxWidth);
    f("baseBloodWidth", baseBloodWidth);
    f("defenseBloodMaxWidth", defenseBloodMaxWidth);
    f("snipeShieldMaxWidth", snipeShieldMaxWidth);
    f("snipeBloodMaxWidth", snipeBloodMaxWidth);
    f("bossBloodMaxWidth", bossBloodMaxWidth);
    f("defenseInfo", defenseInfo);
    f("defenseBloodParent", defenseBloodParent);
    f("snipeInfo", snipeInfo);
    f("snipeBloodParent", snipeBloodParent);
    f("bossInfo", bossInfo);
    f("bossBloodParent", bossBloodParent);
    f("defenseDirection", defenseDirection);
    f("snipeDirection", snipeDirection);
    f("bossDirection", bossDirection);
    f("progressParent", progressParent);
    f("progressInfo", progressInfo);
    f("progress", progress);
    f("progressLabel", progressLabel);
    f("maxProgressLength", maxProgressLength);
    f("directionSpriteScreenOffset", directionSpriteScreenOffset);
    f("directionSpriteScreenOffsetDefense", directionSpriteScreenOffsetDefense);
    f("rectIgnoreHorizontals", rectIgnoreHorizontals);
    f("rectIgnoreAnchors", rectIgnoreAnchors);
    f("weaponButtonParent", weaponButtonParent);
    f("warningSprite", warningSprite);
    f("intervalTime", intervalTime);
    f("hintWalk", hintWalk);
    f("hintFire", hintFire);
    f("hintRotate", hintRotate);
}

Vector2 UIPlay::layoutSize() const { return uianchor::visibleSize(); }

// directionJoy and gesture are held under more general types. The casts give null for an empty
// reference or another component, so callers have to check the result.
UIJoyStick* UIPlay::stick() const { return dynamic_cast<UIJoyStick*>(directionJoy.get()); }
GestureRecognition* UIPlay::drag() const { return dynamic_cast<GestureRecognition*>(gesture.get()); }

UIButton* UIPlay::flyButton() const {
    RobotControl* r = RobotControl::instance();
    // With no robot the answer is the flight button; the dash button needs a robot that is known
    // not to jump.
    return r && !r->isJumpRobot ? btFastMove.get() : btFly.get();
}

// ---- creation

void UIPlay::awake() {
    PlayDisplay::awake();
    bindInvoke("overNewPlayerLeadWalk", [this] { overNewPlayerLeadWalk(); });
    bindInvoke("newPlayerLeadFire", [this] { newPlayerLeadFire(); });
    bindInvoke("overNewPlayerLeadFire", [this] { overNewPlayerLeadFire(); });
    // References already set are kept; the search through the children is only a fallback.
    if (!directionJoy) directionJoy = getComponentInChildren<UIJoyStick>(true);
    if (!gesture) gesture = getComponentInChildren<GestureRecognition>(true);
    bindControls();
    findParts();
    // The warning picture is on from here until init hides it.
    if (GameObject* w = warningSprite.get()) w->setActive(true);
    // The ring draws nothing until the first lock (its picture comes back then).
    if (auto* ring = dynamic_cast<UISprite*>(lockSprite.get())) {
        lockRingSprite_ = ring->spriteName();
        ring->setSpriteName("ANULL");
    }
    createNewAIInfo();
}

void UIPlay::bindControls() {
    auto onPress = [](const Ref<UIButton>& b, auto handler) {
        // Handlers are added to the event, not assigned, so running bindControls twice would make
        // each press count twice. Press handlers receive both the press and the release, and each
        // decides what to do with the release.
        if (UIButton* button = b.get()) UIEventListener::get(&button->gameObject())->onPress += handler;
    };
    onPress(btFire, [this](GameObject*, bool press) { fire(press); });
    onPress(btFastMove, [this](GameObject*, bool press) { OnFastMove(press); });
    onPress(btFly, [this](GameObject*, bool press) { fly(press); });
    if (UIButton* b = btnPause.get()) b->onClick += [this](GameObject*) { OnClickPause(); };
    for (const char* missing : {btFire ? "" : "btFire", btnPause ? "" : "btnPause", btFly ? "" : "btFly",
                                btFastMove ? "" : "btFastMove"})
        if (*missing) Log::error(str("battle display ", transform().path(), ": no ", missing, " button in the template"));
}

// Fills the references that depend on child names. A child that is not found leaves its reference
// empty, so code that uses these sprites has to test them first.
void UIPlay::findParts() {
    if (Transform* bead = sightBead.get()) {
        sightBeadSprite = bead->gameObject().getComponent<UISprite>();
        if (Transform* sub = bead->find("sightBeadSubsidiary")) sightBeadSubsidiary = sub->gameObject().getComponent<UISprite>();
    }
    if (UISprite* s = sightBeadSprite.get()) s->setColor(sightBeadNromalColor);
    if (UISprite* s = sightBeadSubsidiary.get()) s->setColor(sightBeadNromalColor);
    bossShield = spriteUnder(bossBloodParent, "shield");
    bossBlood = spriteUnder(bossBloodParent, "blood");
    defenseShield = spriteUnder(defenseBloodParent, "shield");
    defenseBlood = spriteUnder(defenseBloodParent, "blood");
    snipeShield = spriteUnder(snipeBloodParent, "shield");
    snipeBlood = spriteUnder(snipeBloodParent, "blood");
    if (GameObject* s = snipeInfo.get()) snipeDistance = s->getComponentInChildren<UILabel>(true);
}

// Builds the plates and arrows once, all inactive, so that they can be reused during the battle.
// If an instantiate fails the loop stops early, so the lists may hold fewer than kMarkers entries
// and should be walked by their own size.
void UIPlay::createNewAIInfo() {
    Transform* plates = aiInfoParent.get();
    Transform* arrows = aiDirectionParent.get();
    if (!plates || !arrows || thisAiInfo.empty() || thisaiDirection.empty()) {
        Log::error(str("battle display ", transform().path(), ": no enemy plate or edge arrow template or parent"));
        return;
    }
    for (int i = 0; i < kMarkers; ++i) {
        GameObject* plate = instantiate(thisAiInfo, plates);
        if (!plate) break;
        plate->transform().setLocalScale(Vector3::one);
        plate->setActive(false);
        Transform* group = plate->transform().find("Blood");
        // aiInfo, aiBloodParent, distance, aiShield and aiBlood are parallel lists: entry i of
        // each belongs to plate i. A missing part is therefore stored as an empty reference;
        // skipping it would shift the entries after it onto the wrong plate.
        aiInfo.emplace_back(plate);
        aiBloodParent.emplace_back(group);
        auto child = [group](const char* name) -> GameObject* {
            Transform* t = group ? group->find(name) : nullptr;
            return t ? &t->gameObject() : nullptr;
        };
        GameObject* d = child("distance");
        GameObject* s = child("shield");
        GameObject* b = child("blood");
        distance.emplace_back(d ? d->getComponent<UILabel>() : nullptr);
        aiShield.emplace_back(s ? s->getComponent<UISprite>() : nullptr);
        aiBlood.emplace_back(b ? b->getComponent<UISprite>() : nullptr);
    }
    for (int i = 0; i < kMarkers; ++i) {
        GameObject* arrow = instantiate(thisaiDirection, arrows);
        if (!arrow) break;
        arrow->transform().setLocalScale(Vector3::one);
        arrow->setActive(false);
        aiDirection.emplace_back(&arrow->transform());
    }
}

// ---- init

void UIPlay::initBtnWeapon(WeaponEmitter* e, Ref<UIButton>& slot, Vector3 at) {
    // Emptied first, so that every early return below leaves the mount without a button. The slot
    // is filled only in the last line, once the button is complete.
    slot = nullptr;
    if (!e) return;
    NewGameObject* factory = NewGameObject::Instance();
    GameObject* go = nullptr;
    switch (e->m_weaponEmitterType) {
        case WeaponEmitterType::GunEmitter: go = factory ? factory->createUIBtnWeaponBullet() : nullptr; break;
        case WeaponEmitterType::LaserEmitter: go = factory ? factory->createUIBtnWeaponLaser() : nullptr; break;
        case WeaponEmitterType::MissileEmitter: go = factory ? factory->createUIBtnWeaponMissile() : nullptr; break;
        default: return;  // an emitter of no known kind: the mount counts as empty
    }
    if (!go) {
        Log::error(str("battle display: no fire button template for weapon kind ", static_cast<int>(e->m_weaponEmitterType)));
        return;
    }
    Transform* parent = weaponButtonParent.get();
    go->transform().setParent(parent ? parent : &transform(), false);
    // Scale, position and rotation are set after the parent, because they are local values and at
    // is a place in the parent's space.
    go->transform().setLocalScale(Vector3::one);
    go->transform().setLocalPosition(at);
    go->transform().setLocalRotation(Quaternion::identity);
    WeaponSprite* w = go->getComponent<WeaponSprite>();
    if (!w) {
        Log::error(str("battle display: the fire button ", go->name(), " has no WeaponSprite component"));
        // Without a WeaponSprite the button could not be tied to its emitter, so it is removed and
        // does not stay on the screen.
        destroy(go);
        return;
    }
    w->setWeaponEmitter(e);
    w->setBackground("AnJian_DiBan_03");
    weaponSpriteList.emplace_back(w);
    slot = w->thisButton.get();
}

// Sets up what depends on the robot and the chosen level. The order matters in places: the arrow
// fractions are settled before updateBands reads them, and the hints are hidden before a lesson
// starts.
void UIPlay::init() {
    initialised_ = true;
    RobotControl* r = RobotControl::instance();
    if (UILabel* l = levelInfo.get()) l->setText(str("Lv ", GameData::gradeNum));
    show(warningSprite.get(), false);

    weaponSpriteList.clear();
    initBtnWeapon(r ? r->leftWeaponEmitter.get() : nullptr, btnWeaponLeft, weaponButtonLeft);
    initBtnWeapon(r ? r->rightWeaponEmitter.get() : nullptr, btnWeaponRight, weaponButtonRight);
    initBtnWeapon(r ? r->topWeaponEmitter.get() : nullptr, btnWeaponTop, weaponButtonTop);

    // Narrowing is done on a copy, so a second init starts again from the configured rectangles
    // and does not narrow them twice.
    arrowRects_ = rectIgnoreHorizontals;
    const bool top = r && r->topWeaponEmitter;
    if (!top && !arrowRects_.empty()) {
        // The left edge moves right by a tenth of the screen while the right edge stays: x 0.6
        // with width 0.4 becomes x 0.7 with width 0.3, still ending at 1.0.
        arrowRects_.back().x += 0.1f;
        arrowRects_.back().width -= 0.1f;
    }
    updateBands();

    initLevelMode();
    initProgressSlider();

    if (UIButton* b = btFire.get())
        if (Transform* w = b->transform().find("weapon"))
            if (auto* s = w->gameObject().getComponent<UISprite>()) s->setSpriteName(top ? "AnJian_3DiBan" : "AnJian_2DiBan");

    // Only the button of the move this robot has stays visible. keyboardControls relies on this,
    // because the F key picks whichever of the two is active.
    if (r && r->isJumpRobot) {
        if (UIButton* b = btFastMove.get()) show(&b->gameObject(), false);
    } else if (UIButton* b = btFly.get()) {
        show(&b->gameObject(), false);
    }

    show(hintWalk.get(), false);
    show(hintFire.get(), false);
    show(hintRotate.get(), false);
    startCoroutine(startNewPlayerLead());
    // At most one lesson starts here: walking comes first, and turning is started only if walking
    // was finished earlier.
    if (GameData::isOverNewPlayerLeadWalk == 0)
        newPlayerLeadWalk();
    else if (GameData::isOverNewPlayerLeadRotate == 0)
        newPlayerLeadRotate();

    // Sets how many frames pass between two refreshes of the overlays. The match is exact: 0 gives
    // every third frame, 100 every second, and any other value, including one above 100, every
    // frame.
    switch (static_cast<int>(GlobalData::qualityLevel)) {
        case 0: qualityRatio = 3; break;
        case 100: qualityRatio = 2; break;
        default: qualityRatio = 1; break;
    }
}

// ---- enable and disable

void UIPlay::disableUI() {
    // Stops input at each source: the drag area, the stick, the fixed buttons and the mounts'
    // buttons. A control added to the display has to be added here and in enableUI, or it keeps
    // working under the pause panel.
    if (DragGestureState* g = gesture.get()) g->isMove = false;
    if (Behaviour* s = directionJoy.get()) s->setEnabled(false);
    for (const Ref<UIButton>* b : {&btnPause, &btFire, &btFly, &btFastMove}) setOn(*b, false);
    for (Ref<WeaponSprite>& w : weaponSpriteList)
        if (WeaponSprite* s = w.get()) s->setEnabled(false);
    for (const Ref<UIButton>* b : {&btnWeaponLeft, &btnWeaponRight, &btnWeaponTop}) setOn(*b, false);
}

void UIPlay::enableUI() {
    if (DragGestureState* g = gesture.get()) g->isMove = true;
    if (Behaviour* s = directionJoy.get()) s->setEnabled(true);
    for (const Ref<UIButton>* b : {&btnPause, &btFire, &btFly}) setOn(*b, true);
    setOn(btFastMove, false);  // the cooldown display switches it on again
    for (Ref<WeaponSprite>& w : weaponSpriteList)
        if (WeaponSprite* s = w.get()) s->setEnabled(true);
    for (const Ref<UIButton>* b : {&btnWeaponLeft, &btnWeaponRight, &btnWeaponTop}) setOn(*b, true);
}

// ---- the frame

void UIPlay::updateBands() {
    // Recomputes the bands from the stored fractions each time, so repeated changes of screen
    // shape do not add up. Rectangles beyond the end of rectIgnoreAnchors skip the edge adjustment
    // and are used as plain fractions.
    const Vector2 visible = layoutSize(), reference = uianchor::referenceSize();
    std::vector<Rect> rects = arrowRects_;
    for (size_t i = 0; i < rects.size() && i < rectIgnoreAnchors.size(); ++i) {
        UIEdges e;
        if (!uianchor::parse(rectIgnoreAnchors[i], e))
            Log::error(str("battle display ", transform().path(), ": unknown screen edges '", rectIgnoreAnchors[i],
                           "' in rectIgnoreAnchors (the rectangle keeps its plain fractions)"));
        rects[i] = uianchor::fractionRect(rects[i], e, visible, reference);
    }
    bands = edgeArrows::bandsFromFractions(rects, visible);
}

// Steps above the frame-count test run every frame; those below it may be skipped. Anything that
// adds up dt or reads key presses belongs above, or it would lose time or miss input on the
// skipped frames.
void UIPlay::update() {
    const float dt = Time::deltaTime();
    // Waits for init, because arrowRects_ is filled only there.
    if (initialised_ && bands.size != layoutSize()) updateBands();  // the screen changed shape
    if (UIJoyStick* s = stick()) joyDirection = {s->joyStickPosX, s->joyStickPosY};
    if (!Application::isMobilePlatform()) keyboardControls();
    beadAndRings(dt);
    hitColour(dt);
    lockStateToButtons();
    setPlayerHealthUI();
    // With a ratio of 3, frames 0, 3 and 6 go on and the others end here. The test for a positive
    // ratio keeps a zero from reaching the remainder.
    if (qualityRatio > 0 && Time::frameCount() % qualityRatio != 0) return;
    setAIHealthUI();
    setAiDirection();
    if (static_cast<int>(GlobalData::qualityLevel) >= 100) setSightBeadHitInfoPoint();
    GameController* g = GameController::instance();
    switch (g ? g->currentLevelMode : static_cast<LevelMode>(0)) {
        case LevelMode::WipeOut: setProgressSlider(); break;
        case LevelMode::Defense:
            setDefenseHealthUI();
            setDefenseDirection();
            setProgressSlider();
            break;
        case LevelMode::Snipe:
            setSnipeDirection();
            setSnipeHealthUI();
            setProgressSlider();
            break;
        // Boss is the one mode of the four that does not refresh the progress slider.
        case LevelMode::Boss:
            setBossDirection();
            setBossHealthUI();
            break;
        default: break;
    }
}

void UIPlay::setPlayerHealthUI() {
    RobotControl* r = RobotControl::instance();
    if (!r) return;
    auto bar = [this](const Ref<UISprite>& s, float now, float full, float maxWidth) {
        UISprite* sprite = s.get();
        // currentHealthRatio is a member shared by both bars. Blood is drawn last, so after this
        // method it holds the blood ratio.
        currentHealthRatio = displayMath::ratio(now, full);
        // Zero or less gives width 0, which hides the sprite; a width is set only when it is
        // positive.
        const int w = now > 0.0f ? displayMath::barWidth(currentHealthRatio * maxWidth, maxWidth) : 0;
        if (sprite) {
            show(&sprite->gameObject(), w > 0);
            if (w > 0) sprite->setWidth(w);
        }
    };
    bar(shield, r->currentShieldNum, r->maxShieldNum, shieldMaxWidth);
    bar(blood, r->currentBloodNum, r->maxBloodNum, bloodMaxWidth);
}

// ---- controls

void UIPlay::keyboardControls() {
    // Keys obey the same limits as the buttons they stand for: a button that is missing, disabled
    // or hidden blocks its key.
    auto usable = [](const Ref<UIButton>& b) {
        UIButton* button = b.get();
        return button && button->isEnabled() && button->gameObject().activeInHierarchy();
    };
    if (Input::getKeyDown(KeyCode::Space) && usable(btFire)) {
        fireKeyHeld_ = true;
        fire(true);
    }
    // The release depends on the remembered press, not on the button. If btFire is switched off
    // while Space is held, letting go still stops the fire, and a Space that was refused when
    // pressed sends no release.
    if (Input::getKeyUp(KeyCode::Space) && fireKeyHeld_) {
        fireKeyHeld_ = false;
        fire(false);
    }
    if (Input::getKeyDown(KeyCode::F)) {
        // Only the press is sent, since fly and OnFastMove ignore releases.
        if (usable(btFly))
            fly(true);
        else if (usable(btFastMove))
            OnFastMove(true);
    }
    if (Input::getKeyDown(BackKey) && usable(btnPause)) OnClickPause();
}

void UIPlay::fire(bool press) {
    if (!pastFirstLessons()) return;
    RobotControl* r = RobotControl::instance();
    if (!r) return;
    // The flag is set before the emitters are started or stopped, so it already has the new state
    // during either call.
    r->isFireEmitter = press;
    if (press)
        r->firEmitter();
    else
        r->stopFireEmitter();
}

void UIPlay::fly(bool press) {
    if (!press) return;
    if (RobotControl* r = RobotControl::instance()) r->setWalkToFly();
    // The button goes off with the press, so one flight cannot be asked for twice; enableFlyBt or
    // enableUI brings it back.
    setOn(btFly, false);
}

void UIPlay::OnFastMove(bool press) {
    if (!press) return;
    if (RobotControl* r = RobotControl::instance()) r->setWalkToFastMove();
    setOn(btFastMove, false);
}

void UIPlay::OnClickPause() {
    GameController* g = GameController::instance();
    // Without a driver, or once isSetComplete is set, the click is ignored and no panel is made.
    if (!g || g->isSetComplete) return;
    // The battle stops only under an open pause panel.
    BattleKitHooks::call(BattleKitHooks::createPlayPause);
    if (!BattleKitHooks::pausePanelOpen()) {
        Log::infoOnce("pause panel", "battle display: the pause panel cannot be opened; the battle goes on");
        return;
    }
    AdsController::s_ShowInterstitial(0.2f, nullptr);
    AdsController::AdsBannerShow(true, AdsController::BottomCenter);
    g->setPause();
    disableUI();
}

void UIPlay::disableGunBt() { setOn(btFire, false); }
void UIPlay::enableGunBt() { setOn(btFire, true); }
// Does more than switch off the button: it also clears the robot's flight request and sends it
// back to walking. enableFlyBt restores only the button, so the two are not exact opposites.
void UIPlay::disableFlyBt() {
    setOn(btFly, false);
    if (RobotControl* r = RobotControl::instance()) {
        r->isClickFly = false;
        r->setFlyTowalk();
    }
}
void UIPlay::enableFlyBt() { setOn(btFly, true); }

// ---- the wave warning

void UIPlay::startWarning() {
    // A warning asked for while the display is inactive is dropped, not kept for later.
    if (gameObject().activeInHierarchy()) startCoroutine(setWarning());
}

// Blinks the picture for two seconds, then hides it whichever way the last toggle left it. clock
// is local and starts at zero for each warning, while hasPassTime is a member and carries its
// remainder into the next one.
Coroutine UIPlay::setWarning() {
    float clock = 0.0f;
    for (;;) {
        if (clock >= 2.0f) {
            show(warningSprite.get(), false);
            co_return;
        }
        const float dt = Time::deltaTime();
        clock += dt;
        hasPassTime += dt;
        // The picture toggles once more than intervalTime has passed. With 0.25 second frames and
        // an interval of 0.5, starting from zero, the sum reaches 0.75 on the third frame, so the
        // picture goes on at frame 3 and off at frame 6.
        if (hasPassTime > intervalTime) {
            hasPassTime = 0.0f;
            if (GameObject* w = warningSprite.get()) w->setActive(!w->activeSelf());
        }
        co_await nextFrame();
    }
}
