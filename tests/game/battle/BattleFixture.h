// Shared set-up of the battle tests: a headless engine with every module on a fresh data folder,
// the design data and saves loaded, the kept services of the gate scene, and the test arena
// (data/scenes/TestArena.json) as the battle scene of any level.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Behaviour.h"
#include "foundation/data/GameTypes.h"
#include "harness/Harness.h"
#include "math/Math.h"

class GameController;
class RobotControl;

// Counts the triggers that enter its object's colliders: the shots that strike it.
struct StrikeCount : hv::Behaviour {
    int n = 0;
    void onTriggerEnter(hv::Collider&) override { ++n; }
};

// An 8 x 8 wall on the "Wall" layer, 0.3 units thick along `facing`, centred at `at`.
StrikeCount* thinWall(hv::Vector3 at, hv::Vector3 facing);

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    hv::testing::Harness& h() { return *harness_; }
    // The battle scenes the resources carry, as (name, text): the test arena unless a test asks
    // for others.
    virtual std::vector<std::pair<std::string, std::string>> battleScenes() const;
    // Loads the scene (the test arena by default) as the battle of level `level` (the robot and
    // gear as saved) and runs its first frame: wired, and held by the pause that ends the frame.
    void startLevel(int level, const std::string& scene = "TestArena");
    // Ends the loading hold as the loading screen does.
    void play();
    // startLevel and play, with the enemy robots and the boss held as the driver's pause holds
    // them, so that only what the test does moves the player's robot.
    void startHeldLevel(int level, const std::string& scene = "TestArena");
    void stepSeconds(double s) { harness_->stepSeconds(s); }
    void stepFrames(int n) { harness_->stepFrames(n); }
    GameController& driver();
    RobotControl& robot();
    // Error lines logged so far, as text (empty when none).
    std::string errors() const;

    static constexpr double kFrame = 0.02;

private:
    std::unique_ptr<hv::testing::TempDir> resources_;
    std::unique_ptr<hv::testing::Harness> harness_;
};

// Cases of one robot group at one quality level, named "Robot<group>At<High|Worst|...>".
using RobotAtQuality = std::tuple<int, Quality>;
std::string robotAtQualityName(const ::testing::TestParamInfo<RobotAtQuality>& p);
// A quality level printed by its name in test listings ("Worst"), not as the enum's bytes.
void PrintTo(Quality q, std::ostream* os);
