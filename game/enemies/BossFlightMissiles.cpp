/*
 * Launches, moves and ends the boss shots that hurt on contact. The straight kinds get one
 * velocity from shoot and are then carried by their rigid body, while the arcing and homing kinds
 * are placed along an ArcFlight curve by update. Each shoot resets the flight timer and restarts
 * the trail, and update ends a flight that lasts too long. In the arcing and homing kinds
 * isStartShoot links the two sides: shoot raises it, the first accepted contact lowers it, and
 * both the curve and later contacts depend on it.
 */
#include "enemies/BossFlightMissiles.h"

#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/GlobalData.h"
#include "math/Random.h"
#include "physics/Collider.h"

using namespace hv;

HV_REGISTER_COMPONENT(NormalMissile);
HV_REGISTER_COMPONENT(MissileLaser);
HV_REGISTER_COMPONENT(BarrageMissile);
HV_REGISTER_COMPONENT(MissileCarpet);
HV_REGISTER_COMPONENT(MissileLock);

namespace {
// speed / distance, so that an arc over that distance takes distance / speed seconds; a shot at
// its own muzzle arrives at once.
float arcRate(float speed, float distance) { return distance > 1e-3f ? speed / distance : 1e3f; }
}  // namespace

// ---- straight kinds

void StraightBossMissile::takeParts(float trailTime) {
    trailRenderer = getComponent<TrailRenderer>();
    if (TrailRenderer* tr = trailRenderer.get()) tr->setTime(trailTime);
    body = getComponent<Rigidbody>();
}

void StraightBossMissile::fly(Vector3 aimPosition) {
    // The direction is taken once at launch, so the shot keeps its line even when the player moves
    // away.
    if (Rigidbody* rb = body.get()) rb->setVelocity((aimPosition - transform().position()).normalized() * speed);
}

void NormalMissile::awake() { takeParts(0.2f); }

void NormalMissile::shoot(Vector3 aimPosition) {
    BossMissileControl* pool = bossWeaponControl.get();
    // Range is measured from the pool's position when there is one, so the gap between pool and
    // muzzle counts toward distanceAlive.
    startPos = pool ? pool->transform().position() : transform().position();
    fly(aimPosition);
    timeFlag = 0.0f;
    trailOn();
}

void NormalMissile::update() {
    distanceFlag = Vector3::Distance(startPos, transform().position());
    timeFlag += Time::deltaTime();
    if (timeFlag > timeAlive || distanceFlag > distanceAlive) endFlight();
}

void NormalMissile::onTriggerEnter(Collider& other) {
    if (!acceptsContact(other)) return;
    if (isPlayerRobot(other)) {
        hitRobot(weaponDamage, 1);
        shakeCamera();
    }
    endFlight();
    explode();
}

void MissileLaser::awake() {
    takeParts(1.0f);
    if (TrailRenderer* tr = trailRenderer.get(); tr && GlobalData::qualityLevel == Quality::Worst) {
        tr->setStartWidth(2.0f);
        tr->setEndWidth(2.0f);
    }
    timeAlive = 5.0f;
}

void MissileLaser::shoot(Vector3 aimPosition) {
    trailOn();
    fly(aimPosition);
    timeFlag = 0.0f;
}

void MissileLaser::update() {
    timeFlag += Time::deltaTime();
    // There is no distance limit here: a bolt that touches nothing ends on time alone.
    if (timeFlag > 5.0f) {
        timeFlag = 0.0f;
        endFlight();
    }
}

void MissileLaser::onTriggerEnter(Collider& other) {
    if (!acceptsContact(other)) return;
    if (isPlayerRobot(other)) hitRobot(weaponDamage, 1);
    if (Rigidbody* rb = body.get()) rb->setVelocity(Vector3::zero);
    endFlight();
    explode();
}

// ---- arcing kinds

void ArcBossMissile::awake() { trailRenderer = getComponent<TrailRenderer>(); }

void ArcBossMissile::shoot(Vector3 aimPosition) {
    Vector3 here = transform().position();
    arc.t = 0.0f;
    arc.startPos = here;
    arc.endPos = aimPosition;
    arc.frontPosition = here;
    isStartShoot = true;
    // Detached with its world pose kept, so that the boss's own movement and turning no longer
    // carry the missile along.
    transform().setParent(nullptr, true);
    timeFlag = 0.0f;
    distanceFlag = 0.0f;
    trailOn();
    float D = Vector3::Distance(here, aimPosition);
    // With speed 50 and an aim 100 away the rate is 0.5 per second, a flight of 2 seconds. The
    // height scales with the same distance: 80 for the barrage missile, 30 for the carpet missile.
    arc.lerpSpeed = arcRate(speed, D);
    arc.centerHeight = arcHeightRatio() * D;
}

void ArcBossMissile::update() {
    timeFlag += Time::deltaTime();
    distanceFlag = Vector3::Distance(arc.startPos, transform().position());
    if (outlived()) {
        endFlight();
        return;
    }
    if (isStartShoot) arc.step(transform(), Time::deltaTime());
}

void BarrageMissile::onTriggerEnter(Collider& other) {
    if (!isStartShoot || !acceptsContact(other)) return;
    isStartShoot = false;
    if (isPlayerRobot(other)) {
        hitRobot(weaponDamage, 1);
        shakeCamera();
    } else {
        // Splash is only for a miss here; a direct hit has already dealt its damage. The carpet
        // missile does both.
        splash();
    }
    endFlight();
    explode();
}

void MissileCarpet::onTriggerEnter(Collider& other) {
    if (!isStartShoot || !acceptsContact(other)) return;
    if (isPlayerRobot(other)) {
        hitRobot(weaponDamage, 1);
        shakeCamera();
    }
    isStartShoot = false;
    splash();
    endFlight();
    explode();
}

// ---- the homing arc

void MissileLock::awake() { trailRenderer = getComponent<TrailRenderer>(); }

void MissileLock::shoot(Transform* aimObjectTrans) {
    lockAimObject = aimObjectTrans;
    isStartShoot = true;
    BossMissileControl* pool = bossWeaponControl.get();
    Vector3 here = transform().position();
    arc.startPos = pool ? pool->transform().position() : here;
    arc.endPos = aimObjectTrans ? aimObjectTrans->position() : here;
    arc.frontPosition = here;
    arc.t = 0.0f;
    // Drawn once per shot and reused each frame, so the end point sits at a steady offset of up to
    // 2 units from the target instead of jittering.
    randShake = Random::insideUnitSphere();
    float D = Vector3::Distance(arc.endPos, here);
    // The rate stays as set from the launch distance, so a target that runs away stretches the
    // curve but not the flight time.
    arc.lerpSpeed = arcRate(speed, D);
    timeFlag = 0.0f;
    arc.centerHeight = 0.5f * D;
    trailOn();
}

void MissileLock::update() {
    if (timeFlag > 5.0f) {
        endFlight();
        return;
    }
    timeFlag += Time::deltaTime();
    if (!isStartShoot) return;
    // Without a target the end point keeps its last value and the missile finishes its arc there.
    if (Transform* target = lockAimObject.get()) arc.endPos = target->position() + randShake * 2.0f;
    arc.step(transform(), Time::deltaTime());
}

void MissileLock::onTriggerEnter(Collider& other) {
    if (!isStartShoot || !acceptsContact(other)) return;
    isStartShoot = false;
    if (isPlayerRobot(other)) {
        hitRobot(weaponDamage, 1);
        shakeCamera();
    }
    endFlight();
    explode();
}
