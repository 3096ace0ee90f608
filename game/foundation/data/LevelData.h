// The level table and the level layouts ("GameData/LevelInfo/level<N>").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"
#include "math/Math.h"

struct LevelStruct {
    int levelID = 0;
    LevelMode currentLevelMode = LevelMode::WipeOut;
    std::string mapStr;  // battle scene name
    std::string levelName;
    std::string levelIntr;
    int rewardGoldNum = 0;
    int evaluateOneType = 0;
    int evaluateOneNum = 0;
    int evaluateTwoType = 0;
    int evaluateTwoNum = 0;
    int baseExperienceNum = 0;
    int finishGameTime = 0;

    // Layout, filled when the level's battle starts.
    hv::Vector3 robotPosition;
    hv::Vector3 robotRotation;  // degrees about x, y, z
    int aiCount = 0;
    std::vector<int> levelAiID;  // k + 1 for the k-th enemy
    std::vector<int> aiID;  // enemy-table ids
    std::vector<int> NPCType;  // never set
    std::vector<int> selfGroup;
    std::vector<int> waitSeaGroup;  // group waited for; for group 0 the AITriggerType
    std::vector<hv::Vector3> spawnPosition;
    std::vector<hv::Vector3> spawnRotation;
    std::vector<int> triggerTime;
};

// A parsed layout, before it is written into its level record.
struct LevelLayout {
    hv::Vector3 robotPosition;
    hv::Vector3 robotRotation;
    int aiCount = 0;
    std::vector<int> aiID;
    std::vector<int> selfGroup;
    std::vector<int> waitSeaGroup;
    std::vector<hv::Vector3> spawnPosition;
    std::vector<hv::Vector3> spawnRotation;
    std::vector<int> triggerTime;
};

class LevelData {
public:
    static constexpr int nCount = 60;
    static constexpr const char* resourceName = "GameData/LevelData";
    static constexpr const char* levelInfoPrefix = "GameData/LevelInfo/level";

    static bool init();
    static bool loadData();
    static std::shared_ptr<LevelStruct> getLevelData(int levelD);
    static const RecordList<LevelStruct>& list() { return DataLevel; }

    // Reads level levelID's layout into its level record. On a missing or malformed layout it
    // logs the resource, line and column, leaves the record as it was and returns false.
    static bool loadLevelInfoFile(int levelID);
    // Parses a layout text (no record is touched).
    static bool parseLevelInfo(const std::string& resource, const std::string& text, LevelLayout& out);
    // Reads and parses every level's layout without keeping them: the start-up check that
    // refuses a malformed layout before any battle.
    static bool checkLevelInfoFiles();
    // The points of "GameData/LevelInfo/level<N>Aim" (a count, then one point per line); empty
    // when the resource is missing or malformed.
    static std::vector<hv::Vector3> getLevelAim(int levelID);
    static std::vector<hv::Vector3> parseLevelAim(const std::string& resource, const std::string& text);

    static std::string levelInfoResourceName(int levelID);

    static inline std::string levelOriginData;
    static inline RecordList<LevelStruct> DataLevel;
    static inline std::string levelInfoOriginData;  // the last layout read
};

// The running battle's level.
class LeveLControl {
public:
    // Reads the layout of the battle driver's current level and takes its record.
    static bool init(int currentLevelID);
    static inline int m_levelID = 0;
    static inline std::shared_ptr<LevelStruct> m_level;
};
