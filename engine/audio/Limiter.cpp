#include "audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace hv {

void Limiter::setOutputFrequency(int hz) {
    const double rate = hz > 0 ? hz : 44100;
    holdFrames_ = static_cast<int>(kHoldSeconds * rate);
    release_ = static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * rate)));
}

void Limiter::process(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        float l = out[2 * i], r = out[2 * i + 1];
        if (!std::isfinite(l)) l = 0;
        if (!std::isfinite(r)) r = 0;
        // Both channels take one gain, so a loud sound on one side does not move the image.
        const float peak = std::max(std::fabs(l), std::fabs(r));
        if (peak * (1 - cut_) > kCeiling) {
            cut_ = 1 - kCeiling / peak;
            hold_ = holdFrames_;
        } else if (hold_ > 0) {
            --hold_;
        } else if (cut_ > 0) {
            cut_ -= cut_ * release_;
            if (cut_ < 1e-7f) cut_ = 0;  // below a float's step at 1: the sound is back at its level
        }
        const float gain = 1 - cut_;
        out[2 * i] = l * gain;
        out[2 * i + 1] = r * gain;
    }
}

}  // namespace hv
