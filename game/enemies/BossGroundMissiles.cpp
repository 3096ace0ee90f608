/*
 * Runs the boss weapons that work on or along the ground: a mine, a fire bomb, a push blast and a
 * call for another robot. The mine and the bomb first follow an ArcFlight curve in update; a
 * contact callback then clears isStartShoot, which hands the object over to physics until the
 * ground fixes it in place. From there the mine waits for its ring to report the player, and the
 * bomb adds up the time the player spends near it. The push blast moves by velocity alone, and the
 * call does all its work inside shoot.
 */
#include "enemies/BossGroundMissiles.h"

#include "battle_kit/BattleKitHooks.h"
#include "base/Log.h"
#include "battle_kit/BattleTypes.h"
#include "battle_kit/PlayerRobotState.h"
#include "battle_kit/Sounds.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "nav/NavMesh.h"
#include "physics/Collision.h"

using namespace hv;

HV_REGISTER_COMPONENT(MineMissile);
HV_REGISTER_COMPONENT(MineRoundLight);
HV_REGISTER_COMPONENT(MissileFire);
HV_REGISTER_COMPONENT(MissileAir);
HV_REGISTER_COMPONENT(MissileCallRobot);

// ---- mine: lobbed for 0.5 s, then lies armed for up to 30 s

void MineMissile::fields(Fields& f) {
    BossMissile::fields(f);
    f("roundLight", roundLight);
}

void MineMissile::awake() {
    if (GameObject* ring = roundLight.get()) ring->setActive(false);
    timeAlive = 30.0f;
    body_ = getComponent<Rigidbody>();
}

void MineMissile::shoot(Vector3 aimPosition) {
    timeFlag = 0.0f;
    arc.t = 0.0f;
    arc.startPos = transform().position();
    arc.endPos = aimPosition;
    arc.centerHeight = 200.0f;
    // A fixed rate instead of one derived from distance: at 2 per second the lob takes 0.5 s
    // whether the aim is 10 or 100 away.
    arc.lerpSpeed = 2.0f;
    isStartShoot = true;
    armed_ = false;
    exploded_ = false;
    // Flown by code, kinematic so that its trigger sweeps along each step of the lob.
    if (Rigidbody* rb = body_.get()) {
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
    }
    if (GameObject* ring = roundLight.get()) ring->setActive(false);
}

void MineMissile::update() {
    timeFlag += Time::deltaTime();
    // Levelled before the ring is placed, so the ring's local offset of 0.5 points straight up.
    // The lob turns the mine again further down, while the ring is still hidden.
    transform().setRotation(Quaternion::identity);
    if (GameObject* ring = roundLight.get()) {
        ring->transform().setLocalPosition({0.0f, 0.5f, 0.0f});
        ring->transform().setRotation(Quaternion::identity);
    }
    if (timeFlag > timeAlive || BattleKitHooks::ended()) {
        endFlight();
        return;
    }
    // Once the lob is over the curve must stop writing the position, or it would fight the fall
    // and drag an armed mine along.
    if (!isStartShoot) return;
    Vector3 pos = arc.step(transform(), Time::deltaTime(), false);
    Vector3 d = (pos - arc.startPos).normalized();
    // The mine faces along the line from its launch point to where it is now. At the launch point
    // itself that line has no direction, so the level rotation stays.
    if (d != Vector3::zero) transform().setRotation(Quaternion::LookRotation(d));
}

// Reached from both trigger callbacks, possibly in the middle of a fall, so speed and gravity are
// cleared and the body is made kinematic to hold the mine in place. Setting armed_ also shuts out
// further contacts of the mine itself and lets the ring set it off.
void MineMissile::arm() {
    armed_ = true;
    isStartShoot = false;
    if (GameObject* ring = roundLight.get()) ring->setActive(true);
    if (Rigidbody* rb = body_.get()) {
        rb->setVelocity(Vector3::zero);
        rb->setUseGravity(false);
        rb->setIsKinematic(true);
    }
}

// What the mine touches in flight makes it drop; the ground arms it. Trigger volumes and other
// projectiles' triggers are passed through, and an armed mine answers only to its ring.
void MineMissile::onTriggerEnter(Collider& other) {
    if (armed_ || other.isTrigger() || isOwnBoss(other)) return;
    isStartShoot = false;
    if (isGround(other)) {
        arm();
    } else if (Rigidbody* rb = body_.get()) {
        // Kinematic has to come off, since gravity does not act on a kinematic body.
        rb->setIsKinematic(false);
        rb->setVelocity(Vector3::zero);  // it drops where it is
        rb->setUseGravity(true);
    }
}

// A mine that starts to drop while it already overlaps the ground arms there.
void MineMissile::onTriggerStay(Collider& other) {
    // Neither armed nor flying means dropping. The enter callback fires only once per overlap, so
    // a mine already touching the ground when it begins to fall needs this second route.
    if (!armed_ && !isStartShoot && !other.isTrigger() && isGround(other)) arm();
}

void MineMissile::OnDestroyMine() {
    // The flag goes up before the blast, so a second call cannot deal the damage twice. There is
    // no distance check: the ring's contact is what places the player within reach.
    if (exploded_ || !gameObject().activeInHierarchy()) return;
    exploded_ = true;
    battleSound::playAt(SoundID::MineBoom, transform().position());
    explode();
    hitRobot(weaponDamage, 1);
    endFlight();
}

void MineRoundLight::fields(Fields& f) { f("thisMissle", thisMissle); }

void MineRoundLight::onTriggerEnter(Collider& other) {
    if (other.gameObject().layer() != BattleLayers::playerRobot()) return;
    if (MineMissile* m = thisMissle.get(); m && m->armed()) m->OnDestroyMine();
}

// ---- fire bomb: an arc, then a patch that burns 5 s

void MissileFire::fields(Fields& f) {
    BossMissile::fields(f);
    f("fireEffect", fireEffect);
    f("fireBackEffect", fireBackEffect);
    f("thisCollider", thisCollider);
    f("timeAliveDamage", timeAliveDamage);
}

void MissileFire::awake() {
    if (GameObject* patch = fireEffect.get()) {
        // Kept so that update can restore the patch's orientation each frame, however the bomb
        // turns in flight or on impact.
        fireEffectEulerAngles = patch->transform().eulerAngles();
        patch->setActive(false);
    }
    if (GameObject* flame = fireBackEffect.get()) flame->setActive(false);
    if (!thisCollider) thisCollider = getComponent<Collider>();
    body_ = getComponent<Rigidbody>();
}

void MissileFire::shoot(Vector3 aimPosition) {
    speed = 50.0f;
    arc.t = 0.0f;
    isStartShoot = true;
    Vector3 here = transform().position();
    arc.startPos = here;
    arc.endPos = aimPosition;
    arc.frontPosition = here;
    timeFlag = 0.0f;
    timeFlagDamage = 0.0f;
    if (GameObject* flame = fireBackEffect.get()) flame->setActive(true);
    if (GameObject* patch = fireEffect.get()) patch->setActive(false);
    float D = Vector3::Distance(here, aimPosition);
    arc.centerHeight = 0.5f * D;
    // An aim 100 away gives 0.5 per second, so 2 seconds of flight, with a centerHeight of 50. An
    // aim at the bomb's own position gets a very high rate instead of a division by zero.
    arc.lerpSpeed = D > 1e-3f ? 50.0f / D : 1e3f;
    if (Rigidbody* rb = body_.get()) {
        rb->setUseGravity(false);
        rb->setVelocity(Vector3::zero);
    }
    // Solid during flight, because the bomb learns of its impact through onCollisionEnter, which
    // triggers do not raise. Landing turns it into a trigger, so a new launch has to undo that.
    if (Collider* c = thisCollider.get()) c->setIsTrigger(false);
    hasOnGround = false;
    burning_ = false;
    hitRobot_ = false;
}

void MissileFire::update() {
    if (GameObject* patch = fireEffect.get()) {
        patch->transform().setLocalPosition(Vector3::zero);
        patch->transform().setEulerAngles(fireEffectEulerAngles);
    }
    if (isStartShoot) {
        arc.step(transform(), Time::deltaTime());
        return;
    }
    // The burn clock starts at the first contact, not at launch, so a fall after striking a wall
    // already uses up burn time.
    timeFlag += Time::deltaTime();
    if (timeFlag >= timeAliveDamage) {
        battleSound::stop(SoundID::FireBurn, &transform());
        if (GameObject* patch = fireEffect.get()) patch->setActive(false);
        endFlight();
        // Pays out the time gathered since the last periodic payment, which would otherwise be
        // lost.
        countDamage();
        return;
    }
    int frame = Time::frameCount();
    // Distance is sampled on one frame in five, and that frame's time counts five times to stand
    // for the skipped ones. At a steady 0.02 s per frame each sample in range adds 0.1 s.
    if (frame % 5 == 0)
        if (PlayerRobotState* robot = PlayerRobotState::instance()) {
            distanceToPlayer = Vector3::Distance(transform().position(), robot->transform().position());
            if (distanceToPlayer < weaponDamageRadius) timeFlagDamage += 5.0f * Time::deltaTime();
        }
    if (frame % 30 == 0) countDamage();
}

void MissileFire::countDamage() {
    // Damage follows the share of the burn spent in range, halved. With weaponDamage 100 and
    // timeAliveDamage 5, 0.5 s in range costs 5, and the whole burn costs 50. The counter is then
    // cleared so that no stretch of time is paid for twice.
    if (timeFlagDamage > 0.0f && timeAliveDamage > 0.0f)
        hitRobot(timeFlagDamage / timeAliveDamage * weaponDamage * 0.5f, weaponDamageType);
    timeFlagDamage = 0.0f;
}

// The bomb reacts to the solid bodies it strikes while it flies and drops; once it lies on the
// ground it is a trigger and ignores contacts. It lights, and hurts a robot it strikes, once.
void MissileFire::onCollisionEnter(const Collision& c) {
    if (hasOnGround || !c.collider || isOwnBoss(*c.collider)) return;
    if (!burning_) {
        burning_ = true;
        battleSound::play(SoundID::FireBurn, &transform());
    }
    // Ends the arc at the first thing struck. If that is not the ground, gravity takes the bomb
    // down and this callback runs again on landing, which is why the sound and the direct hit have
    // their own flags.
    isStartShoot = false;
    Rigidbody* rb = body_.get();
    if (rb) rb->setUseGravity(true);
    if (GameObject* flame = fireBackEffect.get()) flame->setActive(false);
    if (GameObject* patch = fireEffect.get()) patch->setActive(true);
    if (isPlayerRobot(*c.collider) && !hitRobot_) {
        hitRobot_ = true;
        hitRobot(0.2f * weaponDamage, 1);
    }
    if (isGround(*c.collider)) {
        if (rb) {
            rb->setVelocity(Vector3::zero);
            // Gravity must be off before the collider becomes a trigger: with nothing solid left
            // to hold it up, the bomb would sink through the ground.
            rb->setUseGravity(false);
        }
        if (Collider* col = thisCollider.get()) col->setIsTrigger(true);
        hasOnGround = true;
    }
}

// ---- push blast: sweeps along the ground for 2 s

void MissileAir::awake() {
    speed = 100.0f;
    timeAlive = 2.0f;
    if (!bossWeaponControl)
        if (Transform* p = transform().parent()) bossWeaponControl = p->gameObject().getComponent<BossMissileControl>();
    body_ = getComponent<Rigidbody>();
}

void MissileAir::shoot(Vector3) {
    speed = 100.0f;
    BossMissileControl* pool = bossWeaponControl.get();
    Vector3 from = pool ? pool->transform().position() : transform().position();
    // The height is fixed at 10 whatever the pool's height; only x and z come from the pool.
    originPosition = {from.x, 10.0f, from.z};
    transform().setPosition(originPosition);
    Vector3 dir = pool ? pool->transform().forward() : transform().forward();
    // Aims at the robot if there is one, otherwise along the pool's or its own forward. Height is
    // dropped to keep the sweep level, and a robot straight above or below leaves no direction, so
    // world forward steps in.
    if (PlayerRobotState* robot = PlayerRobotState::instance()) dir = robot->thisPosition - from;
    dir.y = 0.0f;
    moveDirection = dir.sqrMagnitude() > 1e-8f ? dir.normalized() : Vector3::forward;
    transform().setRotation(Quaternion::LookRotation(moveDirection));
    if (Rigidbody* rb = body_.get()) rb->setVelocity(moveDirection * speed);
    timeFlag = 0.0f;
    isPlayerRobot = false;
}

void MissileAir::update() {
    timeFlag += Time::deltaTime();
    // At speed 100 for 2 seconds the blast covers about 200 units.
    if (timeFlag > timeAlive) endFlight();
}

void MissileAir::onTriggerEnter(Collider& other) {
    // The field isPlayerRobot hides the base class's method of that name, hence the qualified
    // call. It limits each launch to one hit, since the blast does not end on contact but sweeps
    // on.
    if (isPlayerRobot || !BossMissile::isPlayerRobot(other)) return;
    isPlayerRobot = true;
    battleSound::playAt(SoundID::Pushway, transform().position());
    hitRobot(weaponDamage, 2);
    PlayerRobotState* robot = PlayerRobotState::instance();
    // Here distanceAlive is the reach of the push, not a flight limit; the damage above lands
    // regardless of it.
    if (robot && Vector3::Distance(robot->thisPosition, transform().position()) < distanceAlive)
        BattleKitHooks::call(BattleKitHooks::robotMissileAirBack);
}

// ---- summon

void MissileCallRobot::fields(Fields& f) {
    BossMissile::fields(f);
    f("navSearchDistance", navSearchDistance);
}

// Nothing flies: the robot is requested at once and the flight ends in the same call. If the
// search finds no walkable point within navSearchDistance, p remains the bay's own position and
// the call still goes out.
void MissileCallRobot::shoot(int aiID) {
    // The called robot starts on the walkable ground nearest the bay, not inside a wall.
    Vector3 p = transform().position();
    NavMeshHit hit;
    if (NavMesh::samplePosition(p, hit, navSearchDistance))
        p = hit.position;
    else
        Log::infoOnce("summon off mesh", "boss: no walkable ground near the summon bay; the robot is called in at the bay");
    BattleKitHooks::call(BattleKitHooks::createThisAI, aiID, p);
    endFlight();
}
