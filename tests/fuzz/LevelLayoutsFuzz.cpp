// A level layout ("GameData/LevelInfo/level<N>") and an aim-point list, from the same text.
#include "FuzzTarget.h"
#include "foundation/data/LevelData.h"

namespace {

hv::fuzz::Seeds seeds() {
    hv::fuzz::Seeds out;
    for (const std::string& f : hv::fuzz::filesUnder("GameData/LevelInfo", ".txt")) out.push_back(hv::fuzz::readFile(f));
    out.push_back("2\n1.5,0,-2.25\n3,4,5\n");
    return out;
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelLayout layout;
    if (LevelData::parseLevelInfo("GameData/LevelInfo/level1", text, layout)) {
        // The arrays are as long as the count says.
        if (layout.aiID.size() != static_cast<size_t>(layout.aiCount) ||
            layout.triggerTime.size() != static_cast<size_t>(layout.aiCount))
            __builtin_trap();
    }
    LevelData::parseLevelAim("GameData/LevelInfo/level1Aim", text);
    return 0;
}
