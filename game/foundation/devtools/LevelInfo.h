// Level-layout authoring: LevelInfo is the in-scene model of one layout, edited with markers;
// ChooseLevel converts layout files into cleaned copies without the blocks that name no enemy.
#pragma once

#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "math/Math.h"

class LevelInfo : public hv::Behaviour {
public:
    hv::Ref<hv::GameObject> robot;
    std::vector<hv::Ref<hv::GameObject>> objList;
    std::string levelName = "New Level";
    int aiCount = 0;
    hv::Vector3 robotPosition;
    hv::Quaternion robotRotation;
    std::vector<int> levelAiID, aiID, selfGroup, waitSeaGroup;
    std::vector<hv::Vector3> spawnPosition;
    std::vector<hv::Quaternion> spawnRotation;
    std::vector<int> triggerTime;
    bool hasInitial = false;

    void createRobot();
    void AddAI();
    void ReduceAI();

    void fields(hv::Fields& f) override;
};

class ChooseLevel : public hv::Behaviour {
public:
    // Layout resources to convert, e.g. "GameData/LevelInfo/level12".
    std::vector<std::string> levelDatas;
    hv::Vector3 robotPosition, robotRotation;
    int aiCount = 0;
    std::vector<int> aiID, levelAiID, selfGroup, waitSeaGroup;
    std::vector<hv::Vector3> spawnPosition, spawnRotation;
    std::vector<int> triggerTime;
    std::string levelInfoOriginData;

    static constexpr const char* outputFolderName = "LevelChoose";

    void start() override { init(); }
    // Converts every resource of levelDatas into <persistent-data folder>/LevelChoose/.
    void init();
    // Converts into outputDir (created when missing); returns the number of files written.
    int convertAll(const std::string& outputDir);
    // The cleaned text of one layout; false (after an error naming the resource and line) when
    // the layout is malformed.
    bool convert(const std::string& resource, const std::string& text, std::string& out);
    // Output file name for a resource: its last path part with the first letter replaced by
    // "L", plus ".txt" ("GameData/LevelInfo/level12" -> "Level12.txt"); "" for a name that is
    // not a plain file name.
    static std::string outputName(const std::string& resource);
    static std::string formatVector(hv::Vector3 v);

    void fields(hv::Fields& f) override;
};
