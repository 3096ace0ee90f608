// The mixer's output limiter: one sound passes at its own level, a pile of loud voices is turned
// down below full scale instead of clipped, nothing non-finite reaches the device, and the level
// comes back once a burst is over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "audio/Mixer.h"

using namespace hv;

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;  // the device's buffer: the limiter's state crosses blocks

AudioClipPtr makeClip(const char* name, float seconds, const std::function<float(int)>& sample) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = sample(static_cast<int>(i));
    return std::make_shared<AudioClip>(name, kRate, 1, std::move(s));
}

AudioClipPtr sine(float level, float hz = 220, float seconds = 2) {
    return makeClip("Sine", seconds, [=](int i) { return level * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate); });
}

AudioClipPtr noise(float level, float seconds, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-level, level);
    return makeClip("Noise", seconds, [&](int) { return u(rng); });
}

void start(Mixer& m, const AudioClipPtr& clip, float gain = 1, bool loop = false) {
    MixVoice& v = m.voice(m.allocate());
    v.clip = clip;
    v.gainL = v.gainR = gain;
    v.loop = loop;
    v.playing = true;
}

// Mixes `seconds` of output in device-sized blocks.
std::vector<float> render(Mixer& m, float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    const int frames = static_cast<int>(out.size() / 2);
    for (int at = 0; at < frames; at += kBlock) m.mixLocked(out.data() + 2 * at, std::min(kBlock, frames - at));
    return out;
}

float rms(const std::vector<float>& s, size_t from, size_t to) {
    double sq = 0;
    for (size_t i = from; i < to; ++i) sq += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sq / static_cast<double>(to - from)));
}

float peakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    return peak;
}

// The longest stretch of consecutive frames of one channel at or past full scale.
int longestFullScaleRun(const std::vector<float>& s) {
    int longest = 0, run[2] = {0, 0};
    for (size_t i = 0; i < s.size(); ++i) {
        int& r = run[i & 1];
        r = std::fabs(s[i]) >= 1.0f ? r + 1 : 0;
        longest = std::max(longest, r);
    }
    return longest;
}

}  // namespace

TEST(MixerLimit, ASingleSoundKeepsItsLevelSampleForSample) {
    // Up to the loudest sound of the library at full volume, and one panned and turned down.
    const struct {
        float level, gainL, gainR;
    } cases[] = {{0.3f, 1, 1}, {Limiter::kCeiling, 1, 1}, {0.8f, 0.5f, 1}};
    for (const auto& c : cases) {
        Mixer m(4, kRate);
        std::lock_guard<std::mutex> g(m.mutex());
        AudioClipPtr clip = sine(c.level);
        MixVoice& v = m.voice(m.allocate());
        v.clip = clip;
        v.gainL = c.gainL;
        v.gainR = c.gainR;
        v.playing = true;
        std::vector<float> out = render(m, 1.5f);
        for (size_t f = 0; f < out.size() / 2; ++f) {
            ASSERT_FLOAT_EQ(out[2 * f], clip->data()[f] * c.gainL) << "level " << c.level << ", frame " << f;
            ASSERT_FLOAT_EQ(out[2 * f + 1], clip->data()[f] * c.gainR) << "level " << c.level << ", frame " << f;
        }
    }
}

TEST(MixerLimit, ManyLoudVoicesStayBelowFullScaleWithoutGoingQuiet) {
    // Gunfire: 24 loud noise bursts and a boom, most of them at once, over quiet music (RMS 0.09,
    // as the game's).
    Mixer m(32, kRate);
    std::lock_guard<std::mutex> g(m.mutex());
    AudioClipPtr music = sine(0.13f, 110, 3);
    start(m, music, 1, true);
    for (unsigned k = 0; k < 24; ++k) start(m, noise(0.9f, 0.05f + 0.01f * static_cast<float>(k % 7), k), 1);
    start(m, sine(0.95f, 60, 0.5f), 1);
    std::vector<float> out = render(m, 1.0f);
    for (float s : out) ASSERT_TRUE(std::isfinite(s));
    EXPECT_LE(peakOf(out), Limiter::kCeiling * 1.0001f);
    EXPECT_EQ(longestFullScaleRun(out), 0);
    // Turned down, not crushed: the burst stays well above the music, which goes on after it.
    const float musicAlone = rms(music->data(), 0, music->data().size());
    EXPECT_GT(rms(out, 0, 2 * 2205), 2.5f * musicAlone);
    EXPECT_GT(rms(out, 2 * 33075, out.size()), 0.5f * musicAlone);
}

TEST(MixerLimit, NonFiniteSamplesLeaveAsSilenceAndDoNotTouchTheGain) {
    Mixer m(4, kRate);
    std::lock_guard<std::mutex> g(m.mutex());
    AudioClipPtr steady = sine(0.5f);
    start(m, steady);
    start(m, makeClip("Broken", 0.1f, [](int i) {
              return i % 3 == 0 ? NAN : i % 3 == 1 ? INFINITY : -INFINITY;
          }));
    std::vector<float> out = render(m, 0.3f);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_TRUE(std::isfinite(out[i])) << i;
    // Past the broken clip, the steady one plays at its own level again at once.
    for (size_t f = static_cast<size_t>(0.1f * kRate) + 1; f < out.size() / 2; ++f)
        ASSERT_FLOAT_EQ(out[2 * f], steady->data()[f]) << "frame " << f;
}

TEST(MixerLimit, TheLevelComesBackAfterABurst) {
    Mixer m(64, kRate);
    std::lock_guard<std::mutex> g(m.mutex());
    AudioClipPtr steady = sine(0.5f, 220, 3);
    start(m, steady);
    for (unsigned k = 0; k < 32; ++k) start(m, noise(0.9f, 0.2f, 100 + k));
    std::vector<float> out = render(m, 2.5f);
    EXPECT_LE(peakOf(out), Limiter::kCeiling * 1.0001f);
    // Within a second of the burst's end, the steady sound is at its own level (0.1 dB).
    const size_t from = static_cast<size_t>(1.2f * kRate), to = static_cast<size_t>(2.5f * kRate);
    std::vector<float> alone(steady->data().begin(), steady->data().begin() + static_cast<long>(to));
    std::vector<float> left;
    for (size_t f = from; f < to; ++f) left.push_back(out[2 * f]);
    const float ratio = rms(left, 0, left.size()) / rms(alone, from, to);
    EXPECT_NEAR(20 * std::log10(ratio), 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(out[2 * (to - 1)], steady->data()[to - 1]);  // and then exactly so
}
