// The device callback's cost: mixing a buffer of 1024 stereo frames from N playing voices.
#include <benchmark/benchmark.h>

#include "audio/Mixer.h"

using namespace hv;

// Each voice gets its own rate, and the voice count comes from the benchmark argument. Setup
// happens once, so the timed loop covers mix alone.
static void BM_MixVoices(benchmark::State& state) {
    int voices = static_cast<int>(state.range(0));
    Mixer m(256, 44100);
    auto clip = std::make_shared<AudioClip>("Noise", 22050, 1, std::vector<float>(22050, 0.25f));
    {
        // Held only while the voices are set up; the scope closes before the first mix call.
        std::lock_guard<std::mutex> g(m.mutex());
        for (int i = 0; i < voices; ++i) {
            MixVoice& v = m.voice(m.allocate());
            v.clip = clip;
            // Looping keeps the one-second clip from running out during a long run.
            v.loop = true;
            v.playing = true;
            // 0.5 is 22050 / 44100, the clip's own pitch; voice 10 plays at 0.55.
            v.rate = 0.5 * (1.0 + 0.01 * i);
            v.gainL = 0.3f;
            v.gainR = 0.2f;
        }
    }
    // 1024 frames of two channels.
    std::vector<float> out(2048);
    for (auto _ : state) {
        m.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixVoices)->Arg(8)->Arg(32)->Arg(128);
