#include "bot/BotPilot.h"
#include "bot/BotMissions.h"

#include <algorithm>
#include <cmath>

#include "nav/NavMesh.h"

#include "battle/LockAimDetect.h"
#include "battle/RobotControl.h"
#include "battle_driver/GameController.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/GunEmitter.h"
#include "battle_ui/DisplayNodes.h"
#include "battle_ui/GestureRecognition.h"
#include "battle_ui/UIPlay.h"
#include "bot/BotWeapons.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "enemies/AIControl.h"
#include "enemies/BossControl.h"
#include "enemies/NPCSnipe.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "ui/UIButton.h"

using namespace hv;

HV_REGISTER_COMPONENT(BotPilot);

namespace {
Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

using displayNodes::standing;

// The longest reach of the robot's guns (its weapons' ranges), 100 without a gun.
float gunRange(const RobotControl& r) {
    float range = 0.0f;
    for (const Ref<WeaponEmitter>& e : r.weaponEmitters)
        if (const WeaponEmitter* w = e.get(); w && w->m_weapon) range = std::max(range, static_cast<float>(w->m_weapon->distanceAlive));
    return range > 0.0f ? range : 100.0f;
}
// The shield and health of every standing enemy: it falls when the bot's fire hurts one.
float enemyHealth(const GameController& g) {
    float sum = 0.0f;
    auto add = [&](const auto* n) {
        if (standing(n)) sum += n->currentShieldNum + n->currentBloodNum;
    };
    for (const Ref<AIControl>& r : g.aiCtrl) add(r.get());
    add(g.bossControl.get());
    add(g.snipeControl.get());
    return sum;
}
}  // namespace

void BotPilot::fields(Fields& f) {
    f("fightDistance", fightDistance);
    f("tooCloseDistance", tooCloseDistance);
    f("fireAngle", fireAngle);
    f("probeLength", probeLength);
    f("stuckTime", stuckTime);
    f("stallTime", stallTime);
    f("moveOnTime", moveOnTime);
}

NPCControl* BotPilot::pickTarget(Vector3 at) const {
    GameController* g = GameController::instance();
    if (g)
        if (NPCControl* mission = BotMissions::missionTarget(*g)) return mission;
    if (LockAimDetect* lock = LockAimDetect::Instance())
        if (NPCControl* locked = lock->currentLockedAI.get(); standing(locked)) return locked;
    if (!g) return nullptr;
    // The nearest enemy in view, else the nearest of all.
    NPCControl* best = nullptr;
    float bestDistance = Mathf::Infinity;
    auto consider = [&](NPCControl* n) {
        if (!standing(n)) return;
        float d = flat(n->transform().position() - at).magnitude() + (n->isVisible ? 0.0f : 1000.0f);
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

Vector3 BotPilot::steer(Vector3 from, Vector3 want, float probeLength, int mask, const BotLava* lava) {
    want = flat(want);
    if (want.sqrMagnitude() < 1e-8f) return Vector3::zero;
    want = want.normalized();
    Vector3 farthest = want;
    float farthestDistance = -1.0f;
    // Back out last: only a pocket walled on three sides leaves nothing else.
    for (float a : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 120.0f, -120.0f, 150.0f, -150.0f, 180.0f}) {
        Vector3 dir = Quaternion::Euler(0.0f, a, 0.0f) * want;
        if (lava && lava->leadsIn(from, dir, 0.5f * probeLength)) continue;
        RaycastHit hit;
        if (!Physics::raycast(from, dir, probeLength, mask, &hit)) return dir;
        if (hit.distance > farthestDistance) {
            farthestDistance = hit.distance;
            farthest = dir;
        }
    }
    return farthest;
}

bool BotPilot::clearLine(Vector3 from, Vector3 to, int mask, float shortOfEnd) {
    Vector3 d = to - from;
    float len = d.magnitude();
    if (len < 1e-3f) return true;
    RaycastHit hit;
    return !Physics::raycast(from, d / len, len - shortOfEnd, mask, &hit);
}

Vector3 BotPilot::pathDirection(Vector3 from, Vector3 goal, bool& climbs) {
    climbs = false;
    pathAge_ += Time::deltaTime();
    if (pathAge_ > 0.5f || flat(goal - pathGoal_).magnitude() > 5.0f || corner_ >= corners_.size()) {
        pathAge_ = 0.0f;
        pathGoal_ = goal;
        NavMeshPath path;
        corners_.clear();
        corner_ = 0;
        if (NavMesh::calculatePath(from, goal, path)) corners_ = path.corners;
    }
    while (corner_ < corners_.size() && flat(corners_[corner_] - from).magnitude() < 2.5f) ++corner_;
    if (corner_ >= corners_.size()) return flat(goal - from);
    climbs = corners_[corner_].y > from.y + 2.0f;
    return flat(corners_[corner_] - from);
}

Vector3 BotPilot::steerAway(Vector3 from, Vector3 toTarget, int mask) {
    // Straight back, or back and to a side when a wall stands behind.
    Vector3 back = flat(-toTarget);
    for (float a : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f}) {
        Vector3 d = (Quaternion::Euler(0.0f, a, 0.0f) * back).normalized();
        if (clearLine(from + Vector3::up * 1.5f, from + Vector3::up * 1.5f + d * 10.0f, mask)) return d;
    }
    return Vector3::zero;
}

void BotPilot::work(UIPlay& display, const RobotControl& robot, const BotWeapons& plan) {
    // A press that did not start the guns (the first lessons were not over) is pressed again.
    bool fire = plan.fire && !(firing_ && !robot.isFireEmitter);
    hands_.hold(PilotHands::Fire, display.btFire.get(), fire);
    firing_ = hands_.holding(PilotHands::Fire);
    const std::pair<EmitterPosition, PilotHands::Finger> fingers[] = {
        {EmitterPosition::Left, PilotHands::Left}, {EmitterPosition::Right, PilotHands::Right}, {EmitterPosition::Top, PilotHands::Top}};
    for (const auto& [mount, finger] : fingers) {
        UIButton* button = mount == EmitterPosition::Left    ? display.btnWeaponLeft.get()
                           : mount == EmitterPosition::Right ? display.btnWeaponRight.get()
                                                             : display.btnWeaponTop.get();
        BotWeapons::Press press = plan.at(mount);
        // A held gun or laser that stopped (a magazine reloaded, a store refilled) starts again
        // only with a new press: the finger lifts and presses again.
        const Ref<WeaponEmitter>& e = mount == EmitterPosition::Left    ? robot.leftWeaponEmitter
                                      : mount == EmitterPosition::Right ? robot.rightWeaponEmitter
                                                                        : robot.topWeaponEmitter;
        if (press == BotWeapons::Hold && hands_.heldFrames(finger) > 2 && e && e->currentState == WeaponState::READY)
            press = BotWeapons::Leave;
        if (press == BotWeapons::Tap)
            hands_.tap(finger, button);
        else
            hands_.hold(finger, button, press == BotWeapons::Hold);
    }
}

void BotPilot::watchProgress(Vector3 pos, const NPCControl* target, float dt) {
    GameController* g = GameController::instance();
    const float health = g ? enemyHealth(*g) : 0.0f;
    const bool hurt = health < enemyHealth_ - 0.01f;
    enemyHealth_ = health;
    if (hurt || flat(pos - idleFrom_).magnitude() > 12.0f || !target) {
        idleFor_ = 0.0f;
        idleFrom_ = pos;
        return;
    }
    idleFor_ += dt;
    if (idleFor_ <= stallTime) return;
    idleFor_ = 0.0f;
    idleFrom_ = pos;
    // Round the target by a wide turn, each time to the other side, at a distance it fights from;
    // the first place that lies on the navmesh and off the lava.
    Vector3 at = target->transform().position();
    at.y = pos.y;  // a flying target's spots lie on the ground below it
    Vector3 back = flat(pos - at);
    float d = Mathf::Clamp(back.magnitude(), tooCloseDistance + 10.0f, 2.0f * fightDistance);
    back = back.sqrMagnitude() > 1e-4f ? back.normalized() : Vector3::forward;
    const float side = (moveOnTurn_++ % 2) ? 1.0f : -1.0f;
    moveOnLeft_ = 0.0f;
    for (float turn : {75.0f, -75.0f, 150.0f, -150.0f, 180.0f}) {
        Vector3 spot = at + (Quaternion::Euler(0.0f, side * turn, 0.0f) * back) * d;
        NavMeshHit hit;
        if (!NavMesh::samplePosition(spot, hit, 15.0f) || lava_.burning(hit.position)) continue;
        moveOnTo_ = hit.position;
        moveOnLeft_ = moveOnTime;
        pathAge_ = 1e9f;  // a new path at once
        break;
    }
}

void BotPilot::release() {
    hands_.releaseAll();
    firing_ = false;
}

void BotPilot::update() {
    hands_.step();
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
    lava_.refresh();

    // What blocks a shot; a walk is blocked by the Default layer's invisible walls too.
    const int blocks = BotWeapons::shotBlockers();
    const int walkBlocks = blocks | (1 << BattleLayers::defaultLayer());

    Vector3 want;
    float angle = 0.0f, distance = 0.0f;
    bool clear = false, climbs = false, high = false;
    if (target && head) {
        Vector3 aim = target->npcDamagePoint ? target->npcDamagePoint->position() : target->transform().position();
        Vector3 to = flat(target->transform().position() - head->position());
        distance = to.magnitude();
        angle = Vector3::SignedAngle(flat(head->forward()), to, Vector3::up);
        // A clear line from at least one gun's muzzle (the mounts sit wide of the body, and a
        // muzzle can reach into a wall the robot stands against); a kit without a gun looks from
        // its other weapons' muzzles, or its launchers would never fire.
        Vector3 body = robot->centerEmitter ? robot->centerEmitter->position() : head->position();
        auto isGun = [](const Ref<WeaponEmitter>& e) {
            const WeaponEmitter* w = e.get();
            return w && w->m_weaponEmitterType == WeaponEmitterType::GunEmitter;
        };
        const bool gunAboard = std::any_of(robot->weaponEmitters.begin(), robot->weaponEmitters.end(), isGun);
        for (const Ref<WeaponEmitter>& e : robot->weaponEmitters)
            if (e.get() && (!gunAboard || isGun(e))) {
                Vector3 muzzle = e->transform().position();
                clear = clear || (clearLine(body, muzzle, blocks, -0.5f) && clearLine(muzzle, aim, blocks));
            }
        Vector3 goal = target->transform().position();
        goal.y = pos.y;
        // A flying unit is fought from where it stands no more than 20 degrees above the head, so
        // that the camera sees it.
        float rise = aim.y - head->position().y;
        high = rise > 8.0f;
        float nearest = high ? std::max(tooCloseDistance, rise / std::tan(20.0f * Mathf::Deg2Rad)) : tooCloseDistance;
        float farthest = high ? nearest + 30.0f : fightDistance;
        // A flyer the camera does not show yet, straight ahead, is still too steep: back off.
        const bool unseen = high && !target->isVisible && std::fabs(angle) < fireAngle && distance < farthest + 60.0f;
        if (distance < nearest || unseen)
            want = steerAway(pos, to, walkBlocks) * 10.0f;
        else if (distance > farthest || !clear)
            want = pathDirection(pos, goal, climbs);
    } else {
        Vector3 middle{0.0f, pos.y, 0.0f};  // nothing to fight yet: walk toward the middle of the arena
        if (flat(middle - pos).magnitude() > 10.0f) want = pathDirection(pos, middle, climbs);
    }

    // Moving on from a place where nothing came of the fight.
    watchProgress(pos, target, dt);
    if (moveOnLeft_ == moveOnTime) hands_.tap(PilotHands::Fly, display->flyButton());  // up and out of whatever holds it
    if (moveOnLeft_ > 0.0f) {
        moveOnLeft_ -= dt;
        if (flat(moveOnTo_ - pos).magnitude() < 4.0f) moveOnLeft_ = 0.0f;
        else want = pathDirection(pos, moveOnTo_, climbs);
    }

    // Turn the upper body by dragging.
    if (GestureRecognition* drag = display->drag(); drag && target && head) {
        float perPixel = dt * robot->bodyRotateSpeed;
        // Half the error a frame: the robot takes the drag a frame late, so a full correction rings.
        float px = perPixel > 0.0f ? 0.5f * angle / perPixel : 0.0f;
        float limit = perPixel > 0.0f ? robot->maxRotateSpeed / perPixel : 0.0f;
        px = Mathf::Clamp(px, -limit, limit);
        if (!drag->isMove && std::fabs(angle) > 0.3f && std::fabs(px) < 2.5f) px = px < 0.0f ? -2.5f : 2.5f;
        hands_.turn(*display, px);
    }

    // Walk, steering round walls and lava; when stuck, step aside and jump or dash. Out of a
    // pool first, by the shortest way, whatever else the fight asks.
    if (detourLeft_ > 0.0f) {
        detourLeft_ -= dt;
        want = detour_ * 8.0f;
    }
    int mask = Physics::kDefaultRaycastLayers;
    for (int layer : {BattleLayers::playerRobot(), BattleLayers::ground()})
        if (layer >= 0) mask &= ~(1 << layer);
    Vector3 dir;
    if (Vector3 out = lava_.wayOut(pos); out.sqrMagnitude() > 0.0f || robot->isGroundLava) {
        dir = out.sqrMagnitude() > 0.0f ? out.normalized() : lava_.wayOut(pos, 2.0f * lava_.keepOff).normalized();
        detourLeft_ = 0.0f;
        // Out at a jump where it can: the pool halves the pace, and fire shoves the robot back in.
        if (robot->isGroundLava) hands_.tap(PilotHands::Fly, display->flyButton());
    } else {
        if (want.sqrMagnitude() > 0.0f) want = lava_.around(pos, pos + want);
        dir = steer(pos + Vector3::up * 1.5f, want, probeLength, mask, &lava_);
    }
    // The stuck check measures against the robot's own pace, not the slowed one of a pool.
    const float pace = robot->m_player ? robot->m_player->walkSpeed : robot->walkSpeed;
    if (dir.sqrMagnitude() > 0.0f) {
        if (flat(pos - lastPos_).magnitude() < 0.5f * dt * std::max(pace, 1.0f))
            stillFor_ += dt;
        else
            stillFor_ = 0.0f;
        // Up onto the platform the path leads to: not stuck while the jump lands.
        if (climbs && detourLeft_ <= 0.0f && hands_.tap(PilotHands::Fly, display->flyButton())) stillFor_ = 0.0f;
        if (stillFor_ > stuckTime && detourLeft_ <= 0.0f) {
            stillFor_ = 0.0f;
            detour_ = Quaternion::Euler(0.0f, (Time::frameCount() / 7) % 2 ? 90.0f : -90.0f, 0.0f) * dir;
            detourLeft_ = 1.5f;
            hands_.tap(PilotHands::Fly, display->flyButton());  // a jump or a dash out of it
        }
    } else {
        stillFor_ = 0.0f;
    }
    lastPos_ = pos;
    Vector2 joy;
    if (Camera* cam = Camera::main(); cam && dir.sqrMagnitude() > 0.0f) {
        Quaternion yaw = Quaternion::Euler(0.0f, cam->transform().eulerAngles().y, 0.0f);
        joy = {Vector3::Dot(dir, yaw * Vector3::right), Vector3::Dot(dir, yaw * Vector3::forward)};
    }
    hands_.stick(*display, joy);

    // Fire while the target is under the crosshair and within reach.
    LockAimDetect* lock = LockAimDetect::Instance();
    NPCControl* locked = lock ? lock->currentLockedAI.get() : nullptr;
    bool onTarget = target && clear && std::fabs(angle) < fireAngle && distance < gunRange(*robot);
    // Unlocked shots fly level: only at a target on about the robot's own level.
    bool shoot = onTarget && (locked == target || (!high && std::fabs(angle) < fireAngle * 0.5f));
    work(*display, *robot, BotWeapons::plan(*robot, target, angle, distance, shoot, locked != nullptr));
}
