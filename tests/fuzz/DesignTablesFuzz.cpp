// The twelve design tables: the selector picks the table, the rest is its text.
#include "FuzzTarget.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/LevelData.h"

namespace {

// One row ties a resource name to the static string holding that table's raw text and the loader
// to run. The target overwrites the string through the pointer just before it calls load.
struct Table {
    const char* resource;
    std::string* text;
    bool (*load)();
};

// A row's index is its selector, so reordering rows or inserting one before the end changes which
// table a stored input reaches. New tables belong at the end.
const Table kTables[] = {
    {PlayerData::resourceName, &PlayerData::playerOriginData, &PlayerData::loadData},
    {WeaponData::resourceName, &WeaponData::weaponOriginData, &WeaponData::loadData},
    {LevelData::resourceName, &LevelData::levelOriginData, &LevelData::loadData},
    {SevenDayData::resourceName, &SevenDayData::sevenDayOriginData, &SevenDayData::loadData},
    {SpecialEquipData::resourceName, &SpecialEquipData::specialEquipOriginData, &SpecialEquipData::loadData},
    {LevelExperience::resourceName, &LevelExperience::levelExperienceOriginData, &LevelExperience::loadData},
    {AIData::resourceName, &AIData::aiOriginData, &AIData::loadData},
    {BossWeaponData::resourceName, &BossWeaponData::bossWeaponOriginData, &BossWeaponData::loadData},
    {PriceDiamondData::resourceName, &PriceDiamondData::priceDiamondOriginData, &PriceDiamondData::loadData},
    {PriceGoldData::resourceName, &PriceGoldData::priceGoldOriginData, &PriceGoldData::loadData},
    {TaskData::resourceName, &TaskData::taskOriginData, &TaskData::loadData},
    {StarAwardData::resourceName, &StarAwardData::starAwardOriginData, &StarAwardData::loadData},
};
constexpr unsigned kCount = sizeof kTables / sizeof kTables[0];

// One seed per row: the row's index as the first byte, then the shipped text of that table.
hv::fuzz::Seeds seeds() {
    hv::fuzz::Seeds out;
    for (unsigned k = 0; k < kCount; ++k)
        out.push_back(hv::fuzz::withSelector(k, hv::fuzz::readFile(hv::fuzz::resourcePath(std::string(kTables[k].resource) + ".txt"))));
    return out;
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    hv::fuzz::Input in = hv::fuzz::split(data, size);
    // The modulo lets every selector byte name a row: with 12 rows, 3 gives row 3 and 25 gives row
    // 1.
    const Table& t = kTables[in.selector % kCount];
    *t.text = std::string(in.rest);
    // The lookups run whichever row was chosen, so they also read tables that this input did not
    // load.
    if (t.load()) {
        // The lookups over whatever loaded.
        PlayerData::findPlayerID(1, 2);
        WeaponData::getWeaponID(20, 5);
        WeaponData::getWeaponType(100);
        SpecialEquipData::findSpecialEquipID(8, 5);
        LevelExperience::getLevelExperienceData(41);
        AIData::getAiModelID(200);
    }
    return 0;
}
