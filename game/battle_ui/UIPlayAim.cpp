// The display's aim: the sight bead that follows the locked enemy up and down, the lock ring and
// the missile-lock ring closing on it, the bead's hit colour, the lock state for the launcher
// buttons, and the aim ray from the main camera through the bead.
#include <algorithm>
#include <cmath>

#include "battle/LockAimDetect.h"
#include "battle/RobotControl.h"
#include "battle_kit/BattleTypes.h"
#include "battle_ui/DisplayMath.h"
#include "battle_ui/DisplayNodes.h"
#include "battle_ui/UIPlay.h"
#include "battle_ui/WeaponSprite.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "ui/UIRoot.h"
#include "ui/UISprite.h"

using namespace hv;

namespace {
using displayNodes::show;

NPCControl* locked() {
    LockAimDetect* lock = LockAimDetect::Instance();
    return lock ? lock->currentLockedAI.get() : nullptr;
}

// One ring step: toward (tw, th) by the growing parameter t, landing on it once t reaches 1.
void closeRing(UIWidget* r, float& t, float dt, float speed, int tw, int th) {
    if (!r) return;
    if (t < 1.0f) {
        t += dt * speed;
        const float k = Mathf::Clamp01(t);
        r->setDimensions(displayMath::wholePart(Mathf::Lerp(static_cast<float>(r->width()), static_cast<float>(tw), k)),
                         displayMath::wholePart(Mathf::Lerp(static_cast<float>(r->height()), static_cast<float>(th), k)));
    } else {
        r->setDimensions(tw, th);
    }
}
}  // namespace

void UIPlay::beadAndRings(float dt) {
    NPCControl* target = locked();
    UIWidget* ring = lockSprite.get();
    UIWidget* rocket = rocketLockSprite.get();
    if (!target) {
        if (sightBeadShown()) {
            show(&sightBead->gameObject(), false);
            if (ring) show(&ring->gameObject(), false);
        }
        if (!loseLockAI) loseLockAI = startRocketLock = true;
        return;
    }
    if (loseLockAI) {
        loseLockAI = false;
        lockSpriteT = 0.0f;
        if (ring) ring->setDimensions(maxRadius, maxRadius);
    }
    if (startRocketLock) {
        startRocketLock = false;
        rocketLockSpriteT = 0.0f;
        if (rocket) rocket->setDimensions(maxRadius, maxRadius);
    }
    if (!sightBeadShown()) {
        if (Transform* bead = sightBead.get()) show(&bead->gameObject(), true);
        if (ring) show(&ring->gameObject(), true);
        if (auto* s = dynamic_cast<UISprite*>(ring); s && !lockRingSprite_.empty()) s->setSpriteName(lockRingSprite_);
    }
    LockAimDetect* lock = LockAimDetect::Instance();
    const Vector2 v = lock->getLockedAiScreenPos();
    const Vector2 layout = layoutSize();
    const Vector2 aim{(v.x - 0.5f) * layout.x, (v.y - 0.5f) * layout.y};
    if (Transform* bead = sightBead.get()) {
        Vector3 p = bead->localPosition();
        bead->setLocalPosition({p.x, aim.y, p.z});
    }
    for (UIWidget* r : {ring, rocket})
        if (r) r->transform().setLocalPosition({aim.x, aim.y, r->transform().localPosition().z});
    const Vector2 size = lock->getLockedAiWidthAndHeight();
    const int w = displayMath::wholePart(size.x), h = displayMath::wholePart(size.y);
    closeRing(ring, lockSpriteT, dt, lockSperiteLerpSpeed, std::min(w, maxLockWidth), std::min(h, maxLockHeight));
    const int square = std::min(std::max(w, h), maxRadius);
    closeRing(rocket, rocketLockSpriteT, dt, lockSperiteLerpSpeed, square, square);
}

void UIPlay::hitColour(float dt) {
    if (!isHitAim) return;
    if (!hasSetHitColor) {
        if (UISprite* s = sightBeadSprite.get()) s->setColor(sightBeadHitColor);
        if (UISprite* s = sightBeadSubsidiary.get()) s->setColor(sightBeadHitColor);
        hasSetHitColor = true;
    }
    hasHitPassTime += dt;
    if (hasHitPassTime > sightBeadBecomeNormalTime) {
        isHitAim = false;
        if (UISprite* s = sightBeadSprite.get()) s->setColor(sightBeadNromalColor);
        if (UISprite* s = sightBeadSubsidiary.get()) s->setColor(sightBeadNromalColor);
        hasSetHitColor = false;
    }
}

void UIPlay::lockStateToButtons() {
    const bool on = locked() != nullptr;
    if (UIWidget* rocket = rocketLockSprite.get()) show(&rocket->gameObject(), on);
    for (Ref<WeaponSprite>& w : weaponSpriteList)
        if (WeaponSprite* s = w.get()) s->isEnabelMissileEmitter(on);
}

void UIPlay::setSightBeadHitInfoPoint() {
    if (nIntveralframeCount <= 0 || Time::frameCount() % nIntveralframeCount != 0) return;
    Transform* bead = sightBead.get();
    Camera* cam = Camera::main();
    if (!bead || !cam || !sightBeadShown()) return;
    // Through the bead as the UI camera shows it.
    const Vector3 screen = UICamera::worldToScreenPoint(bead->position());
    const Ray ray = cam->screenPointToRay({screen.x, screen.y, 0.0f});
    RaycastHit hit;
    // Not the Default layer: shots pass its invisible walls (the arenas' lid over the boundary),
    // so an aim point on one would turn every shot toward it.
    const int aimed = Physics::kDefaultRaycastLayers & ~(1 << BattleLayers::defaultLayer());
    if (!Physics::raycast(ray.origin, ray.direction, Mathf::Infinity, aimed, &hit)) return;
    sightBeadHitInfoPoint = hit.point;
    if (hit.layer == BattleLayers::playerRobot())
        if (RobotControl* r = RobotControl::instance(); r && r->head)
            sightBeadHitInfoPoint = r->head->position() + r->head->forward() * 200.0f;
}
