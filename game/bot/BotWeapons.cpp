/*
 * Decides afresh on each call which weapon buttons the bot holds or taps, keeping no state between
 * calls. plan() first looks for a laser on the three mounts, since that settles whether the main
 * fire button or the mounts' own buttons drive the guns. It then judges each mount by its
 * emitter's type and state, a laser also by angle, range and a clear ray from its own position.
 */
#include "bot/BotWeapons.h"

#include <cmath>

#include "battle/RobotControl.h"
#include "battle_kit/NPCControl.h"
#include "battle_kit/WeaponEmitter.h"
#include "core/GameObject.h"
#include "physics/Physics.h"

using namespace hv;

namespace {
bool kind(const WeaponEmitter* e, WeaponEmitterType k) { return e && e->m_weaponEmitterType == k; }

// Nothing that stops a shot stands between the muzzle and the target's aim point.
bool clearFrom(const WeaponEmitter& e, const NPCControl& target) {
    Vector3 from = e.transform().position();
    Vector3 to = target.npcDamagePoint ? target.npcDamagePoint->position() : target.transform().position();
    const int blocks = BotWeapons::shotBlockers();
    Vector3 d = to - from;
    float len = d.magnitude();
    // Under one unit the line counts as clear, which also keeps the division by len away from
    // zero.
    return len < 1.0f || !Physics::raycast(from, d / len, len - 1.0f, blocks);
}
}  // namespace

int BotWeapons::shotBlockers() {
    int blocks = Physics::kDefaultRaycastLayers & ~(1 << BattleLayers::defaultLayer());
    for (int layer : {BattleLayers::playerRobot(), BattleLayers::aiRobot()})
        if (layer >= 0) blocks &= ~(1 << layer);
    return blocks;
}

float BotWeapons::laserAngle(float distance) {
    const float radius = 1.5f;  // about the narrowest enemy body
    // At distance 20 this gives about 4.3 degrees; beyond about 86 the floor of 1 degree takes
    // over.
    return std::max(1.0f, std::atan2(radius, std::max(distance, 1.0f)) * Mathf::Rad2Deg);
}

BotWeapons BotWeapons::plan(const RobotControl& robot, const NPCControl* target, float angle, float distance, bool shoot,
                            bool locked) {
    BotWeapons p;
    const std::pair<EmitterPosition, const Ref<WeaponEmitter>*> mounts[] = {
        {EmitterPosition::Left, &robot.leftWeaponEmitter}, {EmitterPosition::Right, &robot.rightWeaponEmitter},
        {EmitterPosition::Top, &robot.topWeaponEmitter}};
    bool laserAboard = false;
    for (const auto& [mount, ref] : mounts) laserAboard |= kind(ref->get(), WeaponEmitterType::LaserEmitter);
    p.fire = shoot && !laserAboard;
    for (const auto& [mount, ref] : mounts) {
        WeaponEmitter* e = ref->get();
        Press& press = p.at(mount);
        if (kind(e, WeaponEmitterType::MissileEmitter)) {
            if (shoot && locked && e->currentState == WeaponState::READY) press = Tap;
        } else if (kind(e, WeaponEmitterType::GunEmitter)) {
            if (laserAboard && shoot) press = Hold;
        } else if (kind(e, WeaponEmitterType::LaserEmitter)) {
            // Neither shoot nor locked matters for a beam. The ray test stands last, so it is cast
            // only when the cheaper tests pass and target is not null.
            bool onTarget = target && e->m_weapon && distance < static_cast<float>(e->m_weapon->distanceAlive) &&
                            std::fabs(angle) < laserAngle(distance) && clearFrom(*e, *target);
            bool burning = e->currentState == WeaponState::EMITTING;
            // A burning laser may go on with a partly drained store, but one that has stopped
            // waits for a full one.
            if (onTarget && (burning || e->isLaserFullRecovery())) press = Hold;
        }
    }
    return p;
}
