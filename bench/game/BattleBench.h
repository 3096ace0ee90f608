// The start of the battle benchmarks: a headless engine with every module at one fixed step per
// frame, the design data, high effect quality and the battle's kept services, then the battle
// scene of level `level` wired by its driver (its first frame run). Past the first level, the
// first battle's lessons are over, as for a player who got there. `equip`, if given, chooses the
// robot and its gear once the saves are read; `options` the display (headless by default).
#pragma once

#include <memory>
#include <string>

#include "battle_driver/GameController.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "enemies/AIControl.h"
#include "foundation/scene/NewGameObject.h"
#include "foundation/data/SavedProgress.h"
#include "foundation/scene/SenceEffectControl.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "harness/Harness.h"
#include "runtime/Runtime.h"

inline std::unique_ptr<hv::testing::Harness> battleBenchStart(int level, const std::string& scene, void (*equip)() = nullptr,
                                                              const hv::RuntimeOptions& options = {}) {
    hv::testing::HarnessOptions o;
    o.frameTime = 0.02;  // one fixed step per frame
    auto harness = std::make_unique<hv::testing::Harness>(o);
    std::string error;
    installModules(harness->engine(), options, &error);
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

// Adds enemies to the driver's list until it holds `count`: AI robots of the six kinds with a
// flying unit every fourth, the i-th standing at at(i) facing the robot's side, all of them
// immortal so that the fight goes on.
inline void battleBenchEnemies(int count, hv::Vector3 (*at)(int i)) {
    GameController& g = *GameController::instance();
    NewGameObject& factory = *NewGameObject::Instance();
    for (int i = static_cast<int>(g.aiCtrl.size()); i < count; ++i) {
        bool flyer = i % 4 == 3;
        hv::GameObject* go = flyer ? factory.createFlyNPC(1 + i % 4) : factory.createAIRobots(1 + i % 6);
        AIControl* ai = go->getComponent<AIControl>();
        ai->aiIdInData = flyer ? 12 : 5 + i % 3;
        ai->originPosition = at(i);
        ai->originEluerAngles = {0, 180, 0};
        ai->init();
        g.aiCtrl.emplace_back(ai);
    }
    for (hv::Ref<AIControl>& r : g.aiCtrl) r->currentBloodNum = r->maxBloodNum = 1e9f;
}
