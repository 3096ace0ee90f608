/*
 * Loads the level table and, on demand, the text layout of a single level with its start position
 * and enemies, or its list of aim points. The table must be loaded first, because
 * loadLevelInfoFile() writes the parsed layout into the existing LevelStruct, which is shared with
 * everyone who looked that level up. Parsing is kept apart from loading and storing, so the same
 * parser serves both the game and a check over all levels. A layout is a plain list of lines:
 * position, rotation, enemy count, then seven lines per enemy.
 */
#include "foundation/data/LevelData.h"

#include "foundation/data/TableReader.h"
#include "platform/Resources.h"

using namespace hv;
using namespace DesignRange;

namespace {

// Reads a line of three comma-separated floats within -limit..limit; fields after the third are
// ignored.
Vector3 readVector(TableRow& row, float limit) {
    // Read in separate statements because the order in which function arguments are evaluated is
    // unspecified; this way the columns are taken from left to right.
    float x = row.real(0, -limit, limit);
    float y = row.real(1, -limit, limit);
    float z = row.real(2, -limit, limit);
    return Vector3(x, y, z);
}

// Ten full turns either way, so angles need not be reduced to a single turn.
constexpr float kDegrees = 3600.0f;

}  // namespace

bool LevelData::init() { return TableReader::loadResourceText(resourceName, levelOriginData) && loadData(); }

// Fills just the table part of a level; the enemies and the robot's start stay unset until
// loadLevelInfoFile() runs for it. Column 1 is not read.
bool LevelData::loadData() {
    return buildTableRecords(resourceName, levelOriginData, nCount, DataLevel,
                             [](LevelStruct& r, TableRow& row, int id) {
                                 r.levelID = id;
                                 // The bounds 1..4 make the cast land on a named LevelMode.
                                 r.currentLevelMode = static_cast<LevelMode>(row.integer(2, 1, 4));
                                 r.mapStr = row.text(3);
                                 // Tests ok() first, so a row that has already failed does not get
                                 // a second complaint about its scene name.
                                 if (row.ok() && !Resources::isValidName("scenes/" + r.mapStr))
                                     row.fail(3, str("\"", r.mapStr, "\" is not a scene name"));
                                 r.levelName = row.text(4);
                                 r.levelIntr = row.text(5);
                                 r.rewardGoldNum = row.integer(6, 0, kAmount);
                                 r.evaluateOneType = row.integer(7);  // the panels show nothing for an unknown kind
                                 r.evaluateOneNum = row.integer(8, 0, kAmount);
                                 r.evaluateTwoType = row.integer(9);
                                 r.evaluateTwoNum = row.integer(10, 0, kAmount);
                                 r.baseExperienceNum = row.integer(11, 0, kAmount);
                             });
}

// Level ids count from 1; 0, negative ids and ids past the table give an empty pointer.
std::shared_ptr<LevelStruct> LevelData::getLevelData(int levelD) {
    if (levelD < 1 || levelD > static_cast<int>(DataLevel.size())) return nullptr;
    return DataLevel[static_cast<size_t>(levelD - 1)];
}

std::string LevelData::levelInfoResourceName(int levelID) { return str(levelInfoPrefix, levelID); }

// Clears out first, so an object can be reused, but on failure it may be left partly filled and
// must not be used. The lines are views into text, which has to stay alive during the call.
bool LevelData::parseLevelInfo(const std::string& resource, const std::string& text, LevelLayout& out) {
    out = LevelLayout();
    std::vector<std::string_view> lines = TableReader::splitLines(text);
    // Returns false so that a caller can report and leave in one statement.
    auto missing = [&](int lineIndex, const char* what) {
        TableReader::reportError(resource, lineIndex, str("missing (", what, ")"));
        return false;
    };
    if (lines.size() < 3) return missing(static_cast<int>(lines.size()), "the layout needs at least 3 lines");

    TableRow position(resource, 0, lines[0]);
    out.robotPosition = readVector(position, kWorld);
    TableRow rotation(resource, 1, lines[1]);
    out.robotRotation = readVector(rotation, kDegrees);
    TableRow count(resource, 2, lines[2]);
    int n = count.integer(0, 0, kGroups);
    // Checked together after all three lines have been read, and before n is used for any size or
    // index.
    if (!position.ok() || !rotation.ok() || !count.ok()) return false;
    // Whole-number division counts the complete blocks of seven after the 3 leading lines. Two
    // enemies need 17 lines: with 16, 13 / 7 = 1 is too few; with 17, 14 / 7 = 2 passes. Extra
    // lines at the end are ignored.
    if (n > (static_cast<int>(lines.size()) - 3) / 7) {
        int needed = 3 + 7 * n;
        TableReader::reportError(resource, static_cast<int>(lines.size()),
                                 str("missing: ", n, " enemies need ", needed, " lines and the layout has ",
                                     lines.size()));
        return false;
    }
    out.aiCount = n;
    // The arrays run in parallel: index k means the same enemy in each of them.
    out.aiID.resize(static_cast<size_t>(n));
    out.selfGroup.resize(static_cast<size_t>(n));
    out.waitSeaGroup.resize(static_cast<size_t>(n));
    out.spawnPosition.resize(static_cast<size_t>(n));
    out.spawnRotation.resize(static_cast<size_t>(n));
    out.triggerTime.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        size_t k_ = static_cast<size_t>(k);
        int base = 3 + 7 * k;  // line base holds the enemy's level id, which is not read
        TableRow id(resource, base + 1, lines[static_cast<size_t>(base + 1)]);
        out.aiID[k_] = id.integer(0, 1, AIData::nCount);
        TableRow group(resource, base + 2, lines[static_cast<size_t>(base + 2)]);
        out.selfGroup[k_] = group.integer(0, 0, kGroups);
        // The group has to be read before this line, since it decides what the wait number means
        // and which bounds apply.
        TableRow wait(resource, base + 3, lines[static_cast<size_t>(base + 3)]);
        // Group 0 waits for its own trigger (AITriggerType), a later group for a group.
        out.waitSeaGroup[k_] = out.selfGroup[k_] == 0 ? wait.integer(0, 1, 3) : wait.integer(0, 0, kGroups);
        TableRow spawn(resource, base + 4, lines[static_cast<size_t>(base + 4)]);
        out.spawnPosition[k_] = readVector(spawn, kWorld);
        TableRow turn(resource, base + 5, lines[static_cast<size_t>(base + 5)]);
        out.spawnRotation[k_] = readVector(turn, kDegrees);
        TableRow time(resource, base + 6, lines[static_cast<size_t>(base + 6)]);
        out.triggerTime[k_] = time.integer(0, 0, kDistance);  // seconds, or a trigger volume's number
        // Stops at the first enemy with a bad line, after all six of its lines have been read.
        if (!id.ok() || !group.ok() || !wait.ok() || !spawn.ok() || !turn.ok() || !time.ok()) return false;
    }
    return true;
}

// Works on local copies so that a layout that fails to load or parse leaves the level's record as
// it was. The kept text is replaced before parsing, though, so after a parse error it holds the
// new text while the record holds the old layout.
bool LevelData::loadLevelInfoFile(int levelID) {
    auto level = getLevelData(levelID);
    std::string resource = levelInfoResourceName(levelID);
    if (!level) {
        Log::error(str(resource, ": level ", levelID, " is not in the level table"));
        return false;
    }
    std::string text;
    if (!TableReader::loadResourceText(resource, text)) return false;
    levelInfoOriginData = std::move(text);
    LevelLayout layout;
    if (!parseLevelInfo(resource, levelInfoOriginData, layout)) return false;

    LevelStruct& r = *level;
    r.robotPosition = layout.robotPosition;
    r.robotRotation = layout.robotRotation;
    r.aiCount = layout.aiCount;
    r.levelAiID.resize(static_cast<size_t>(layout.aiCount));
    // Numbers the enemies from 1: three enemies give 1, 2, 3.
    for (int k = 0; k < layout.aiCount; ++k) r.levelAiID[static_cast<size_t>(k)] = k + 1;
    // The arrays are moved out of layout, which must not be read after this point.
    r.aiID = std::move(layout.aiID);
    r.selfGroup = std::move(layout.selfGroup);
    r.waitSeaGroup = std::move(layout.waitSeaGroup);
    r.spawnPosition = std::move(layout.spawnPosition);
    r.spawnRotation = std::move(layout.spawnRotation);
    r.triggerTime = std::move(layout.triggerTime);
    return true;
}

// Parses each level's layout and throws the result away, leaving the records and the kept text
// untouched. It stops at the first failure, and returns true for an empty table, so it says
// nothing about whether the table itself was loaded.
bool LevelData::checkLevelInfoFiles() {
    LevelLayout layout;
    std::string text;
    for (int levelID = 1; levelID <= static_cast<int>(DataLevel.size()); ++levelID) {
        std::string resource = levelInfoResourceName(levelID);
        if (!TableReader::loadResourceText(resource, text)) return false;
        if (!parseLevelInfo(resource, text, layout)) return false;
    }
    return true;
}

// An empty result can mean a failed load, a bad line or a count of 0; callers cannot tell them
// apart. The aim text replaces the layout text in levelInfoOriginData, as both share that string.
std::vector<Vector3> LevelData::getLevelAim(int levelID) {
    std::string resource = str(levelInfoResourceName(levelID), "Aim");
    std::string text;
    if (!TableReader::loadResourceText(resource, text)) return {};
    levelInfoOriginData = std::move(text);
    return parseLevelAim(resource, levelInfoOriginData);
}

std::vector<Vector3> LevelData::parseLevelAim(const std::string& resource, const std::string& text) {
    std::vector<Vector3> points;
    std::vector<std::string_view> lines = TableReader::splitLines(text);
    if (lines.empty()) {
        TableReader::reportError(resource, 0, "missing (the point count)");
        return points;
    }
    TableRow count(resource, 0, lines[0]);
    int n = count.integer(0);
    if (!count.ok()) return points;
    // The count is read without bounds, so it is checked here before it sizes anything. Five lines
    // are the count and 4 points, so n may be at most 4; the negative test also keeps the cast in
    // reserve() from becoming huge.
    if (n < 0 || n > static_cast<int>(lines.size()) - 1) {
        TableReader::reportError(resource, static_cast<int>(lines.size()), str("missing: ", n, " points announced"));
        return points;
    }
    points.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        TableRow row(resource, i, lines[static_cast<size_t>(i)]);
        Vector3 p = readVector(row, kWorld);
        // One bad point discards the whole list, so callers never get a shortened one.
        if (!row.ok()) return {};
        points.push_back(p);
    }
    return points;
}

// m_level is set even when the layout fails to load, so a false result can come with a valid
// pointer whose layout is unset or from an earlier load. It is empty when the id is not in the
// table.
bool LeveLControl::init(int currentLevelID) {
    m_levelID = currentLevelID;
    bool ok = LevelData::loadLevelInfoFile(m_levelID);
    m_level = LevelData::getLevelData(m_levelID);
    return ok;
}
