#include "battle_kit/HitEffects.h"

#include "battle_kit/Sounds.h"
#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "foundation/state/GlobalData.h"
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
    timeFlag = 0.0f;
}

void BulletGoldEffect::update() {
    timeFlag += Time::deltaTime();
    if (timeFlag > timeAlive) {
        timeFlag = 0.0f;
        if (BulletGoldEffectControl* pool = effectCtrl.get())
            pool->recycle(this);
        else
            gameObject().setActive(false);
    }
}

void BulletGoldEffectControl::awake() {
    for (BulletGoldEffect* e : poolItemsBelow<BulletGoldEffect>(*this)) {
        useableList.emplace_back(e);
        e->gameObject().setActive(false);
        e->effectCtrl = this;
    }
}

void BulletGoldEffectControl::play(Vector3 pos) {
    if (GlobalData::qualityLevel == Quality::Worst) return;
    BulletGoldEffect* e = takeFree();
    if (!e) return;
    e->gameObject().setActive(true);
    e->transform().setPosition(pos);
    e->paly();
}

void BulletGoldEffectControl::recycle(BulletGoldEffect* effect) {
    if (giveBack(effect)) effect->gameObject().setActive(false);
}

void BulletGoldEffectControl::recycleAll() {
    takeBackAll([](BulletGoldEffect* e) { e->gameObject().setActive(false); });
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
    timeFlag = 0.0f;
}

void MissileEffect::update() {
    timeFlag += Time::deltaTime();
    if (timeFlag > timeAlive) {
        timeFlag = 0.0f;
        if (MissileEffectControl* pool = effectCtrl.get())
            pool->recycle(this);
        else
            gameObject().setActive(false);
    }
}

void MissileEffectControl::awake() {
    for (MissileEffect* e : poolItemsBelow<MissileEffect>(*this)) {
        useableList.emplace_back(e);
        e->gameObject().setActive(false);
        e->effectCtrl = this;
    }
}

void MissileEffectControl::play(Vector3 pos) {
    if (GlobalData::qualityLevel == Quality::Worst) return;
    MissileEffect* e = takeFree();
    if (!e) return;
    e->transform().setPosition(pos);
    e->gameObject().setActive(true);
    e->paly();
}

void MissileEffectControl::recycle(MissileEffect* effect) {
    if (giveBack(effect)) effect->gameObject().setActive(false);
}

void MissileEffectControl::recycleAll() {
    takeBackAll([](MissileEffect* e) { e->gameObject().setActive(false); });
}

void AngleChange::turn() {
    Vector3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, e.y, Random::range(0.0f, 90.0f)});
}

// ---- the service's pools

BulletGoldEffectControl* bulletHitPool() {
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
