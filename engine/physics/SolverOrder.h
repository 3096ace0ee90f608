// Internal: Bullet's dispatcher and solver with one change each, so that the order in which the
// solver takes the contacts depends only on the bodies in them. Not for game code.
//
// Bullet keeps contact manifolds in one list, in the order they were made, and fills each hole
// that a released manifold leaves with the last one; it then sorts them by island with an
// unstable sort whose islands are numbered by the objects' places in the world's list. So every
// object that comes and goes (a projectile's trigger and its pairs) reorders the robots' contacts,
// and a sequential-impulse solver gives other float results for another order. Here the solver
// takes its manifolds sorted by the two objects' ids, and manifolds of one pair by the order in
// which they were made.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace hv::detail {

class OrderedDispatcher final : public btCollisionDispatcher {
public:
    explicit OrderedDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    // Creation number of a manifold (1, 2, ... over the world's life); 0 for one not made here.
    std::uint64_t serial(const btPersistentManifold* m) const {
        auto it = serials_.find(m);
        return it == serials_.end() ? 0 : it->second;
    }

private:
    std::unordered_map<const btPersistentManifold*, std::uint64_t> serials_;
    std::uint64_t next_ = 0;
};

class OrderedSolver final : public btSequentialImpulseConstraintSolver {
public:
    // idOf gives an object's stable id (its component's instance id).
    OrderedSolver(const OrderedDispatcher& dispatcher, int (*idOf)(const btCollisionObject*))
        : dispatcher_(dispatcher), idOf_(idOf) {}
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

private:
    struct Keyed {
        int lo, hi;
        std::uint64_t serial;
        btPersistentManifold* m;
    };
    const OrderedDispatcher& dispatcher_;
    int (*idOf_)(const btCollisionObject*);
    std::vector<Keyed> keyed_;
};

}  // namespace hv::detail
