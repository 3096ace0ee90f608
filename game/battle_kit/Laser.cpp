/*
 * Runs laser beams from a pool: LaserControl gives a shot to a free Laser, whose own update then
 * grows it, casts its ray, redraws its line and charges damage until it has faded and hands itself
 * back. LaserControl::init has to come before the shot, because it copies range, speed, damage and
 * looks into the beams, and it reaches only those lying free. A beam in flight reads its origin
 * from the pool every frame, so it follows the emitter. Contact seconds pass from attackRay to
 * countDamage, which turns them into damage and clears them.
 */
#include "battle_kit/Laser.h"

#include "battle_kit/BattleKitHooks.h"
#include "battle_kit/BattleStats.h"
#include "battle_kit/DamageTally.h"
#include "battle_kit/NPCControl.h"
#include "battle_kit/PlayDisplay.h"
#include "battle_kit/PlayerRobotState.h"
#include "battle_kit/WeaponRecycleAll.h"
#include "base/Log.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GlobalData.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"

using namespace hv;

HV_REGISTER_COMPONENT(Laser);
HV_REGISTER_COMPONENT(LaserControl);
HV_REGISTER_COMPONENT(LaserEffect);
HV_REGISTER_COMPONENT(LaserEffectControl);

namespace {
// The damage entry point of the body a ray struck: on the collider's object or on the object of
// the body it rides.
BattleTarget* targetOf(const RaycastHit& hit) {
    GameObject* go = hit.gameObject();
    if (!go) return nullptr;
    if (BattleTarget* t = go->getComponent<BattleTarget>()) return t;
    Rigidbody* rb = hit.rigidbody();
    return rb ? rb->gameObject().getComponent<BattleTarget>() : nullptr;
}

// The frame count is global, so beams with the same divisor work on the same frames. With n = 4
// the test passes on frames 4, 8 and 12; an n of 1 or less passes on every frame and never reaches
// the modulo.
bool everyNth(int n) { return n <= 1 || Time::frameCount() % n == 0; }
}  // namespace

// ---- Laser

void Laser::fields(Fields& f) {
    f("speed", speed);
    f("distanceAlive", distanceAlive);
    f("materialBule", materialBule);
    f("materialRed", materialRed);
    f("materialYellow", materialYellow);
    f("detectLayer", detectLayer);
}

void Laser::bind() {
    // The parent leads to the pool only while the beam lies directly under it, so a reference
    // already set by LaserControl::awake is kept.
    if (!thisControl)
        if (Transform* p = transform().parent()) thisControl = p->gameObject().getComponent<LaserControl>();
    if (!lineRenderer) lineRenderer = getComponent<LineRenderer>();
}

void Laser::awake() {
    bind();
    // A larger qualityRatio makes both ray tests and damage ticks rarer. At Worst the ray is cast
    // every 8th frame (2 * 4), the line is redrawn every 2nd frame and damage falls due after 1.6
    // seconds (0.4 * 4).
    switch (GlobalData::qualityLevel) {
        case Quality::Worst: qualityRatio = 4, qualityLineRatio = 2; break;
        case Quality::Low: qualityRatio = 2, qualityLineRatio = 2; break;
        case Quality::Medium: qualityRatio = 2, qualityLineRatio = 1; break;
        case Quality::High: qualityRatio = 1, qualityLineRatio = 1; break;
    }
}

void Laser::init() {
    bind();
    hitObjTimes.clear();
    rayPlayerTime = 0.0f;
    LineRenderer* line = lineRenderer.get();
    if (line) {
        float w0 = 1.0f, w1 = 1.2f, worst = 0.5f;
        switch (weaponModelID) {
            case 1: case 2: w0 = 2.0f, w1 = 2.3f, worst = 1.0f; break;
            case 3: case 4: w0 = 4.0f, w1 = 4.5f, worst = 1.6f; break;
            case 5: case 6: w0 = 6.0f, w1 = 6.5f, worst = 2.4f; break;
            default: break;
        }
        // The lowest quality draws one thinner, even width: model 3 goes from 4.0 and 4.5 to 1.6
        // at both ends.
        if (GlobalData::qualityLevel == Quality::Worst) w0 = w1 = worst;
        line->setWidth(w0, w1);
        const std::string* material = nullptr;
        // A grade outside 1 to 5, or an empty material name, leaves the line's present material in
        // place.
        if (weaponGrade == 1 || weaponGrade == 2) material = &materialBule;
        else if (weaponGrade == 3 || weaponGrade == 4) material = &materialRed;
        else if (weaponGrade == 5) material = &materialYellow;
        if (material && !material->empty()) line->setSharedMaterial(Material::find(*material));
    }
}

void Laser::setLayerMask(NPCType npcType) {
    int layer = npcType == NPCType::AINPC ? BattleLayers::aiLaser() : BattleLayers::playerLaser();
    // A negative layer number leaves the object on the layer it has.
    if (layer >= 0) gameObject().setLayer(layer);
}

// A beam without a pool counts as an AI beam.
bool Laser::isAIBeam() const {
    LaserControl* pool = thisControl.get();
    return pool ? pool->isAI : true;
}

// Clears what the previous shot left in this reused beam. The direction argument is not used,
// because update reads the pool's marker instead. Both line points are collapsed to zero so the
// old line does not show before the next redraw.
void Laser::shoot(Vector3) {
    timeFlag = 0.0f;
    distanceFlag = 0.0f;
    isStopShoot = false;
    startDistance = 0.0f;
    if (LineRenderer* line = lineRenderer.get()) {
        line->setEnabled(true);
        line->setPositionCount(2);
        line->setPosition(0, Vector3::zero);
        line->setPosition(1, Vector3::zero);
    }
    rayPlayerTime = 0.0f;
    hitObjTimes.clear();
    struckEnemy_ = false;
}

// Only starts the fade. update carries it out and recycles the beam at its end, so until then the
// beam stays in use and cannot be taken for another shot.
void Laser::stopShoot() {
    disappearTime = 0.0f;
    isStopShoot = true;
    startDistance = distanceCurrent;
}

// Age 0.9 gives 1, age 2.4 gives 3, and from age 4.0 on the result stays at 5.
int Laser::ageWeight(float age) { return static_cast<int>(Mathf::Min(Mathf::Floor(age) + 1.0f, 5.0f)); }

void Laser::update() {
    LaserControl* pool = thisControl.get();
    if (!pool || !pool->gameObject().activeInHierarchy()) {
        countDamage();  // the owner is gone: what the beam gathered is charged now
        destroy(&gameObject());
        return;
    }
    float dt = Time::deltaTime();
    timeFlag += dt;
    // At speed 100 the beam is 50 long after half a second; growth ends at distanceAlive.
    distanceFlag = Mathf::Min(timeFlag * speed, distanceAlive);
    Transform* marker = pool->laserDirection.get();
    Vector3 forward = marker ? marker->forward() : pool->transform().forward();
    Vector3 origin = pool->transform().position();
    LineRenderer* line = lineRenderer.get();
    bool lineFrame = everyNth(qualityLineRatio);
    if (!isStopShoot) {
        attackRay();
        if (line && lineFrame) {
            line->setPosition(0, origin - forward);
            line->setPosition(1, origin + forward * distanceCurrent);
        }
        // Remembered on every firing frame, so the fade keeps the last direction even if the
        // marker turns afterwards.
        currentShootDir = forward;
        // The interval stretches with qualityRatio because the rays are rarer too: 0.4 seconds at
        // ratio 1, 0.8 at ratio 2.
        if (timeCountDamage > 0.4f * static_cast<float>(qualityRatio)) {
            countDamage();
            timeCountDamage = 0.0f;
        }
        timeCountDamage += dt;
        return;
    }
    // The tail runs out toward the tip as disappearTime goes from 0 to 1. With a visible length of
    // 60 and progress 0.5, the line spans 30 to 60.
    startDistance = distanceCurrent * disappearTime;
    attackRay();
    if (line && lineFrame) {
        line->setPosition(0, origin + currentShootDir * startDistance);
        line->setPosition(1, origin + currentShootDir * distanceCurrent);
    }
    if (disappearTime > 1.0f) {
        if (line) line->setEnabled(false);
        pool->recycle(this);
        return;
    }
    disappearTime += 2.0f * dt;
    transform().setPosition(origin + currentShootDir * distanceFlag);
}

// Keeps one entry per body, so several ray hits within a tick add up to a single charge.
void Laser::addContact(BattleTarget* target, float dt) {
    for (Contact& c : hitObjTimes)
        if (c.target.get() == target) {
            c.time += dt;
            return;
        }
    hitObjTimes.push_back({target, dt});
}

void Laser::attackRay() {
    LaserControl* pool = thisControl.get();
    // update calls this every frame, but the ray is cast only on every 2nd frame at qualityRatio 1
    // and every 8th at ratio 4. Between casts distanceCurrent keeps its last value.
    if (!pool || !everyNth(2 * qualityRatio)) return;
    Transform* marker = pool->laserDirection.get();
    Vector3 forward = marker ? marker->forward() : pool->transform().forward();
    Vector3 origin = pool->transform().position();
    RaycastHit hit;
    if (!Physics::raycast(origin, forward, distanceFlag, detectLayer.value, &hit)) {
        distanceCurrent = distanceFlag;
        return;
    }
    // Whatever the ray strikes cuts the visible length, including bodies that take no damage.
    distanceCurrent = hit.distance;
    if (LaserEffectControl* effects = laserHitPool()) effects->play(hit.point);
    // One hit stands for all the frames since the previous cast. At 60 frames a second and
    // qualityRatio 2 that is 4 frames, about 0.067 seconds. This factor must match the divisor
    // used in the frame test above, or damage would depend on quality.
    float dt = Time::deltaTime() * 2.0f * static_cast<float>(qualityRatio);
    if (pool->isAI) {
        // Time on the player's robot has its own counter because countDamage charges it through a
        // hook, not through a BattleTarget.
        if (hit.layer == BattleLayers::playerRobot()) {
            rayPlayerTime += dt;
        } else if (hit.layer == BattleLayers::npcBuilding()) {
            if (BattleTarget* building = targetOf(hit)) addContact(building, dt);
        }
        return;
    }
    if (hit.layer != BattleLayers::aiRobot()) return;
    if (PlayDisplay* d = PlayDisplay::instance()) d->markHit();
    auto* enemy = dynamic_cast<NPCControl*>(targetOf(hit));
    if (!enemy) return;  // an enemy body without its control only sets the marker
    // The flag is cleared by shoot, so one shot raises the hit statistic at most once however long
    // it rests on enemies.
    if (!struckEnemy_) {
        struckEnemy_ = true;
        ++BattleStats::laserHits;
    }
    addContact(enemy, dt);
    // The boss and the snipe target are asked on every hit (ratio 0 without the chip); AI robots
    // only by a slowing beam.
    if (!dynamic_cast<AIControlBase*>(enemy) || isReduceAISpeed) enemy->setRecudeAISpeedFromLaser(recudeAISpeedFromLaserRatioNum);
}

void Laser::countDamage() {
    float k = static_cast<float>(ageWeight(timeFlag));
    if (rayPlayerTime > 0.0f)
        if (PlayerRobotState* robot = PlayerRobotState::instance(); robot && !robot->hasDeath) {
            DamageTally::By laser(DamageTally::Laser);
            BattleKitHooks::call(BattleKitHooks::robotCountDamage, k * rayPlayerTime * weaponDamage, weaponDamageType);
        }
    for (Contact& c : hitObjTimes) {
        BattleTarget* t = c.target.get();
        // The body may have been destroyed, switched off or killed since the ray struck it; its
        // time is then dropped.
        if (!t || c.time <= 0.0f || !t->gameObject().activeInHierarchy()) continue;
        if (auto* n = dynamic_cast<NPCControl*>(t); n && n->hasDeath) continue;
        t->countDamage(k * c.time * weaponDamage, weaponDamageType);
    }
    // Clearing after the charge keeps the same seconds from being charged again at the next tick.
    hitObjTimes.clear();
    rayPlayerTime = 0.0f;
}

// ---- LaserControl

void LaserControl::fields(Fields& f) {
    f("isAI", isAI);
    f("speed", speed);
    f("laserDirection", laserDirection);
}

// Takes every beam below as free and switches it off. Setting thisControl here lets a beam find
// its pool later, whatever its parent is then.
void LaserControl::awake() {
    all_.clear();
    useableList.clear();
    usingList.clear();
    for (Laser* b : poolItemsBelow<Laser>(*this)) {
        all_.emplace_back(b);
        b->thisControl = this;
        useableList.emplace_back(b);
        b->gameObject().setActive(false);
    }
}

// Beams in use keep their old values, so call this while the pool is at rest.
void LaserControl::init() {
    for (Ref<Laser>& r : useableList)
        if (Laser* b = r.get()) {
            b->distanceAlive = distanceAlive;
            b->speed = speed;
            b->weaponDamage = weaponDamage;
            b->weaponDamageType = weaponDamageType;
            b->weaponModelID = weaponModelID;
            b->weaponGrade = weaponGrade;
            b->init();
        }
}

void LaserControl::setLayerMask(NPCType npcType) {
    for (Ref<Laser>& r : useableList)
        if (Laser* b = r.get()) b->setLayerMask(npcType);
}

void LaserControl::setRecudeAISpeedFromLaser(float ratio) {
    for (Ref<Laser>& r : useableList)
        if (Laser* b = r.get()) {
            b->isReduceAISpeed = true;
            b->recudeAISpeedFromLaserRatioNum = ratio;
        }
}

// Turns the marker as well as the beam, because Laser::update takes its direction from the marker.
// The beam is activated and placed before it is hung in flight and reset by its own shoot.
bool LaserControl::shoot(Vector3 emitPos, Vector3 aimPos) {
    Laser* b = takeFree();
    if (!b) return false;
    Vector3 d = aimPos - emitPos;
    // An aim at the emitter itself fires along the pool's forward.
    Vector3 dir = d.sqrMagnitude() > 1e-10f ? d.normalized() : transform().forward();
    if (Transform* marker = laserDirection.get()) marker->setForward(dir);
    b->gameObject().setActive(true);
    b->transform().setPosition(emitPos);
    b->transform().setForward(dir);
    WeaponRecycleAll::hangInFlight(b->transform());
    b->shoot(dir);
    currentLaser = b;
    return true;
}

void LaserControl::stopShoot() {
    // currentLaser may already be back in the pool or fading; restarting the fade would keep it
    // alive longer.
    if (Laser* b = currentLaser.get(); b && inUse(b) && !b->isStopShoot) b->stopShoot();
}

void LaserControl::recycle(Laser* laser) {
    // A beam that giveBack refuses is left untouched, so a repeated return does nothing.
    if (!giveBack(laser)) return;
    laser->transform().setParent(&transform(), true);
    laser->gameObject().setActive(false);
}

// Returns flying beams at once, without a fade. The second loop runs after they have joined the
// free list, so it switches them off too.
void LaserControl::recycleAll() {
    takeBackAll([this](Laser* b) { b->transform().setParent(&transform(), true); });
    for (Ref<Laser>& r : useableList)
        if (Laser* b = r.get()) b->gameObject().setActive(false);
}

// ---- hit effects

void LaserEffect::fields(Fields& f) {
    f("particle", particle);
    f("timeAlive", timeAlive);
}

// Overwrites any timeAlive loaded through fields with 1 second and binds the name that paly passes
// to invoke.
void LaserEffect::awake() {
    if (ParticleSystem* p = particle.get()) p->setPlaybackSpeed(1.0f);
    timeAlive = 1.0f;
    bindInvoke("disenableThisObject", [this] { disenableThisObject(); });
}

void LaserEffect::paly() {
    if (ParticleSystem* p = particle.get()) p->play();
    timeFlag = 0.0f;
    invoke("disenableThisObject", 1.0f);
}

// Moves the effect far below the scene origin before returning it; without a pool it just switches
// itself off.
void LaserEffect::disenableThisObject() {
    transform().setPosition({0.0f, -100.0f, 0.0f});
    if (LaserEffectControl* pool = effectCtrl.get())
        pool->recycle(this);
    else
        gameObject().setActive(false);
}

void LaserEffect::update() {
    timeFlag += Time::deltaTime();
    if (timeFlag > timeAlive) disenableThisObject();
}

void LaserEffectControl::awake() {
    for (LaserEffect* e : poolItemsBelow<LaserEffect>(*this)) {
        e->setEnabled(false);
        e->effectCtrl = this;
        useableList.emplace_back(e);
        e->gameObject().setActive(false);
        e->transform().setPosition({0.0f, -100.0f, 0.0f});
    }
}

// At the lowest quality, or with no effect free, the hit simply shows nothing.
void LaserEffectControl::play(Vector3 playPosition) {
    if (GlobalData::qualityLevel == Quality::Worst) return;
    LaserEffect* e = takeFree();
    if (!e) return;
    e->gameObject().setActive(true);
    e->setEnabled(true);
    e->transform().setPosition(playPosition);
    e->paly();
}

void LaserEffectControl::recycle(LaserEffect* effect) {
    if (giveBack(effect)) effect->gameObject().setActive(false);
}

void LaserEffectControl::recycleAll() {
    takeBackAll([](LaserEffect* e) { e->gameObject().setActive(false); });
}

LaserEffectControl* laserHitPool() {
    SenceEffectControl* s = SenceEffectControl::Instance();
    return s ? SenceEffectControl::pool<LaserEffectControl>(s->laserEffect) : nullptr;
}
