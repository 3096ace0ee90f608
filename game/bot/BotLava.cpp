#include "bot/BotLava.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "enemies/arena/ArenaPieces.h"
#include "physics/Collider.h"

using namespace hv;

namespace {
Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

bool BotLava::Pool::crossedBy(Vector3 a, Vector3 b) const {
    // Slab test of the segment against the footprint, across the ground.
    float t0 = 0.0f, t1 = 1.0f;
    const float from[2] = {a.x, a.z}, d[2] = {b.x - a.x, b.z - a.z}, lo[2] = {minX, minZ}, hi[2] = {maxX, maxZ};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(d[k]) < 1e-6f) {
            if (from[k] <= lo[k] || from[k] >= hi[k]) return false;
            continue;
        }
        float ta = (lo[k] - from[k]) / d[k], tb = (hi[k] - from[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 >= t1) return false;
    }
    return true;
}

void BotLava::refresh() {
    pools_.clear();
    for (GroundLavaControl* lava : GroundLavaControl::all()) {
        if (!lava->gameObject().activeInHierarchy()) continue;
        const Collider* c = lava->getComponent<Collider>();
        if (!c) continue;
        Bounds b = c->bounds();
        pools_.push_back({b.min().x, b.max().x, b.min().z, b.max().z});
    }
}

bool BotLava::burning(Vector3 p) const {
    return std::any_of(pools_.begin(), pools_.end(), [&](const Pool& q) { return q.grown(burnMargin).contains(p); });
}

Vector3 BotLava::wayOut(Vector3 p, float near) const {
    const float zone = near < 0.0f ? burnMargin : near;
    // Out to the far side of the zone asked about when it is wider than keepOff: a point between
    // keepOff and `near` beyond an edge would otherwise lie past the widened edge, and its
    // negative distance would win and point back into the pool.
    const float clear = std::max(keepOff, zone);
    for (const Pool& q : pools_) {
        if (!q.grown(zone).contains(p)) continue;
        const Pool out = q.grown(clear);
        // The nearest edge of the widened footprint.
        const std::pair<float, Vector3> ways[] = {{p.x - out.minX, {-1, 0, 0}},
                                                  {out.maxX - p.x, {1, 0, 0}},
                                                  {p.z - out.minZ, {0, 0, -1}},
                                                  {out.maxZ - p.z, {0, 0, 1}}};
        auto best = std::min_element(std::begin(ways), std::end(ways), [](const auto& a, const auto& b) { return a.first < b.first; });
        return best->second * best->first;
    }
    return Vector3::zero;
}

Vector3 BotLava::around(Vector3 p, Vector3 to) const {
    // Each pool is kept keepOff wide, or only clear of the feet when the robot already stands
    // closer than that.
    auto zone = [&](const Pool& q) {
        const Pool wide = q.grown(keepOff);
        return wide.contains(p) ? q.grown(burnMargin) : wide;
    };
    const Pool* first = nullptr;
    float nearest = Mathf::Infinity;
    for (const Pool& q : pools_) {
        const Pool z = zone(q);
        if (z.contains(p) || !z.crossedBy(p, to)) continue;
        float d = flat(Vector3((q.minX + q.maxX) * 0.5f, 0.0f, (q.minZ + q.maxZ) * 0.5f) - p).magnitude();
        if (d < nearest) {
            nearest = d;
            first = &q;
        }
    }
    if (!first) return flat(to - p);
    // The corners of a footprint a little wider than the kept one, so that the walk from one to
    // the next clears the pool.
    const Pool corner = first->grown(keepOff + 1.0f), z = zone(*first);
    const Vector3 corners[] = {{corner.minX, p.y, corner.minZ}, {corner.maxX, p.y, corner.minZ},
                               {corner.maxX, p.y, corner.maxZ}, {corner.minX, p.y, corner.maxZ}};
    Vector3 best = flat(to - p);
    float shortest = Mathf::Infinity;
    for (const Vector3& c : corners) {
        if (z.crossedBy(p, c)) continue;  // a corner behind the pool is reached by another first
        float way = flat(c - p).magnitude() + flat(to - c).magnitude();
        if (way < shortest) {
            shortest = way;
            best = flat(c - p);
        }
    }
    return best;
}

bool BotLava::leadsIn(Vector3 p, Vector3 dir, float reach) const {
    dir = flat(dir);
    if (dir.sqrMagnitude() < 1e-8f) return false;
    const Vector3 end = p + dir.normalized() * reach;
    return std::any_of(pools_.begin(), pools_.end(), [&](const Pool& q) {
        const Pool feet = q.grown(burnMargin);
        return !feet.contains(p) && feet.crossedBy(p, end);
    });
}
