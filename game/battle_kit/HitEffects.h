// The pooled effects of the battle: bullet hits (BulletGoldEffectControl) and explosions with
// their sound (MissileEffectControl). The scene-effect service holds the pools; nothing plays at
// the lowest quality or when no effect is free (the pool is TimedEffects.h's).
#pragma once

#include <vector>

#include "anim/Animation.h"
#include "battle_kit/TimedEffects.h"
#include "render/ParticleSystem.h"

// One bullet-hit effect: its particles and animation.
class BulletGoldEffect : public TimedEffect<BulletGoldEffect> {
public:
    hv::Ref<hv::ParticleSystem> particle;
    hv::Ref<hv::Animation> anim;

    void paly();
    void fields(hv::Fields& f) override;
};

class BulletGoldEffectControl : public TimedEffectPool<BulletGoldEffect> {};

// One explosion: its particle systems and the HitMissile sound.
class MissileEffect : public TimedEffect<MissileEffect> {
public:
    std::vector<hv::Ref<hv::ParticleSystem>> particles;

    void paly();
    void fields(hv::Fields& f) override;
};

class MissileEffectControl : public TimedEffectPool<MissileEffect> {};

// Turns a hit-effect part to a random roll whenever it is enabled and every frame.
class AngleChange : public hv::Behaviour {
public:
    void onEnable() override { turn(); }
    void update() override { turn(); }

private:
    void turn();
};

// The shared pools of the scene-effect service, or nullptr when it has none.
BulletGoldEffectControl* bulletHitPool();
MissileEffectControl* explosionPool();
MissileEffectControl* bossDeathExplosionPool();
