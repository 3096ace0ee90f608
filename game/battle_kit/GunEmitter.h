// The machine gun: fires pooled bullets at a fixed interval while EMITTING, counts down a
// magazine, reloads and flashes at the muzzle. The player's gun shoots where the crosshair
// points; an AI gun shoots at its robot's attack position, more slowly and with a longer reload.
#pragma once

#include "battle_kit/Bullets.h"
#include "battle_kit/WeaponEmitter.h"
#include "render/ParticleSystem.h"

namespace hv {
class Camera;
}

class GunEmitter : public WeaponEmitter {
public:
    enum class BulletType : int { NormalBullet = 1, LargeBullet = 2 };

    float emitRate = 0.2f;
    float accuracy = 5.0f;
    hv::Ref<BulletControl> bulletCtrl;
    hv::Ref<hv::Camera> thisCamera;
    hv::Vector3 aimPos;
    float timeFlag = 0.0f;
    hv::Vector3 bulletScreenPos;
    hv::Ref<hv::Transform> thisTransform;
    hv::Ref<hv::ParticleSystem> bulletShine;
    hv::Ref<hv::ParticleSystem> bulletBack;
    float reloadTime = 0.0f;
    float addDamageRatio = 0.0f, addShootSpeedRatio = 0.0f, reduceReloadTimeRatio = 0.0f;
    bool isFireShell = false;
    int maxMagazineCount = 0;
    BulletType bulletType = BulletType::NormalBullet;
    float timebulletShine = 0.0f;

    void init() override;
    void reset() override;
    void setLayerMask(NPCType npcType) override;
    void changeState(WeaponState newState) override;
    void gunDoubleDamage(float n) override;
    float getCurrentMagazineCountRatio() override;
    float getCurrentReloadRatio() override;

    void emit();
    void reload();
    // Where a shot of the player's gun goes now.
    hv::Vector3 playerAimPoint();

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    hv::Coroutine shineFlash();
    bool flashRunning_ = false;
    int magazineSize() const { return m_weapon ? m_weapon->magazineSize : maxMagazineCount; }
};
