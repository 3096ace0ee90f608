// Small fixtures for navigation tests: an engine with the navigation module and box geometry.
#pragma once

#include <memory>
#include <vector>

#include "core/GameObject.h"
#include "core/Shapes.h"
#include "harness/Harness.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavModule.h"

namespace hv::navtest {

// A closed box from min to max, wound outward.
inline NavMeshBuildSource box(Vector3 min, Vector3 max) {
    const ShapeMesh& cube = Shapes::mesh(ShapeKind::Cube);
    NavMeshBuildSource s;
    const Vector3 size = max - min, centre = (min + max) * 0.5f;
    for (const Vector3& p : cube.positions) s.vertices.push_back(centre + Vector3::Scale(p, size));
    for (std::uint32_t i : cube.indices) s.indices.push_back(static_cast<int>(i));
    return s;
}

// A slab whose top is at y = 0 over x0..x1, z0..z1.
inline NavMeshBuildSource floor(float x0, float x1, float z0, float z1) { return box({x0, -1, z0}, {x1, 0, z1}); }

struct NavHarness {
    testing::Harness h;
    explicit NavHarness(testing::HarnessOptions o = {}) : h(std::move(o)) {
        h.engine().addModule(std::make_unique<NavModule>());
    }
};

inline NavMeshAgent* spawnAgent(const char* name, Vector3 at, float speed = 4.0f) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition(at);
    auto* a = go->addComponent<NavMeshAgent>();
    a->setSpeed(speed);
    return a;
}

inline float flatDistance(Vector3 a, Vector3 b) { return Vector2(a.x - b.x, a.z - b.z).magnitude(); }

}  // namespace hv::navtest
