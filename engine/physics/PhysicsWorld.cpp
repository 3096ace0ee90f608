/*
 * Mirrors the engine's colliders and rigidbodies in a Bullet world, simulates it and answers scene
 * queries from it. Component hooks mark slots dirty; syncStructure then rebuilds the Bullet
 * objects and syncTransforms copies in moved transforms, and both run before a step or query reads
 * the world. A step applies forces, simulates, writes poses back, then gathers contacts and
 * trigger sweeps into pairs sorted by key. Comparing them with the previous step's pairs decides
 * between enter, stay and exit. Bodies without solid colliders are stepped here, outside Bullet's
 * world.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "physics/BulletConvert.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace hv::detail {

namespace {

PhysicsWorld* gActive = nullptr;

// An infinite maxDistance is cut to this length, because the ray's end point and the hit distance
// are computed from it and must stay finite.
constexpr float kMaxQueryDistance = 1e6f;
constexpr float kContactOffset = 0.01f;  // solid surfaces this close count as touching
// Further points of a pair are dropped; the pair itself is still reported.
constexpr size_t kMaxPointsPerPair = 8;
constexpr float kMaxScriptedSweep = 20.0f;  // longer code moves of a static trigger or a solid body are teleports

// Masks the layer to 0..31 so the shift is defined: layer 5 gives 32, and 33 wraps to layer 1 and
// gives 2. The shift is done unsigned so that layer 31 can use the top bit.
int layerBit(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

std::string pathOf(const Component& c) { return str("\"", c.transform().path(), "\""); }

// Bullet asks this before it creates a broadphase pair (and before a CCD sweep).
struct PairFilter final : btOverlapFilterCallback {
    const PhysicsWorld* world;
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}
    // With this callback set, Bullet asks it instead of comparing filter groups and masks. That is
    // why triggers, filed under group 0, still form pairs. An object without a slot in its user
    // pointer pairs with nothing.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* sa = a ? static_cast<const ObjectSlot*>(a->getUserPointer()) : nullptr;
        auto* sb = b ? static_cast<const ObjectSlot*>(b->getUserPointer()) : nullptr;
        return sa && sb && world->pairAllowed(*sa, *sb);
    }
};

// Weight of a collider in its body's centre of mass. The floor of 1e-9 keeps the sum above zero
// for flat shapes, whose bounds have no volume, so the division in rebuildBody stays defined.
float aabbVolume(const btCollisionShape* s) {
    btVector3 lo, hi;
    s->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 d = hi - lo;
    return std::max(1e-9f, d.x() * d.y() * d.z());
}

// Bullet's triangle mesh shape does not own its mesh interface, so the interface is kept in the
// shape's user pointer and freed here with it. The shape must already be out of every collision
// object and compound that still gets used.
void deleteShape(btCollisionShape* s) {
    if (!s) return;
    if (s->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        delete static_cast<btStridingMeshInterface*>(s->getUserPointer());
    delete s;
}

// These lists give constant-time removal: each element stores its own position in the vector
// through the given index member. One slot can sit in several lists, such as all and live, with a
// separate index for each.
template <class T>
void listAdd(std::vector<T*>& v, T* s, size_t T::*index) {
    s->*index = v.size();
    v.push_back(s);
}
// Moves the last element into the hole and corrects its stored index, so order is not kept:
// removing A from [A, B, C] leaves [C, B] with C at index 0. A slot whose stored index does not
// point back at it is left alone, which makes a second removal harmless.
template <class T>
void listRemove(std::vector<T*>& v, T* s, size_t T::*index) {
    size_t i = s->*index;
    if (i >= v.size() || v[i] != s) return;
    v[i] = v.back();
    v[i]->*index = i;
    v.pop_back();
}

}  // namespace

// Bullet's world, which lets the flyers meet the world right after its own collision pass: there
// every object stands where Bullet computes its contacts, and its trees hold their bounds.
class DetectingWorld final : public btDiscreteDynamicsWorld {
public:
    DetectingWorld(PhysicsWorld& owner, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                   btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), owner_(owner) {}
    // Runs inside stepSimulation, before the solver. The own-step bodies must already have been
    // stepped by then, because collideFlyers reads their end positions to set up the sweeps.
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        owner_.collideFlyers();
    }

private:
    PhysicsWorld& owner_;
};

PhysicsWorld* PhysicsWorld::active() { return gActive; }
void PhysicsWorld::setActive(PhysicsWorld* w) { gActive = w; }

// The pieces are built in the order Bullet needs them: configuration, dispatcher, broadphase,
// solver, then the world that refers to them all. The pair filter is installed before any object
// is added, so no pair is created without asking pairAllowed.
PhysicsWorld::PhysicsWorld() {
    // Bullet's stock pools hold 4,096 contact manifolds (3.6 MB) from the start; a battle uses a few
    // hundred, and past its pool Bullet allocates each further one on its own.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<OrderedDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<OrderedSolver>(*dispatcher_, [](const btCollisionObject* o) {
        auto* s = static_cast<const ObjectSlot*>(o->getUserPointer());
        return s ? s->id : 0;
    });
    // Flyer pairs get a dispatcher of their own, so their manifolds stay out of the list that
    // Bullet's solver and islands read. collectContacts reads both dispatchers.
    flyerDispatcher_ = std::make_unique<OrderedDispatcher>(config_.get());
    world_ = std::make_unique<DetectingWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Bullet then refreshes bounds only for active objects in a step. Anything moved from code,
    // such as a static collider, needs an explicit updateSingleAabb.
    world_->setForceUpdateAllAabbs(false);
    // Bullet's pair search stays immediate (each move searches the trees at once). Deferred to the
    // step it finds the same pairs, but in another order, and the solver takes the robots' contacts
    // in the order their pairs were made: they would walk other float-level paths than they do.
    world_->setGravity(bt(gravity_));
    // One sphere shape is shared by sphere casts, overlap queries and trigger sweeps; each sets
    // the radius before use.
    querySphere_ = std::make_unique<btSphereShape>(1.0f);
    collision_.contacts.reserve(kMaxPointsPerPair);
}

// Flyer pairs go first because they refer to collision objects and return their algorithms to
// flyerDispatcher_. Then every object and body leaves the Bullet world before its memory is freed.
// The components may outlive the world, so their slot pointers are nulled.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [key, p] : flyerPairs_) freeFlyerPair(p);
    flyerPairs_.clear();
    for (ColliderSlot* s : allColliders_) {
        if (s->object && s->inWorld) world_->removeCollisionObject(s->object);
        s->inWorld = false;
    }
    // This also saves the last velocities into the Rigidbody components.
    for (BodySlot* b : allBodies_) removeBodyFromWorld(*b);
    for (ColliderSlot* s : allColliders_) {
        s->collider->slot_ = nullptr;
        delete s->object;
        deleteShape(s->shape);
        delete s;
    }
    for (BodySlot* b : allBodies_) {
        b->rb->slot_ = nullptr;
        delete b->body;
        delete b->compound;
        delete b;
    }
    if (gActive == this) gActive = nullptr;
}

// The single rule for which two objects may meet, used by the broadphase filter, contact
// collection and the sweeps. Empty bodies meet nothing, and neither do colliders of the same body.
// A trigger pair needs at least one side riding a body; a solid pair needs at least one dynamic
// side. So two static triggers never report each other, and neither do a kinematic body and a
// wall.
bool PhysicsWorld::pairAllowed(const ObjectSlot& a, const ObjectSlot& b) const {
    if (a.empty || b.empty) return false;
    if (a.owner && a.owner == b.owner) return false;
    if (ignored(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.riding || b.riding;
    return a.dynamic || b.dynamic;
}

// Maps a Bullet hit to the collider behind it. An object of a single collider ignores childIndex,
// which for a mesh is a triangle number. For a body the index selects the compound child; a lone
// child used directly as the body's shape comes with no usable index and is returned anyway. With
// several children and no valid index the result is null, and callers skip the hit.
ColliderSlot* PhysicsWorld::colliderOf(const btCollisionObject* obj, int childIndex) const {
    auto* t = obj ? static_cast<ObjectSlot*>(obj->getUserPointer()) : nullptr;
    if (!t) return nullptr;
    if (!t->isBody) return static_cast<ColliderSlot*>(t);
    auto* b = static_cast<BodySlot*>(t);
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->children.size()) return b->children[size_t(childIndex)];
    return b->children.size() == 1 ? b->children[0] : nullptr;
}

// ---- component hooks ----

void PhysicsWorld::colliderLive(Collider* c) {
    // The slot is created on the first call and kept while the collider is switched off and on.
    // Nothing is built in Bullet here: the dirty flags leave that to the next syncStructure, so a
    // burst of changes costs one rebuild. A repeated call returns early, so the slot is listed as
    // live once.
    ColliderSlot* s = c->slot_;
    if (!s) {
        s = new ColliderSlot();
        s->collider = c;
        s->id = c->instanceID();
        s->tf = &c->transform();
        c->slot_ = s;
        listAdd(allColliders_, s, &ColliderSlot::allIndex);
    }
    if (s->live) return;
    s->live = true;
    s->dirty = true;
    listAdd(liveColliders_, s, &ColliderSlot::liveIndex);
    structureDirty_ = true;
}

void PhysicsWorld::colliderUnlive(Collider* c) {
    ColliderSlot* s = c->slot_;
    if (!s || !s->live) return;
    s->live = false;
    listRemove(liveColliders_, s, &ColliderSlot::liveIndex);
    // Leaves Bullet at once rather than at the next sync, so a disabled collider takes no further
    // part in contacts or queries. Slot and shape are kept for a later colliderLive.
    detachCollider(*s);
    s->dirty = true;
}

void PhysicsWorld::colliderRemoved(Collider* c) {
    ColliderSlot* s = c->slot_;
    if (!s) return;
    colliderUnlive(c);
    freeColliderSlot(s);
}

// The only place a single slot is destroyed. Everything that holds a raw pointer to it is cleared
// first: the Bullet world, the flyers, its body's child list, the pending riders and the list of
// all colliders. Only then are the object, the shape and the slot freed, the shape after the
// object that uses it.
void PhysicsWorld::freeColliderSlot(ColliderSlot* s) {
    detachCollider(*s);
    pendingRiders_.erase(std::remove(pendingRiders_.begin(), pendingRiders_.end(), s), pendingRiders_.end());
    listRemove(allColliders_, s, &ColliderSlot::allIndex);
    s->collider->slot_ = nullptr;
    delete s->object;
    deleteShape(s->shape);
    delete s;
}

void PhysicsWorld::colliderChanged(Collider* c) {
    ColliderSlot* s = c->slot_;
    if (!s) return;
    // Forces createShape at the next rebuild even if scale and convexity are unchanged. The old
    // shape stays in use until then.
    s->shapeStale = true;
    s->dirty = true;
    if (s->live) structureDirty_ = true;
}

void PhysicsWorld::bodyLive(Rigidbody* rb) {
    BodySlot* b = rb->slot_;
    if (!b) {
        b = new BodySlot();
        b->isBody = true;
        b->rb = rb;
        b->id = rb->instanceID();
        b->tf = &rb->transform();
        // A body is its own owner, so pairAllowed can compare owners to reject a body against its
        // own triggers.
        b->owner = b;
        rb->slot_ = b;
        listAdd(allBodies_, b, &BodySlot::allIndex);
    }
    if (b->live) return;
    b->live = true;
    b->dirty = true;
    listAdd(liveBodies_, b, &BodySlot::liveIndex);
    // Colliders below this object may so far have been built as static. Marking them makes
    // rebuildCollider look up their body again and join them to it.
    markSubtreeDirty(rb->transform());
    structureDirty_ = true;
}

void PhysicsWorld::bodyUnlive(Rigidbody* rb) {
    // The body leaves the world before its children are detached, which saves its velocity for a
    // later bodyLive. The children are taken from the back, so each removal is a plain pop with
    // nothing to move.
    BodySlot* b = rb->slot_;
    if (!b || !b->live) return;
    b->live = false;
    listRemove(liveBodies_, b, &BodySlot::liveIndex);
    removeBodyFromWorld(*b);
    while (!b->children.empty()) detachCollider(*b->children.back());
    // Riding triggers and children become static or join another body.
    for (ColliderSlot* s : liveColliders_)
        if (s->owner == b || s->body == b) s->dirty = true;
    markSubtreeDirty(rb->transform());
    structureDirty_ = true;
    b->dirty = true;
}

void PhysicsWorld::bodyRemoved(Rigidbody* rb) {
    BodySlot* b = rb->slot_;
    if (!b) return;
    // After this no live collider is attached as a child. The loop below also clears colliders
    // that are not live, and triggers whose owner still points at the slot about to be freed.
    bodyUnlive(rb);
    for (ColliderSlot* s : allColliders_) {
        if (s->body == b) detachCollider(*s);
        if (s->owner == b) {
            s->owner = nullptr;
            s->dirty = true;
            if (s->object && s->inWorld) {
                // Removing an object from the Bullet world cleans up only that world's pairs. The
                // flyer pairs live in a separate map and would keep pointing at the object.
                dropFlyerPairs(s->object);
                world_->removeCollisionObject(s->object);
                s->inWorld = false;
            }
            if (s->flyer) removeFlyer(*s);
        }
    }
    listRemove(allBodies_, b, &BodySlot::allIndex);
    rb->slot_ = nullptr;
    delete b->body;
    delete b->compound;
    delete b;
    structureDirty_ = true;
}

void PhysicsWorld::bodyChanged(Rigidbody* rb) {
    // Rebuilds the whole body rather than patching it, since mass, shape use, flags and the
    // children's dynamic flag all depend on its settings. With no slot yet there is nothing to do:
    // bodyLive will read the current values.
    BodySlot* b = rb->slot_;
    if (!b) return;
    b->dirty = true;
    // Riding triggers take the body's kind (dynamic or kinematic) from it.
    for (ColliderSlot* s : liveColliders_)
        if (s->owner == b) s->dirty = true;
    if (b->live) structureDirty_ = true;
}

void PhysicsWorld::markSubtreeDirty(Transform& t) {
    std::vector<Collider*> list;
    t.gameObject().getComponentsInChildren(list, true);
    for (Collider* c : list)
        if (c->slot_) c->slot_->dirty = true;
    structureDirty_ = true;
}

// ---- structure ----

void PhysicsWorld::detachCollider(ColliderSlot& s) {
    if (s.object && s.inWorld) {
        dropFlyerPairs(s.object);
        world_->removeCollisionObject(s.object);
        s.inWorld = false;
    }
    if (s.flyer) removeFlyer(s);
    s.pendingRider = false;
    if (BodySlot* b = s.body) {
        // Out of the world until rebuilt: the body may use this collider's shape, which can be freed next.
        removeBodyFromWorld(*b);
        int i = s.childIndex;
        if (i >= 0 && static_cast<size_t>(i) < b->children.size() && b->children[size_t(i)] == &s) {
            // Bullet swaps the last child into the hole; the list mirrors it.
            if (b->compound && i < b->compound->getNumChildShapes()) b->compound->removeChildShapeByIndex(i);
            // Moves the last child into the gap and corrects its index, so that childIndex, the
            // children list and the compound keep naming the same collider. Removing index 0 from
            // [A, B, C] gives [C, B]. colliderOf depends on this match.
            b->children[size_t(i)] = b->children.back();
            b->children[size_t(i)]->childIndex = i;
            b->children.pop_back();
        }
        // The body was just taken out of the world, so it has to be rebuilt before it simulates
        // again.
        b->dirty = true;
        structureDirty_ = true;
        s.body = nullptr;
        s.childIndex = -1;
    }
    s.owner = nullptr;
}

// Velocities are copied to the component only if the body was in the world. While it is out, the
// component's values are the current ones, and a later call must not overwrite them with the
// body's old ones. An own-step body was never added to Bullet's world, so only its flags change.
void PhysicsWorld::removeBodyFromWorld(BodySlot& b) {
    if (b.body && b.inWorld) {
        b.rb->velocity_ = hv3(b.body->getLinearVelocity());
        b.rb->angularVelocity_ = hv3(b.body->getAngularVelocity());
        if (!b.ownStep) {
            dropFlyerPairs(b.body);
            world_->removeRigidBody(b.body);
        }
    }
    b.inWorld = false;
    b.ownStep = false;
}

void PhysicsWorld::addObjectToWorld(ColliderSlot& s) {
    // Group 0 hides triggers from queries, since 0 & mask is always 0. Pairs are unaffected,
    // because PairFilter decides those.
    int group = s.trigger ? 0 : layerBit(s.layer);
    world_->addCollisionObject(s.object, group, -1);
    s.inWorld = true;
    ++addedThisSync_;
}

// Colliders are rebuilt before bodies, since a rebuilt body reads the shapes and children the
// colliders have just registered. The loops run by index because the rebuilds can mark further
// slots dirty. Returns at once when nothing changed, so it is cheap to call before every query.
void PhysicsWorld::syncStructure() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    addedThisSync_ = 0;
    for (size_t i = 0; i < liveColliders_.size(); ++i)
        if (liveColliders_[i]->dirty) rebuildCollider(*liveColliders_[i]);
    for (size_t i = 0; i < liveBodies_.size(); ++i)
        if (liveBodies_[i]->dirty) rebuildBody(*liveBodies_[i]);
    // Bodies rebuilt after their riding triggers: re-attach those that saw the old state.
    if (structureDirty_) {
        // A second round is needed when a rebuild marks more work, for example when a body gains
        // its first solid child and its riding triggers must move from the flyers into Bullet's
        // trees.
        structureDirty_ = false;
        for (size_t i = 0; i < liveColliders_.size(); ++i)
            if (liveColliders_[i]->dirty) rebuildCollider(*liveColliders_[i]);
        for (size_t i = 0; i < liveBodies_.size(); ++i)
            if (liveBodies_[i]->dirty) rebuildBody(*liveBodies_[i]);
        // Cleared even if a slot is still dirty, such as a body refused for a bad pose. It then
        // waits for the next structural change instead of being rebuilt at every call.
        structureDirty_ = false;
    }
    // Placed last, because only now does each owner's ownStep flag say whether a rider becomes a
    // flyer or an ordinary object.
    placePendingRiders();
    // Many objects at once (a scene load): rebalance the broadphase trees now rather than over
    // the next frames, so queries are fast at once.
    if (addedThisSync_ >= 64) broadphase_->optimize();
}

void PhysicsWorld::rebuildCollider(ColliderSlot& s) {
    // Starting from the detached state lets the rest of the method treat a new slot and a changed
    // one alike.
    detachCollider(s);
    s.dirty = false;
    s.sweepPending = false;
    Collider& c = *s.collider;
    Transform& t = c.transform();
    Rigidbody* rb = c.attachedRigidbody();
    // A body counts only while live; under a disabled Rigidbody the collider is built as static.
    BodySlot* b = rb && rb->slot_ && rb->slot_->live ? rb->slot_ : nullptr;
    s.parent = t.parent();
    s.trigger = c.isTrigger();
    s.queryLayer = s.layer = t.gameObject().layer() & 31;
    // A solid collider on a body becomes a child of the body's shape and must be convex to move in
    // Bullet. Static solids and triggers keep their own collision object.
    bool convex = b && !s.trigger;
    Vector3 scale = t.lossyScale();
    // The shape is kept if nothing it depends on changed, so a layer change or a new parent with
    // the same scale does not rebuild a mesh. Scale is part of the shape, hence the comparison.
    if (!s.shape || s.shapeStale || s.shapeConvex != convex || s.shapeScale != scale) {
        deleteShape(s.shape);
        s.shape = c.createShape(scale, convex);
        s.shapeConvex = convex;
        s.shapeScale = scale;
        s.shapeStale = false;
        // The object would otherwise keep the pointer to the shape just deleted.
        if (s.object) s.object->setCollisionShape(s.shape);
    }
    Vector3 pos = t.transformPoint(c.center());
    Quaternion rot = t.rotation();
    // Recorded before the early returns, so a refused pose is tried again only once the transform
    // has changed.
    s.version = t.version();
    if (!s.shape) return;  // an empty mesh: nothing to collide with
    if (!isFinite(pos) || !isFinite(rot)) {
        // badPose limits the warning to one for each run of bad poses; the next finite pose clears
        // it.
        if (!s.badPose) Log::warning(str("Collider on ", pathOf(c), ": refused non-finite position"));
        s.badPose = true;
        return;
    }
    s.badPose = false;
    // No object is made for a body's solid collider. It is only registered here, and rebuildBody
    // places its shape in the compound, which is why the body is marked dirty.
    if (convex) {
        s.body = b;
        s.owner = b;
        s.childIndex = static_cast<int>(b->children.size());
        b->children.push_back(&s);
        b->dirty = true;
        structureDirty_ = true;
        s.riding = true;
        s.dynamic = !rb->isKinematic();
        return;
    }
    if (!s.object) {
        s.object = new btCollisionObject();
        s.object->setCollisionShape(s.shape);
    }
    // The cast to the base type matters: the pointer is read back as an ObjectSlot, and a void
    // pointer made from the derived type need not hold the same address.
    s.object->setUserPointer(static_cast<ObjectSlot*>(&s));
    s.owner = b;
    s.riding = b != nullptr;
    s.dynamic = b && !rb->isKinematic();
    // The three flags are cleared first because the object is reused between rebuilds and may have
    // been a trigger, or static, before.
    int flags = s.object->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger riding a body is kinematic even if the body is dynamic: its pose comes from the
    // Transform, not from the solver.
    flags |= b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    s.object->setCollisionFlags(flags);
    // Bullet skips a pair when neither side is active. A rider therefore never sleeps, while a
    // static collider sleeps until code first moves it; mover remembers that across rebuilds.
    if (b) s.object->forceActivationState(DISABLE_DEACTIVATION);
    else s.object->forceActivationState(s.mover ? ACTIVE_TAG : ISLAND_SLEEPING);
    s.object->setWorldTransform(pose(pos, rot));
    s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
    if (b) {
        // Whether it rides an own-step body is known once the bodies are rebuilt. Its id is drawn
        // now, where Bullet would have drawn its proxy's.
        s.uid = ++broadphase_->m_gid;
        s.pendingRider = true;
        pendingRiders_.push_back(&s);
        return;
    }
    addObjectToWorld(s);
}

// Rebuilds the Bullet body from its component and registered children. It is out of the world
// meanwhile, since Bullet must not see shape, mass or filter group change under an object in its
// trees. The btRigidBody and the compound are reused.
void PhysicsWorld::rebuildBody(BodySlot& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    removeBodyFromWorld(b);
    Vector3 bodyPos = t.position();
    Quaternion bodyRot = t.rotation();
    b.version = t.version();
    if (!isFinite(bodyPos) || !isFinite(bodyRot)) {
        if (!b.badPose) Log::warning(str("Rigidbody on ", pathOf(rb), ": refused non-finite position"));
        b.badPose = true;
        b.dirty = true;  // retried once the transform is sane
        return;
    }
    b.badPose = false;
    Quaternion inv = Quaternion::Inverse(bodyRot);
    if (!b.compound) b.compound = new btCompoundShape(true, static_cast<int>(b.children.size()));
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);

    // Child poses in the body object's frame; the centre of mass is their volume-weighted centre.
    Vector3 com;
    float total = 0;
    int group = 0;
    for (ColliderSlot* c : b.children) {
        Transform& ct = c->collider->transform();
        float vol = aabbVolume(c->shape);
        // Bullet places a body's origin at its centre of mass, so child positions are measured in
        // the body's frame and averaged by volume. With volume 1 at x = 0 and volume 3 at x = 4,
        // com is 12 / 4 = 3.
        com += inv * (ct.transformPoint(c->collider->center()) - bodyPos) * vol;
        total += vol;
        // The body is filed under all its children's layers, as the query prefilter sees only one
        // proxy: children on layers 3 and 5 give 8 | 32 = 40. The exact layer of the child hit is
        // checked again in the query callbacks.
        group |= layerBit(c->queryLayer);
    }
    com = total > 0 ? com / total : Vector3::zero;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderSlot* c = b.children[i];
        Transform& ct = c->collider->transform();
        // Subtracting com recentres the children: with com at x = 3, the children at 0 and 4 are
        // stored at -3 and 1.
        Vector3 lp = inv * (ct.transformPoint(c->collider->center()) - bodyPos) - com;
        Quaternion lr = inv * ct.rotation();
        b.compound->addChildShape(pose(lp, lr), c->shape);
        c->childIndex = static_cast<int>(i);
        c->version = ct.version();
        c->dynamic = !rb.isKinematic();
    }
    b.com = com;
    b.empty = b.children.empty();
    // Contacts use this one layer for the whole body, while queryLayer keeps each child's own.
    b.layer = t.gameObject().layer() & 31;
    b.dynamic = !rb.isKinematic();
    b.riding = true;
    b.trigger = false;
    // A single convex collider on the body's own object is used as the body's shape directly:
    // Bullet's continuous detection works on convex shapes only.
    bool direct = b.children.size() == 1 && &b.children[0]->collider->transform() == &t && b.children[0]->shape->isConvex();
    btCollisionShape* shape = b.empty ? static_cast<btCollisionShape*>(&emptyShape_)
                                      : (direct ? b.children[0]->shape : static_cast<btCollisionShape*>(b.compound));

    // Zero mass is how Bullet recognises a body that forces and contacts do not move.
    float mass = rb.isKinematic() ? 0.0f : rb.mass_;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        // The empty shape has no extent to derive inertia from, so a fixed value in proportion to
        // the mass stands in: mass 2 gives 0.2 about each axis.
        if (b.empty) inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else shape->calculateLocalInertia(mass, inertia);
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        ci.m_friction = 0.6f;
        b.body = new btRigidBody(ci);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    // Out of the world the component keeps the velocity (saved on removal, or set meanwhile).
    b.body->setLinearVelocity(bt(rb.velocity_));
    b.body->setAngularVelocity(bt(rb.angularVelocity_));
    b.body->setUserPointer(static_cast<ObjectSlot*>(&b));
    // Without this flag, addRigidBody and the world's setGravity would overwrite the body's own
    // gravity, and with it the useGravity setting.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    // A kinematic body starts at rest; its velocity then comes from how far it is moved in a step.
    // It is kept awake so that moving it still affects what it touches.
    if (rb.isKinematic()) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0);
    }
    // The Transform's position is not Bullet's origin: com, turned by the rotation, is added here
    // and subtracted again in writeBack.
    b.body->setCenterOfMassTransform(pose(bodyPos + bodyRot * com, bodyRot));
    b.body->updateInertiaTensor();
    // Forget any scripted move and cached motion from before the rebuild. Setting the
    // interpolation transform equal to the pose also keeps Bullet from reading the relocation as a
    // velocity.
    b.scriptedPending = false;
    b.lastPos = bodyPos;
    b.lastRot = bodyRot;
    b.wroteRotation = false;
    b.coasting = false;
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    // A body without solid children can have no contacts of its own, so it stays out of Bullet's
    // world and stepOwnBodies moves it.
    b.ownStep = b.empty;
    if (b.ownStep != b.hostsFlyers) {
        // Its riding triggers move between Bullet's trees and the flyers.
        b.hostsFlyers = b.ownStep;
        for (ColliderSlot* c : liveColliders_)
            if (c->owner == &b && !c->dirty) {
                c->dirty = true;
                structureDirty_ = true;
            }
    }
    if (!b.ownStep) {
        world_->addRigidBody(b.body, group, -1);
        ++addedThisSync_;
    }
    b.inWorld = true;
    // Comes after the mass is set and the body is added, because Bullet's setGravity stores a
    // force worked out from the current mass.
    applyBodySettings(b);
}

void PhysicsWorld::applyBodySettings(BodySlot& b) {
    if (!b.body) return;
    Rigidbody& rb = *b.rb;
    // Damping depends on the step length. Before the first step the engine's fixed dt is used, or
    // 0.02 if that is not positive; step applies the settings again when its dt differs.
    float dt = dampingDt_ > 0 ? dampingDt_ : Time::fixedDeltaTime();
    if (!(dt > 0)) dt = 0.02f;
    // Per step v *= 1 / (1 + drag * dt); Bullet damps by (1 - d)^dt.
    auto damping = [dt](float drag) {
        float f = 1.0f / (1.0f + std::max(0.0f, drag) * dt);
        // Solves (1 - d)^dt = f for d. With drag 1 and dt 0.02, f = 1 / 1.02 = 0.9804 and d = 1 -
        // 0.9804^50, about 0.63; Bullet then multiplies by 0.37^0.02, which is 0.9804 again. The
        // inner max treats negative drag as none.
        return std::clamp(1.0f - std::pow(f, 1.0f / dt), 0.0f, 1.0f);
    };
    b.body->setDamping(damping(rb.drag_), damping(rb.angularDrag_));
    bool gravityOn = rb.useGravity_ && !rb.isKinematic_;
    b.body->setGravity(gravityOn ? bt(gravity_) : btVector3(0, 0, 0));
    b.body->setLinearFactor(bt(linearMask(rb.constraints_)));
    b.body->setAngularFactor(bt(angularMask(rb.constraints_)));
    // Continuous detection once a step moves the body by more than its smallest half extent.
    float r = b.empty ? 0.0f : minHalfExtent(b.body->getCollisionShape());
    // A threshold of 0 turns continuous detection off, as for empty bodies. With a smallest half
    // extent of 0.5 it starts at 0.5 per step and sweeps a sphere of radius 0.45, a little inside
    // the shape, so surfaces already touching are less likely to stop it.
    b.body->setCcdMotionThreshold(r > 0 ? r : 0.0f);
    b.body->setCcdSweptSphereRadius(r * 0.9f);
    // Wakes a resting body so that changed gravity takes effect. This also happens whenever
    // gravity or the step length is changed for all bodies.
    if (gravityOn) b.body->activate(true);
}

// ---- transforms ----

void PhysicsWorld::syncForQuery(bool force) {
    // Structure first, so syncTransforms works on built objects; then again, because a moved
    // transform can ask for a rebuild through a new parent, scale or layer. Transforms are scanned
    // once per frame unless forced, so a move made after the frame's first query is seen only
    // after syncTransforms or the next step.
    syncStructure();
    if (force || syncedFrame_ != Time::frameCount()) {
        syncTransforms();
        syncStructure();
    }
}

void PhysicsWorld::syncTransforms() {
    syncedFrame_ = Time::frameCount();
    // Objects' layers are read only when one changed since the last sync.
    const bool layersKept = GameObject::layerChanges() == layerChanges_;
    // The counter is stored before the scan. When it has not changed, the loops below skip reading
    // the layer of every object.
    layerChanges_ = GameObject::layerChanges();
    for (size_t i = 0; i < liveBodies_.size(); ++i) {
        BodySlot& b = *liveBodies_[i];
        Transform& t = *b.tf;
        if (!b.inWorld) {  // refused a bad pose: retried when the transform moves again
            if (b.badPose && t.version() != b.version) {
                b.dirty = true;
                structureDirty_ = true;
            }
            continue;
        }
        if (!layersKept && (t.gameObject().layer() & 31) != b.layer) {
            b.dirty = true;
            structureDirty_ = true;
        }
        // Equal versions mean the transform was not touched since it was last read or written
        // back, which keeps resting bodies cheap.
        if (t.version() == b.version) continue;
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        b.version = t.version();
        b.wroteRotation = false;
        if (!isFinite(p) || !isFinite(q)) {
            if (!b.badPose) Log::warning(str("Rigidbody on ", pathOf(*b.rb), ": refused non-finite position"));
            // The body keeps its last good pose. The version is already recorded, so the next
            // attempt waits for another change.
            b.badPose = true;
            continue;
        }
        b.badPose = false;
        // The version can change while the world pose stays the same. Returning here keeps such a
        // change from waking the body.
        if (p == b.lastPos && q == b.lastRot) continue;
        // Code is what moves a kinematic body: its riding triggers sweep along the move.
        if (b.rb->isKinematic_ && !b.scriptedPending) {
            // Only the first move since the last step is recorded. If code moves a body from 0 to
            // 2 and queries, then moves it to 5, the sweep still starts at 0. step() consumes the
            // flag.
            b.scriptedFrom = b.body->getWorldTransform().getOrigin();
            b.scriptedPending = true;
        }
        // Velocity is left alone: placing a dynamic body through its Transform does not stop it.
        b.body->setCenterOfMassTransform(pose(p + q * b.com, q));
        b.body->activate(true);
        // An own-step body has no proxy in the broadphase, so there are no bounds to update.
        if (!b.ownStep) world_->updateSingleAabb(b.body);
        b.lastPos = p;
        b.lastRot = q;
    }
    for (size_t i = 0; i < liveColliders_.size(); ++i) {
        ColliderSlot& s = *liveColliders_[i];
        // Dirty slots are skipped because the rebuild that follows reads the transform afresh.
        if (!s.shape || s.dirty) continue;
        Transform& t = *s.tf;
        if (!layersKept && (t.gameObject().layer() & 31) != s.queryLayer) {
            s.dirty = true;
            // The body's filter group is put together from its children's layers, so it has to be
            // rebuilt too.
            if (s.body) s.body->dirty = true;
            structureDirty_ = true;
            continue;
        }
        if (t.version() == s.version) continue;
        // A new parent can mean a different body, and scale is built into the shape. Neither can
        // be handled by moving the object.
        if (t.parent() != s.parent || t.lossyScale() != s.shapeScale) {
            s.dirty = true;
            structureDirty_ = true;
            continue;
        }
        if (BodySlot* b = s.body) {
            s.version = t.version();
            // A collider on the body's own object moves with it, and a body using its child's
            // shape directly has no compound pose to change. Only a child moved relative to its
            // body goes on.
            if (&t == b->tf || !b->compound || b->body->getCollisionShape() != b->compound) continue;
            Transform& bt_ = *b->tf;
            Quaternion inv = Quaternion::Inverse(bt_.rotation());
            // Uses the same frame as rebuildBody, but com is not computed again: moving a child
            // does not shift the centre of mass until the next rebuild.
            Vector3 lp = inv * (t.transformPoint(s.collider->center()) - bt_.position()) - b->com;
            Quaternion lr = inv * t.rotation();
            if (!isFinite(lp) || !isFinite(lr)) continue;
            if (s.childIndex >= 0 && s.childIndex < b->compound->getNumChildShapes()) {
                b->compound->updateChildTransform(s.childIndex, pose(lp, lr), true);
                if (b->inWorld) world_->updateSingleAabb(b->body);
            }
            continue;
        }
        if (!s.object || !(s.inWorld || s.flyer)) {  // refused a bad pose: retried now that the transform moved
            s.dirty = true;
            structureDirty_ = true;
            continue;
        }
        Vector3 p = t.transformPoint(s.collider->center());
        Quaternion q = t.rotation();
        s.version = t.version();
        if (!isFinite(p) || !isFinite(q)) {
            if (!s.badPose) Log::warning(str("Collider on ", pathOf(*s.collider), ": refused non-finite position"));
            s.badPose = true;
            continue;
        }
        s.badPose = false;
        // Keeps the position from before the first move since the last step, so several syncs
        // between two steps still give one unbroken sweep. Riding triggers need no record, as they
        // sweep along their body's motion.
        if (s.trigger && !s.riding && !s.sweepPending) {
            s.sweepFrom = s.object->getWorldTransform().getOrigin();
            s.sweepPending = true;
        }
        s.object->setWorldTransform(pose(p, q));
        if (s.flyer) {
            moveFlyerLeaf(s);
            continue;
        }
        world_->updateSingleAabb(s.object);
        // The first move of a static collider makes it active for good, so that it is tested even
        // against sleeping bodies.
        if (!s.riding && !s.mover) {
            s.mover = true;
            s.object->forceActivationState(ACTIVE_TAG);
        }
    }
}

void PhysicsWorld::applyPendingForces(BodySlot& b, float dt) {
    Rigidbody& rb = *b.rb;
    // Forces given to a kinematic body are discarded, not saved up, so they do not all act at once
    // if it later turns dynamic.
    if (rb.isKinematic_ || !b.body) {
        rb.accel_ = rb.deltaV_ = rb.torqueAccel_ = rb.deltaW_ = rb.torqueForce_ = rb.torqueImpulse_ = Vector3::zero;
        return;
    }
    Vector3 lm = linearMask(rb.constraints_), am = angularMask(rb.constraints_);
    // Accelerations are scaled by the step and velocity changes are added whole: accel 10 at dt
    // 0.02 with deltaV 1 gives 1.2. The mask removes constrained axes, since setLinearVelocity
    // bypasses the body's linear factor.
    Vector3 dv = Vector3::Scale(rb.accel_ * dt + rb.deltaV_, lm);
    Vector3 dw = Vector3::Scale(rb.torqueAccel_ * dt + rb.deltaW_, am);
    bool any = dv.sqrMagnitude() > 0 || dw.sqrMagnitude() > 0 || rb.torqueForce_.sqrMagnitude() > 0 ||
               rb.torqueImpulse_.sqrMagnitude() > 0;
    if (any) {
        Vector3 v = hv3(b.body->getLinearVelocity()) + dv;
        Vector3 w = hv3(b.body->getAngularVelocity()) + dw;
        // The result is tested, not the inputs, so finite forces that overflow together are
        // refused too. A refused step loses its torques as well, and the body keeps its velocity.
        if (isFinite(v) && isFinite(w)) {
            b.body->setLinearVelocity(bt(v));
            b.body->setAngularVelocity(bt(w));
            b.body->applyTorque(bt(rb.torqueForce_));
            b.body->applyTorqueImpulse(bt(rb.torqueImpulse_));
            b.body->activate(true);
        } else {
            Log::warning(str("Rigidbody on ", pathOf(rb), ": refused forces giving a non-finite velocity"));
        }
    }
    // The sums cover one step only and are cleared whether applied or refused.
    rb.accel_ = rb.deltaV_ = rb.torqueAccel_ = rb.deltaW_ = rb.torqueForce_ = rb.torqueImpulse_ = Vector3::zero;
}

// One step of the bodies outside the world, in the order and arithmetic of Bullet's own step for a
// body without contacts (stepSimulation with one sub-step), so that they fly exactly as they did
// inside it: gravity and damping, the velocity change of the step's forces, the pose integration,
// then the sleeping test of a slow body.
namespace {

// Compares bits, not values, so 0 and -0 count as different. A false mismatch only costs a full
// step, while a false match would make the shortcut differ from Bullet's result.
bool sameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    return std::memcmp(&a[0], &b[0], sizeof(btVector3)) == 0 && std::memcmp(&a[1], &b[1], sizeof(btVector3)) == 0 &&
           std::memcmp(&a[2], &b[2], sizeof(btVector3)) == 0;
}
// Three floats only: the fourth of a btVector3 is padding and may hold anything.
bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0; }
bool isZero(const btVector3& v) { return v.x() == 0 && v.y() == 0 && v.z() == 0; }

// Everything a step of Bullet's reads of the body, but its position, is as it was when a step
// last left it unchanged: the next one would leave it unchanged too.
bool stillCoasting(const BodySlot::Coast& c, const btRigidBody& body, float dt) {
    // Pending force or torque rules the shortcut out, as does any state but ACTIVE_TAG. dt is
    // compared too, since damping and integration depend on it.
    return body.getActivationState() == ACTIVE_TAG && isZero(body.getTotalForce()) && isZero(body.getTotalTorque()) &&
           c.dt == dt && sameBits(c.basis, body.getWorldTransform().getBasis()) &&
           sameBits(c.v, body.getLinearVelocity()) && sameBits(c.w, body.getAngularVelocity()) &&
           sameBits(c.gravity, body.getGravity()) && sameBits(c.linearFactor, body.getLinearFactor()) &&
           sameBits(c.angularFactor, body.getAngularFactor()) && c.linearDamping == body.getLinearDamping() &&
           c.angularDamping == body.getAngularDamping() && c.invMass == body.getInvMass() && c.flags == body.getFlags();
}

}  // namespace

void PhysicsWorld::stepOwnBodies(float dt) {
    for (size_t i = 0; i < liveBodies_.size(); ++i) {
        BodySlot& b = *liveBodies_[i];
        if (!b.ownStep || !b.inWorld) continue;
        btRigidBody& body = *b.body;
        // Cleared for every own-step body, because writeBack reads the cached rotation only when
        // this step took the shortcut.
        b.coasted = false;
        if (body.isKinematicObject()) {
            body.saveKinematicState(dt);  // its velocity is the move code gave it
            continue;
        }
        if (b.coasting && stillCoasting(b.coast, body, dt)) {
            // What Bullet's step below does to it: the rest comes out as it went in.
            btTransform next = body.getWorldTransform();
            // With velocity and basis proven unchanged, integration is just this sum: at velocity
            // 50 and dt 0.02 the body moves 1 unit. Position feeds nothing else in the step, so it
            // is not part of the comparison.
            next.setOrigin(next.getOrigin() + body.getLinearVelocity() * dt);
            body.setWorldTransform(next);
            body.setInterpolationWorldTransform(next);
            b.coasted = true;
            continue;
        }
        // Copies, not references: they are compared with the body after the step to see whether it
        // changed anything.
        const btMatrix3x3 basis = body.getWorldTransform().getBasis();
        const btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
        if (body.getActivationState() == WANTS_DEACTIVATION && body.wantsSleeping())
            body.setActivationState(ISLAND_SLEEPING);  // an island of one that stayed slow
        if (body.isActive()) {
            body.applyGravity();
            body.applyDamping(dt);
            btVector3 torque = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
            if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
                torque += body.computeGyroscopicImpulseImplicit_Body(dt);
            // applyGravity has already added the gravity force to the total, and applyDamping has
            // scaled the velocity before this change is added. Swapping these steps would change
            // the results.
            body.setLinearVelocity(body.getLinearVelocity() + body.getTotalForce() * body.getInvMass() * dt);
            body.setAngularVelocity(body.getAngularVelocity() + torque);
            btTransform next;
            body.predictIntegratedTransform(dt, next);
            body.proceedToTransform(next);
        }
        // Forces last one step; leftovers would be applied again and would also block the coasting
        // shortcut.
        body.clearForces();
        body.updateDeactivation(dt);
        // Falling asleep takes two steps: a body that has been slow long enough is first marked
        // WANTS_DEACTIVATION, and the next step's test above puts it to sleep. Any faster motion
        // returns it to ACTIVE_TAG.
        if (body.wantsSleeping()) {
            if (body.getActivationState() == ACTIVE_TAG) body.setActivationState(WANTS_DEACTIVATION);
            if (body.getActivationState() == ISLAND_SLEEPING) {
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.setLinearVelocity(btVector3(0, 0, 0));
            }
        } else if (body.getActivationState() != DISABLE_DEACTIVATION) {
            body.setActivationState(ACTIVE_TAG);
        }
        // Holds for a body flying straight without drag, gravity or spin. A deactivation time of 0
        // means it is fast enough not to be counting towards sleep, which the shortcut would not
        // advance.
        b.coasting = body.getActivationState() == ACTIVE_TAG && body.getDeactivationTime() == 0 &&
                     sameBits(basis, body.getWorldTransform().getBasis()) && sameBits(v, body.getLinearVelocity()) &&
                     sameBits(w, body.getAngularVelocity());
        if (b.coasting) {
            BodySlot::Coast& c = b.coast;
            c.basis = basis;
            c.v = v;
            c.w = w;
            c.gravity = body.getGravity();
            c.linearFactor = body.getLinearFactor();
            c.angularFactor = body.getAngularFactor();
            c.linearDamping = body.getLinearDamping();
            c.angularDamping = body.getAngularDamping();
            c.invMass = body.getInvMass();
            c.flags = body.getFlags();
            c.dt = dt;
            // Position changes while coasting but rotation does not, so the quaternion is
            // converted once and writeBack reuses it.
            c.rotation = hvq(body.getWorldTransform().getRotation());
        }
    }
}

void PhysicsWorld::writeBack() {
    for (size_t i = 0; i < liveBodies_.size(); ++i) {
        BodySlot& b = *liveBodies_[i];
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.rb;
        Transform& t = *b.tf;
        if (rb.isKinematic_) {
            if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
                // A kinematic target reaches the Transform only here, after the step, so during
                // the step Bullet saw the body travel there. Whichever half was not set is taken
                // from the Transform.
                Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : t.position();
                Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : t.rotation();
                rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
                t.setPositionAndRotation(p, q);
                b.lastPos = p;
                b.lastRot = q;
                b.wroteRotation = false;
                // Storing the new version stops the next sync from taking this write for a move
                // made by code.
                b.version = t.version();
            }
            continue;
        }
        // A sleeping body has not moved, so its Transform is left alone.
        if (!b.body->isActive()) continue;
        const btTransform& tr = b.body->getWorldTransform();
        Quaternion q = b.coasted ? b.coast.rotation : hvq(tr.getRotation());
        // Undoes the offset added in rebuildBody: with com (0, 1, 0), no rotation and Bullet's
        // origin at height 3, the object stands at height 2.
        Vector3 p = hv3(tr.getOrigin()) - q * b.com;
        if (!isFinite(p) || !isFinite(q)) {
            Log::warning(str("Rigidbody on ", pathOf(rb), ": the simulation gave a non-finite pose; reset"));
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
            // Returns to the last good pose with zero velocity, so the bad values do not feed the
            // next step and the Transform never receives them.
            b.body->setCenterOfMassTransform(pose(b.lastPos + b.lastRot * b.com, b.lastRot));
            continue;
        }
        if (p == b.lastPos && q == b.lastRot) continue;
        // The rotation is set again only if it changed or the transform was touched since.
        const bool keepRotation =
            b.wroteRotation && std::memcmp(&q, &b.lastRot, sizeof q) == 0 && t.version() == b.version;
        if (Transform* parent = t.parent()) {
            // The inverse matrix is kept while consecutive bodies share a parent that has not
            // changed, so many projectiles under one parent need a single inversion. The version
            // check covers a parent that moves during the loop.
            if (parent != parent_ || parent->version() != parentVersion_) {
                parent_ = parent;
                parentVersion_ = parent->version();
                parentInverse_ = parent->worldToLocalMatrix();
            }
            t.setLocalPosition(parentInverse_.multiplyPoint3x4(p));  // as setPosition computes it
        } else {
            t.setLocalPosition(p);
        }
        // Leaving out an unchanged rotation is safe only when the bits match and nothing else
        // touched the transform; otherwise a rotation set by code would remain.
        if (!keepRotation) t.setRotation(q);
        b.wroteRotation = true;
        b.lastPos = p;
        b.lastRot = q;
        b.version = t.version();
    }
    // The cached parent is dropped at the end of the pass, as the object could be destroyed before
    // the next one.
    parent_ = nullptr;
}

// ---- stepping ----

void PhysicsWorld::step(float dt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // The same order as for queries: build, copy transforms, then build again what the copy
    // marked. From here to the sweeps nothing may change the structure, as sweepFlyers uses
    // indices into flyers_.
    syncStructure();
    syncTransforms();
    syncStructure();
    if (dt != dampingDt_) {
        dampingDt_ = dt;
        for (BodySlot* b : liveBodies_) applyBodySettings(*b);
    }
    for (size_t i = 0; i < liveBodies_.size(); ++i) {
        BodySlot& b = *liveBodies_[i];
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.rb;
        // Comes before preVelocity is read, so the velocity reported to callbacks includes this
        // step's pushes.
        applyPendingForces(b, dt);
        if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
            // lastPos and lastRot fill in for a half that was not set: they are the pose the body
            // had at the latest sync.
            Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : b.lastPos;
            Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : b.lastRot;
            btTransform tr = pose(p + q * b.com, q);
            if (rb.isKinematic_) {
                b.body->setWorldTransform(tr);  // Bullet derives the pushing velocity from the move
            } else {
                // A dynamic body is placed at the target at once, Transform included, and is
                // simulated from there. For a kinematic one the flags stay set until writeBack.
                rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
                b.body->setCenterOfMassTransform(tr);
                rb.transform().setPositionAndRotation(p, q);
                b.lastPos = p;
                b.lastRot = q;
                b.wroteRotation = false;
                b.version = rb.transform().version();
                b.body->activate(true);
            }
            if (!b.ownStep) world_->updateSingleAabb(b.body);
        }
        // Read before the solver runs, so callbacks get the speed of approach and not what is left
        // after the bounce.
        b.preVelocity = hv3(b.body->getLinearVelocity());
        // stepStart is where the body stands now; prePosition is where its triggers' sweep begins.
        // They differ only if code moved the body or set a sweep start. After a scripted move from
        // 0 to 5, prePosition is 0 and stepStart is 5.
        b.stepStart = b.prePosition = b.body->getWorldTransform().getOrigin();
        if (b.scriptedPending) {
            b.scriptedPending = false;
            // A projectile (a body of triggers only) sweeps however far code moved it: a long frame
            // moves it far. A longer move of another kinematic body is a teleport.
            if (b.ownStep || (b.stepStart - b.scriptedFrom).length() <= kMaxScriptedSweep)
                b.prePosition = b.scriptedFrom;
        }
        if (rb.hasSweepFrom_) {
            // An explicit sweep start wins over the scripted one and serves a single step. It is
            // given as an object position, so the turned com is added to match Bullet's origin.
            rb.hasSweepFrom_ = false;
            b.prePosition = bt(rb.sweepFrom_) + b.body->getWorldTransform().getBasis() * bt(b.com);
        }
    }
    stepOwnBodies(dt);  // first: the flyers' sweeps in Bullet's step need where their bodies end
    // With 0 as the maximum of sub-steps, Bullet advances exactly one step of dt, without
    // splitting or saving up time.
    world_->stepSimulation(dt, 0, dt);
    writeBack();
    syncedFrame_ = -1;  // code may move transforms after the step: the next query looks again

    // Contacts are read after writeBack, so callbacks see the new transforms.
    raw_.clear();
    collectContacts();
    sweepTriggers();
    // Sorting by key brings all points of a pair together, whichever dispatcher or sweep produced
    // them, and puts pairs in the order deliver needs. Within a pair, order keeps contact points
    // ahead of sweep hits.
    std::sort(raw_.begin(), raw_.end(),
              [](const RawPoint& a, const RawPoint& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
    cur_.clear();
    points_.clear();
    for (size_t i = 0; i < raw_.size();) {
        size_t j = i;
        PairRec rec;
        rec.key = raw_[i].key;
        rec.a = raw_[i].a->collider;
        rec.b = raw_[i].b->collider;
        rec.first = static_cast<int>(points_.size());
        // Goes through the whole run even after eight points, so i moves past the pair and no
        // second record is made for it.
        for (; j < raw_.size() && raw_[j].key == rec.key; ++j) {
            rec.trigger = rec.trigger || raw_[j].trigger;
            if (static_cast<size_t>(rec.count) < kMaxPointsPerPair) {
                points_.push_back(raw_[j].cp);
                ++rec.count;
            }
        }
        auto vel = [](const ColliderSlot* s) {
            // A solid collider finds its body in body, a trigger in owner; a static collider has
            // neither and counts as at rest.
            const BodySlot* b = s->body ? s->body : s->owner;
            return b ? b->preVelocity : Vector3::zero;
        };
        // The other side's velocity minus a's own: with a at 3 and b at -2 along x, relA is -5.
        // Side b is given the negated value, 5.
        rec.relA = vel(raw_[i].b) - vel(raw_[i].a);
        cur_.push_back(std::move(rec));
        i = j;
    }
    deliver();
    // Swapped only after delivery, which needs the old list to find the pairs that ended. This
    // step's pairs then stand in prev_ until the next step, where the pair count also reads them.
    prev_.swap(cur_);
    cur_.clear();
}

size_t PhysicsWorld::meshContactPairCount() const {
    // A collider destroyed since the step gives null here, and its pair is not counted for that
    // side.
    auto mesh = [](const Ref<Collider>& c) { return dynamic_cast<const MeshCollider*>(c.get()) != nullptr; };
    return static_cast<size_t>(std::count_if(prev_.begin(), prev_.end(), [&](const PairRec& p) { return mesh(p.a) || mesh(p.b); }));
}

void PhysicsWorld::addRaw(ColliderSlot* a, ColliderSlot* b, bool trigger, Vector3 point, Vector3 n, float sep,
                          std::uint64_t order) {
    if (a == b) return;
    int ia = a->collider->instanceID(), ib = b->collider->instanceID();
    // Orders the two sides by id so a pair has one key however it was found. The normal points
    // from b towards a, so it flips when the sides swap.
    if (ia > ib) {
        std::swap(a, b);
        std::swap(ia, ib);
        n = -n;
    }
    // The lower id fills the upper 32 bits: ids 3 and 7 give (3 << 32) | 7, from either side. The
    // casts through 32 bits stop a negative id from spreading its sign over the other half.
    std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ia)) << 32) | static_cast<std::uint32_t>(ib);
    raw_.push_back({key, order, a, b, trigger, {point, n, sep}});
}

void PhysicsWorld::collectContacts() {
    for (OrderedDispatcher* d : {dispatcher_.get(), flyerDispatcher_.get()}) collectContacts(*d);
}

void PhysicsWorld::collectContacts(OrderedDispatcher& dispatcher) {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        auto* ta = static_cast<const ObjectSlot*>(oa->getUserPointer());
        auto* tb = static_cast<const ObjectSlot*>(ob->getUserPointer());
        // Asked again because a manifold can still hold points for a pair that pairAllowed now
        // rejects.
        if (!ta || !tb || !pairAllowed(*ta, *tb)) continue;
        bool trig = ta->trigger || tb->trigger;
        // Bullet keeps points for surfaces that are near but apart. Solids 0.005 apart count as
        // touching, so a resting contact does not flicker between enter and exit; triggers must
        // really meet.
        float threshold = trig ? 0.0f : kContactOffset;
        const std::uint64_t serial = dispatcher.serial(m);
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > threshold) continue;
            ColliderSlot* ca = colliderOf(oa, p.m_index0);
            ColliderSlot* cb = colliderOf(ob, p.m_index1);
            if (!ca || !cb) continue;
            Vector3 point = hv3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // A Bullet manifold holds at most four points, so serial * 8 + j keeps the points of
            // different manifolds apart: manifold 2 uses 16 to 19. The midpoint of the two
            // surfaces stands for the contact's position.
            addRaw(ca, cb, trig, point, hv3(p.m_normalWorldOnB), p.getDistance(), serial * 8 + std::uint64_t(j));
        }
    }
}

namespace {

// Every solid collider a swept trigger passes through.
struct SweepHit {
    const btCollisionObject* object;
    int child;  // compound child index, or -1
    btVector3 point, normal;
};
struct SweepAll final : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    const ColliderSlot* self;
    std::vector<SweepHit>* hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Skips triggers, so a sweep reports solids only. Two triggers meet only through the
        // overlap test.
        if (proxy->m_collisionFilterGroup == 0) return false;  // triggers and empty bodies
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* t = static_cast<const ObjectSlot*>(o->getUserPointer());
        return t && world->pairAllowed(*self, *t);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        // The shape info lives on Bullet's stack: take the child index now.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits->push_back({r.m_hitCollisionObject, child, r.m_hitPointLocal, r.m_hitNormalLocal});
        return m_closestHitFraction;  // keep looking
    }
};

}  // namespace

// The flyers' sweeps against the solids that collideFlyers found along them, now that the
// step has moved the world's bodies to where Bullet's sweep met them.
void PhysicsWorld::sweepFlyers() {
    static thread_local std::vector<SweepHit> hits;
    // Candidates of one flyer lie next to each other, because collideFlyers adds them flyer by
    // flyer. The inner loop uses up such a run and advances k itself.
    for (size_t k = 0; k < sweepCandidates_.size();) {
        const std::uint32_t i = sweepCandidates_[k].flyer;
        const Flyer& f = flyers_[i];
        ColliderSlot& s = *f.slot;
        querySphere_->setUnscaledRadius(f.radius);
        btTransform to = f.from;
        // Start and end share one rotation: the swept shape is a sphere, so only the origin
        // matters.
        to.setOrigin(f.to);
        hits.clear();
        SweepAll cb;
        cb.world = this;
        cb.self = &s;
        cb.hits = &hits;
        for (; k < sweepCandidates_.size() && sweepCandidates_[k].flyer == i; ++k) {
            btCollisionObject* o = sweepCandidates_[k].object;
            btCollisionWorld::objectQuerySingle(querySphere_.get(), f.from, to, o, o->getCollisionShape(),
                                                o->getWorldTransform(), cb, 0.0f);
        }
        for (const SweepHit& h : hits)
            if (ColliderSlot* other = colliderOf(h.object, h.child))
                addRaw(&s, other, true, hv3(h.point), hv3(h.normal), 0.0f, ~std::uint64_t(0));
    }
}

void PhysicsWorld::sweepTriggers() {
    sweepFlyers();
    static thread_local std::vector<SweepHit> hits;
    for (size_t i = 0; i < liveColliders_.size(); ++i) {
        ColliderSlot& s = *liveColliders_[i];
        // Flyers have inWorld unset and are left out here, as sweepFlyers has just handled them.
        if (!s.trigger || !s.inWorld) continue;
        // A trigger riding a body sweeps along the body's motion in the step; a static trigger
        // moved by code (a projectile flown by its script) along that move, unless the move is
        // so long that it is a teleport.
        btTransform from = s.object->getWorldTransform();
        btVector3 move(0, 0, 0);
        if (s.owner) {
            if (!s.owner->inWorld) continue;
            // The body's Bullet pose is already that of the step's end, while the trigger's object
            // still stands where the last sync put it, at the start. So move is the body's travel
            // and from is the trigger's start, shifted back by any scripted move.
            move = s.owner->body->getWorldTransform().getOrigin() - s.owner->prePosition;
            from.setOrigin(from.getOrigin() + (s.owner->prePosition - s.owner->stepStart));
        } else if (s.sweepPending) {
            // Cleared even when the move turns out to be too long, so a teleport is not swept in a
            // later step.
            s.sweepPending = false;
            move = from.getOrigin() - s.sweepFrom;
            if (move.length() > kMaxScriptedSweep) continue;
            from.setOrigin(s.sweepFrom);
        } else {
            continue;
        }
        // Discrete checks at both ends already overlap anything the trigger passes while a step
        // moves it less than its own smallest width.
        float r = minHalfExtent(s.shape);
        // With a half extent of 0.1, a move of 0.15 is left to the overlap checks and one of 0.5
        // is swept. The floor of 1e-4 keeps a very thin trigger from sweeping when it barely
        // moves.
        if (move.length() <= std::max(2.0f * r, 1e-4f)) continue;
        btTransform to = from;
        to.setOrigin(from.getOrigin() + move);
        // The swept sphere fits inside the shape, so it does not hit what the trigger itself would
        // pass by, apart from shapes thinner than the 0.01 minimum.
        querySphere_->setUnscaledRadius(std::max(r, 0.01f));
        hits.clear();
        SweepAll cb;
        cb.world = this;
        cb.self = &s;
        cb.hits = &hits;
        world_->convexSweepTest(querySphere_.get(), from, to, cb, 0.0f);
        for (const SweepHit& h : hits)
            if (ColliderSlot* other = colliderOf(h.object, h.child))
                addRaw(&s, other, true, hv3(h.point), hv3(h.normal), 0.0f, ~std::uint64_t(0));
    }
}

// ---- callbacks ----

void PhysicsWorld::deliver() {
    enum { Enter, Stay, Exit };
    size_t i = 0, j = 0;
    // Merges two lists sorted by key. A key only in cur_ is an enter, one only in prev_ an exit,
    // one in both a stay: current keys 2 and 5 against previous 2 and 3 give stay 2, exit 3, enter
    // 5.
    while (i < cur_.size() || j < prev_.size()) {
        int kind;
        const PairRec* p;
        if (j >= prev_.size() || (i < cur_.size() && cur_[i].key < prev_[j].key)) {
            p = &cur_[i++];
            kind = Enter;
        } else if (i >= cur_.size() || prev_[j].key < cur_[i].key) {
            p = &prev_[j++];
            kind = Exit;
        } else {
            p = &cur_[i++];
            ++j;
            kind = Stay;
        }
        // Both sides are told, a first. The flag picks the sign of normal and relative velocity
        // for the receiving side.
        deliverTo(p->a, p->b, kind, p->trigger, *p, true);
        deliverTo(p->b, p->a, kind, p->trigger, *p, false);
    }
}

void PhysicsWorld::deliverTo(const Ref<Collider>& self, const Ref<Collider>& other, int kind, bool trigger,
                             const PairRec& p, bool sideA) {
    enum { Enter, Stay, Exit };
    for (int round = 0; round < 2; ++round) {
        Collider* me = self.get();
        Collider* o = other.get();
        // Callbacks may destroy or disable either collider, so both are resolved again in each
        // round. If one is gone, the pair ends without further calls, exits included.
        if (!me || !o || !me->isActiveAndEnabled()) return;
        GameObject* g = &me->gameObject();
        if (round == 1) {
            // The body's object hears about its colliders' contacts too.
            ColliderSlot* s = me->slot_;
            BodySlot* b = s ? s->owner : nullptr;
            // No second round for a static collider, or for one on the body's own object, which
            // would otherwise hear the contact twice.
            if (!b || &b->rb->gameObject() == g) return;
            g = &b->rb->gameObject();
        }
        if (!g->activeInHierarchy() || g->isDestroying()) continue;
        rawReceivers_.clear();
        g->getComponents(rawReceivers_);
        receivers_.clear();
        // The receivers are held as references, not raw pointers, because a callback can destroy a
        // component later in the list.
        for (Behaviour* r : rawReceivers_) receivers_.emplace_back(r);
        if (!trigger) {
            collision_.collider = o;
            collision_.gameObject = &o->gameObject();
            collision_.rigidbody = o->attachedRigidbody();
            collision_.layer = o->gameObject().layer();
            collision_.relativeVelocity = sideA ? p.relA : -p.relA;
            // The shared collision_ is refilled for each side and round, so nothing from an
            // earlier pair remains. An exit leaves the contacts empty: its points belonged to the
            // previous step and points_ has been rebuilt since.
            collision_.contacts.clear();
            if (kind != Exit)
                for (int k = 0; k < p.count; ++k) {
                    ContactPoint cp = points_[size_t(p.first + k)];
                    if (!sideA) cp.normal = -cp.normal;
                    collision_.contacts.push_back(cp);
                }
        }
        for (const Ref<Behaviour>& rr : receivers_) {
            Behaviour* r = rr.get();
            // Tested before every call, as the previous receiver may have destroyed a collider or
            // switched the object off.
            if (!r || !self.get() || !other.get()) break;
            if (!g->activeInHierarchy() || g->isDestroying() || !self->isActiveAndEnabled()) break;
            if (trigger) {
                if (kind == Enter) r->onTriggerEnter(*o);
                else if (kind == Stay) r->onTriggerStay(*o);
                else r->onTriggerExit(*o);
            } else {
                if (kind == Enter) r->onCollisionEnter(collision_);
                else if (kind == Stay) r->onCollisionStay(collision_);
                else r->onCollisionExit(collision_);
            }
        }
    }
    receivers_.clear();
}

// ---- settings ----

void PhysicsWorld::setGravity(Vector3 g) {
    if (!isFinite(g)) {
        Log::warning("Physics: refused non-finite gravity");
        return;
    }
    // Bullet's world does not pass gravity on to these bodies because of BT_DISABLE_WORLD_GRAVITY,
    // so each gets it through applyBodySettings, which also wakes those that use gravity.
    gravity_ = g;
    world_->setGravity(bt(g));
    for (BodySlot* b : liveBodies_) applyBodySettings(*b);
}

void PhysicsWorld::setIgnore(int a, int b, bool on) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::warning(str("Physics: layer collision ", a, " / ", b, ": layers are 0..31"));
        return;
    }
    bool was = ignored(a, b);
    if (on) {
        // The matrix is kept symmetric, so ignored(a, b) and ignored(b, a) agree: layers 3 and 5
        // set bit 5 in row 3 and bit 3 in row 5.
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    // Rebuilding every live object is expensive, so it happens only if the setting really changed.
    if (was != on) refreshAllPairs();
}

void PhysicsWorld::refreshAllPairs() {
    // Re-adding every object drops the pairs the matrix now forbids and finds the ones it allows.
    for (ColliderSlot* s : liveColliders_) s->dirty = true;
    for (BodySlot* b : liveBodies_) b->dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::loadSettings(const nlohmann::json& project) {
    auto it = project.find("physics");
    if (it == project.end()) return;
    const std::string where = "resources/project.json: physics";
    if (!it->is_object()) {
        Log::error(where + " must be an object");
        return;
    }
    // Accepts a layer number or a name and gives -1 after logging if neither fits. The number is
    // checked against 0..31 here, so setIgnore is not called with a bad one.
    auto layerOf = [&](const nlohmann::json& v, const std::string& at) -> int {
        if (v.is_number_integer()) {
            int l = v.get<int>();
            if (l >= 0 && l < 32) return l;
        } else if (v.is_string()) {
            int l = LayerMask::nameToLayer(v.get<std::string>());
            if (l >= 0) return l;
        }
        Log::error(str(where, at, ": unknown layer ", v.dump()));
        return -1;
    };
    // Malformed gravity is logged and the current value stays; reading goes on with the other
    // keys.
    if (auto g = it->find("gravity"); g != it->end()) {
        if (g->is_array() && g->size() == 3 && (*g)[0].is_number() && (*g)[1].is_number() && (*g)[2].is_number())
            setGravity({(*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>()});
        else Log::error(where + ".gravity must be three numbers");
    }
    if (auto ig = it->find("ignore"); ig != it->end()) {
        if (!ig->is_array()) {
            Log::error(where + ".ignore must be a list of layer pairs");
            return;
        }
        for (size_t i = 0; i < ig->size(); ++i) {
            const auto& e = (*ig)[i];
            std::string at = str(".ignore[", i, "]");
            if (!e.is_array() || e.size() != 2) {
                Log::error(str(where, at, " must be a pair of layers"));
                // One bad entry is skipped, and the pairs after it still apply.
                continue;
            }
            int a = layerOf(e[0], at), b = layerOf(e[1], at);
            if (a >= 0 && b >= 0) setIgnore(a, b, true);
        }
    }
    for (auto& [k, v] : it->items())
        if (k != "ignore" && k != "gravity") Log::error(str(where, ": unknown key \"", k, "\""));
}

// ---- queries ----

namespace {

// Keeps the nearest hit. The group test is only a first filter, since a body's group joins the
// layers of all its children; the layer of the child actually hit is checked once the collider is
// known.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world;
    int mask;
    ColliderSlot* slot = nullptr;
    btVector3 normal;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return (proxy->m_collisionFilterGroup & mask) != 0; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderSlot* s = world->colliderOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // Returning the unchanged fraction ignores this hit and leaves the ray as long as before,
        // so a child on an unwanted layer does not hide what lies behind it.
        if (!s || !(layerBit(s->queryLayer) & mask)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        slot = s;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The returned fraction shortens the rest of the search, so later results are nearer than
        // this one.
        return r.m_hitFraction;
    }
};

struct AllRay final : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world;
    int mask;
    struct Hit {
        ColliderSlot* slot;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit>* hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return (proxy->m_collisionFilterGroup & mask) != 0; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderSlot* s = world->colliderOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!s || !(layerBit(s->queryLayer) & mask)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A mesh or compound can report several hits for one collider; only the nearest is kept.
        // The search is linear, over the colliders found so far.
        for (Hit& h : *hits)
            if (h.slot == s) {
                if (r.m_hitFraction < h.fraction) h = {s, r.m_hitFraction, n};
                return m_closestHitFraction;
            }
        hits->push_back({s, r.m_hitFraction, n});
        // The fraction stays at its starting value of 1, so the ray is never shortened and
        // everything along it is reported.
        return m_closestHitFraction;
    }
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    int mask;
    ColliderSlot* slot = nullptr;
    btVector3 point, normal;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return (proxy->m_collisionFilterGroup & mask) != 0; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderSlot* s = world->colliderOf(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!s || !(layerBit(s->queryLayer) & mask)) return m_closestHitFraction;
        // As for rays, only an accepted hit shortens the sweep. The point needs no conversion:
        // despite its name, Bullet gives a convex sweep's hit point in world space.
        m_closestHitFraction = r.m_hitFraction;
        slot = s;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct OverlapAll final : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* probe;
    int mask;
    std::vector<Collider*>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return (proxy->m_collisionFilterGroup & mask) != 0; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either side, so the other object and its matching child
        // index are picked by comparing with the probe.
        bool first = w0->getCollisionObject() != probe;
        const btCollisionObject* obj = first ? w0->getCollisionObject() : w1->getCollisionObject();
        ColliderSlot* s = world->colliderOf(obj, first ? i0 : i1);
        if (!s || !(layerBit(s->queryLayer) & mask)) return 0;
        // Several contact points can belong to one collider, which is listed once.
        if (std::find(out->begin(), out->end(), s->collider) == out->end()) out->push_back(s->collider);
        return 0;
    }
};

// Bullet's broadphase ray walk with its per-object ray test, skipping the objects whose bounds
// begin beyond the closest hit found so far (Bullet's stock walk tests every object the ray's
// line crosses).
struct CullingRay final : btBroadphaseRayCallback {
    btVector3 from;
    btTransform fromT, toT;
    btCollisionWorld::RayResultCallback* cb;
    float length;
    bool cull;
    CullingRay(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& result, bool cullBeyond)
        : from(f), cb(&result), cull(cullBeyond) {
        btVector3 dir = t - f;
        length = dir.length();
        // The direction is made unit length, so distances along the ray are in world units. The
        // constructor divides by the length, so the two ends must differ; queryInput sees to it
        // that a direction was given.
        dir /= length;
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero, as Bullet's slab test expects.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = length;
        fromT.setIdentity();
        fromT.setOrigin(f);
        toT.setIdentity();
        toT.setOrigin(t);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at fraction 0 cannot be beaten, so the remaining objects are skipped.
        if (cb->m_closestHitFraction == btScalar(0)) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb->needsCollision(obj->getBroadphaseHandle())) return true;
        if (cull) {
            const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
            btScalar tmin;
            // The limit shrinks with the best hit: on a ray of 100 with a hit at 0.25, an object
            // whose bounds begin beyond 25 is not tested.
            if (!btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, tmin, 0, cb->m_closestHitFraction * length))
                return true;
        }
        btCollisionWorld::rayTestSingle(fromT, toT, obj, obj->getCollisionShape(), obj->getWorldTransform(), *cb);
        return true;
    }
};

// Shared checks of the ray and sphere casts. The negated comparisons also reject NaN. A direction
// of almost no length is refused without a warning, as it has no direction to normalise. An
// infinite maxDistance passes and becomes 1e6.
bool queryInput(Vector3 origin, Vector3 dir, float maxDistance, Vector3& unit, float& length) {
    if (!(maxDistance > 0)) return false;
    if (!isFinite(origin) || !isFinite(dir)) {
        Log::warning("Physics: refused a query with a non-finite origin or direction");
        return false;
    }
    float len = dir.magnitude();
    if (!(len > 1e-12f)) return false;
    unit = dir / len;
    length = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

void fillHit(RaycastHit& hit, ColliderSlot* s, Vector3 point, const btVector3& n, float distance) {
    hit.point = point;
    Vector3 nn = hv3(n).normalized();
    hit.normal = nn;
    hit.distance = distance;
    hit.colliderRef = s->collider;
    // Reads the layer of the collider's own object, not that of the body it belongs to.
    hit.layer = s->collider->gameObject().layer();
}

}  // namespace

bool PhysicsWorld::raycast(Vector3 origin, Vector3 dir, float maxDistance, int mask, RaycastHit* hit) {
    Vector3 d;
    float len;
    if (!queryInput(origin, dir, maxDistance, d, len)) return false;
    // Comes after the input check, so a refused query costs no sync.
    syncForQuery();
    btVector3 from = bt(origin), to = bt(origin + d * len);
    ClosestRay cb;
    cb.world = this;
    cb.mask = mask;
    // Triangles seen from behind are not hit, so a ray starting inside a mesh can leave it.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    CullingRay walk(from, to, cb, true);
    broadphase_->rayTest(from, to, walk);
    if (!cb.slot) return false;
    // The fraction runs over the clipped length: a hit at 0.25 on a ray of 100 is 25 from the
    // origin. Passing null asks only whether there is a hit.
    if (hit) fillHit(*hit, cb.slot, origin + d * (len * cb.m_closestHitFraction), cb.normal, len * cb.m_closestHitFraction);
    return true;
}

int PhysicsWorld::raycastAll(Vector3 origin, Vector3 dir, float maxDistance, int mask, std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 d;
    float len;
    if (!queryInput(origin, dir, maxDistance, d, len)) return 0;
    syncForQuery();
    // The buffer is kept between calls to save allocations and therefore has to be cleared each
    // time.
    static thread_local std::vector<AllRay::Hit> hits;
    hits.clear();
    AllRay cb;
    cb.world = this;
    cb.mask = mask;
    cb.hits = &hits;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    // Culling is off, as the closest fraction never drops in this query and could exclude nothing.
    CullingRay walk(bt(origin), bt(origin + d * len), cb, false);
    broadphase_->rayTest(walk.from, walk.toT.getOrigin(), walk);
    // Hits arrive in the order the tree is walked, so the nearest-first order comes from this
    // sort.
    std::sort(hits.begin(), hits.end(), [](const AllRay::Hit& a, const AllRay::Hit& b) { return a.fraction < b.fraction; });
    for (const AllRay::Hit& h : hits) {
        RaycastHit r;
        fillHit(r, h.slot, origin + d * (len * h.fraction), h.normal, len * h.fraction);
        out.push_back(std::move(r));
    }
    return static_cast<int>(out.size());
}

bool PhysicsWorld::sphereCast(Vector3 origin, float radius, Vector3 dir, float maxDistance, int mask, RaycastHit& hit) {
    Vector3 d;
    float len;
    if (!queryInput(origin, dir, maxDistance, d, len)) return false;
    // A sphere with no usable radius becomes a plain ray, which is handed the caller's original
    // direction and distance and checks them again.
    if (!(radius > 0) || !std::isfinite(radius)) return raycast(origin, dir, maxDistance, mask, &hit);
    syncForQuery();
    querySphere_->setUnscaledRadius(radius);
    ClosestSweep cb;
    cb.world = this;
    cb.mask = mask;
    btTransform from(btQuaternion::getIdentity(), bt(origin)), to(btQuaternion::getIdentity(), bt(origin + d * len));
    world_->convexSweepTest(querySphere_.get(), from, to, cb, 0.0f);
    if (!cb.slot) return false;
    // The distance is how far the sphere's centre travelled before touching, which is less than
    // the distance from the origin to the contact point.
    fillHit(hit, cb.slot, hv3(cb.point), cb.normal, len * cb.m_closestHitFraction);
    return true;
}

int PhysicsWorld::overlapSphere(Vector3 center, float radius, int mask, std::vector<Collider*>& out) {
    out.clear();
    if (!isFinite(center) || !std::isfinite(radius)) {
        Log::warning("Physics: refused an overlap query with a non-finite centre or radius");
        return 0;
    }
    if (!(radius > 0)) return 0;
    syncForQuery();
    querySphere_->setUnscaledRadius(radius);
    // The probe lives on the stack and is never added to the world, so the query leaves no pairs
    // behind.
    btCollisionObject probe;
    probe.setCollisionShape(querySphere_.get());
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    OverlapAll cb;
    cb.world = this;
    cb.probe = &probe;
    cb.mask = mask;
    cb.out = &out;
    // Results go straight into out, which was cleared above, in no particular order.
    world_->contactTest(&probe, cb);
    return static_cast<int>(out.size());
}

}  // namespace hv::detail
