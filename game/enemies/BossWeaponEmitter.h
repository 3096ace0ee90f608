// One weapon mount of a boss: its numbers from a row of the boss weapon table, its projectile pool,
// and the READY, EMITTING, RELOAD cycle (warm-up, rate of fire, magazine, cooldown). The boss
// switches it between READY and EMITTING; the attack type set on the template picks the aim.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "battle_kit/BattleTypes.h"
#include "core/Behaviour.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"
#include "math/Math.h"
#include "render/ParticleSystem.h"

class BossMissileControl;
class BossMountHost;

class BossWeaponEmitter : public hv::Behaviour {
public:
    int bossWeaponID = 1;
    std::shared_ptr<BossWeaponStruct> m_bossWeapon;
    BossAttackType attackType = BossAttackType::NormalMissile;
    WeaponState currentWeaponState = WeaponState::READY;
    int currentMagazineCount = 0;
    float attackReadyTime = 0.0f;
    float attackIntervalTime = 0.0f;
    int magazineSize = 1;
    int cdTime = 0;
    hv::Ref<BossMountHost> thisBossControl;
    hv::Ref<BossMissileControl> bossWeaponControl;
    hv::Ref<hv::Transform> emitterPos;
    std::vector<hv::Vector2> barrageV2;  // the barrage's marked impact points (x, z)
    int shootInt = 0;
    float timeFlag = 0.0f;   // interval timer while EMITTING, cooldown while RELOAD
    float timeReady = 0.0f;  // warm-up timer
    std::array<int, 4> AIIDs{};
    float randomInt_01 = 0.0f, randomInt_02 = 0.0f;
    hv::Vector2 randDir;
    hv::Vector3 attackPositon;
    // A flash at the muzzle with each shot (above the lowest quality), when the template has one.
    hv::Ref<hv::GameObject> muzzleFlash;

    // Takes the row of bossWeaponID and configures the pool. Without a row the mount stays silent.
    void init();
    void reset();
    // Nothing when unchanged; entering READY clears the warm-up and interval clocks.
    void changeWeaponState(WeaponState newState);
    // The mount has a weapon row and fires when the boss lets it.
    bool armed() const { return m_bossWeapon != nullptr; }

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void emit();
    void emitEffect();
    // A whole number in [lo, hi] with |n| >= 20 (the mine's offsets).
    static int farOffset();
    void flash();
    std::vector<hv::Ref<hv::ParticleSystem>> flashParts_;
};
