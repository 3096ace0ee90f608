// Scene queries and world settings, and the engine module that runs Bullet.
//
// Install with engine.addModule(std::make_unique<PhysicsModule>()). Each engine fixed step steps
// the world once with that step's dt, writes moved bodies back to their transforms and delivers
// the contact callbacks. Without the module every query reports nothing.
//
// Layer collision matrix, from resources/project.json:
//   "physics": { "ignore": [["PlayerBullet", "PlayerBullet"], ["AIBullet", "AIBullet"]],
//                "gravity": [0, -9.81, 0] }
// Each "ignore" entry names two layers (by name or number) whose colliders never touch. A body's
// colliders on child objects collide under the layer of the body's object; queries and callbacks
// use each collider's own object layer.
#pragma once

#include <memory>
#include <vector>

#include "core/Engine.h"
#include "core/Layers.h"
#include "core/Object.h"
#include "math/Math.h"

namespace hv {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
namespace detail {
class PhysicsWorld;
}

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    int layer = 0;          // layer of the hit collider's object
    Ref<Collider> colliderRef;

    Collider* collider() const { return colliderRef.get(); }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = ~0;

    static Vector3 gravity();
    static void setGravity(Vector3 g);

    // The first solid collider along the ray within maxDistance on a layer of layerMask. Triggers
    // are skipped; a maxDistance of 0 or less, a zero direction or a non-finite input hit nothing.
    static bool raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr);
    static bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers) {
        return raycast(origin, direction, maxDistance, layerMask, &hit);
    }
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers) {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask, &hit);
    }
    // Every solid collider along the ray, nearest first, one hit per collider.
    static std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = kDefaultRaycastLayers);
    static int raycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                          std::vector<RaycastHit>& out);
    // A sphere swept along the ray; hit.point is where it first touches a solid collider.
    static bool sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);
    // Solid colliders touching or inside the sphere.
    static std::vector<Collider*> overlapSphere(Vector3 center, float radius, int layerMask = kAllLayers);
    static int overlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out);

    static void ignoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool getIgnoreLayerCollision(int layer1, int layer2);

    // Applies transforms moved by code to the physics world now (queries do it once per frame).
    static void syncTransforms();
};

class PhysicsModule : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;
    void fixedStep(float dt) override;

    detail::PhysicsWorld& world() { return *world_; }
    // The installed module, or nullptr.
    static PhysicsModule* active();

    // Counts for tests and benchmarks.
    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t contactPairCount() const;
    // The pairs of the last step with a mesh collider on one side (the costly narrow phase).
    size_t meshContactPairCount() const;

private:
    std::unique_ptr<detail::PhysicsWorld> world_;
};

}  // namespace hv
