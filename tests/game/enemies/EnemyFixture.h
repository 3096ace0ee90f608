// Shared set-up of the enemy tests: a headless engine with every module, the design data, and a
// small yard (data/scenes/EnemyYard.json: a 120 x 120 floor, a cover wall across x -12..12 at
// z = 20, and a platform 4 high at (40, -30) joined to the floor by a jump link at x = 40). The
// battle is the fixture's own: it answers the enemies' questions (mode, building, snipe target,
// arena, enemies in play) and counts the reports, in place of a battle driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "battle_kit/PlayerRobotState.h"
#include "harness/Harness.h"
#include "math/Math.h"

namespace hv {
inline std::ostream& operator<<(std::ostream& o, Vector3 v) { return o << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace hv

class AIControl;
class NPCControl;
class NPCDefense;
class NPCSnipe;

// The player's robot as the enemies see it: a capsule on the layer PlayerRobot with its damage
// point 4 up.
class StandInRobot : public PlayerRobotState {
public:
    void awake() override;
    void update() override { thisPosition = transform().position(); }
    void moveTo(hv::Vector3 p);
};

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest();
    ~EnemyTest() override;
    void SetUp() override;
    void TearDown() override;

    hv::testing::Harness& h() { return *harness_; }
    void stepSeconds(double s) { harness_->stepSeconds(s); }
    void stepFrames(int n) { harness_->stepFrames(n); }
    bool stepUntil(const std::function<bool()>& pred, double maxSeconds) { return harness_->stepUntil(pred, maxSeconds); }

    // The player's robot at p; with collider false it has no body (rays pass through it).
    StandInRobot& placeRobot(hv::Vector3 p, bool collider = true);
    // An AI robot (template enemies/AIRobot1, or FlyNPC1 for a flying unit) of AI row `row`,
    // spawned at p facing -z and configured (init), in play.
    AIControl& spawnAI(int row, hv::Vector3 p, bool flyer = false);
    // The defended building (AI row 161) at p, or the snipe target (row 174) at p.
    NPCDefense& spawnBuilding(hv::Vector3 p);
    NPCSnipe& spawnSnipe(hv::Vector3 p);
    // A scene with one snipe path through these points (a SenceControl holding it).
    void addSnipePath(std::initializer_list<hv::Vector3> points);
    std::string errors() const;

    // What the fixture's battle answers and counts.
    static inline int levelMode = 1;
    static inline hv::Vector2 arena{180.0f, 180.0f};
    static inline bool ended = false;
    static inline int reports = 0;  // successOrLose calls
    static inline std::vector<hv::Ref<AIControl>> enemies;
    static inline hv::Ref<NPCDefense> building;
    static inline hv::Ref<NPCSnipe> snipe;

    static constexpr double kFrame = 0.02;

private:
    std::unique_ptr<hv::testing::TempDir> resources_;
    std::unique_ptr<hv::testing::Harness> harness_;
    struct Saved;
    std::unique_ptr<Saved> saved_;
};
