// The output limiter of the mixer: a gain on the whole mix that drops at once when the summed
// voices would pass the ceiling, holds briefly, and eases back to 1. Below the ceiling nothing is
// touched, so one sound plays at its own level; a burst of gunfire is turned down instead of being
// cut flat at full scale. Not a compressor: it never raises the level, and has no look-ahead (no
// added latency).
#pragma once

namespace hv {

class Limiter {
public:
    // The loudest single sound of the library peaks here; a mix over it is turned down.
    static constexpr float kCeiling = 0.95f;
    static constexpr float kHoldSeconds = 0.02f;     // keeps low notes from shaking the gain
    static constexpr float kReleaseSeconds = 0.15f;  // time constant of the way back to 1

    explicit Limiter(int outputFrequency = 44100) { setOutputFrequency(outputFrequency); }
    void setOutputFrequency(int hz);

    // Applies the gain to interleaved stereo samples in place, frames * 2 floats. A sample that is
    // not finite leaves as silence and does not move the gain.
    void process(float* out, int frames);

private:
    float cut_ = 0;      // 1 - gain: kept so, the ease back decays it without stalling short of 1
    int hold_ = 0;       // frames left before the release starts
    int holdFrames_ = 0;
    float release_ = 0;  // share of the way back to 1 taken per frame
};

}  // namespace hv
