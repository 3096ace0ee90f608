/*
 * Turns the text of the design tables into lists of shared records and answers lookups on them by
 * row number or by group and grade. For each table, init() fetches the resource text into a static
 * string, and loadData() then has buildTableRecords call a lambda that copies a row's columns into
 * a record. Columns are numbered from 0, and the lambdas start at 1 because the id comes from the
 * row's position. The lists are static state shared by all callers, so a lookup before a
 * successful init() finds nothing. References between tables are bounded by row counts known at
 * compile time, so the tables can be loaded in either order.
 */
#include "foundation/data/DesignTables.h"

#include "foundation/data/GameTypes.h"
#include "foundation/data/TableReader.h"

using namespace DesignRange;

namespace {

// Upper bound for the robot table's group column. A seventh group needs this raised as well as the
// rows added.
constexpr int kRobotGroups = 6;    // the saved robots
// Together with the 5 grades this accounts for the whole weapon table: 20 * 5 = 100 rows, which is
// WeaponData::nCount.
constexpr int kWeaponNatures = 20;  // the saved weapons
// Must equal the highest value of SpecialEquipEffectType, because a chip's groupID doubles as its
// effect type.
constexpr int kChipEffects = 9;    // SpecialEquipEffectType

// Maps a 1-based row id to the 0-based list: id 1 is element 0 and id 60 is element 59. The
// pointer shares the table's own record, so a change made through it is seen by later lookups, and
// the record outlives a rebuild of the list while someone still holds it.
template <class Rec>
std::shared_ptr<Rec> byId(const RecordList<Rec>& list, int id) {
    // An empty list has size 0, so any id is rejected here, including after a failed load. The
    // size is cast to int so that a negative id is compared as signed.
    if (id < 1 || id > static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(id - 1)];
}

}  // namespace

// --- PlayerData ---

bool PlayerData::init() { return TableReader::loadResourceText(resourceName, playerOriginData) && loadData(); }

// guardNum and specialEquipID have no column in this table and are not filled here.
bool PlayerData::loadData() {
    return buildTableRecords(resourceName, playerOriginData, nCount, DataPlayer,
                             [](PlayerStruct& r, TableRow& row, int id) {
                                 r.playerID = id;
                                 // Grade comes before group in this table; the weapon table has
                                 // them the other way round, in columns 4 and 5.
                                 r.gradeID = row.integer(1, 1, kRobotGrade);
                                 r.groupID = row.integer(2, 1, kRobotGroups);
                                 r.playerDecribe = row.text(3);
                                 // At most three mounts, matching the three weapon id columns
                                 // below. Of the allowed values, only 3 satisfies hasTopMount().
                                 r.weaponNum = row.integer(4, 0, 3);
                                 r.walkSpeed = row.integerAsFloat(5, 0, kSpeed);
                                 r.bloodNum = row.integerAsFloat(6, 1, kAmount);
                                 // Armour in percent, hence the limit of 100.
                                 r.bloodBase = row.integerAsFloat(7, 0, 100);
                                 r.shieldNum = row.integerAsFloat(8, 0, kAmount);
                                 r.shieldBackSpeed = row.integerAsFloat(9, 0, kAmount);
                                 r.energyNum = row.integer(10);
                                 r.energyBackSpeed = row.integer(11);
                                 r.unLockGrade = row.integer(12, 0, kPlayerGrade);
                                 // 1 or 2, the values of MoneyType.
                                 r.moneyType = row.integer(13, 1, 2);
                                 r.priceNum = row.integer(14, 0, kAmount);
                                 // 0 means no weapon on this mount, and getWeaponData(0)
                                 // accordingly gives an empty pointer. The upper bound is the
                                 // constant 100, not the size of the loaded weapon list, so the
                                 // weapon table need not be loaded first.
                                 r.weaponID1 = row.integer(15, 0, WeaponData::nCount);
                                 r.weaponID2 = row.integer(16, 0, WeaponData::nCount);
                                 r.weaponID3 = row.integer(17, 0, WeaponData::nCount);
                             });
}

std::shared_ptr<PlayerStruct> PlayerData::getPlayerData(int playerID) { return byId(DataPlayer, playerID); }

// Scans in row order, so the first row wins if two share a group and grade.
int PlayerData::findPlayerID(int groupID, int gradeID) {
    for (const auto& r : DataPlayer)
        if (r->groupID == groupID && r->gradeID == gradeID) return r->playerID;
    return -1;
}

// --- WeaponData ---

bool WeaponData::init() { return TableReader::loadResourceText(resourceName, weaponOriginData) && loadData(); }

// Several lower bounds here are 1 or slightly above 0 because the battle divides by the value;
// lowering them to 0 would let a table row cause a division by zero.
bool WeaponData::loadData() {
    return buildTableRecords(resourceName, weaponOriginData, nCount, DataWeapon,
                             [](WeaponStruct& r, TableRow& row, int id) {
                                 r.weaponID = id;
                                 // The division is an integer one, so models pair up: 3 gives 4 /
                                 // 2 = 2 and 4 gives 5 / 2 = 2, both shape class 2.
                                 r.weaponModelID = row.integer(1, 1, 8);  // shape class (model + 1) / 2 is 1..4
                                 r.weaponName = row.text(2);
                                 r.weaponDescription = row.text(3);
                                 r.groupID = row.integer(4, 1, kWeaponNatures);
                                 r.gradeID = row.integer(5, 1, 5);
                                 // Read without bounds, so code that switches on the type has to
                                 // cope with values outside WeaponEmitterType.
                                 r.weaponType = row.integer(6);  // any other kind mounts nothing
                                 r.weaponDamageType = row.integer(7, 1, 2);
                                 r.weaponDamage = row.integer(8, 0, kAmount);
                                 r.speed = row.integerAsFloat(9, 1, kSpeed);
                                 r.shootSpeed = row.integer(10, 1, 1000);  // a divisor: shots per second
                                 r.magazineSize = row.integer(11, 1, 100000);  // a divisor of the magazine ratio
                                 // Column 12 is not read, so the numbering jumps from 11 to 13;
                                 // the columns after it must keep their numbers.
                                 r.reloadTime = row.real(13, 0.001f, kSeconds);  // a divisor of the reload ratio
                                 r.distanceAlive = row.integer(14, 1, kDistance);
                                 r.energyConsume = row.integer(15);
                                 r.unlockGrade = row.integer(16, 0, kPlayerGrade);
                                 r.buyMoneyType = row.integer(17, 1, 2);
                                 r.price = row.integer(18, 0, kAmount);
                                 r.missileEmitType = row.integer(19, 1, 6);
                             });
}

std::shared_ptr<WeaponStruct> WeaponData::getWeaponData(int weaponID) { return byId(DataWeapon, weaponID); }

// The first matching row wins. The -1 can be passed on to getWeaponData(), which answers it with
// an empty pointer.
int WeaponData::getWeaponID(int groupID, int gradeID) {
    for (const auto& r : DataWeapon)
        if (r->groupID == groupID && r->gradeID == gradeID) return r->weaponID;
    return -1;
}

// Goes through getWeaponData(), so an id of 0 for an empty mount gives -1 and not a crash.
int WeaponData::getWeaponType(int weaponID) {
    auto r = getWeaponData(weaponID);
    return r ? r->weaponType : -1;
}

// Gives the model number 1..8, not the shape class 1..4; a caller that wants a WeaponEquipmentID
// still has to apply (model + 1) / 2, which turns model 5 into class 3.
int WeaponData::getWeaponEquipmentID(int weaponID) {
    auto r = getWeaponData(weaponID);
    return r ? r->weaponModelID : -1;
}

// --- SpecialEquipData ---

bool SpecialEquipData::init() {
    return TableReader::loadResourceText(resourceName, specialEquipOriginData) && loadData();
}

// Here grade is column 3 and group column 4, and findSpecialEquipID() relies on the two not being
// swapped.
bool SpecialEquipData::loadData() {
    return buildTableRecords(resourceName, specialEquipOriginData, nCount, DataSpecialEquip,
                             [](SpecialEquipStruct& r, TableRow& row, int id) {
                                 r.specialEquipID = id;
                                 r.equipName = row.text(1);
                                 r.equipDescribe = row.text(2);
                                 r.gradeID = row.integer(3, 1, 100);
                                 // Can be compared directly with SpecialEquipEffectType, whose
                                 // values run from 1 to 9.
                                 r.groupID = row.integer(4, 1, kChipEffects);
                                 r.effectTypeNum = row.real(5, 0.0f, 100.0f);  // percent
                                 r.unlockGrade = row.integer(6, 0, kPlayerGrade);
                                 r.upgradePirce = row.integer(7, 0, kAmount);
                             });
}

std::shared_ptr<SpecialEquipStruct> SpecialEquipData::getSpecialEquipData(int specialEquipID) {
    return byId(DataSpecialEquip, specialEquipID);
}

// A miss gives 0, unlike the -1 of the robot and weapon searches, so callers must test for the
// right sentinel. Row ids start at 1, so 0 never names a chip. The 40 rows cannot be shared out
// evenly among 9 groups, so callers should not assume that a given pair exists.
int SpecialEquipData::findSpecialEquipID(int groupID, int gradeID) {
    for (const auto& r : DataSpecialEquip)
        if (r->groupID == groupID && r->gradeID == gradeID) return r->specialEquipID;
    return 0;
}

// --- LevelExperience ---

bool LevelExperience::init() {
    return TableReader::loadResourceText(resourceName, levelExperienceOriginData) && loadData();
}

// The row id is the grade being reached: row 10 holds the experience needed to go from grade 9 to
// grade 10.
bool LevelExperience::loadData() {
    return buildTableRecords(resourceName, levelExperienceOriginData, nCount, DataLevelExperience,
                             [](LevelExperienceStruct& r, TableRow& row, int id) {
                                 r.gradeID = id;
                                 r.experienceNum = row.integer(1, 1, kAmount);  // 0 would never be used up
                             });
}

// Grade 0 and grades above 50 give an empty pointer, so a caller asking for the next grade at the
// top of the table must check it.
std::shared_ptr<LevelExperienceStruct> LevelExperience::getLevelExperienceData(int gradeID) {
    return byId(DataLevelExperience, gradeID);
}

// --- AIData ---

bool AIData::init() { return TableReader::loadResourceText(resourceName, aiOriginData) && loadData(); }

// Column 2 has to be read before columns 9 to 11, because the enemy's nature decides which table
// its weapon ids refer to.
bool AIData::loadData() {
    return buildTableRecords(resourceName, aiOriginData, nCount, DataAI, [](AIStruct& r, TableRow& row, int id) {
        r.aiID = id;
        r.strAiDescribe = row.text(1);
        // The bounds are those of AINature, 1 Robot to 5 SnipeNPC.
        r.aiModelID = row.integer(2, 1, 5);
        r.aiModelPath = row.text(3);  // parsed when the enemy is spawned
        r.shieldNum = row.integer(4, 0, kAmount);
        r.shieldBackSpeed = row.integer(5, 0, kAmount);
        r.bloodNum = row.integer(6, 1, kAmount);
        r.bloodBase = row.integer(7, 0, 100);
        r.walkSpeed = row.integer(8, 0, kSpeed);
        // Weapon-table rows, or boss-weapon rows for a boss; 0 for none.
        const int weapons = r.aiModelID == static_cast<int>(AINature::BossNPC) ? BossWeaponData::nCount : WeaponData::nCount;
        // The same number means different rows for different natures: 30 is within the 100 weapon
        // rows of a robot but beyond the 27 boss-weapon rows.
        r.aiWeapon1ID = row.integer(9, 0, weapons);
        r.aiWeapon2ID = row.integer(10, 0, weapons);
        r.aiWeapon3ID = row.integer(11, 0, weapons);
        // The bounds are those of AIType; a new behaviour needs the 5 raised.
        r.aiType = row.integer(12, 1, 5);
        r.eludeRatio = row.integer(13, 0, 1000);  // percent (a snipe target's path number)
        // kSeconds is cast because this column is read as a whole number, while the timing columns
        // of other tables use the same limit as a float.
        r.eludeCDTime = row.integer(14, 0, static_cast<int>(kSeconds));
    });
}

std::shared_ptr<AIStruct> AIData::getAIData(int aiID) { return byId(DataAI, aiID); }

int AIData::getAiModelID(int aiID) {
    auto r = getAIData(aiID);
    return r ? r->aiModelID : -1;
}

// --- BossWeaponData ---

bool BossWeaponData::init() {
    return TableReader::loadResourceText(resourceName, bossWeaponOriginData) && loadData();
}

// Unlike the weapon table's reloadTime, the times here may be 0, so code using them must not
// divide by them unchecked.
bool BossWeaponData::loadData() {
    return buildTableRecords(resourceName, bossWeaponOriginData, nCount, DataBossWeapon,
                             [](BossWeaponStruct& r, TableRow& row, int id) {
                                 r.bossWeaponID = id;
                                 // Compared with BossAttackType by its users; no bounds are given,
                                 // so an unknown kind can reach them.
                                 r.attackType = row.integer(1);
                                 r.attackReadyTime = row.real(2, 0.0f, kSeconds);
                                 r.attackInterval = row.real(3, 0.0f, kSeconds);
                                 r.speed = row.real(4, 0.0f, static_cast<float>(kSpeed));
                                 r.magazineSize = row.integer(5, 1, 10000);
                                 r.cdTime = row.real(6, 0.0f, kSeconds);
                                 // Ranges, or the enemy ids a summoning mount calls.
                                 r.attackDistance = row.real(7, 0.0f, static_cast<float>(kDistance));
                                 // For a summoning mount this is an enemy id held as a float and
                                 // has to be converted back before a lookup in AIData.
                                 r.damageRadius = row.real(8, 0.0f, static_cast<float>(kDistance));
                                 r.damageNum = row.integerAsFloat(9, 0, kAmount);
                                 r.spareNum = row.integer(10);
                             });
}

std::shared_ptr<BossWeaponStruct> BossWeaponData::getBossWeaponData(int bossWeaponID) {
    return byId(DataBossWeapon, bossWeaponID);
}

// --- SevenDayData ---

bool SevenDayData::init() { return TableReader::loadResourceText(resourceName, sevenDayOriginData) && loadData(); }

// One row for each of the 7 days.
bool SevenDayData::loadData() {
    return buildTableRecords(resourceName, sevenDayOriginData, nCount, DataSevenDay,
                             [](SevenDayStruct& r, TableRow& row, int id) {
                                 r.dayID = id;
                                 r.rewardType = row.integer(1);  // 1 gold, any other diamonds
                                 r.rewardNum = row.integer(2, 0, kAmount);
                             });
}

// Day 8 gives an empty pointer; the day is not wrapped round to 1 here.
std::shared_ptr<SevenDayStruct> SevenDayData::getSevenDayData(int dayID) { return byId(DataSevenDay, dayID); }

// --- StarAwardData ---

bool StarAwardData::init() { return TableReader::loadResourceText(resourceName, starAwardOriginData) && loadData(); }

// The table has 36 rows, and a row's id is its place among the awards.
bool StarAwardData::loadData() {
    return buildTableRecords(resourceName, starAwardOriginData, nCount, DataStarAward,
                             [](StarAwardStruct& r, TableRow& row, int id) {
                                 r.starAwardID = id;
                                 r.moneyType = row.integer(1);  // 1 gold, any other diamonds
                                 r.moneyNum = row.integer(2, 0, kAmount);
                             });
}

// Despite its name, index counts from 1 like the other row ids, so 0 gives an empty pointer.
std::shared_ptr<StarAwardStruct> StarAwardData::getStarAwardData(int index) { return byId(DataStarAward, index); }

// --- PriceDiamondData ---

bool PriceDiamondData::init() {
    return TableReader::loadResourceText(resourceName, priceDiamondOriginData) && loadData();
}

// The price is real money and may have a fraction, so it is read with real(); the gold table's
// price is a whole number of diamonds.
bool PriceDiamondData::loadData() {
    return buildTableRecords(resourceName, priceDiamondOriginData, nCount, DataPriceDiamond,
                             [](PriceDiamondStruct& r, TableRow& row, int id) {
                                 r.stuffID = id;
                                 r.price = row.real(1, 0.0f, 1000000.0f);
                                 r.getDiamondNum = row.integer(2, 0, kAmount);
                             });
}

// --- PriceGoldData ---

bool PriceGoldData::init() { return TableReader::loadResourceText(resourceName, priceGoldOriginData) && loadData(); }

// There is no lookup by id for this table or the diamond one; callers take the whole list, where
// element i has stuffID i + 1.
bool PriceGoldData::loadData() {
    return buildTableRecords(resourceName, priceGoldOriginData, nCount, DataPriceGold,
                             [](PriceGoldStruct& r, TableRow& row, int id) {
                                 r.stuffID = id;
                                 r.price = row.integerAsFloat(1, 0, kAmount);
                                 r.getGoldNum = row.integer(2, 0, kAmount);
                             });
}

// --- TaskData ---

bool TaskData::init() { return TableReader::loadResourceText(resourceName, taskOriginData) && loadData(); }

// The 40 rows are 8 kinds of 5 tiers each, so kind 3, tier 2 is row (3 - 1) * 5 + 2 = 12. That
// layout is not checked against the type column here.
bool TaskData::loadData() {
    return buildTableRecords(resourceName, taskOriginData, nCount, DataTask, [](TaskStruct& r, TableRow& row, int id) {
        r.taskID = id;
        r.taskInfo = row.text(1);
        r.taskType = row.integer(2, 1, 8);  // TaskType
        // At least 1, so a mission cannot ask for nothing.
        r.taskNum = row.integer(3, 1, kAmount);
        r.taskReward = row.integer(4, 0, kAmount);
    });
}

// Takes the row number; a caller with a kind and a tier has to combine them first.
std::shared_ptr<TaskStruct> TaskData::getTaskData(int taskID) { return byId(DataTask, taskID); }
