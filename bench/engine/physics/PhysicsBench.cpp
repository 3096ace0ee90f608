// Physics costs: scene queries against a populated arena, and a fixed step with many moving
// triggers. Targets: 1,000 ray casts against 500 colliders within 2 ms; a fixed step with 300
// moving triggers within 2 ms; our ray cast within 1.2x a bare Bullet ray test.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Transform.h"
#include "harness/Harness.h"
#include "math/Random.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

using namespace hv;

namespace {

struct Lcg {  // deterministic, independent of the engine's random source
    unsigned s = 12345;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// An arena 200 x 200 with a ground and 499 walls, cover blocks, posts and pillars on the game's
// layers; some of the robots carry dynamic bodies.
struct Arena {
    hv::testing::Harness h;
    PhysicsModule* physics;
    struct RayIn {
        Vector3 origin, dir;
    };
    std::vector<RayIn> rays;

    explicit Arena(int rayCount = 1000) {
        h.engine().addModule(std::make_unique<PhysicsModule>());
        physics = h.engine().module<PhysicsModule>();
        Lcg r;
        GameObject* ground = GameObject::create("ground");
        ground->setLayer(LayerMask::nameToLayer("Ground"));
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({200, 1, 200});
        const char* layers[] = {"Wall", "Ground", "AIRobot", "NPCBuilding", "Default"};
        for (int i = 0; i < 499; ++i) {
            GameObject* g = GameObject::create("c");
            g->setLayer(LayerMask::nameToLayer(layers[i % 5]));
            g->transform().setPosition({r.range(-95, 95), r.range(0, 6), r.range(-95, 95)});
            g->transform().setEulerAngles({0, r.range(0, 360), 0});
            switch (i % 4) {
                case 0: g->addComponent<BoxCollider>()->setSize({r.range(1, 8), r.range(1, 6), r.range(0.5f, 3)}); break;
                case 1: g->addComponent<SphereCollider>()->setRadius(r.range(0.5f, 2)); break;
                case 2: {
                    auto* c = g->addComponent<CapsuleCollider>();
                    c->setRadius(r.range(0.4f, 1));
                    c->setHeight(r.range(2, 5));
                    break;
                }
                default: g->addComponent<MeshCollider>()->setShape(i % 8 == 3 ? "cylinder" : "cone");
            }
            if (i % 25 == 2) {  // a few robots with bodies, resting
                auto* rb = g->addComponent<Rigidbody>();
                rb->setUseGravity(false);
                rb->setConstraints(RigidbodyConstraints::FreezeAll);
            }
        }
        for (int i = 0; i < rayCount; ++i) {
            Vector3 o{r.range(-90, 90), r.range(0.5f, 4), r.range(-90, 90)};
            Vector3 d{r.range(-1, 1), r.range(-0.3f, 0.1f), r.range(-1, 1)};
            rays.push_back({o, d.normalized()});
        }
        h.stepFrames(10);
    }
};

constexpr float kRayLength = 100.0f;

void BM_Raycast1000Against500(benchmark::State& state) {
    Arena a;
    const int mask = LayerMask::getMask({"Wall", "AIRobot", "NPCBuilding", "Ground", "Default"});
    RaycastHit hit;
    int hits = 0;
    Physics::raycast({0, 1, 0}, {0, 0, 1}, kRayLength, mask, &hit);  // first query of the frame syncs
    for (auto _ : state) {
        hits = 0;
        for (const auto& r : a.rays) hits += Physics::raycast(r.origin, r.dir, kRayLength, mask, &hit);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["colliders"] = static_cast<double>(a.physics->colliderCount());
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Raycast1000Against500)->Unit(benchmark::kMicrosecond);

// The same rays straight into Bullet, with its stock closest-hit callback.
void BM_BareBulletRay1000Against500(benchmark::State& state) {
    Arena a;
    auto& world = a.physics->world();
    world.syncForQuery();
    btDiscreteDynamicsWorld& bullet = world.bullet();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const auto& r : a.rays) {
            btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            Vector3 e = r.origin + r.dir * kRayLength;
            btVector3 to(e.x, e.y, e.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            bullet.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_BareBulletRay1000Against500)->Unit(benchmark::kMicrosecond);

// 300 trigger projectiles (kinematic bodies moved by code) flying through the arena: 150 bullets
// of radius 0.1 at 200 units/s (swept each step so none tunnels) and 150 missiles of radius 0.5
// at 30 units/s. One engine fixed step of the physics module, the moves included.
void BM_FixedStep300MovingTriggers(benchmark::State& state) {
    Arena a(0);
    Lcg r;
    struct Mover {
        Transform* t;
        Vector3 p, v;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 300; ++i) {
        bool bullet = i % 2 == 0;
        GameObject* g = GameObject::create(bullet ? "bullet" : "missile");
        g->setLayer(LayerMask::nameToLayer(i % 4 < 2 ? "PlayerBullet" : "AIMissile"));
        Vector3 p{r.range(-90, 90), r.range(0.5f, 4), r.range(-90, 90)};
        g->transform().setPosition(p);
        auto* c = g->addComponent<SphereCollider>();
        c->setRadius(bullet ? 0.1f : 0.5f);
        c->setIsTrigger(true);
        g->addComponent<Rigidbody>()->setIsKinematic(true);
        Vector3 dir = Vector3{r.range(-1, 1), 0, r.range(-1, 1)}.normalized();
        movers.push_back({&g->transform(), p, dir * (bullet ? 200.0f : 30.0f)});
    }
    a.h.stepFrames(2);
    const float dt = 0.02f;
    for (auto _ : state) {
        for (Mover& m : movers) {
            m.p += m.v * dt;
            if (m.p.x < -95 || m.p.x > 95) m.v.x = -m.v.x;
            if (m.p.z < -95 || m.p.z > 95) m.v.z = -m.v.z;
            m.t->setPosition(m.p);
        }
        a.physics->fixedStep(dt);
    }
    state.counters["pairs"] = static_cast<double>(a.physics->contactPairCount());
}
BENCHMARK(BM_FixedStep300MovingTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
