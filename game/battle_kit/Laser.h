// Laser beams and their hit effects. A laser emitter owns a pool of beams (LaserControl); each
// firing span takes one beam (Laser): a two-point line from the emitter along a direction marker
// that grows at the weapon's speed up to its range, finds its targets by its own throttled ray
// tests, adds up how long it rests on each body and charges that time as damage in ticks whose
// weight grows with the beam's age. When the emitter stops, the beam fades in about half a second
// and returns to its pool. Where a ray test strikes, a pooled hit effect (LaserEffectControl, the
// scene-effect service's laserEffect) plays for a second.
#pragma once

#include <string>
#include <vector>

#include "battle_kit/BattleTypes.h"
#include "battle_kit/Damage.h"
#include "battle_kit/Pool.h"
#include "battle_kit/Projectile.h"
#include "core/Layers.h"
#include "foundation/scene/EffectPool.h"
#include "math/Math.h"
#include "render/LineRenderer.h"
#include "render/ParticleSystem.h"

class LaserControl;
class LaserEffectControl;

class Laser : public Projectile {
public:
    float speed = 50.0f;
    float distanceAlive = 300.0f;  // the range until the pool's init writes the weapon's
    float timeFlag = 0.0f;         // age since the shot
    float timeCountDamage = 0.0f;  // since the last damage tick
    float distanceFlag = 0.0f;     // grown length
    hv::Ref<LaserControl> thisControl;
    hv::Ref<hv::LineRenderer> lineRenderer;
    bool isReduceAISpeed = false;
    float recudeAISpeedFromLaserRatioNum = 0.0f;
    float startDistance = 0.0f;    // the tail's distance from the emitter while fading
    float disappearTime = 0.0f;    // fade progress; the beam is returned past 1
    hv::Vector3 currentShootDir;
    int weaponGrade = 0, weaponModelID = 0;
    std::string materialBule, materialRed, materialYellow;  // beam materials by grade
    int qualityRatio = 1, qualityLineRatio = 1;              // cadence divisors by quality
    bool isStopShoot = false;
    hv::LayerMask detectLayer;
    float distanceCurrent = 0.0f;  // visible length: to the last ray hit, else the grown length

    // Seconds of contact since the last tick, per struck body. Kept by the body's handle, so a
    // body that leaves or joins the battle's enemy list is still charged for its own time.
    struct Contact {
        hv::Ref<BattleTarget> target;
        float time = 0.0f;
    };
    std::vector<Contact> hitObjTimes;
    float rayPlayerTime = 0.0f;  // on the player's robot (an AI beam)

    void init();
    void setLayerMask(NPCType npcType);
    void shoot(hv::Vector3 directrion);
    void stopShoot();
    void attackRay();
    void countDamage();
    bool isAIBeam() const;
    // The age weight of a damage tick: 1 in the beam's first second, up to 5 from the fifth on.
    static int ageWeight(float age);

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void bind();
    void addContact(BattleTarget* target, float dt);
    bool struckEnemy_ = false;  // this shot has been counted as a hit
};

class LaserControl : public hv::Behaviour, public PoolLists<Laser> {
public:
    hv::Ref<Laser> currentLaser;  // the beam of the current firing span
    bool isAI = true;
    float speed = 100.0f;
    float distanceAlive = 0.0f;
    int weaponDamageType = 0;
    float weaponDamage = 0.0f;
    hv::Ref<hv::Transform> laserDirection;  // its forward is the beam direction
    int weaponGrade = 0, weaponModelID = 0;

    // Copies the pool's values into every free beam and sets them up.
    void init();
    void setLayerMask(NPCType npcType);
    // Every free beam slows what it strikes, with the chip's ratio.
    void setRecudeAISpeedFromLaser(float ratio);
    // One beam from emitPos toward aimPos; false (nothing) when no beam is free.
    bool shoot(hv::Vector3 emitPos, hv::Vector3 aimPos);
    void stopShoot();
    void recycle(Laser* laser);
    void recycleAll();

    void awake() override;
    void fields(hv::Fields& f) override;

private:
    std::vector<hv::Ref<Laser>> all_;
};

class LaserEffect : public hv::Behaviour {
public:
    hv::Ref<hv::ParticleSystem> particle;
    hv::Ref<LaserEffectControl> effectCtrl;
    float timeFlag = 0.0f;
    float timeAlive = 1.0f;

    void paly();
    void disenableThisObject();

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;
};

class LaserEffectControl : public EffectPool, public PoolLists<LaserEffect> {
public:
    void play(hv::Vector3 playPosition);
    void recycle(LaserEffect* effect);
    void recycleAll() override;
    void awake() override;
};

// The scene-effect service's laser-hit pool, or nullptr.
LaserEffectControl* laserHitPool();
