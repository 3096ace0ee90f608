// The laser kind of weapon emitter, for the player's robot and the AI robots alike. It runs on an
// energy store measured in seconds of beam: firing drains it, idling refills it, and an exhausted
// store forces a recharge pause. Each firing span shoots one beam from the emitter's pool
// (LaserControl, Laser.h); the beam does its own ray tests and damage. The emitter picks the
// beam's aim point, plays the firing sound and drives the muzzle glow.
#pragma once

#include <string>

#include "battle_kit/Laser.h"
#include "battle_kit/WeaponEmitter.h"
#include "render/ParticleSystem.h"

namespace hv {
class Camera;
}

class LightLaserEmitter : public WeaponEmitter {
public:
    float accuracy = 5.0f;  // spread of the crosshair ray at the lowest quality, pixels
    hv::Ref<LaserControl> laserCtrl;
    float backSpeed = 1.0f;   // refill while READY, seconds of beam per second
    float timeAlive = 1.0f;   // capacity, seconds of beam
    float energyTime = 1.0f;  // current energy, 0..timeAlive
    float CDTime = 6.0f;
    hv::Ref<hv::ParticleSystem> laserBack;  // the muzzle glow
    std::string materialBule, materialRed, materialYellow;  // glow materials by grade
    hv::Ref<hv::Camera> thisCamera;
    hv::Vector3 aimPos;  // aim point of the last beam
    float timeFlag = 0.0f;
    hv::Ref<hv::Transform> thisTransform;
    bool isEmitting = false;  // the current EMITTING span has shot its beam

    void init() override;
    void reset() override;
    void setLayerMask(NPCType npcType) override;
    void changeState(WeaponState newState) override;
    void recudeAISpeedFromLaser(float ratio) override;
    float getCurrentMagazineCountRatio() override;  // the energy left
    float getCurrentReloadRatio() override;         // in RELOAD: the way back to 30 %
    bool isLaserFullRecovery() override;            // at 95 % energy or more

    // One beam for the current span.
    void emit();
    void reload();
    // Where the beam of the current span goes.
    hv::Vector3 aimPoint();

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void glow(bool on);
    bool ownerIsPlayer() const { return !isAI; }
};
