// The design tables: one static class per resource under "GameData/", one record per row,
// the row's id being its line number (the header is line 0). Lookups outside 1..count yield
// nothing (an empty pointer) or the sentinel named at each search.
#pragma once

#include <memory>
#include <string>
#include <vector>

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

struct PlayerStruct {
    int playerID = 0;
    int gradeID = 0;
    std::string playerDecribe;
    int groupID = 0;
    int weaponNum = 0;
    int guardNum = 0;
    float walkSpeed = 0.0f;
    float bloodNum = 0.0f;
    float bloodBase = 0.0f;  // armour in percent
    float shieldNum = 0.0f;
    float shieldBackSpeed = 0.0f;
    int unLockGrade = 0;
    int moneyType = 0;
    int priceNum = 0;
    int energyNum = 0;
    int energyBackSpeed = 0;
    int weaponID1 = 0;
    int weaponID2 = 0;
    int weaponID3 = 0;
    int specialEquipID = 0;
};

// A robot with more than two weapon mounts carries the top one. The one rule for the robot
// table's mount count and its saved copy alike: the battle's mounts, the hangar's top mount, the
// run options' check of a top weapon.
constexpr bool hasTopMount(int weaponNum) { return weaponNum > 2; }

struct WeaponStruct {
    int weaponID = 0;
    int weaponModelID = 0;
    std::string weaponName;
    std::string weaponDescription;
    int groupID = 0;  // weapon nature 1..20
    int gradeID = 0;  // 1..5
    int weaponType = 0;  // WeaponEmitterType
    int weaponDamageType = 0;
    int weaponDamage = 0;
    float speed = 0.0f;
    int shootSpeed = 0;
    int magazineSize = 0;
    float reloadTime = 0.0f;
    int distanceAlive = 0;
    int energyConsume = 0;
    int unlockGrade = 0;
    int buyMoneyType = 0;
    int price = 0;
    int missileEmitType = 0;
};

struct SpecialEquipStruct {
    int specialEquipID = 0;
    std::string equipName;
    std::string equipDescribe;
    int gradeID = 0;
    int groupID = 0;  // chip family, also its SpecialEquipEffectType
    float effectTypeNum = 0.0f;
    int unlockGrade = 0;
    int upgradePirce = 0;
};

struct LevelExperienceStruct {
    int gradeID = 0;
    int experienceNum = 0;  // needed to rise from grade gradeID - 1 to gradeID
};

struct AIStruct {
    int aiID = 0;
    std::string strAiDescribe;
    int aiModelID = 0;  // AINature
    std::string aiModelPath;  // 1-based template index within its kind, as text
    int bloodNum = 0;
    int bloodBase = 0;
    int shieldNum = 0;
    int shieldBackSpeed = 0;
    int walkSpeed = 0;
    int aiWeapon1ID = 0;
    int aiWeapon2ID = 0;
    int aiWeapon3ID = 0;
    int aiType = 0;  // AIType
    int eludeRatio = 0;
    int eludeCDTime = 0;
};

struct BossWeaponStruct {
    int bossWeaponID = 0;
    int attackType = 0;
    float attackReadyTime = 0.0f;
    float attackInterval = 0.0f;
    float speed = 0.0f;
    int magazineSize = 0;
    float cdTime = 0.0f;
    float attackDistance = 0.0f;
    float damageRadius = 0.0f;
    float damageNum = 0.0f;
    int spareNum = 0;
};

struct SevenDayStruct {
    int dayID = 0;
    int rewardType = 0;  // 1 gold, anything else diamonds
    int rewardNum = 0;
};

struct StarAwardStruct {
    int starAwardID = 0;
    int moneyType = 0;  // 1 gold, anything else diamonds
    int moneyNum = 0;
};

struct PriceDiamondStruct {
    int stuffID = 0;
    float price = 0.0f;  // real money
    int getDiamondNum = 0;
};

struct PriceGoldStruct {
    int stuffID = 0;
    float price = 0.0f;  // diamonds
    int getGoldNum = 0;
};

struct TaskStruct {
    int taskID = 0;
    std::string taskInfo;
    int taskType = 0;  // TaskType
    int taskNum = 0;
    int taskReward = 0;
};

struct ChapterRewaedStruct {
    int chapterID = 0;
    int moneyType = 0;
    int rewardNum = 0;
};

// Each table: init() loads the resource and builds the records; loadData() rebuilds them from
// the kept text. Both return false (after logging the resource, line and column) on a short
// table, a missing column or a number that does not parse; the record list is then empty.

class PlayerData {
public:
    static constexpr int nCount = 60;
    static constexpr const char* resourceName = "GameData/PlayerData";
    static bool init();
    static bool loadData();
    static std::shared_ptr<PlayerStruct> getPlayerData(int playerID);
    static int findPlayerID(int groupID, int gradeID);  // -1 when none
    static const RecordList<PlayerStruct>& list() { return DataPlayer; }
    static inline std::string playerOriginData;
    static inline RecordList<PlayerStruct> DataPlayer;
};

class WeaponData {
public:
    static constexpr int nCount = 100;
    static constexpr const char* resourceName = "GameData/WeaponData";
    static bool init();
    static bool loadData();
    static std::shared_ptr<WeaponStruct> getWeaponData(int weaponID);
    static int getWeaponID(int groupID, int gradeID);  // -1 when none
    static int getWeaponType(int weaponID);  // -1 outside the table
    static int getWeaponEquipmentID(int weaponID);  // the row's weaponModelID; -1 outside the table
    // Gun models 3, 5 and 7 fire shells: their large rounds come from the second gun template,
    // burst further back on a hit and fill a shorter magazine bar.
    static bool firesShells(int gunModel) { return gunModel == 3 || gunModel == 5 || gunModel == 7; }
    static const RecordList<WeaponStruct>& list() { return DataWeapon; }
    static inline std::string weaponOriginData;
    static inline RecordList<WeaponStruct> DataWeapon;
};

class SpecialEquipData {
public:
    static constexpr int nCount = 40;
    static constexpr const char* resourceName = "GameData/SpecialEquipData";
    static bool init();
    static bool loadData();
    static std::shared_ptr<SpecialEquipStruct> getSpecialEquipData(int specialEquipID);
    static int findSpecialEquipID(int groupID, int gradeID);  // 0 when none
    static const RecordList<SpecialEquipStruct>& list() { return DataSpecialEquip; }
    static inline std::string specialEquipOriginData;
    static inline RecordList<SpecialEquipStruct> DataSpecialEquip;
};

class LevelExperience {
public:
    static constexpr int nCount = 50;
    static constexpr const char* resourceName = "GameData/levelExperience";
    static bool init();
    static bool loadData();
    static std::shared_ptr<LevelExperienceStruct> getLevelExperienceData(int gradeID);
    static const RecordList<LevelExperienceStruct>& list() { return DataLevelExperience; }
    static inline std::string levelExperienceOriginData;
    static inline RecordList<LevelExperienceStruct> DataLevelExperience;
};

class AIData {
public:
    static constexpr int nCount = 200;
    static constexpr const char* resourceName = "GameData/AIData";
    static bool init();
    static bool loadData();
    static std::shared_ptr<AIStruct> getAIData(int aiID);
    static int getAiModelID(int aiID);  // -1 outside the table
    static const RecordList<AIStruct>& list() { return DataAI; }
    static inline std::string aiOriginData;
    static inline RecordList<AIStruct> DataAI;
};

class BossWeaponData {
public:
    static constexpr int nCount = 27;
    static constexpr const char* resourceName = "GameData/BossWeaponData";
    static bool init();
    static bool loadData();
    static std::shared_ptr<BossWeaponStruct> getBossWeaponData(int bossWeaponID);
    static const RecordList<BossWeaponStruct>& list() { return DataBossWeapon; }
    static inline std::string bossWeaponOriginData;
    static inline RecordList<BossWeaponStruct> DataBossWeapon;
};

class SevenDayData {
public:
    static constexpr int nCount = 7;
    static constexpr const char* resourceName = "GameData/SevenDayData";
    static bool init();
    static bool loadData();
    static std::shared_ptr<SevenDayStruct> getSevenDayData(int dayID);
    static const RecordList<SevenDayStruct>& list() { return DataSevenDay; }
    static inline std::string sevenDayOriginData;
    static inline RecordList<SevenDayStruct> DataSevenDay;
};

class StarAwardData {
public:
    static constexpr int nCount = 36;
    static constexpr const char* resourceName = "GameData/StarAward";
    static bool init();
    static bool loadData();
    static std::shared_ptr<StarAwardStruct> getStarAwardData(int index);
    static const RecordList<StarAwardStruct>& list() { return DataStarAward; }
    static inline std::string starAwardOriginData;
    static inline RecordList<StarAwardStruct> DataStarAward;
};

class PriceDiamondData {
public:
    static constexpr int nCount = 6;
    static constexpr const char* resourceName = "GameData/PriceDiamondData";
    static bool init();
    static bool loadData();
    // The table's own list, in row order.
    static const RecordList<PriceDiamondStruct>& getShopPriceData() { return DataPriceDiamond; }
    static inline std::string priceDiamondOriginData;
    static inline RecordList<PriceDiamondStruct> DataPriceDiamond;
};

class PriceGoldData {
public:
    static constexpr int nCount = 6;
    static constexpr const char* resourceName = "GameData/PriceGoldData";
    static bool init();
    static bool loadData();
    static const RecordList<PriceGoldStruct>& getPriceGoldDatas() { return DataPriceGold; }
    static inline std::string priceGoldOriginData;
    static inline RecordList<PriceGoldStruct> DataPriceGold;
};

// The daily-mission table: row (kind - 1) * 5 + tier holds the mission of that kind and tier.
class TaskData {
public:
    static constexpr int nCount = 40;
    static constexpr const char* resourceName = "GameData/dailyMission";
    static bool init();
    static bool loadData();
    static std::shared_ptr<TaskStruct> getTaskData(int taskID);
    static const RecordList<TaskStruct>& list() { return DataTask; }
    static inline std::string taskOriginData;
    static inline RecordList<TaskStruct> DataTask;
};

// Present for completeness; it has no resource and its operations do nothing (the chapter
// rewards come from StarAwardData).
class ChapterRewardData {
public:
    static void init() {}
    static void loadData() {}
    static std::shared_ptr<ChapterRewaedStruct> getChapterRewardData(int) { return nullptr; }
    static inline RecordList<ChapterRewaedStruct> DataChapterReward;
};
