// The game's own arenas as the battle scene of a test: the scenes the build list carries after
// Gate, Loading and Main, the first level fought in each, and a fixture run once per arena.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "foundation/data/LevelData.h"

inline std::vector<std::string> gameArenas() {
    std::vector<std::string> out;
    std::ifstream in(std::string(HV_RESOURCE_DIR) + "/scenes/build.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("scenes"))
        for (size_t i = 3; i < doc["scenes"].size(); ++i) out.push_back(doc["scenes"][i].get<std::string>());
    return out;
}

// 0 when no level is fought in the scene.
inline int levelFoughtIn(const std::string& scene) {
    for (int i = 1; i <= 60; ++i)
        if (auto row = LevelData::getLevelData(i); row && row->mapStr == scene) return i;
    return 0;
}

// Its cases are the arenas, named by their scenes:
// INSTANTIATE_TEST_SUITE_P(Arenas, Suite, ::testing::ValuesIn(gameArenas()), arenaName).
class GameArenaTest : public BattleTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::vector<std::pair<std::string, std::string>> battleScenes() const override {
        return {{GetParam(), hv::testing::gameScene(GetParam())}};
    }
};

inline std::string arenaName(const ::testing::TestParamInfo<std::string>& p) { return p.param; }
