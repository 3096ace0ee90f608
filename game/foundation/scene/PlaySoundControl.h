// Sound effects by SoundID. Interface sounds come from fixed sources on the hub; world sounds of
// the battle are not played where they happen but next to the camera, offset toward the sound
// from the player's robot by up to 30 units (full at 300 units of distance); weapon, hit, fire
// and boss sounds go through pools of voices. The hub follows the main camera.
#pragma once

#include <array>
#include <vector>

#include "audio/Audio.h"
#include "core/Behaviour.h"
#include "foundation/data/GameTypes.h"
#include "foundation/state/Singleton.h"
#include "math/Math.h"
#include "render/Camera.h"

class LoopSoundControl;
class UnLoopSoundControl;

// Marks a fixed source of the hub with its sound id.
class PlaySoundSign : public hv::Behaviour {
public:
    SoundID soundID = SoundID::UI_Button;
    hv::Ref<hv::AudioSource> thisAudioSorce;
    void fields(hv::Fields& f) override;
};

class PlaySoundControl : public SingletonDontDestroy<PlaySoundControl> {
public:
    static constexpr float soundLength = 30.0f;
    static constexpr float maxSoundDistance = 300.0f;

    hv::Ref<UnLoopSoundControl> unGunFireSoundControl, gunFireShellSoundControl, missileFireSoundControl,
        hitBulletSoundControl, hitLaserSoundControl, hitMissileSoundControl;
    hv::Ref<LoopSoundControl> laserFireSoundControl, fireBurnSoundControl, engineerWalkSoundControl,
        bossMoveWheelsSoundControl, bossMoveFlySoundControl;
    std::array<hv::Ref<hv::AudioSource>, 25> myDictionarySound;  // by SoundID value
    hv::Ref<hv::Camera> mainCamera;

    void PlaySound(SoundID soundID, bool isUISound);
    void PlaySound(SoundID soundID, hv::Vector3 playPosition, bool isUISound);
    void PlaySound(SoundID soundID, hv::Transform* soundOrigin);
    void StopPlaySound(SoundID soundID, hv::Transform* soundOrigin);
    void StopPlaySound(SoundID soundID);
    void SetSoundSpeed(SoundID soundID, float pitchNum);
    void StopPlaySoundAll() {}
    // Click handlers that screens bind to their buttons.
    void OnButtonPlaySound(hv::GameObject* button);
    void OnUIChangePlaySound(hv::GameObject* button);
    void OnUITagPlaySound(hv::GameObject* button);
    // Plays the star sound starNum times (clamped to 1..3), 0.5 seconds apart.
    void UIStarsPlaySound(int starNum);
    void starPlaySound();

    // The point next to the camera where a world sound at position p is played; scale shrinks
    // the offset (HitMissile plays at a tenth of it).
    hv::Vector3 placementPoint(hv::Vector3 p, float scale = 1.0f);
    // The registered source of an id, or nullptr.
    hv::AudioSource* source(SoundID id) const;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void fields(hv::Fields& f) override;

private:
    hv::Vector3 cameraPosition();
    void follow();
};
