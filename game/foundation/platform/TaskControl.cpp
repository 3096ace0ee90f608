/*
 * Keeps three missions and the counters that measure them in static fields mirrored to
 * PlayerPrefs. init reads the saved ids, flags and counters back; newTaskID draws a fresh set and
 * clears the old progress. Progress comes in through the counter setters, lookOverTaskState
 * compares the counters with the targets and marks missions done, and setGetReward pays a done
 * one. A mission therefore becomes payable when a check has run, not at the moment its counter
 * reaches the target.
 */
#include "foundation/platform/TaskControl.h"

#include "base/Log.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "math/Random.h"
#include "platform/PlayerPrefs.h"
#include "platform/Commit.h"

using namespace hv;

namespace {
// The initialiser runs at program start for its side effect, setting the hook; the value itself
// carries nothing.
const bool registered = [] {
    FoundationHooks::taskControlInit = [] { TaskControl::init(); };
    return true;
}();

struct Counter {
    const char* key;
    int* value;
};

// Entry kind - 1 belongs to mission kind 1..8, so the order must follow the kinds: kind 4 reads
// entry 3, OVERLEVELNUM.
const std::array<Counter, 8>& counters() {
    static const std::array<Counter, 8> list{{
        {"KILLNPCNUM", &TaskControl::killNPCNum},
        {"KILLNPCROBOTNUM", &TaskControl::killNPCRobotNum},
        {"KILLNPCFLYNUM", &TaskControl::killNPCFlyNum},
        {"OVERLEVELNUM", &TaskControl::overLevelNum},
        {"OVERWIPEOUTNUM", &TaskControl::overWipeOutNum},
        {"OVERDEFENSENUM", &TaskControl::overDefenseNum},
        {"OVERSNIPENUM", &TaskControl::overSnipeNum},
        {"OVERBOSSNUM", &TaskControl::overBossNum},
    }};
    return list;
}

// Writes field and preference together so that they agree. A negative n is ignored; kind must be
// 1..8, since kind - 1 is the array index.
void setCounter(int kind, int n) {
    if (n < 0) return;
    const Counter& c = counters()[static_cast<size_t>(kind - 1)];
    *c.value = n;
    PlayerPrefs::setInt(c.key, n);
}

// A missing key leaves the field alone, so without saved ids the built-in 1, 4 and 7 stay in
// force.
void readInt(const char* key, int& field) {
    if (PlayerPrefs::hasKey(key)) field = PlayerPrefs::getInt(key, field);
}

const char* kIdKeys[3] = {"TASKIDONE", "TASKIDTWO", "TASKIDTHREE"};
int* idFields[3] = {&TaskControl::taskIDOne, &TaskControl::taskIDTwo, &TaskControl::taskIDThree};

// Entry i must belong to idFields[i], because flags and records use the same index. Needed again
// whenever an id changes.
void loadTasks() {
    TaskControl::tasks.clear();
    for (int* id : idFields) TaskControl::tasks.push_back(TaskData::getTaskData(*id));
}
}  // namespace

std::string TaskControl::overStateKey(int mission) { return str("CURRENTOVERTASKSTATE_0", mission); }
std::string TaskControl::getStateKey(int mission) { return str("CURRENTGETTASKSTATE_0", mission); }

// Touches memory only: the counters are zeroed directly and not through setCounter, so the saved
// preferences remain for a later init.
void TaskControl::resetState() {
    tasks.clear();
    currentGetTaskState = {};
    currentOverTaskState = {};
    currentTaskRecord = {};
    taskIDOne = 1;
    taskIDTwo = 4;
    taskIDThree = 7;
    for (const Counter& c : counters()) *c.value = 0;
    hasTackOver = false;
}

void TaskControl::init() {
    // The ids come first because loadTasks looks the missions up by them.
    for (int i = 0; i < 3; ++i) readInt(kIdKeys[i], *idFields[i]);
    loadTasks();
    for (int i = 0; i < 3; ++i) {
        currentOverTaskState[static_cast<size_t>(i)] = PlayerPrefs::getInt(overStateKey(i + 1), 0);
        currentGetTaskState[static_cast<size_t>(i)] = PlayerPrefs::getInt(getStateKey(i + 1), 0);
    }
    for (const Counter& c : counters()) readInt(c.key, *c.value);
}

// The bounds are inclusive: grade 5 is tier 1, grade 6 is tier 2, and 36 or more is tier 5. Zero
// and negative grades fall into tier 1.
int TaskControl::tierForGrade(int grade) {
    if (grade <= 5) return 1;
    if (grade <= 10) return 2;
    if (grade <= 20) return 3;
    if (grade <= 35) return 4;
    return 5;
}

void TaskControl::newTaskID() {
    Commit::Scope change;  // the three missions, their flags and counters are stored as one
    int a, b, c;
    // Repeats until the three kinds differ. Kind 3 lies in both ranges, so a can clash with b or
    // c, just as b can with c.
    do {
        a = Random::rangeInclusive(1, 3);
        b = Random::rangeInclusive(3, 8);
        c = Random::rangeInclusive(3, 8);
    } while (a == b || a == c || b == c);
    int tier = tierForGrade(GameData::gradeNum);
    // Each kind owns a block of five ids, one per tier. At grade 12 the tier is 3, and kinds 2, 5
    // and 8 give ids 8, 23 and 38.
    taskIDOne = (a - 1) * 5 + tier;
    taskIDTwo = (b - 1) * 5 + tier;
    taskIDThree = (c - 1) * 5 + tier;
    currentOverTaskState = {};
    currentGetTaskState = {};
    saveCurrentOverTaskState();
    saveCurrentGetTaskState();
    loadTasks();
    // Counts gathered for the old missions could otherwise complete the new ones at the next
    // check.
    for (int kind = 1; kind <= 8; ++kind) setCounter(kind, 0);
    saveTaskIDData();
}

int TaskControl::setGetReward(int index) {
    if (index < 1 || index > 3) return 0;
    size_t i = static_cast<size_t>(index - 1);
    if (i >= tasks.size() || !tasks[i]) return 0;
    // Only a done mission pays, and only once.
    if (currentOverTaskState[i] != 1 || currentGetTaskState[i] != 0) return 0;
    int reward = tasks[i]->taskReward;
    Commit::Scope change;  // the diamonds and the claimed flag are stored as one
    GameData::AddDiamond(reward);
    currentGetTaskState[i] = 1;
    saveCurrentGetTaskState();
    return reward;
}

// record is written only for a mission of a known kind; otherwise it keeps its earlier value.
bool TaskControl::lookThisOverTaskState(const std::shared_ptr<TaskStruct>& task, int& record) {
    if (!task) return false;
    int counter = counterOf(task->taskType);
    if (counter < 0) return false;
    record = counter;
    return counter >= task->taskNum;
}

void TaskControl::lookOverTaskState() {
    if (tasks.empty()) return;
    hasTackOver = false;
    for (size_t i = 0; i < 3 && i < tasks.size(); ++i) {
        bool reached = lookThisOverTaskState(tasks[i], currentTaskRecord[i]);
        // Done is latched: a counter that is later set lower does not take it back.
        if (currentOverTaskState[i] == 0 && reached) currentOverTaskState[i] = 1;
        if (currentOverTaskState[i] == 1 && currentGetTaskState[i] == 0) hasTackOver = true;
    }
    saveCurrentOverTaskState();
}

void TaskControl::saveCurrentOverTaskState() {
    for (int i = 0; i < 3; ++i) PlayerPrefs::setInt(overStateKey(i + 1), currentOverTaskState[static_cast<size_t>(i)]);
}

void TaskControl::saveCurrentGetTaskState() {
    for (int i = 0; i < 3; ++i) PlayerPrefs::setInt(getStateKey(i + 1), currentGetTaskState[static_cast<size_t>(i)]);
}

void TaskControl::saveTaskIDData() {
    for (int i = 0; i < 3; ++i) PlayerPrefs::setInt(kIdKeys[i], *idFields[i]);
}

// setCounter refuses negative values, so -1 cannot be confused with stored progress.
int TaskControl::counterOf(int taskType) {
    if (taskType < 1 || taskType > 8) return -1;
    return *counters()[static_cast<size_t>(taskType - 1)].value;
}

void TaskControl::setKillNPCNum(int n) { setCounter(1, n); }
void TaskControl::setKillNPCRobotNum(int n) { setCounter(2, n); }
void TaskControl::setKillNPCFlyNum(int n) { setCounter(3, n); }
void TaskControl::setOverLevelNum(int n) { setCounter(4, n); }
void TaskControl::setOverWipeOutNum(int n) { setCounter(5, n); }
void TaskControl::setOverDefenseNum(int n) { setCounter(6, n); }
void TaskControl::setOverSnipeNum(int n) { setCounter(7, n); }
void TaskControl::setOverBossNum(int n) { setCounter(8, n); }
