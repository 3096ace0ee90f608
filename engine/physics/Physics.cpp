/*
 * Forwards the static query and settings calls to whichever physics world is active, and runs that
 * world for the engine. Each static call looks the world up again; with none, queries report no
 * hits, setters do nothing and gravity reads as the default. The module owns the world, publishes
 * it when constructed and withdraws it when destroyed, so the calls reach a simulation only in
 * between.
 */
#include "physics/Physics.h"

#include <nlohmann/json.hpp>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace hv {

namespace {
detail::PhysicsWorld* world() { return detail::PhysicsWorld::active(); }
const Vector3 kDefaultGravity{0, -9.81f, 0};
}  // namespace

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider();
    return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

// The gameObject pointer must be set, as it is while a callback runs; a default-constructed
// Collision would dereference null here.
Transform& Collision::transform() const { return gameObject->transform(); }

Vector3 Physics::gravity() { return world() ? world()->gravity() : kDefaultGravity; }

void Physics::setGravity(Vector3 g) {
    if (auto* w = world()) w->setGravity(g);
}

bool Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
    auto* w = world();
    return w && w->raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, maxDistance, layerMask, out);
    return out;
}

// Clearing first means a caller that reuses its vector sees no hits from an earlier query, even
// when no world is active.
int Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, std::vector<RaycastHit>& out) {
    out.clear();
    auto* w = world();
    return w ? w->raycastAll(origin, direction, maxDistance, layerMask, out) : 0;
}

bool Physics::sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask) {
    auto* w = world();
    return w && w->sphereCast(origin, radius, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> Physics::overlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    overlapSphere(center, radius, layerMask, out);
    return out;
}

int Physics::overlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out) {
    out.clear();
    auto* w = world();
    return w ? w->overlapSphere(center, radius, layerMask, out) : 0;
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (auto* w = world()) w->setIgnore(a, b, ignore);
}

// The range test comes before ignored(), so a layer outside 0..31 answers false and never reaches
// the matrix lookup.
bool Physics::getIgnoreLayerCollision(int a, int b) {
    auto* w = world();
    return w && a >= 0 && a < 32 && b >= 0 && b < 32 && w->ignored(a, b);
}

// The true argument skips the once-per-frame check, so a second call in the same frame still picks
// up later moves.
void Physics::syncTransforms() {
    if (auto* w = world()) w->syncForQuery(true);
}

// ---- module ----

namespace {
PhysicsModule* gModule = nullptr;
}

// Without an engine instance the world stays empty, with no settings loaded. The live hooks only
// create and mark slots; the Bullet objects are built at the next sync.
PhysicsModule::PhysicsModule() : world_(std::make_unique<detail::PhysicsWorld>()) {
    gModule = this;
    detail::PhysicsWorld::setActive(world_.get());
    Engine* e = Engine::instance();
    if (!e) return;
    world_->loadSettings(e->projectSettings());
    // Adopt what is already live.
    for (Transform* root : e->roots()) {
        for (Rigidbody* rb : root->gameObject().getComponentsInChildren<Rigidbody>())
            if (rb->isActiveAndEnabled()) world_->bodyLive(rb);
        for (Collider* c : root->gameObject().getComponentsInChildren<Collider>())
            if (c->isActiveAndEnabled()) world_->colliderLive(c);
    }
}

// Both pointers are cleared only if they still refer to this module, so destroying an older module
// leaves a newer one active.
PhysicsModule::~PhysicsModule() {
    if (gModule == this) gModule = nullptr;
    if (detail::PhysicsWorld::active() == world_.get()) detail::PhysicsWorld::setActive(nullptr);
}

PhysicsModule* PhysicsModule::active() { return gModule; }

void PhysicsModule::fixedStep(float dt) { world_->step(dt); }

size_t PhysicsModule::colliderCount() const { return world_->colliderCount(); }
size_t PhysicsModule::bodyCount() const { return world_->bodyCount(); }
size_t PhysicsModule::contactPairCount() const { return world_->contactPairCount(); }
size_t PhysicsModule::meshContactPairCount() const { return world_->meshContactPairCount(); }

}  // namespace hv
