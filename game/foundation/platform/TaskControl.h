// The three daily missions and the eight progress counters, kept in preference keys.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"

class TaskControl {
public:
    static constexpr int currentTaskCount = 3;
    static inline int nCountTask = 30;

    static inline std::vector<std::shared_ptr<TaskStruct>> tasks;  // mission 1, 2, 3 (an entry may be empty)
    static inline std::array<int, 3> currentGetTaskState{};   // 1 once the reward was claimed
    static inline std::array<int, 3> currentOverTaskState{};  // 1 once the mission was seen done
    static inline std::array<int, 3> currentTaskRecord{};     // progress at the last check

    static inline int taskIDOne = 1;
    static inline int taskIDTwo = 4;
    static inline int taskIDThree = 7;

    static inline int killNPCNum = 0;
    static inline int killNPCRobotNum = 0;
    static inline int killNPCFlyNum = 0;
    static inline int overLevelNum = 0;
    static inline int overWipeOutNum = 0;
    static inline int overDefenseNum = 0;
    static inline int overSnipeNum = 0;
    static inline int overBossNum = 0;

    // Set by the progress check when a mission is done and its reward not yet claimed; the
    // daily-missions screen reads it as its marker.
    static inline bool hasTackOver = false;

    static void init();
    static void newTaskID();
    // Pays mission index (1..3) when it is done and not yet claimed, and marks it claimed.
    // Returns the diamonds paid (0 when nothing was paid).
    static int setGetReward(int index);
    static void lookOverTaskState();

    static void saveCurrentOverTaskState();
    static void saveCurrentGetTaskState();
    static void saveTaskIDData();

    static void setKillNPCNum(int n);
    static void setKillNPCRobotNum(int n);
    static void setKillNPCFlyNum(int n);
    static void setOverLevelNum(int n);
    static void setOverWipeOutNum(int n);
    static void setOverDefenseNum(int n);
    static void setOverSnipeNum(int n);
    static void setOverBossNum(int n);

    // The counter of a mission kind; -1 for a value that names no kind.
    static int counterOf(int taskType);
    // Tier 1..5 of the missions drawn for a grade.
    static int tierForGrade(int grade);
    // Back to the built-in defaults, as in a new process.
    static void resetState();

    static std::string overStateKey(int mission);  // "CURRENTOVERTASKSTATE_0" + mission
    static std::string getStateKey(int mission);   // "CURRENTGETTASKSTATE_0" + mission

private:
    static bool lookThisOverTaskState(const std::shared_ptr<TaskStruct>& task, int& record);
};
