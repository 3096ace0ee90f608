// A frame's crowd update with 50 agents roaming an arena with walls and cover.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Behaviour.h"
#include "core/Shapes.h"
#include "harness/Harness.h"
#include "math/Random.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavModule.h"

using namespace hv;

namespace {

// Builds a box source by scaling the shared cube mesh by the box's size and moving it to the
// centre. This fills min to max exactly because the cube is taken to span -0.5 to 0.5 on each
// axis.
NavMeshBuildSource box(Vector3 min, Vector3 max) {
    const ShapeMesh& cube = Shapes::mesh(ShapeKind::Cube);
    NavMeshBuildSource s;
    const Vector3 size = max - min, centre = (min + max) * 0.5f;
    for (const Vector3& p : cube.positions) s.vertices.push_back(centre + Vector3::Scale(p, size));
    for (std::uint32_t i : cube.indices) s.indices.push_back(static_cast<int>(i));
    return s;
}

// The range stays 5 units inside the edge of the 100 x 100 ground, and y = 0 is the ground's top
// face.
Vector3 randomPoint() { return {Random::range(-45.0f, 45.0f), 0.0f, Random::range(-45.0f, 45.0f)}; }

// Picks a new destination whenever the last one is reached, as the game's roaming robots do.
class Roamer final : public Behaviour {
public:
    NavMeshAgent* agent = nullptr;
    void update() override {
        // Both tests are needed: while a path is still being planned the agent may have none yet,
        // and without the first test a new destination would be requested every frame.
        if (!agent->pathPending() && !agent->hasPath()) agent->setDestination(randomPoint());
    }
};

// The harness is declared first, so it is destroyed last; nav and the roamers are plain pointers
// to objects this struct does not own.
struct Arena {
    hv::testing::Harness h;
    NavModule* nav = nullptr;
    std::vector<Roamer*> roamers;
    explicit Arena(int agents) {
        auto m = std::make_unique<NavModule>();
        // Taken before the move below, which leaves m empty.
        nav = m.get();
        h.engine().addModule(std::move(m));
        std::vector<NavMeshBuildSource> geo{box({-50, -1, -50}, {50, 0, 50})};
        // Seven walls and seven cover blocks, 12 units apart: i = 3 puts a wall at x 35.5 to 36.5
        // and cover at x 40 to 43.
        for (int i = -3; i <= 3; ++i) {
            geo.push_back(box({i * 12.0f - 0.5f, 0, -30}, {i * 12.0f + 0.5f, 3, -5}));   // walls
            geo.push_back(box({i * 12.0f + 4, 0, 10}, {i * 12.0f + 7, 2, 13}));         // cover
        }
        // Baked before any agent exists, so agents start with a mesh to plan on.
        NavMesh::bake(geo);
        for (int i = 0; i < agents; ++i) {
            GameObject* go = GameObject::create("Robot");
            go->transform().setPosition(randomPoint());
            auto* a = go->addComponent<NavMeshAgent>();
            a->setSpeed(Random::range(3.0f, 8.0f));
            roamers.push_back(go->addComponent<Roamer>());
            // Set before the first frame is stepped, since update uses the pointer unchecked.
            roamers.back()->agent = a;
        }
        h.stepFrames(120);  // paths planned, agents under way
    }
};

void BM_CrowdUpdate50Agents(benchmark::State& state) {
    Arena arena(50);
    for (auto _ : state) {
        // The engine is not stepped in this loop, so the roamers are updated by hand; otherwise
        // agents would arrive and stay idle, and the crowd update would get cheaper as the run
        // went on.
        for (Roamer* r : arena.roamers) r->update();  // new destinations for those that arrived
        arena.nav->afterLateUpdate();
    }
    state.SetLabel("crowd update + re-targeting, 50 roaming agents");
}
BENCHMARK(BM_CrowdUpdate50Agents)->Unit(benchmark::kMicrosecond);

void BM_Frame50Agents(benchmark::State& state) {
    Arena arena(50);
    // Here the engine's own step updates the roamers and the nav module, so neither is called
    // directly.
    for (auto _ : state) arena.h.engine().step();
    state.SetLabel("whole engine frame, 50 roaming agents");
}
BENCHMARK(BM_Frame50Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
