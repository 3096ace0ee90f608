#include "battle_ui/UIPlay.h"

#include <cmath>

#include "battle/LockAimDetect.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleTypes.h"
#include "battle_ui/UIHintPanel.h"
#include "battle_ui/UIPlayInput.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "input/Input.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using namespace hv;

HV_REGISTER_COMPONENT(UIPlay);

namespace {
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
        if (UIPlay* d = UIPlay::instance()) d->setWarning();
    };
    BattleKitHooks::displaySetMissionPieces = [](Behaviour* boss, Behaviour* defense, Behaviour* snipe) {
        if (UIPlay* d = UIPlay::instance()) {
            d->bossControl = boss;
            d->npcDefense = defense;
            d->snipeControl = snipe;
        }
    };
    return true;
}();

void setActive(const Ref<Transform>& t, bool on) {
    if (Transform* n = t.get(); n && n->gameObject().activeSelf() != on) n->gameObject().setActive(on);
}
}  // namespace

void UIPlay::fields(Fields& f) {
    PlayDisplay::fields(f);
    f("warningSprite", warningSprite);
    f("warningToggleTime", warningToggleTime);
    f("rocketLockSprite", rocketLockSprite);
    f("maxLockWidth", maxLockWidth);
    f("maxLockHeight", maxLockHeight);
    f("maxRadius", maxRadius);
    f("lockSperiteLerpSpeed", lockSperiteLerpSpeed);
    f("sightBeadBecomeNormalTime", sightBeadBecomeNormalTime);
    f("nIntveralframeCount", nIntveralframeCount);
}

void UIPlay::awake() {
    PlayDisplay::awake();
    bindInvoke("overNewPlayerLeadWalk", [this] { overNewPlayerLeadWalk(); });
    if (!directionJoy) directionJoy = getComponentInChildren<UIJoyStick>(true);
    if (!gesture) gesture = getComponentInChildren<GestureRecognition>(true);
    setActive(sightBead, false);
    if (UIWidget* ring = lockSprite.get()) ring->gameObject().setActive(false);
    if (UIWidget* ring = rocketLockSprite.get()) ring->gameObject().setActive(false);
    if (GameObject* w = warningSprite.get()) w->setActive(false);
}

UIJoyStick* UIPlay::stick() const { return dynamic_cast<UIJoyStick*>(directionJoy.get()); }
GestureRecognition* UIPlay::drag() const { return dynamic_cast<GestureRecognition*>(gesture.get()); }

void UIPlay::init() {
    joyDirection = Vector2::zero;
    isHitAim = false;
    walkLessonAsked_ = false;
    loseLockAI_ = startRocketLock_ = true;
}

void UIPlay::enableUI() {
    if (DragGestureState* g = gesture.get()) g->isMove = true;
    if (Behaviour* s = directionJoy.get()) s->setEnabled(true);
}

void UIPlay::disableUI() {
    if (DragGestureState* g = gesture.get()) g->isMove = false;
    if (Behaviour* s = directionJoy.get()) s->setEnabled(false);
    if (fireHeld_) releaseFire();
}

// ---- the frame

void UIPlay::update() {
    float dt = Time::deltaTime();
    if (UIJoyStick* s = stick()) joyDirection = {s->joyStickPosX, s->joyStickPosY};
    const PlayerLevelStruct* level = GameData::currentPlayerLevel.get();
    if (!walkLessonAsked_ && level && level->levelID == 1 && GameData::isOverNewPlayerLeadWalk == 0 &&
        joyDirection.sqrMagnitude() > 0.0f) {
        walkLessonAsked_ = true;
        invoke("overNewPlayerLeadWalk", 2.0f);
    }
    beadAndRings(dt);
    hitColour(dt);
    if (static_cast<int>(GlobalData::qualityLevel) >= 100 && nIntveralframeCount > 0 &&
        Time::frameCount() % nIntveralframeCount == 0)
        setSightBeadHitInfoPoint();
    keyboardButtons();
}

void UIPlay::beadAndRings(float dt) {
    LockAimDetect* lock = LockAimDetect::Instance();
    NPCControl* locked = lock ? lock->currentLockedAI.get() : nullptr;
    UIWidget* ring = lockSprite.get();
    UIWidget* rocket = rocketLockSprite.get();
    if (!locked) {
        if (sightBeadShown()) {
            setActive(sightBead, false);
            if (ring) ring->gameObject().setActive(false);
        }
        loseLockAI_ = startRocketLock_ = true;
        return;
    }
    if (loseLockAI_) {
        loseLockAI_ = false;
        lockSpriteT_ = 0.0f;
        if (ring) ring->setDimensions(maxRadius, maxRadius);
    }
    if (startRocketLock_) {
        startRocketLock_ = false;
        rocketLockSpriteT_ = 0.0f;
        if (rocket) rocket->setDimensions(maxRadius, maxRadius);
    }
    if (!sightBeadShown()) {
        setActive(sightBead, true);
        if (ring) ring->gameObject().setActive(true);
    }
    Vector2 v = lock->getLockedAiScreenPos();
    Vector2 aim{(v.x - 0.5f) * 800.0f, (v.y - 0.5f) * 480.0f};
    if (Transform* bead = sightBead.get()) {
        Vector3 p = bead->localPosition();
        bead->setLocalPosition({p.x, aim.y, p.z});
    }
    for (UIWidget* r : {ring, rocket})
        if (r) {
            Vector3 p = r->transform().localPosition();
            r->transform().setLocalPosition({aim.x, aim.y, p.z});
        }
    Vector2 size = lock->getLockedAiWidthAndHeight();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto close = [dt, this](UIWidget* r, float& t, int tw, int th) {
        if (!r) return;
        if (t < 1.0f) {
            t += dt * lockSperiteLerpSpeed;
            r->setDimensions(static_cast<int>(Mathf::Lerp(static_cast<float>(r->width()), static_cast<float>(tw), t)),
                             static_cast<int>(Mathf::Lerp(static_cast<float>(r->height()), static_cast<float>(th), t)));
        } else {
            r->setDimensions(tw, th);
        }
    };
    close(ring, lockSpriteT_, std::min(w, maxLockWidth), std::min(h, maxLockHeight));
    int square = std::min(std::max(w, h), maxRadius);
    close(rocket, rocketLockSpriteT_, square, square);
}

void UIPlay::hitColour(float dt) {
    if (!isHitAim) return;
    hasHitPassTime += dt;
    if (hasHitPassTime > sightBeadBecomeNormalTime) isHitAim = false;
}

void UIPlay::setSightBeadHitInfoPoint() {
    Transform* bead = sightBead.get();
    Camera* cam = Camera::main();
    if (!bead || !cam || !sightBeadShown()) return;
    Vector3 screen = UICamera::worldToScreenPoint(bead->position());
    Ray ray = cam->screenPointToRay({screen.x, screen.y, 0.0f});
    RaycastHit hit;
    if (!Physics::raycast(ray.origin, ray.direction, Mathf::Infinity, Physics::kDefaultRaycastLayers, &hit)) return;
    sightBeadHitInfoPoint = hit.point;
    if (hit.layer == BattleLayers::playerRobot())
        if (RobotControl* r = RobotControl::instance(); r && r->head)
            sightBeadHitInfoPoint = r->head->position() + r->head->forward() * 200.0f;
}

// ---- the wave warning and the walking lesson

void UIPlay::setWarning() {
    if (gameObject().activeInHierarchy()) startCoroutine(warningBlink());
}

Coroutine UIPlay::warningBlink() {
    float elapsed = 0.0f;
    warningTimer = 0.0f;
    while (elapsed < 2.0f) {
        float dt = Time::deltaTime();
        elapsed += dt;
        warningTimer += dt;
        if (warningTimer > warningToggleTime) {
            warningTimer = 0.0f;
            if (GameObject* w = warningSprite.get()) w->setActive(!w->activeSelf());
        }
        co_await nextFrame();
    }
    if (GameObject* w = warningSprite.get()) w->setActive(false);
}

void UIPlay::overNewPlayerLeadWalk() {
    if (GameData::isOverNewPlayerLeadWalk != 0) return;
    UIHintPanel::setDestroy();
    GameData::setOverNewPlayerLeadWalk();
    if (GameController* g = GameController::instance()) g->createNewAI();
}

// ---- buttons

WeaponEmitter* UIPlay::mountEmitter(EmitterPosition mount) {
    RobotControl* r = RobotControl::instance();
    if (!r) return nullptr;
    switch (mount) {
        case EmitterPosition::Left: return r->leftWeaponEmitter.get();
        case EmitterPosition::Right: return r->rightWeaponEmitter.get();
        case EmitterPosition::Top: return r->topWeaponEmitter.get();
        default: return nullptr;
    }
}

void UIPlay::pressFire() {
    RobotControl* r = RobotControl::instance();
    if (!r || !isActiveAndEnabled()) return;
    fireHeld_ = true;
    r->isFireEmitter = true;
    r->firEmitter();
}

void UIPlay::releaseFire() {
    fireHeld_ = false;
    RobotControl* r = RobotControl::instance();
    if (!r) return;
    r->isFireEmitter = false;
    r->stopFireEmitter();
}

void UIPlay::pressWeapon(EmitterPosition mount) {
    RobotControl* r = RobotControl::instance();
    if (r && isActiveAndEnabled()) r->emitWeapon(mountEmitter(mount));
}

void UIPlay::releaseWeapon(EmitterPosition mount) {
    WeaponEmitter* e = mountEmitter(mount);
    RobotControl* r = RobotControl::instance();
    if (r && e && e->m_weaponEmitterType != WeaponEmitterType::MissileEmitter) r->stopEmitWeapon(e);
}

bool UIPlay::flyReady() const {
    RobotControl* r = RobotControl::instance();
    return r && !r->hasDeath && !r->isClickFly && r->isOnGround && r->timeFlyReload >= r->flyCDTime;
}

void UIPlay::pressFly() {
    RobotControl* r = RobotControl::instance();
    if (!r || !isActiveAndEnabled() || !flyReady()) return;
    if (r->isJumpRobot)
        r->setWalkToFly();
    else
        r->setWalkToFastMove();
}

void UIPlay::pressPause() {
    GameController* g = GameController::instance();
    if (!g || g->isSetComplete || !isActiveAndEnabled()) return;
    BattleKitHooks::call(BattleKitHooks::createPlayPause);
    if (BattleKitHooks::pausePanelOpen()) g->setPause();
}

void UIPlay::keyboardButtons() {
    if (Input::getKeyDown(KeyCode::Space)) pressFire();
    if (Input::getKeyUp(KeyCode::Space)) releaseFire();
    if (Input::getKeyDown(KeyCode::F)) pressFly();
}
