// The pooled effects of the battle: bullet hits (BulletGoldEffectControl) and explosions with
// their sound (MissileEffectControl). The scene-effect service holds the pools; nothing plays at
// the lowest quality or when no effect is free.
#pragma once

#include <vector>

#include "anim/Animation.h"
#include "battle_kit/Pool.h"
#include "foundation/scene/EffectPool.h"
#include "render/ParticleSystem.h"

class BulletGoldEffectControl;
class MissileEffectControl;

// One bullet-hit effect; back to its pool after timeAlive.
class BulletGoldEffect : public hv::Behaviour {
public:
    hv::Ref<hv::ParticleSystem> particle;
    hv::Ref<hv::Animation> anim;
    hv::Ref<BulletGoldEffectControl> effectCtrl;
    float timeFlag = 0.0f;
    float timeAlive = 0.5f;

    void paly();
    void update() override;
    void fields(hv::Fields& f) override;
};

class BulletGoldEffectControl : public EffectPool, public PoolLists<BulletGoldEffect> {
public:
    void play(hv::Vector3 pos);
    void recycle(BulletGoldEffect* effect);
    void recycleAll() override;
    void awake() override;
};

// One explosion: its particle systems and the HitMissile sound; back to its pool after timeAlive.
class MissileEffect : public hv::Behaviour {
public:
    std::vector<hv::Ref<hv::ParticleSystem>> particles;
    hv::Ref<MissileEffectControl> effectCtrl;
    float timeFlag = 0.0f;
    float timeAlive = 0.5f;

    void paly();
    void update() override;
    void fields(hv::Fields& f) override;
};

class MissileEffectControl : public EffectPool, public PoolLists<MissileEffect> {
public:
    void play(hv::Vector3 pos);
    void recycle(MissileEffect* effect);
    void recycleAll() override;
    void awake() override;
};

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
