// Scenes: JSON under resources/scenes/, listed by build index in resources/scenes/build.json.
//   { "name": "Main", "settings": { ... read by engine modules ... }, "objects": [ node, ... ] }
// Loading replaces every object except those kept with dontDestroyOnLoad.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Coroutine.h"

namespace hv {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    std::string file;
    const nlohmann::json* data = nullptr;  // the whole scene document while modules read it
};

class SceneManager {
public:
    // Switches scene at the end of this frame. False when the scene is unknown.
    static bool loadScene(const std::string& name);
    static bool loadScene(int buildIndex);
    // Loads in the background; the switch happens when the operation completes (isDone).
    static AsyncOp loadSceneAsync(const std::string& name);
    static AsyncOp loadSceneAsync(int buildIndex);
    static const std::string& activeSceneName();
    static int activeSceneBuildIndex();
    static int sceneCountInBuildSettings();
    static std::string sceneNameByBuildIndex(int index);  // "" when out of range
    static int buildIndexOf(const std::string& name);     // -1 when not listed
};

}  // namespace hv
