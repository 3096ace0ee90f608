// Pools of voices for world sounds: looping voices bound to an emitter, and one-shot voices
// that return after recycleTime. A request with no free voice is dropped.
#pragma once

#include <vector>

#include "audio/Audio.h"
#include "core/Behaviour.h"
#include "math/Math.h"

class LoopSoundControl;

// One looping voice; follows its emitter's direction from the player's robot every 20th frame.
class SingleSound : public hv::Behaviour {
public:
    static constexpr float soundLength = 30.0f;
    static constexpr float maxSoundDistance = 300.0f;

    hv::Ref<hv::Transform> soundOrigin;
    hv::Ref<hv::AudioSource> thisAudioSource;
    hv::Ref<LoopSoundControl> thisParent;
    float soundExpandMultiple = 1.0f;

    void update() override;
    void place();
};

class LoopSoundControl : public hv::Behaviour {
public:
    std::vector<hv::Ref<SingleSound>> usingList;
    std::vector<hv::Ref<SingleSound>> usenableList;
    float soundExpandMultiple = 1.0f;

    void playSound(hv::Transform* soundOrigin);
    void stopPlaySound(hv::Transform* soundOrigin);
    void recycle(SingleSound* single);
    void setSoundSpeed(float pitchNum);
    void stopPlaySoundAll() {}

    void awake() override;
    void fields(hv::Fields& f) override;
};

class UnLoopSoundControl : public hv::Behaviour {
public:
    std::vector<hv::Ref<hv::AudioSource>> usingList;
    std::vector<hv::Ref<hv::AudioSource>> usenableList;
    float recycleTime = 0.5f;

    void playSound(hv::Vector3 playPosition);
    void stopPlaySound(hv::Transform*) {}
    void stopPlaySoundAll() {}

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    std::vector<float> due_;  // game time at which each in-use voice returns
};
