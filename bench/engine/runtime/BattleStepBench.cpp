// One fixed step of a busy battle: 50 navigation agents and 300 moving trigger projectiles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Behaviour.h"
#include "harness/Harness.h"
#include "math/Random.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavModule.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

using namespace hv;

namespace {

// Stays 20 units inside the edge of the 200 x 200 ground, at the height of its top face.
Vector3 randomPoint() { return {Random::range(-80.0f, 80.0f), 0.0f, Random::range(-80.0f, 80.0f)}; }

// Keeps its agent travelling for the whole run. The agent pointer must be set before the first
// frame, because update does not check it.
class Roamer final : public Behaviour {
public:
    NavMeshAgent* agent = nullptr;
    void update() override {
        // An agent whose path is still being planned is left alone, so a request is not replaced
        // before it is answered.
        if (!agent->pathPending() && !agent->hasPath()) agent->setDestination(randomPoint());
    }
};

// Moves itself along a straight line, bouncing off the arena's edge, like a projectile.
class Mover final : public Behaviour {
public:
    Vector3 velocity;
    void fixedUpdate() override {
        // Uses the fixed step, so the distance per step is constant: 200 units/s over 0.02 s is 4
        // units.
        Vector3 p = transform().position() + velocity * Time::fixedDeltaTime();
        // The step past the limit is still taken and only the velocity is turned. From x = 94 a
        // bullet goes to 98, then back to 94; as the return step is as long as the outward one, it
        // lands inside again and does not flip twice.
        if (p.x < -95 || p.x > 95) velocity.x = -velocity.x;
        if (p.z < -95 || p.z > 95) velocity.z = -velocity.z;
        transform().setPosition(p);
    }
};

// The size goes on the collider and the transform keeps its scale. The object is returned so the
// caller can fetch the collider for the bake.
GameObject* box(const char* name, Vector3 centre, Vector3 size, const char* layer) {
    GameObject* g = GameObject::create(name);
    g->setLayer(LayerMask::nameToLayer(layer));
    g->transform().setPosition(centre);
    auto* c = g->addComponent<BoxCollider>();
    c->setSize(size);
    return g;
}

void BM_FixedStep50Agents300Triggers(benchmark::State& state) {
    hv::testing::HarnessOptions o;
    o.frameTime = 0.02;  // one fixed step per frame
    hv::testing::Harness h(o);
    h.engine().addModule(std::make_unique<PhysicsModule>());
    h.engine().addModule(std::make_unique<NavModule>());
    // The navmesh is baked from the same colliders that physics uses, so both see one arena.
    std::vector<const Collider*> geometry;
    geometry.push_back(box("Ground", {0, -0.5f, 0}, {200, 1, 200}, "Ground")->getComponent<Collider>());
    // Nine walls and nine cover blocks, 20 units apart from x = -80. Each centre's y is half the
    // block's height, so its base rests on the ground at y = 0.
    for (int i = -4; i <= 4; ++i) {
        geometry.push_back(box("Wall", {i * 20.0f, 1.5f, -20}, {1, 3, 25}, "Wall")->getComponent<Collider>());
        geometry.push_back(box("Cover", {i * 20.0f + 8, 1, 25}, {3, 2, 3}, "Wall")->getComponent<Collider>());
    }
    // Runs before the robots and projectiles are created; only the colliders listed above go into
    // the mesh.
    NavMesh::bake(geometry);
    for (int i = 0; i < 50; ++i) {
        GameObject* g = GameObject::create("Robot");
        g->setLayer(LayerMask::nameToLayer("AIRobot"));
        g->transform().setPosition(randomPoint());
        auto* a = g->addComponent<NavMeshAgent>();
        a->setSpeed(Random::range(3.0f, 8.0f));
        g->addComponent<Roamer>()->agent = a;
    }
    for (int i = 0; i < 300; ++i) {
        // Alternates, giving 150 bullets and 150 missiles.
        bool bullet = i % 2 == 0;
        GameObject* g = GameObject::create(bullet ? "Bullet" : "Missile");
        g->setLayer(LayerMask::nameToLayer(bullet ? "PlayerBullet" : "AIMissile"));
        // Lifted 1.5 units so the projectiles fly clear of the ground.
        g->transform().setPosition(randomPoint() + Vector3(0, 1.5f, 0));
        auto* c = g->addComponent<SphereCollider>();
        c->setRadius(bullet ? 0.1f : 0.5f);
        c->setIsTrigger(true);
        g->addComponent<Rigidbody>()->setIsKinematic(true);
        // No vertical part, so the height stays as set; Mover only turns back in x and z.
        Vector3 dir = Vector3(Random::range(-1.0f, 1.0f), 0, Random::range(-1.0f, 1.0f)).normalized();
        // At 0.02 s a step, a bullet covers 4 units and a missile 0.6.
        g->addComponent<Mover>()->velocity = dir * (bullet ? 200.0f : 30.0f);
    }
    h.stepFrames(60);  // paths planned, everything under way
    // One call runs the roamers' update, the movers' fixedUpdate and both modules, so the
    // projectiles' own moves are part of the time.
    for (auto _ : state) h.engine().step();
    state.SetLabel("one engine frame = one fixed step, 50 agents, 300 moving triggers");
}
BENCHMARK(BM_FixedStep50Agents300Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace
