// Where the lava lies, as the bot pilot sees it: the footprint of each lava piece on the ground,
// so that it never stands or fights in a pool, steps out of one by the shortest way, and walks
// round the pools on its way.
#pragma once

#include <vector>

#include "math/Math.h"

class BotLava {
public:
    struct Pool {
        float minX, maxX, minZ, maxZ;
        // Grown by margin on every side.
        Pool grown(float margin) const { return {minX - margin, maxX + margin, minZ - margin, maxZ + margin}; }
        bool contains(hv::Vector3 p) const { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; }
        // The straight walk from a to b passes over this footprint.
        bool crossedBy(hv::Vector3 a, hv::Vector3 b) const;
    };

    float burnMargin = 1.5f;  // within this of a pool the robot's feet may touch it
    float keepOff = 3.0f;     // how wide of a pool the bot walks

    // Reads the lava pieces of the scene (their colliders' footprints).
    void refresh();
    void set(std::vector<Pool> pools) { pools_ = std::move(pools); }
    const std::vector<Pool>& pools() const { return pools_; }

    // The robot at p stands in or at the edge of a pool.
    bool burning(hv::Vector3 p) const;
    // The horizontal way out of the pool the robot stands in (within `near` of its edge, the
    // burn margin by default) by the shortest way, to keepOff beyond its edge, or to `near`
    // beyond it when that is wider; zero when it stands in none.
    hv::Vector3 wayOut(hv::Vector3 p, float near = -1.0f) const;
    // The direction to walk from p toward `to` round the pools: straight when no pool lies in
    // between, else toward the corner of the first pool met that makes the shorter way round.
    hv::Vector3 around(hv::Vector3 p, hv::Vector3 to) const;
    // A walk of `reach` from p along dir would step onto a pool.
    bool leadsIn(hv::Vector3 p, hv::Vector3 dir, float reach) const;

private:
    std::vector<Pool> pools_;
};
