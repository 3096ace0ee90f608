/*
 * Starts the particles, animation and sound of the pooled hit and explosion effects, and looks up
 * the pools that hold them. A weapon gets a pool from one of the free functions at the end, and
 * the pool's effect then runs its paly. Unset particle or animation references are skipped, so an
 * effect with missing parts still plays the rest.
 */
#include "battle_kit/HitEffects.h"

#include "battle_kit/Sounds.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "foundation/scene/SenceEffectControl.h"
#include "math/Random.h"

using namespace hv;

HV_REGISTER_COMPONENT(BulletGoldEffect);
HV_REGISTER_COMPONENT(BulletGoldEffectControl);
HV_REGISTER_COMPONENT(MissileEffect);
HV_REGISTER_COMPONENT(MissileEffectControl);
HV_REGISTER_COMPONENT(AngleChange);

// ---- bullet hits

void BulletGoldEffect::fields(Fields& f) {
    f("particle", particle);
    f("anim", anim);
    f("timeAlive", timeAlive);
}

void BulletGoldEffect::paly() {
    if (ParticleSystem* p = particle.get()) p->play();
    if (Animation* a = anim.get()) a->play();
}

// ---- explosions

void MissileEffect::fields(Fields& f) {
    f("particles", particles);
    f("timeAlive", timeAlive);
}

void MissileEffect::paly() {
    battleSound::play(SoundID::HitMissile, &transform());
    for (Ref<ParticleSystem>& p : particles)
        if (ParticleSystem* s = p.get()) s->play();
}

// Only the z angle is drawn anew, between 0 and 90 degrees; x and y are written back as read.
void AngleChange::turn() {
    Vector3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, e.y, Random::range(0.0f, 90.0f)});
}

// ---- the service's pools

BulletGoldEffectControl* bulletHitPool() {
    // The service is looked up on each call and may not exist yet, so callers must test the result
    // for nullptr.
    SenceEffectControl* s = SenceEffectControl::Instance();
    return s ? SenceEffectControl::pool<BulletGoldEffectControl>(s->bulletEffect) : nullptr;
}

MissileEffectControl* explosionPool() {
    SenceEffectControl* s = SenceEffectControl::Instance();
    return s ? SenceEffectControl::pool<MissileEffectControl>(s->missileEffect) : nullptr;
}

MissileEffectControl* bossDeathExplosionPool() {
    SenceEffectControl* s = SenceEffectControl::Instance();
    return s ? SenceEffectControl::pool<MissileEffectControl>(s->bossDeathEffectControl) : nullptr;
}
