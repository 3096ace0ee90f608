// A gun's pool of bullets made in advance (BulletControl with its Bullet children). A shot takes
// a free bullet and sends it from the muzzle toward the aim point; the bullet returns when its
// time or range is used up or when it touches something it does not ignore, where a pooled hit
// effect plays. The struck body applies the bullet's damage in its own contact handler.
#pragma once

#include <vector>

#include "battle_kit/BattleTypes.h"
#include "battle_kit/Pool.h"
#include "battle_kit/Projectile.h"
#include "core/Behaviour.h"
#include "math/Math.h"
#include "physics/Rigidbody.h"

class BulletControl;
class WeaponEmitter;

class Bullet : public Projectile {
public:
    float speed = 30.0f;
    float distanceAlive = 500.0f;
    float timeAlive = 5.0f;
    float timeFlag = 0.0f;
    float distanceFlag = 0.0f;
    hv::Ref<BulletControl> thisControl;
    hv::Ref<hv::Transform> thisTransform;
    hv::Vector3 originScale{1, 1, 1};
    int weaponModelID = 0;

    void shoot(hv::Vector3 directrion);
    hv::Rigidbody* body() const { return body_.get(); }
    void setLayerMask(NPCType npcType);

    void awake() override;
    void update() override;
    void onTriggerEnter(hv::Collider& other) override;
    void fields(hv::Fields& f) override;

private:
    hv::Ref<hv::Rigidbody> body_;
};

class BulletControl : public hv::Behaviour, public PoolLists<Bullet> {
public:
    bool isAI = true;
    int damagePerBullet = 1;
    float distanceAlive = 100.0f;
    int damageType = 1;
    int speed = 200;
    hv::Ref<WeaponEmitter> thisEmit;
    std::vector<hv::Ref<Bullet>> thisBullet;
    int weaponDamageType = 0;
    float weaponDamage = 0.0f;
    int weaponModelID = 0;

    // Copies the pool's values to every bullet.
    void init();
    void setLayerMask(NPCType npcType);
    // Marks every k-th free bullet (as the running sum of n reaches 100) with twice the damage.
    void gunDoubleDamage(float n);
    // One shot from emitPos toward aimPos; false when no bullet is free.
    bool shoot(hv::Vector3 emitPos, hv::Vector3 aimPos);
    void recycle(Bullet* bullet);
    void recycleAll();

    void awake() override;
    void fields(hv::Fields& f) override;

    // The object of the AI robot whose gun owns this pool, or nullptr.
    hv::GameObject* ownerRobot() const;
};
