// The four saved-progress files as a damaged disk or a user may leave them: the selector picks
// the file, the rest is its stored (scrambled) bytes.
#include "FuzzTarget.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/SavedProgress.h"

namespace {

const SavedFile::Parse kParsers[] = {&PlayerLevelData::parse, &PlayerRobotData::parse, &PlayerWeaponData::parse,
                          &PlayerSpecialEquipData::parse};
const char* const kFiles[] = {"PlayerLevelData", "PlayerRobotData", "PlayerWeaponData", "PlayerSpecialEquipData"};

hv::fuzz::Seeds seeds() {
    // The range checks read the tables' sizes and rows; a value out of range reads the seed copy.
    PlayerData::init();
    WeaponData::init();
    SpecialEquipData::init();
    hv::fuzz::Seeds out;
    for (unsigned k = 0; k < 4; ++k) {
        std::string plain = hv::fuzz::readFile(hv::fuzz::resourcePath(std::string("GameData/") + kFiles[k] + ".txt"));
        out.push_back(hv::fuzz::withSelector(k, PublicTools::encode(plain).value_or(plain)));
        out.push_back(hv::fuzz::withSelector(k, "\xEF\xBB\xBF" + PublicTools::encode(plain).value_or(plain)));
    }
    return out;
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    hv::fuzz::Input in = hv::fuzz::split(data, size);
    const unsigned k = in.selector % 4;
    if (auto plain = PublicTools::decodeStored(in.rest)) {
        kParsers[k](kFiles[k], *plain, in.selector & 4);  // as a saved file, or as a resource copy
        // What the game writes back must scramble again.
        PublicTools::encode(*plain);
    }
    return 0;
}
