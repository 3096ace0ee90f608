// The one pool of the battle's short-lived effects (bullet hits, explosions): an effect plays at a
// point and goes back to its pool once its timeAlive has run; nothing plays at the lowest quality
// or when no effect is free. An effect derives from TimedEffect<itself> and starts its particles,
// animation or sound in paly(); its pool derives from TimedEffectPool<the effect>.
#pragma once

#include "battle_kit/Pool.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "foundation/scene/EffectPool.h"
#include "foundation/state/GlobalData.h"
#include "math/Math.h"

template <class Effect>
class TimedEffectPool;

template <class Effect>
class TimedEffect : public hv::Behaviour {
public:
    hv::Ref<TimedEffectPool<Effect>> effectCtrl;
    float timeFlag = 0.0f;
    float timeAlive = 0.5f;

    void update() override {
        timeFlag += hv::Time::deltaTime();
        if (timeFlag <= timeAlive) return;
        timeFlag = 0.0f;
        // One left without a pool (its pool's object gone) only hides.
        if (TimedEffectPool<Effect>* pool = effectCtrl.get())
            pool->recycle(static_cast<Effect*>(this));
        else
            gameObject().setActive(false);
    }
};

template <class Effect>
class TimedEffectPool : public EffectPool, public PoolLists<Effect> {
public:
    void play(hv::Vector3 pos) {
        if (GlobalData::qualityLevel == Quality::Worst) return;
        Effect* e = this->takeFree();
        if (!e) return;
        // Placed before it wakes, so nothing of it shows at the spot of its last hit.
        e->transform().setPosition(pos);
        e->gameObject().setActive(true);
        e->timeFlag = 0.0f;
        e->paly();
    }
    void recycle(Effect* effect) {
        if (this->giveBack(effect)) effect->gameObject().setActive(false);
    }
    void recycleAll() override {
        this->takeBackAll([](Effect* e) { e->gameObject().setActive(false); });
    }
    void awake() override {
        for (Effect* e : poolItemsBelow<Effect>(*this)) {
            this->useableList.emplace_back(e);
            e->gameObject().setActive(false);
            e->effectCtrl = this;
        }
    }
};
