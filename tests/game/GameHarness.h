// The common start of the game's fixtures (battle, enemies, bosses): a headless engine with every
// module over the given resources folder, fresh game state, the design data loaded, and effects at
// the highest quality. Test set-ups call it and return when it has failed:
//     startGameHarness(harness_, *resources_, kFrame);
//     if (HasFatalFailure()) return;
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "harness/Harness.h"
#include "runtime/Runtime.h"

inline void startGameHarness(std::unique_ptr<hv::testing::Harness>& harness, const hv::testing::TempDir& resources,
                             double frameTime) {
    hv::testing::HarnessOptions o;
    o.frameTime = frameTime;
    o.resourceDir = resources.path();
    GameData::resetState();
    harness = std::make_unique<hv::testing::Harness>(o);
    std::string error;
    ASSERT_TRUE(installModules(harness->engine(), {}, &error)) << error;
    ASSERT_TRUE(GameData::init()) << harness->log().text();
    GlobalData::qualityLevel = Quality::High;
}
