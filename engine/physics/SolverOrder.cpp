/*
 * Numbers each contact manifold as it is created and uses that number, after the two bodies' ids,
 * to sort the manifolds before Bullet's own solver runs. The dispatcher keeps the numbers and the
 * solver reads them.
 */
#include "physics/SolverOrder.h"

#include <algorithm>
#include <utility>

namespace hv::detail {

btPersistentManifold* OrderedDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
    btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
    serials_[m] = ++next_;
    return m;
}

void OrderedDispatcher::releaseManifold(btPersistentManifold* manifold) {
    // Bullet can reuse a manifold's memory, so the entry goes before the address is given up.
    serials_.erase(manifold);
    btCollisionDispatcher::releaseManifold(manifold);
}

btScalar OrderedSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                   int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    if (numManifolds > 1) {
        keyed_.clear();
        for (int i = 0; i < numManifolds; ++i) {
            btPersistentManifold* m = manifolds[i];
            int a = idOf_(m->getBody0()), b = idOf_(m->getBody1());
            // Ids (7, 3) and (3, 7) both become lo 3, hi 7, so it does not matter which body
            // Bullet put first.
            if (a > b) std::swap(a, b);
            keyed_.push_back({a, b, dispatcher_.serial(m), m});
        }
        std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& x, const Keyed& y) {
            if (x.lo != y.lo) return x.lo < y.lo;
            if (x.hi != y.hi) return x.hi < y.hi;
            // std::sort is not stable, so manifolds of one pair need this tie-break.
            return x.serial < y.serial;
        });
        for (int i = 0; i < numManifolds; ++i) manifolds[i] = keyed_[size_t(i)].m;
    }
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                           numConstraints, info, debugDrawer, dispatcher);
}

}  // namespace hv::detail
