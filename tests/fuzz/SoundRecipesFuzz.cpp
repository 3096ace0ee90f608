// A sound recipe (resources/audio/*.json): read, checked and rendered to samples.
#include "FuzzTarget.h"
#include "audio/AudioClip.h"

namespace {

hv::fuzz::Seeds seeds() {
    hv::fuzz::Seeds out;
    for (const std::string& f : hv::fuzz::filesUnder("audio", ".json")) out.push_back(hv::fuzz::readFile(f));
    return out;
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string error;
    hv::AudioClipPtr clip =
        hv::synthesizeRecipe(std::string(reinterpret_cast<const char*>(data), size), "Fuzz", "audio/Fuzz.json", &error);
    // No clip means the recipe was refused, which is a valid outcome; only rendered samples are
    // checked.
    if (clip) {
        const std::vector<float>& samples = clip->data();
        // The test below is a negated range rather than two outside comparisons, so that NaN, for
        // which both comparisons are false, traps too.
        for (float s : samples)
            if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();  // the mixer expects -1..1
    }
    return 0;
}
