/*
 * Plays the battle one frame at a time by feeding the display's controls. update picks a target,
 * derives a wished direction and an aim angle from it, drags the upper body round, passes the wish
 * through steer to the stick, then decides on firing from the same angle and distance. firing_
 * remembers whether the pilot holds the fire button, so press and release stay paired across
 * frames; lastPos_, stillFor_ and the detour fields carry the stuck detection. When the battle
 * cannot be played, release lets go of the controls.
 */
#include "menus/BotPilot.h"

#include <cmath>

#include "battle/LockAimDetect.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/GunEmitter.h"
#include "battle_ui/UIPlay.h"
#include "battle_ui/UIPlayInput.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "enemies/AIControl.h"
#include "enemies/BossControl.h"
#include "enemies/NPCSnipe.h"
#include "physics/Physics.h"
#include "render/Camera.h"

using namespace hv;

HV_REGISTER_COMPONENT(BotPilot);

namespace {
Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

bool alive(const NPCControl* n) { return n && !n->hasDeath && n->gameObject().activeInHierarchy(); }

// The longest reach of the robot's guns (its weapons' ranges), 100 without a gun.
float gunRange(const RobotControl& r) {
    float range = 0.0f;
    for (const Ref<WeaponEmitter>& e : r.weaponEmitters)
        if (const WeaponEmitter* w = e.get(); w && w->m_weapon) range = std::max(range, static_cast<float>(w->m_weapon->distanceAlive));
    return range > 0.0f ? range : 100.0f;
}
}  // namespace

void BotPilot::fields(Fields& f) {
    f("fightDistance", fightDistance);
    f("tooCloseDistance", tooCloseDistance);
    f("fireAngle", fireAngle);
    f("probeLength", probeLength);
    f("stuckTime", stuckTime);
}

NPCControl* BotPilot::pickTarget(Vector3 at) const {
    // A living locked enemy wins even when another is nearer; without one, the nearest on the
    // ground plane is taken, and a tie keeps the one considered first.
    if (LockAimDetect* lock = LockAimDetect::Instance())
        if (NPCControl* locked = lock->currentLockedAI.get(); alive(locked)) return locked;
    GameController* g = GameController::instance();
    if (!g) return nullptr;
    NPCControl* best = nullptr;
    float bestDistance = Mathf::Infinity;
    auto consider = [&](NPCControl* n) {
        if (!alive(n)) return;
        float d = flat(n->transform().position() - at).magnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    };
    for (Ref<AIControl>& r : g->aiCtrl) consider(r.get());
    consider(g->bossControl.get());
    consider(g->snipeControl.get());
    return best;
}

Vector3 BotPilot::steer(Vector3 from, Vector3 want, float probeLength, int mask) {
    want = flat(want);
    if (want.sqrMagnitude() < 1e-8f) return Vector3::zero;
    want = want.normalized();
    Vector3 farthest = want;
    // Below any real hit distance, so the first blocked probe replaces it; when all nine probes
    // are blocked, the direction with the most room is returned.
    float farthestDistance = -1.0f;
    // Ordered by growing turn, so the first free probe is also the smallest detour: blocked at 0
    // and 30 but free at -30 gives -30.
    for (float a : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 120.0f, -120.0f}) {
        Vector3 dir = Quaternion::Euler(0.0f, a, 0.0f) * want;
        RaycastHit hit;
        if (!Physics::raycast(from, dir, probeLength, mask, &hit)) return dir;
        if (hit.distance > farthestDistance) {
            farthestDistance = hit.distance;
            farthest = dir;
        }
    }
    return farthest;
}

void BotPilot::release() {
    UIPlay* d = UIPlay::instance();
    if (!d) {
        firing_ = false;
        return;
    }
    if (UIJoyStick* s = d->stick()) s->setDeflection(Vector2::zero);
    if (firing_) d->releaseFire();
    firing_ = false;
}

void BotPilot::update() {
    GameController* g = GameController::instance();
    UIPlay* display = UIPlay::instance();
    RobotControl* robot = RobotControl::instance();
    if (!g || !display || !robot || g->isSetComplete || robot->hasDeath || !robot->isActiveAndEnabled() ||
        !display->isActiveAndEnabled()) {
        release();
        stillFor_ = 0.0f;
        return;
    }
    float dt = Time::deltaTime();
    Vector3 pos = robot->thisPosition;
    Transform* head = robot->head.get();
    NPCControl* target = pickTarget(pos);

    Vector3 want;
    float angle = 0.0f, distance = 0.0f;
    if (target && head) {
        Vector3 to = flat(target->transform().position() - head->position());
        distance = to.magnitude();
        angle = Vector3::SignedAngle(flat(head->forward()), to, Vector3::up);
        // With the default distances, a target 80 units away is approached, one at 20 is backed
        // away from, and from 25 to 70 neither branch sets want.
        if (distance > fightDistance)
            want = to;
        else if (distance < tooCloseDistance)
            want = -to;
    } else {
        want = flat(-pos);  // nothing to fight yet: walk toward the middle of the arena
        if (want.magnitude() < 10.0f) want = Vector3::zero;
    }

    // Turn the upper body by dragging.
    if (GestureRecognition* drag = display->drag(); drag && target && head) {
        float perPixel = dt * robot->bodyRotateSpeed;
        // Converts the angle to pixels of drag: with dt 0.02 and bodyRotateSpeed 5 a pixel is
        // worth 0.1, so 30 degrees ask for 300 pixels, and a maxRotateSpeed of 10 caps that at
        // 100. A zero frame time gives 0 instead of a division by zero.
        float px = perPixel > 0.0f ? angle / perPixel : 0.0f;
        float limit = perPixel > 0.0f ? robot->maxRotateSpeed / perPixel : 0.0f;
        px = Mathf::Clamp(px, -limit, limit);
        // Until the drag counts as moving, a small correction is raised to 2.5 pixels with its
        // sign kept; within 0.3 degrees it is left alone.
        if (!drag->isMove && std::fabs(angle) > 0.3f && std::fabs(px) < 2.5f) px = px < 0.0f ? -2.5f : 2.5f;
        drag->feedDrag({px, 0.0f});
    }

    // Walk, steering round walls; when stuck, step aside and jump or dash.
    if (detourLeft_ > 0.0f) {
        detourLeft_ -= dt;
        want = detour_;
    }
    int mask = Physics::kDefaultRaycastLayers;
    // The probes must not strike the robot itself or the floor. A negative layer is skipped, since
    // shifting by it is undefined.
    for (int layer : {BattleLayers::playerRobot(), BattleLayers::ground()})
        if (layer >= 0) mask &= ~(1 << layer);
    Vector3 dir = steer(pos + Vector3::up * 1.5f, want, probeLength, mask);
    if (dir.sqrMagnitude() > 0.0f) {
        // Less than half the expected step counts as standing still: at walkSpeed 10 and dt 0.02
        // that is under 0.1 units.
        if (flat(pos - lastPos_).magnitude() < 0.5f * dt * std::max(robot->walkSpeed, 1.0f))
            stillFor_ += dt;
        else
            stillFor_ = 0.0f;
        if (stillFor_ > stuckTime && detourLeft_ <= 0.0f) {
            stillFor_ = 0.0f;
            // The side depends on the frame number: frame 700 gives -90, frame 707 gives 90. The
            // detour steers from the next frame on, as dir is already settled for this one.
            detour_ = Quaternion::Euler(0.0f, (Time::frameCount() / 7) % 2 ? 90.0f : -90.0f, 0.0f) * dir;
            detourLeft_ = 1.5f;
            display->pressFly();
        }
    } else {
        stillFor_ = 0.0f;
    }
    lastPos_ = pos;
    Vector2 joy;
    if (Camera* cam = Camera::main(); cam && dir.sqrMagnitude() > 0.0f) {
        // The stick is fed relative to the camera, so the world direction is split along the
        // camera's right and forward: with the camera at yaw 90, a walk along +x becomes (0, 1).
        Quaternion yaw = Quaternion::Euler(0.0f, cam->transform().eulerAngles().y, 0.0f);
        joy = {Vector3::Dot(dir, yaw * Vector3::right), Vector3::Dot(dir, yaw * Vector3::forward)};
    }
    if (UIJoyStick* s = display->stick()) s->setDeflection(joy);

    // Fire while the target is under the crosshair and within reach.
    LockAimDetect* lock = LockAimDetect::Instance();
    NPCControl* locked = lock ? lock->currentLockedAI.get() : nullptr;
    bool onTarget = target && std::fabs(angle) < fireAngle && distance < gunRange(*robot);
    // With the default of 12 degrees, a locked target is shot at within 12, an unlocked one only
    // within 6.
    bool shoot = onTarget && (locked == target || std::fabs(angle) < fireAngle * 0.5f);
    if (shoot && !firing_) {
        display->pressFire();
        firing_ = true;
    } else if (!shoot && firing_) {
        display->releaseFire();
        firing_ = false;
    }
    // Launchers have their own buttons and need the lock.
    if (shoot && locked) {
        auto launcher = [](const Ref<WeaponEmitter>& e) { return e && e->m_weaponEmitterType == WeaponEmitterType::MissileEmitter; };
        if (launcher(robot->leftWeaponEmitter)) display->pressWeapon(EmitterPosition::Left);
        if (launcher(robot->rightWeaponEmitter)) display->pressWeapon(EmitterPosition::Right);
        if (launcher(robot->topWeaponEmitter)) display->pressWeapon(EmitterPosition::Top);
    }
}
