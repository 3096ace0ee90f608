// Flyers: the triggers of own-step bodies (bullets, missiles, boss shots), kept out of Bullet's
// trees. A projectile in Bullet's dynamic tree costs a tree update and a pair search on every
// move, and deepens the tree that every other query walks; thousands of them made that the
// battle's largest cost. Here each step meets every flyer once with the world, right after
// Bullet's own collision pass (where Bullet met its triggers), and the flyers with each other by
// the collision matrix's allowed layer pairs.
//
// What a flyer meets is what its proxy in Bullet's tree met: its stand-in bounds follow Bullet's
// own rules for a moved proxy (margins, teleports), a pair exists while those bounds overlap the
// other's leaf, and each pair keeps Bullet's algorithm and manifold from step to step, run by
// Bullet's own pair callback in the order of the two proxies' ids. The sweep of a flyer that moves
// farther than its own width in a step runs Bullet's swept-sphere test against every solid the
// step's query found along it, as its sweep through the world did.
#include <algorithm>

#include "physics/BulletConvert.h"
#include "physics/PhysicsWorld.h"

namespace hv::detail {

namespace {

std::uint64_t pairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// The bounds Bullet gives a collision object when it updates its proxy: the shape's, widened by
// the contact breaking threshold.
btDbvtVolume movedBounds(const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    return btDbvtVolume::FromMM(lo - margin, hi + margin);
}

btDbvtVolume merged(const btDbvtVolume& a, const btDbvtVolume& b) {
    btDbvtVolume m;
    Merge(a, b, m);
    return m;
}

// Leaves of a world tree that a flyer's query volume touches.
struct Collect final : btDbvt::ICollide {
    std::vector<const btDbvtNode*>* out;
    void Process(const btDbvtNode* leaf) override { out->push_back(leaf); }
};

}  // namespace

void PhysicsWorld::placePendingRiders() {
    for (size_t i = 0; i < pendingRiders_.size(); ++i) {
        ColliderSlot& s = *pendingRiders_[i];
        if (!s.pendingRider) continue;  // rebuilt or detached since
        s.pendingRider = false;
        if (s.owner && s.owner->ownStep && s.owner->inWorld) {
            addFlyer(s);
        } else {
            addObjectToWorld(s);
        }
    }
    pendingRiders_.clear();
}

void PhysicsWorld::addFlyer(ColliderSlot& s) {
    s.flyer = true;
    s.flyerIndex = flyers_.size();
    Flyer f;
    f.slot = &s;
    f.halfWidth = minHalfExtent(s.shape);
    flyers_.push_back(f);
    btBroadphaseProxy& p = s.flyerProxy;
    p = btBroadphaseProxy();
    p.m_clientObject = s.object;
    p.m_collisionFilterGroup = 0;  // a trigger: not for queries
    p.m_collisionFilterMask = -1;
    p.m_uniqueId = s.uid;
    // Bullet files a new proxy with the shape's bounds as they are.
    btVector3 lo, hi;
    s.shape->getAabb(s.object->getWorldTransform(), lo, hi);
    p.m_aabbMin = lo;
    p.m_aabbMax = hi;
    s.flyerLeaf = btDbvtVolume::FromMM(lo, hi);
}

void PhysicsWorld::removeFlyer(ColliderSlot& s) {
    dropFlyerPairs(s.object);
    size_t i = s.flyerIndex;
    if (i < flyers_.size() && flyers_[i].slot == &s) {
        flyers_[i] = flyers_.back();
        flyers_[i].slot->flyerIndex = i;
        flyers_.pop_back();
    }
    s.flyer = false;
}

// As btDbvtBroadphase::setAabb moves a proxy's leaf: a leaf still overlapping the new bounds
// grows by Bullet's margin once they leave it; one left behind is replaced by the bounds.
void PhysicsWorld::moveFlyerLeaf(ColliderSlot& s) {
    btDbvtVolume box = movedBounds(*s.object);
    if (!Intersect(s.flyerLeaf, box)) {
        s.flyerLeaf = box;
    } else if (!s.flyerLeaf.Contain(box)) {
        box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
        s.flyerLeaf = box;
    }
}

void PhysicsWorld::freeFlyerPair(FlyerPair& p) {
    if (btCollisionAlgorithm* a = p.pair.m_algorithm) {
        a->~btCollisionAlgorithm();
        flyerDispatcher_->freeCollisionAlgorithm(a);
        p.pair.m_algorithm = nullptr;
    }
}

void PhysicsWorld::dropFlyerPairs(const btCollisionObject* with) {
    if (flyerPairs_.empty()) return;
    for (auto it = flyerPairs_.begin(); it != flyerPairs_.end();) {
        if (it->second.a == with || it->second.b == with) {
            freeFlyerPair(it->second);
            it = flyerPairs_.erase(it);
        } else {
            ++it;
        }
    }
}

// One pair's contact pass, as Bullet's dispatcher runs it for a pair of its cache.
void PhysicsWorld::meet(ColliderSlot& flyer, btBroadphaseProxy* other) {
    btBroadphaseProxy* mine = &flyer.flyerProxy;
    auto [it, added] = flyerPairs_.try_emplace(pairKey(mine->m_uniqueId, other->m_uniqueId));
    FlyerPair& p = it->second;
    if (added) {
        // Bullet's pair cache puts the older proxy first.
        bool mineFirst = mine->m_uniqueId < other->m_uniqueId;
        p.pair.m_pProxy0 = mineFirst ? mine : other;
        p.pair.m_pProxy1 = mineFirst ? other : mine;
        p.pair.m_algorithm = nullptr;
        p.a = static_cast<const btCollisionObject*>(p.pair.m_pProxy0->m_clientObject);
        p.b = static_cast<const btCollisionObject*>(p.pair.m_pProxy1->m_clientObject);
    }
    if (p.seen == flyerPass_) return;  // two flyers meet once
    p.seen = flyerPass_;
    btCollisionDispatcher::defaultNearCallback(p.pair, *flyerDispatcher_, world_->getDispatchInfo());
}

void PhysicsWorld::collideFlyers() {
    ++flyerPass_;
    sweepCandidates_.clear();
    static thread_local std::vector<const btDbvtNode*> leaves;
    Collect collect;
    collect.out = &leaves;
    for (std::uint32_t i = 0; i < flyers_.size(); ++i) {
        Flyer& f = flyers_[i];
        ColliderSlot& s = *f.slot;
        // The sweep Bullet's world ran for it after the step: from where the step starts to where
        // its body ends (stepped already), when that is farther than its own width.
        f.from = s.object->getWorldTransform();
        btVector3 move = s.owner->body->getWorldTransform().getOrigin() - s.owner->prePosition;
        f.from.setOrigin(f.from.getOrigin() + (s.owner->prePosition - s.owner->stepStart));
        f.sweep = s.owner->inWorld && move.length() > std::max(2.0f * f.halfWidth, 1e-4f);
        f.radius = std::max(f.halfWidth, 0.01f);
        f.to = f.from.getOrigin() + move;
        btDbvtVolume query = s.flyerLeaf;
        btDbvtVolume swept;
        if (f.sweep) {
            const btVector3 e(f.radius, f.radius, f.radius);
            swept = merged(btDbvtVolume::FromMM(f.from.getOrigin() - e, f.from.getOrigin() + e),
                           btDbvtVolume::FromMM(f.to - e, f.to + e));
            // Bullet's sweep walks its trees with the segment; a hair more here keeps every leaf
            // it would visit.
            swept.Expand(btVector3(1e-3f, 1e-3f, 1e-3f));
            query = merged(query, swept);
        }
        leaves.clear();
        for (btDbvt& tree : broadphase_->m_sets) tree.collideTVNoStackAlloc(tree.m_root, query, treeStack_, collect);
        for (const btDbvtNode* leaf : leaves) {
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* t = o ? static_cast<const ObjectSlot*>(o->getUserPointer()) : nullptr;
            if (!t || !pairAllowed(s, *t)) continue;
            if (Intersect(s.flyerLeaf, leaf->volume)) meet(s, proxy);
            if (f.sweep && proxy->m_collisionFilterGroup != 0 && Intersect(swept, leaf->volume))
                sweepCandidates_.push_back({i, o});
        }
    }
    collideFlyerGroups();
    // Pairs whose bounds no longer overlap leave, as Bullet's cache drops them.
    for (auto it = flyerPairs_.begin(); it != flyerPairs_.end();) {
        if (it->second.seen != flyerPass_) {
            freeFlyerPair(it->second);
            it = flyerPairs_.erase(it);
        } else {
            ++it;
        }
    }
}

// Flyers with each other, only for layer pairs the matrix allows (a gun's bullets never look at
// each other): per pair of layers the smaller group sorted along x, the larger looked up in it.
void PhysicsWorld::collideFlyerGroups() {
    for (auto& g : byLayer_) g.clear();
    for (std::uint32_t i = 0; i < flyers_.size(); ++i) byLayer_[flyers_[i].slot->layer & 31].push_back(i);
    auto minX = [this](std::uint32_t i) { return flyers_[i].slot->flyerLeaf.Mins().x(); };
    auto tryPair = [this](std::uint32_t i, std::uint32_t j) {
        ColliderSlot& a = *flyers_[i].slot;
        ColliderSlot& b = *flyers_[j].slot;
        if (Intersect(a.flyerLeaf, b.flyerLeaf) && pairAllowed(a, b)) meet(a, &b.flyerProxy);
    };
    for (int la = 0; la < 32; ++la) {
        if (byLayer_[la].empty()) continue;
        for (int lb = la; lb < 32; ++lb) {
            if (byLayer_[lb].empty() || ignored(la, lb)) continue;
            std::vector<std::uint32_t>& A = byLayer_[la];
            std::vector<std::uint32_t>& B = byLayer_[lb];
            if (la == lb) {
                std::sort(A.begin(), A.end(), [&](std::uint32_t x, std::uint32_t y) { return minX(x) < minX(y); });
                for (size_t m = 0; m < A.size(); ++m) {
                    float hiX = flyers_[A[m]].slot->flyerLeaf.Maxs().x();
                    for (size_t n = m + 1; n < A.size() && minX(A[n]) <= hiX; ++n) tryPair(A[m], A[n]);
                }
                continue;
            }
            std::vector<std::uint32_t>& small = A.size() <= B.size() ? A : B;
            std::vector<std::uint32_t>& large = A.size() <= B.size() ? B : A;
            std::sort(small.begin(), small.end(), [&](std::uint32_t x, std::uint32_t y) { return minX(x) < minX(y); });
            float widest = 0;
            for (std::uint32_t k : small) {
                const btDbvtVolume& v = flyers_[k].slot->flyerLeaf;
                widest = std::max(widest, v.Maxs().x() - v.Mins().x());
            }
            for (std::uint32_t k : large) {
                const btDbvtVolume& v = flyers_[k].slot->flyerLeaf;
                auto from = std::lower_bound(small.begin(), small.end(), v.Mins().x() - widest,
                                             [&](std::uint32_t x, float key) { return minX(x) < key; });
                for (auto it = from; it != small.end() && minX(*it) <= v.Maxs().x(); ++it) tryPair(k, *it);
            }
        }
    }
}

}  // namespace hv::detail
