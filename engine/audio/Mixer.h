// The software mixer: a fixed table of voices shared between the game thread (which starts,
// stops and sets the gains of voices once per frame) and the audio device's callback (which
// mixes them). Every access to the table holds mutex(). The sum goes out through a limiter, so
// many loud voices at once are turned down rather than clipped.
#pragma once

#include <mutex>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/Limiter.h"

namespace hv {

struct MixVoice {
    AudioClipPtr clip;
    double cursor = 0;  // sample frames into the clip
    double rate = 1;    // clip frames per output frame (pitch and sample-rate ratio)
    float gainL = 0, gainR = 0;
    bool used = false;
    bool playing = false;
    bool loop = false;
    bool finished = false;  // a non-looping voice reached its end (the game thread frees it)
    float lastL = 0, lastR = 0;  // gains of the previous mix, ramped from to avoid clicks
    bool fresh = true;
};

class Mixer {
public:
    explicit Mixer(int capacity = 256, int outputFrequency = 44100);
    std::mutex& mutex() { return mutex_; }
    int outputFrequency() const { return outputFrequency_; }
    void setOutputFrequency(int hz) {
        outputFrequency_ = hz > 0 ? hz : 44100;
        limiter_.setOutputFrequency(outputFrequency_);
    }
    int capacity() const { return static_cast<int>(voices_.size()); }

    // The calls below expect mutex() to be held.
    MixVoice& voice(int i) { return voices_[static_cast<size_t>(i)]; }
    int allocate();  // a free voice index, or -1 when all are in use
    void release(int i);
    int playingCount() const;
    // Mixes every playing voice into out (interleaved stereo, frames * 2 floats; overwritten),
    // limited to Limiter::kCeiling.
    void mixLocked(float* out, int frames);
    // Moves every playing voice on by that much output time without producing samples (the
    // null backend's clock).
    void advanceLocked(double seconds);

    bool paused = false;  // every voice holds still and the output is silent (lock held)

    // Locks and mixes (the device callback).
    void mix(float* out, int frames);

private:
    std::mutex mutex_;
    std::vector<MixVoice> voices_;
    int outputFrequency_;
    Limiter limiter_;
};

}  // namespace hv
