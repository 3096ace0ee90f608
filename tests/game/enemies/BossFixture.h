// Shared set-up of the boss tests: a headless engine with every module, the design data, the
// scene-effect service with its explosion and warning pools, the live-projectile container, a
// small arena (data/bossScenes/BossTestArena.json: ground, one wall block, six route points) and a
// stand-in for the player's robot that records what the boss does to it through the battle kit's
// slots. There is no battle driver: the tests drive the boss themselves.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_kit/PlayerRobotState.h"
#include "harness/Harness.h"

class BossControl;

// The player's robot as the boss sees it: a capsule on "PlayerRobot" with its aim and leg nodes.
class StandInRobot : public PlayerRobotState {
public:
    void awake() override { registerInstance(); }
    void update() override { thisPosition = transform().position(); }
};

struct RobotHit {
    float damage;
    int type;
};

class BossTest : public ::testing::Test {
public:
    hv::testing::Harness& h() { return *harness_; }

protected:
    void SetUp() override;
    void TearDown() override;

    void stepSeconds(double s) { harness_->stepSeconds(s); }
    void stepFrames(int n) { harness_->stepFrames(n); }
    // A boss of the template enemies/<name> with the AI row aiID, set up at `at`.
    BossControl* spawnBoss(const std::string& name, int aiID, hv::Vector3 at = {0, 0, 40});
    // Moves the stand-in robot (its feet) to p.
    void placeRobot(hv::Vector3 p);
    StandInRobot& robot() { return *robot_; }
    float damageTaken() const;
    std::string errors() const;


public:
    static constexpr double kFrame = 0.02;

protected:
    // What the slots were asked.
    static inline std::vector<RobotHit> hits;
    static inline int pushBacks = 0;
    static inline int shakes = 0;
    static inline int reports = 0;
    static inline bool battleOver = false;
    struct Summon {
        int aiID;
        hv::Vector3 at;
    };
    static inline std::vector<Summon> summons;

private:
    std::unique_ptr<hv::testing::TempDir> resources_;
    std::unique_ptr<hv::testing::Harness> harness_;
    StandInRobot* robot_ = nullptr;
};
