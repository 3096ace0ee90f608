// Internal: one baked navigation mesh with its query object and the crowd that steers agents.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "nav/NavMesh.h"

namespace hv::detail {

inline void toF3(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vector3 fromF3(const float* f) { return {f[0], f[1], f[2]}; }

struct NavWorld {
    NavMeshBuildSettings settings;
    std::string label;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    Vector3 boundsMin, boundsMax;

    NavWorld() = default;
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    const dtQueryFilter* filter() const { return crowd->getFilter(0); }
    // The nearest mesh point within the box of half extents around p.
    bool nearest(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& out) const;
    // The nearest mesh point, searching boxes that grow from halfExtents to the whole mesh.
    bool nearestAnywhere(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& out) const;
    // The crowd's off-mesh animation slots, one per agent slot (see NavWorld.cpp).
    dtCrowdAgentAnimation* crowdAnimations() const;
};

// A bake's input, checked and gathered from its sources. Its digest goes into the baked tile as
// the tile's user id, so that a stored tile can tell whether it was baked from this input.
struct NavBakeInput {
    const std::vector<NavMeshBuildSource>* sources = nullptr;
    NavMeshBuildSettings settings;  // normalised, with the cell sizes chosen
    std::vector<NavMeshLink> links;
    std::vector<float> verts;
    std::vector<int> tris;
    Vector3 lo, hi;
    std::string label;
    std::uint32_t digest = 0;
};

// Checks and gathers sources (which must outlive out); false with error set on bad input.
bool prepareNavBake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
                    const std::vector<NavMeshLink>& links, NavBakeInput& out, std::string& error);
// Recast's bake of the input: one tile in Detour's own data format (dtCreateNavMeshData's).
bool bakeNavTile(const NavBakeInput& in, std::vector<unsigned char>& tile, std::string& error);
// A world over a tile baked from this input (a stored tile is checked: its format, its sizes, its
// input digest); nullptr with error set.
std::unique_ptr<NavWorld> makeNavWorld(const NavBakeInput& in, const std::vector<unsigned char>& tile,
                                       std::string& error);
// A stored mesh file: a 16-byte header of ours ("HVNAV", a format byte, a checksum of the tile)
// and one Detour tile. The checksum refuses a damaged file before Detour, which trusts every
// index in a tile, reads it.
std::vector<unsigned char> packStoredMesh(const std::vector<unsigned char>& tile);
bool unpackStoredMesh(const std::vector<unsigned char>& file, std::vector<unsigned char>& tile, std::string& error);
// Bakes sources into a new world; nullptr with error set on failure.
std::unique_ptr<NavWorld> buildNavWorld(const std::vector<NavMeshBuildSource>& sources,
                                        const NavMeshBuildSettings& settings, const std::vector<NavMeshLink>& links,
                                        const std::string& label, std::string& error);

}  // namespace hv::detail
