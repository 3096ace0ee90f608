/*
 * Edits a level layout as scene markers and rewrites layout texts without their empty enemy
 * blocks. LevelInfo holds one enemy per index across several parallel lists, which AddAI and
 * ReduceAI grow and shrink together. ChooseLevel runs its conversion on start: convertAll loads
 * each resource, convert parses it into the member lists and formats those lists back to text, and
 * the result goes to the output folder. Those members are scratch space shared by all the layouts,
 * so convert clears the lists on each run.
 */
#include "foundation/devtools/LevelInfo.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/data/TableReader.h"
#include "foundation/scene/MarkerShapes.h"
#include "platform/Application.h"
#include "platform/File.h"
#include "platform/Resources.h"

using namespace hv;

HV_REGISTER_COMPONENT(LevelInfo);
HV_REGISTER_COMPONENT(ChooseLevel);

// ---- LevelInfo

void LevelInfo::fields(Fields& f) {
    f("robot", robot);
    f("objList", objList);
    f("levelName", levelName);
    f("aiCount", aiCount);
    f("robotPosition", robotPosition);
    f("robotRotation", robotRotation);
    f("levelAiID", levelAiID);
    f("aiID", aiID);
    f("selfGroup", selfGroup);
    f("waitSeaGroup", waitSeaGroup);
    f("spawnPosition", spawnPosition);
    f("spawnRotation", spawnRotation);
    f("triggerTime", triggerTime);
    f("hasInitial", hasInitial);
}

void LevelInfo::createRobot() {
    GameObject* cube = MarkerShapes::createCube("Robot", &transform());
    robot = cube;
}

// Index k in every list describes the same enemy, so a new list must be pushed here and popped in
// ReduceAI as well. The first call on an empty model gives levelAiID 1 and a marker named AI1.
void LevelInfo::AddAI() {
    ++aiCount;
    levelAiID.push_back(static_cast<int>(levelAiID.size()) + 1);
    aiID.push_back(1);
    selfGroup.push_back(1);
    waitSeaGroup.push_back(0);
    spawnPosition.push_back(Vector3::zero);
    spawnRotation.push_back(Quaternion::identity);
    triggerTime.push_back(0);
    objList.push_back(MarkerShapes::createCube(str("AI", aiCount), &transform()));
}

void LevelInfo::ReduceAI() {
    if (aiCount == 0) return;
    --aiCount;
    auto dropLast = [](auto& v) {
        // pop_back on an empty vector is undefined, so a list shorter than aiCount is tolerated
        // here.
        if (!v.empty()) v.pop_back();
    };
    dropLast(levelAiID);
    dropLast(aiID);
    dropLast(selfGroup);
    dropLast(waitSeaGroup);
    dropLast(spawnPosition);
    dropLast(spawnRotation);
    dropLast(triggerTime);
    if (!objList.empty()) {
        // The marker is destroyed before its reference is popped, because the list is what leads
        // to it.
        if (GameObject* last = objList.back().get()) destroyImmediate(last);
        objList.pop_back();
    }
}

// ---- ChooseLevel

void ChooseLevel::fields(Fields& f) {
    f("levelDatas", levelDatas);
    f("robotPosition", robotPosition);
    f("robotRotation", robotRotation);
    f("aiCount", aiCount);
    f("aiID", aiID);
    f("levelAiID", levelAiID);
    f("selfGroup", selfGroup);
    f("waitSeaGroup", waitSeaGroup);
    f("spawnPosition", spawnPosition);
    f("spawnRotation", spawnRotation);
    f("triggerTime", triggerTime);
    f("levelInfoOriginData", levelInfoOriginData);
}

std::string ChooseLevel::formatVector(Vector3 v) {
    auto one = [](float x) {
        char buf[64];
        // A value such as -0.003 would otherwise print with a minus sign. The largest float needs
        // 39 digits, a sign and two decimals, which fits the buffer.
        double d = std::fabs(x) < 0.005 ? 0.0 : static_cast<double>(x);  // no "-0.00"
        std::snprintf(buf, sizeof buf, "%.2f", d);
        return std::string(buf);
    };
    return one(v.x) + "," + one(v.y) + "," + one(v.z);
}

std::string ChooseLevel::outputName(const std::string& resource) {
    size_t slash = resource.find_last_of('/');
    std::string base = slash == std::string::npos ? resource : resource.substr(slash + 1);
    // The extension is dropped so that it is not doubled at the end: "maps/level3.txt" becomes
    // "Level3.txt". A bare ".txt" is too short for this test and is refused below because of its
    // dot.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".txt") == 0) base.resize(base.size() - 4);
    if (base.empty()) return {};
    for (char c : base)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return {};
    base[0] = 'L';
    return base + ".txt";
}

bool ChooseLevel::convert(const std::string& resource, const std::string& text, std::string& out) {
    // The lines are views, so text must stay alive and unchanged until parsing ends.
    std::vector<std::string_view> lines = TableReader::splitLines(text);
    auto line = [&](size_t i, std::string_view& l) {
        if (i >= lines.size()) {
            TableReader::reportError(resource, static_cast<int>(i), "the layout ends early");
            return false;
        }
        l = lines[i];
        return true;
    };
    auto readInt = [&](size_t i, int& v) {
        std::string_view l;
        if (!line(i, l)) return false;
        if (!TableReader::parseInt(l, v)) {
            TableReader::reportError(resource, static_cast<int>(i), "expected a whole number");
            return false;
        }
        return true;
    };
    auto readVector = [&](size_t i, Vector3& v) {
        std::string_view l;
        if (!line(i, l)) return false;
        std::vector<std::string_view> parts = TableReader::splitFields(l);
        if (parts.size() != 3 || !TableReader::parseFloat(parts[0], v.x) || !TableReader::parseFloat(parts[1], v.y) ||
            !TableReader::parseFloat(parts[2], v.z)) {
            TableReader::reportError(resource, static_cast<int>(i), "expected three numbers x,y,z");
            return false;
        }
        return true;
    };

    if (!readVector(0, robotPosition) || !readVector(1, robotRotation) || !readInt(2, aiCount)) return false;
    // This must come before the loop, where casting a negative count to size_t would give a huge
    // bound.
    if (aiCount < 0) {
        TableReader::reportError(resource, 2, "the enemy count is negative");
        return false;
    }
    aiID.clear();
    levelAiID.clear();
    selfGroup.clear();
    waitSeaGroup.clear();
    spawnPosition.clear();
    spawnRotation.clear();
    triggerTime.clear();
    for (size_t i = 0; i < static_cast<size_t>(aiCount); ++i) {
        int id = 0;
        if (!readInt(7 * i + 4, id)) return false;
        // The rest of a skipped block is not parsed, so bad values there do not fail the layout.
        if (id <= 0) continue;
        int self = 0, wait = 0, trigger = 0;
        Vector3 pos, rot;
        if (!readInt(7 * i + 5, self) || !readInt(7 * i + 6, wait) || !readVector(7 * i + 7, pos) ||
            !readVector(7 * i + 8, rot) || !readInt(7 * i + 9, trigger))
            return false;
        aiID.push_back(id);
        // Numbers run from 1 without gaps: ids 5, 0, 7 keep 5 and 7, numbered 1 and 2.
        levelAiID.push_back(static_cast<int>(levelAiID.size()) + 1);
        selfGroup.push_back(self);
        waitSeaGroup.push_back(wait);
        spawnPosition.push_back(pos);
        spawnRotation.push_back(rot);
        triggerTime.push_back(trigger);
    }

    out.clear();
    out += formatVector(robotPosition) + "\n";
    out += formatVector(robotRotation) + "\n";
    // The count written is that of the kept enemies, while aiCount still holds the count read.
    // With ids 5, 0, 7 these are 2 and 3.
    out += std::to_string(aiID.size()) + "\n";
    for (size_t k = 0; k < aiID.size(); ++k) {
        out += std::to_string(levelAiID[k]) + "\n";
        out += std::to_string(aiID[k]) + "\n";
        out += std::to_string(selfGroup[k]) + "\n";
        out += std::to_string(waitSeaGroup[k]) + "\n";
        out += formatVector(spawnPosition[k]) + "\n";
        out += formatVector(spawnRotation[k]) + "\n";
        out += std::to_string(triggerTime[k]) + "\n";
    }
    return true;
}

// A missing folder stops the whole run, but a resource that fails is skipped and the others still
// convert.
int ChooseLevel::convertAll(const std::string& outputDir) {
    if (!File::createDirectories(outputDir)) {
        Log::error(str("cannot create the folder ", outputDir));
        return 0;
    }
    int written = 0;
    for (const std::string& resource : levelDatas) {
        std::string name = outputName(resource);
        if (name.empty()) {
            Log::error(str("layout resource '", resource, "' does not make a file name; skipped"));
            continue;
        }
        auto text = Resources::loadText(resource);
        if (!text) {
            Log::error(str("layout resource '", resource, "' is missing"));
            continue;
        }
        levelInfoOriginData = *text;
        std::string out;
        // convert has already reported the reason, so nothing more is logged here.
        if (!convert(resource, levelInfoOriginData, out)) continue;
        std::string path = File::join(outputDir, name);
        if (!File::writeAllTextAtomic(path, out)) continue;
        ++written;
        Log::info("Success");
    }
    return written;
}

void ChooseLevel::init() {
    const std::string& base = Application::persistentDataPath();
    convertAll(File::join(base, outputFolderName));
}
