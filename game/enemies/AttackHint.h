// Ground warning markers of the boss's barrage: a pool (AttackHintControl, the scene-effect
// service's barrageMissileHint) of markers that snap onto the ground under an impact point and
// go back after six seconds. Nothing shows at the lowest quality.
#pragma once

#include "battle_kit/Pool.h"
#include "core/Behaviour.h"
#include "core/Layers.h"
#include "foundation/scene/EffectPool.h"
#include "math/Math.h"

class AttackHintControl;

class AttackHint : public hv::Behaviour {
public:
    virtual void play(hv::Vector3 playPos) { (void)playPos; }
};

class HintBarrageMissile : public AttackHint {
public:
    hv::Ref<AttackHintControl> thisHintControl;  // the pool on the parent object
    float timeAlive = 6.0f;
    float timeFlag = 0.0f;
    hv::LayerMask delectLayer;  // what the downward probe may land on

    void play(hv::Vector3 playPos) override;
    // Back to the pool at once.
    void disableThis();

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;
};

class AttackHintControl : public EffectPool, public PoolLists<AttackHint> {
public:
    enum class AttackHintType : int { BarrageMissile = 1 };
    AttackHintType attackHintType = AttackHintType::BarrageMissile;

    // Shows the first free marker at attackPos; nothing at the lowest quality or when none is free.
    void play(hv::Vector3 attackPos);
    void recycle(AttackHint* attackHint);
    void recycleAll() override;

    void awake() override;
    void fields(hv::Fields& f) override;
};
