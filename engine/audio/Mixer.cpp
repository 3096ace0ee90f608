/*
 * Builds each output block from silence: unless paused, playing voices with ready samples are read
 * at their own rate, scaled by their gains and added, and the limiter takes the sum last. A voice
 * gets its slot from allocate and keeps it until release, even after its clip has ended. Mixing
 * and the sample-free advance share wrapCursor, so both loop and finish voices alike. mix takes
 * the lock itself, while the Locked methods rely on a caller that already holds it.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace hv {

Mixer::Mixer(int capacity, int outputFrequency)
    : voices_(static_cast<size_t>(std::max(1, capacity))),
      outputFrequency_(outputFrequency > 0 ? outputFrequency : 44100),
      limiter_(outputFrequency_) {}

int Mixer::allocate() {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].used) {
            MixVoice& v = voices_[i];
            // A reused slot still carries the last voice's cursor, gains and flags; the reset
            // clears them and sets fresh again.
            v = MixVoice();
            v.used = true;
            return static_cast<int>(i);
        }
    return -1;
}

void Mixer::release(int i) {
    if (i < 0 || i >= capacity()) return;
    MixVoice& v = voices_[static_cast<size_t>(i)];
    v.used = v.playing = v.finished = false;
    v.clip.reset();
}

int Mixer::playingCount() const {
    int n = 0;
    for (const MixVoice& v : voices_) n += v.used && v.playing;
    return n;
}

namespace {

// Sample of channel ch at fractional frame pos, linearly interpolated; wraps for a loop.
inline float sampleAt(const float* data, int frames, int channels, int ch, double pos, bool loop) {
    // Needs 0 <= pos < frames, which wrapCursor ensures before each read. At 2.25 the result is
    // three quarters of frame 2 and one quarter of frame 3.
    long i = static_cast<long>(pos);
    float f = static_cast<float>(pos - static_cast<double>(i));
    long j = i + 1;
    if (j >= frames) j = loop ? 0 : frames - 1;
    float a = data[static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(ch)];
    float b = data[static_cast<size_t>(j) * static_cast<size_t>(channels) + static_cast<size_t>(ch)];
    return a + (b - a) * f;
}

// Moves a cursor past the end of its clip: wraps a loop, or marks the voice finished.
inline bool wrapCursor(MixVoice& v, double frames) {
    if (v.cursor < frames) return true;
    if (v.loop && frames > 0) {
        // A large advance can pass the end several times: cursor 250 in a 100-frame loop lands on
        // 50.
        v.cursor = std::fmod(v.cursor, frames);
        return true;
    }
    v.cursor = frames;
    v.playing = false;
    v.finished = true;
    return false;
}

}  // namespace

void Mixer::mixLocked(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    if (paused) return;
    for (MixVoice& v : voices_) {
        if (!v.used || !v.playing || !v.clip || v.clip->samples() == 0) continue;
        // Samples still being made: the voice waits at its start instead of blocking the device.
        if (!v.clip->ready()) continue;
        const AudioClip& c = *v.clip;
        const float* data = c.data().data();
        int clipFrames = c.samples();
        int channels = c.channels();
        double total = static_cast<double>(clipFrames);
        // A new voice starts at its set gains instead of fading in from 0.
        if (v.fresh) {
            v.lastL = v.gainL;
            v.lastR = v.gainR;
            v.fresh = false;
        }
        // From 0.2 to 0.6 over 4 frames the step is 0.1, so the last frame reaches the new gain.
        float stepL = (v.gainL - v.lastL) / static_cast<float>(frames);
        float stepR = (v.gainR - v.lastR) / static_cast<float>(frames);
        float gl = v.lastL, gr = v.lastR;
        for (int i = 0; i < frames; ++i) {
            if (!wrapCursor(v, total)) break;
            gl += stepL;
            gr += stepR;
            float l = sampleAt(data, clipFrames, channels, 0, v.cursor, v.loop);
            float r = channels > 1 ? sampleAt(data, clipFrames, channels, 1, v.cursor, v.loop) : l;
            out[2 * i] += l * gl;
            out[2 * i + 1] += r * gr;
            v.cursor += v.rate;
        }
        // The last step may have passed the end; checking here reports the finish in this block,
        // not the next.
        if (v.playing) wrapCursor(v, total);
        v.lastL = v.gainL;
        v.lastR = v.gainR;
    }
    limiter_.process(out, frames);
}

void Mixer::advanceLocked(double seconds) {
    double outFrames = seconds * outputFrequency_;
    for (MixVoice& v : voices_) {
        if (!v.used || !v.playing || !v.clip) continue;
        v.cursor += outFrames * v.rate;
        wrapCursor(v, static_cast<double>(v.clip->samples()));
    }
}

void Mixer::mix(float* out, int frames) {
    std::lock_guard<std::mutex> g(mutex_);
    mixLocked(out, frames);
}

}  // namespace hv
