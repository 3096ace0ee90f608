// The missile kind of weapon emitter, for the player's robot and the AI robots. A launch request
// puts it in EMITTING for a short wind-up; then it fires a salvo at a target and reloads. The
// salvo's pattern decides how many missiles leave at once or one after another, from where beside
// the launcher they start and by which sideways angle each one's curve bends. Staggered launches
// run as delayed calls; a dead, paused or reset owner launches nothing more.
#pragma once

#include <vector>

#include "battle_kit/Missiles.h"
#include "battle_kit/WeaponEmitter.h"

class TrackMissileEmitter : public WeaponEmitter {
public:
    float reloadTime = 5.0f;
    int magazinSize = 3;
    float timeFlag = 0.0f;  // seconds in the current state
    hv::Ref<hv::Transform> thisTransform;
    hv::Ref<hv::Transform> salvoTarget;
    hv::Ref<MissileControl> missileCtrl;
    std::vector<int> emitterPos;  // the salvo's bend angles, degrees, one per missile
    int nCount = 5;
    float emitIntervalTime = 0.3f;
    MissileEmitType missileEmitType = MissileEmitType::IntervalEmit;
    float readyTime = 1.0f;
    int currentIndex = 0;
    hv::Ref<hv::Transform> firstSalvoTarget;  // kept for the staggered launches

    void init() override;
    void reset() override;
    void setLayerMask(NPCType npcType) override;
    void changeState(WeaponState newState) override;
    void addDamage(float ratio) override;
    float getCurrentReloadRatio() override;

    void emit();
    void emitMissile();
    void doubleAllEmitMissile();

    // The bend angles of a salvo of `count` missiles of a pattern (DoubleAllEmit fills only the
    // first half).
    static std::vector<int> salvoAngles(MissileEmitType type, int count);

    void awake() override;
    void update() override;
    void onDisable() override;
    void fields(hv::Fields& f) override;

private:
    // The owner is dead or paused: nothing is launched and the timers stand still.
    bool ownerHolds() const;
    hv::Transform* salvoTargetNow();
    hv::Transform* staggeredTarget();
    void launch(float sideways, int angle, hv::Transform* target);
    void volley(int count, bool wideFactor, hv::Transform* target);
    void cancelStaggered();
};
