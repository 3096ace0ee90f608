// The start of the battle benchmarks: a headless engine with every module at one fixed step per
// frame, the design data, high effect quality and the battle's kept services, then the battle
// scene of level `level` wired by its driver (its first frame run). Past the first level, the
// first battle's lessons are over, as for a player who got there. `equip`, if given, chooses the
// robot and its gear once the saves are read.
#pragma once

#include <memory>
#include <string>

#include "core/Template.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "harness/Harness.h"
#include "runtime/Runtime.h"

inline std::unique_ptr<hv::testing::Harness> battleBenchStart(int level, const std::string& scene, void (*equip)() = nullptr) {
    hv::testing::HarnessOptions o;
    o.frameTime = 0.02;  // one fixed step per frame
    auto harness = std::make_unique<hv::testing::Harness>(o);
    std::string error;
    installModules(harness->engine(), {}, &error);
    GameData::init();
    GlobalData::qualityLevel = Quality::High;
    for (const char* s : {"services/NewGameObject", "services/PlaySoundControl", "services/PlayMusicControl",
                          "services/SenceEffectControl"})
        hv::instantiate(hv::TemplateRef(s));
    SenceEffectControl::Instance()->Init();
    if (level > 1)
        GameData::isOverNewPlayerLeadEnterGame = GameData::isOverNewPlayerLeadWalk = GameData::isOverNewPlayerLeadRotate =
            GameData::isOverNewPlayerLeadGun = GameData::isOverNewPlayerLeadMissile = GameData::isOverNewPlayerLeadFire = 1;
    GameData::currentPlayerLevel = PlayerLevelData::getPlayerLevelData(level);
    if (equip) equip();
    harness->engine().loadSceneNow(scene);
    harness->stepFrames(1);
    return harness;
}
