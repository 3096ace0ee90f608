// Internal: the Bullet world behind the physics components. Not for game code.
//
// Each live collider has a slot. A static collider (no Rigidbody on its object or a parent) and
// every trigger get a btCollisionObject of their own; the solid colliders of a body are children
// of the body's compound shape. Slots and their Bullet objects persist while a component is
// disabled or deactivated (pooled objects reuse them); they are freed when the component is.
//
// A body without solid colliders (a projectile carrying only its trigger) touches nothing, so it
// stays out of Bullet's world: its btRigidBody only holds its state, and stepOwnBodies moves it
// with Bullet's own integration. Its triggers ("flyers") stay out of Bullet's trees too: each
// step meets them with the world where Bullet's own collision pass stands (see PhysicsFlyers.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json_fwd.hpp>

#include "core/Object.h"
#include "math/Math.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/SolverOrder.h"

namespace hv {
class Behaviour;
class Collider;
class Rigidbody;
class Transform;
}  // namespace hv

namespace hv::detail {

struct BodySlot;

// Stored as the user pointer of every Bullet collision object.
struct ObjectSlot {
    bool isBody = false;       // a BodySlot (compound of solid colliders)
    bool trigger = false;      // a trigger collider's own object
    bool riding = false;       // moves with a body (dynamic or kinematic)
    bool dynamic = false;      // moves with a non-kinematic body
    bool empty = false;        // a body without solid colliders: touches nothing
    int layer = 0;             // layer used by the collision matrix
    int id = 0;                // the component's instance id: orders the solver's contacts
    BodySlot* owner = nullptr;  // body of this object (itself for a body), for self-exclusion
};

struct ColliderSlot : ObjectSlot {
    Collider* collider = nullptr;
    Transform* tf = nullptr;               // the collider's transform (a component's never changes)
    btCollisionShape* shape = nullptr;     // owned
    btCollisionObject* object = nullptr;   // own object (static or trigger), owned
    bool shapeConvex = false;              // shape was built convex-only
    Vector3 shapeScale{1, 1, 1};           // the scale the shape was built for
    BodySlot* body = nullptr;              // body it is a solid child of
    int childIndex = -1;
    bool live = false;
    bool inWorld = false;                  // own object added to the Bullet world
    bool dirty = true;                     // attachment to rebuild
    bool shapeStale = true;                // settings changed: shape to rebuild
    bool mover = false;                    // a static collider that has been moved by code
    bool badPose = false;                  // a non-finite pose was refused (logged once)
    bool sweepPending = false;             // a static trigger moved by code: sweep from sweepFrom
    btVector3 sweepFrom;
    bool flyer = false;                    // a trigger of an own-step body, outside Bullet's trees
    bool pendingRider = false;             // a trigger of a body, placed once the bodies are rebuilt
    int uid = 0;                           // a flyer's broadphase id, drawn as Bullet draws its proxies'
    size_t flyerIndex = 0;
    btBroadphaseProxy flyerProxy;          // a flyer's stand-in proxy for Bullet's pair callback
    btDbvtVolume flyerLeaf;                // the bounds Bullet's tree would keep for it
    std::uint32_t version = 0;             // transform version last applied
    Transform* parent = nullptr;           // parent when last attached
    int queryLayer = 0;                    // own object's layer, for queries and callbacks
    size_t liveIndex = 0, allIndex = 0;
};

struct BodySlot : ObjectSlot {
    Rigidbody* rb = nullptr;
    Transform* tf = nullptr;              // the body's transform
    btRigidBody* body = nullptr;          // owned
    btCompoundShape* compound = nullptr;  // owned
    std::vector<ColliderSlot*> children;  // solid colliders, in compound order
    Vector3 com;                          // centre of mass offset in the object's rotated frame
    Vector3 scale{1, 1, 1};
    Vector3 preVelocity;                  // at the start of the step
    btVector3 prePosition;                // where the step's motion starts, for trigger sweeps
    btVector3 stepStart;                  // body origin at the start of the step
    btVector3 scriptedFrom;               // a kinematic body moved by code: origin before the move
    bool scriptedPending = false;
    Vector3 lastPos;                      // last pose written to or read from the transform
    Quaternion lastRot;
    bool live = false;
    bool inWorld = false;                 // stepped: in Bullet's world, or moved by our own step
    bool ownStep = false;                 // an empty body, moved by stepOwnBodies outside the world
    bool hostsFlyers = false;             // ownStep at its last rebuild: its riding triggers are flyers
    // A shot in straight flight: a step of Bullet's left all of it but its position as it was, so
    // while it is still so, a step is only the move (see stepOwnBodies).
    struct Coast {
        btMatrix3x3 basis;
        btVector3 v, w, gravity, linearFactor, angularFactor;
        btScalar linearDamping, angularDamping, invMass, dt;
        int flags;
        Quaternion rotation;  // the basis as writeBack reads it
    } coast;
    bool coasting = false;                // coast holds
    bool coasted = false;                 // this step was only the move
    bool wroteRotation = false;           // the transform's rotation is lastRot as writeBack set it
    bool dirty = true;
    bool badPose = false;
    std::uint32_t version = 0;
    size_t liveIndex = 0, allIndex = 0;
};

class DetectingWorld;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* active();
    static void setActive(PhysicsWorld* w);

    // Component hooks.
    void colliderLive(Collider* c);
    void colliderUnlive(Collider* c);
    void colliderRemoved(Collider* c);
    void colliderChanged(Collider* c);
    void bodyLive(Rigidbody* rb);
    void bodyUnlive(Rigidbody* rb);
    void bodyRemoved(Rigidbody* rb);
    void bodyChanged(Rigidbody* rb);  // kinematic switch, mass, constraints: rebuilt at next sync
    void applyBodySettings(BodySlot& b);  // drag, gravity, factors (no rebuild)

    void step(float dt);
    // Brings structure (always) and transforms (once per frame unless forced) up to date.
    void syncForQuery(bool force = false);
    void syncTransforms();

    Vector3 gravity() const { return gravity_; }
    void setGravity(Vector3 g);
    bool ignored(int a, int b) const { return (ignore_[a & 31] >> (b & 31)) & 1u; }
    void setIgnore(int a, int b, bool on);
    void loadSettings(const nlohmann::json& project);

    bool raycast(Vector3 origin, Vector3 dir, float maxDistance, int mask, RaycastHit* hit);
    int raycastAll(Vector3 origin, Vector3 dir, float maxDistance, int mask, std::vector<RaycastHit>& out);
    bool sphereCast(Vector3 origin, float radius, Vector3 dir, float maxDistance, int mask, RaycastHit& hit);
    int overlapSphere(Vector3 center, float radius, int mask, std::vector<Collider*>& out);

    // Collider behind a Bullet object (and compound child index / part info), or nullptr.
    ColliderSlot* colliderOf(const btCollisionObject* obj, int childIndex) const;
    bool pairAllowed(const ObjectSlot& a, const ObjectSlot& b) const;

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    size_t colliderCount() const { return liveColliders_.size(); }
    size_t bodyCount() const { return liveBodies_.size(); }
    size_t contactPairCount() const { return prev_.size(); }
    size_t meshContactPairCount() const;
    size_t flyerCount() const { return flyers_.size(); }

private:
    friend class DetectingWorld;
    // A flyer's work in the step, filled by collideFlyers.
    struct Flyer {
        ColliderSlot* slot = nullptr;
        btTransform from = btTransform::getIdentity();  // its sweep, when the step moves it farther than its own width
        btVector3 to{0, 0, 0};
        float halfWidth = 0;   // half its shape's smallest width
        float radius = 0;      // of the swept sphere
        bool sweep = false;
    };
    // A flyer's pair: Bullet's pair record, with the algorithm and manifold it keeps.
    struct FlyerPair {
        btBroadphasePair pair;
        const btCollisionObject* a = nullptr;
        const btCollisionObject* b = nullptr;
        std::uint32_t seen = 0;  // the flyer pass that last met it
    };
    struct SweepCandidate {
        std::uint32_t flyer;
        btCollisionObject* object;
    };
    struct PairRec {
        std::uint64_t key = 0;
        Ref<Collider> a, b;
        bool trigger = false;
        int first = 0, count = 0;  // contact points (A's side)
        Vector3 relA;              // other minus self, for A
    };
    struct RawPoint {
        std::uint64_t key;
        std::uint64_t order;  // within a pair: manifold creation, then point; sweeps last
        ColliderSlot* a;
        ColliderSlot* b;
        bool trigger;
        ContactPoint cp;  // normal toward a
    };

    void syncStructure();
    void rebuildCollider(ColliderSlot& s);
    void rebuildBody(BodySlot& b);
    void detachCollider(ColliderSlot& s);
    void removeBodyFromWorld(BodySlot& b);
    void markSubtreeDirty(Transform& t);
    void addObjectToWorld(ColliderSlot& s);
    void removeObjectFromWorld(ColliderSlot& s);
    void refreshAllPairs();
    void applyPendingForces(BodySlot& b, float dt);
    void stepOwnBodies(float dt);
    void placePendingRiders();
    void addFlyer(ColliderSlot& s);
    void removeFlyer(ColliderSlot& s);
    void collideFlyers();
    void meet(ColliderSlot& flyer, btBroadphaseProxy* other);
    void collideFlyerGroups();
    void sweepFlyers();
    void dropFlyerPairs(const btCollisionObject* with);
    void freeFlyerPair(FlyerPair& p);
    void writeBack();
    void collectContacts();
    void collectContacts(OrderedDispatcher& dispatcher);
    void moveFlyerLeaf(ColliderSlot& s);
    void sweepTriggers();
    void addRaw(ColliderSlot* a, ColliderSlot* b, bool trigger, Vector3 point, Vector3 normalTowardA, float sep,
                std::uint64_t order);
    void deliver();
    void deliverTo(const Ref<Collider>& self, const Ref<Collider>& other, int kind, bool trigger, const PairRec& p,
                   bool sideA);
    void freeColliderSlot(ColliderSlot* s);
    void freeBodySlot(BodySlot* b);
    BodySlot* slotOf(Rigidbody* rb) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<OrderedDispatcher> dispatcher_;
    std::unique_ptr<OrderedDispatcher> flyerDispatcher_;  // owns the flyers' manifolds, apart from the solver's
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<OrderedSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSphereShape> querySphere_;

    std::vector<ColliderSlot*> allColliders_, liveColliders_;
    std::vector<ColliderSlot*> pendingRiders_;
    std::vector<Flyer> flyers_;
    std::unordered_map<std::uint64_t, FlyerPair> flyerPairs_;  // by the two proxies' ids
    std::vector<SweepCandidate> sweepCandidates_;
    std::vector<std::uint32_t> byLayer_[32];
    btAlignedObjectArray<const btDbvtNode*> treeStack_;
    std::uint32_t flyerPass_ = 0;
    // writeBack's world-to-local matrix of the parent it last wrote under (shots share one).
    Transform* parent_ = nullptr;
    std::uint32_t parentVersion_ = 0;
    Matrix4x4 parentInverse_;
    std::vector<BodySlot*> allBodies_, liveBodies_;
    bool structureDirty_ = false;
    int syncedFrame_ = -1;
    std::uint32_t layerChanges_ = ~0u;  // GameObject::layerChanges() at the last syncTransforms
    float dampingDt_ = 0;
    int addedThisSync_ = 0;

    Vector3 gravity_{0, -9.81f, 0};
    std::uint32_t ignore_[32] = {};

    std::vector<RawPoint> raw_;
    std::vector<PairRec> cur_, prev_;
    std::vector<ContactPoint> points_;
    std::vector<Behaviour*> rawReceivers_;
    std::vector<Ref<Behaviour>> receivers_;
    btEmptyShape emptyShape_;
    Collision collision_;
};

}  // namespace hv::detail
