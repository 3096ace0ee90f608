// What hurts and slows an AI robot or flying unit: the player's bullets, beams and missiles by
// their damage type against its shield and armour, the knock-back of a bullet, lava underfoot and
// the laser's slowing chip; and its shield coming back while it is not broken.
#include "battle_kit/Damage.h"
#include "battle_kit/Projectile.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "enemies/AIControl.h"
#include "math/Random.h"

using namespace hv;

void AIControl::setAiHealth() {
    if (isGroundLava) countDamage(maxBloodNum * laveDamageRatio, 1);
    if (currentShieldNum != 0.0f && currentShieldNum < maxShieldNum)
        currentShieldNum =
            Mathf::Min(maxShieldNum, currentShieldNum + Time::deltaTime() * static_cast<float>(m_ai ? m_ai->shieldBackSpeed : shieldBackSpeed));
}

void AIControl::countDamage(float weaponDamage, int weaponDamageType) {
    if (hasDeath) return;
    const DamageSplit d = splitDamage(weaponDamage, weaponDamageType, static_cast<float>(m_ai ? m_ai->bloodBase : bloodBase));
    if (swallowHit(d, currentShieldNum, currentBloodNum)) setDeath();
}

void AIControl::setBulletEffect(Vector3 shootDirection) {
    Vector3 p = transform().position() + shootDirection * 0.2f;
    p += Random::insideUnitSphere() * Time::deltaTime() * bulletHitShakeDistance;
    transform().setPosition(p);
}

void AIControl::onTriggerEnter(Collider& other) {
    const Shot shot = shotOf(other, NPCType::PlayerNPC);
    if (shot.kind == ShotKind::Bullet) setBulletEffect(shot.projectile->transform().forward());
    if (shot) countDamage(shot.damage, shot.damageType);
}

// ---- speed: the table's, halved in lava, lowered while a laser slow runs

void AIControl::refreshWalkSpeed(bool toAgent) {
    float base = m_ai ? static_cast<float>(m_ai->walkSpeed) : walkSpeed;
    walkSpeed = base * (isGroundLava ? frictionLava : 1.0f) * (1.0f - slowRatio_);
    if (!toAgent) return;
    if (NavMeshAgent* a = agent.get()) {
        a->setSpeed(walkSpeed);
        a->setAcceleration(0.5f * walkSpeed);
    }
}

void AIControl::enterGroundLava() {
    if (++lavaContacts_ > 1) return;
    isGroundLava = true;
    refreshWalkSpeed(true);
}

void AIControl::exitGroundLava() {
    if (lavaContacts_ == 0) return;
    if (--lavaContacts_ > 0) return;
    isGroundLava = false;
    refreshWalkSpeed(true);
}

void AIControl::setRecudeAISpeedFromLaser(float r) {
    if (!isOverRecudeSpeed) return;
    isOverRecudeSpeed = false;
    slowRatio_ = Mathf::Clamp01(r / 100.0f);
    refreshWalkSpeed(false);  // the agent follows at the next physics step
    if (gameObject().activeInHierarchy()) startCoroutine(backOriginSpeed());
}

Coroutine AIControl::backOriginSpeed() {
    co_await seconds(recudeSpeedTime);
    slowRatio_ = 0.0f;
    isOverRecudeSpeed = true;
    refreshWalkSpeed(false);
}
