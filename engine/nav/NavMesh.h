// Navigation meshes: baked with Recast from navigation geometry, queried with Detour. One mesh is
// active at a time; the navigation module bakes it when a scene loads and steers NavMeshAgents
// over it with DetourCrowd.
//
// Without the navigation module installed every query answers "nothing" and bake fails.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "math/Math.h"

namespace hv {

class Collider;

// What the mesh is baked for. In a scene these are settings.navigation (see NavModule.h).
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // walls and ledges are kept this far away
    float agentHeight = 2.0f;   // the clearance an agent needs
    float agentClimb = 0.4f;    // the highest step an agent walks up or down
    float agentSlope = 45.0f;   // the steepest walkable slope, degrees
    float cellSize = 0.0f;      // voxel width; 0: agentRadius / 3 (coarser on very large areas)
    float cellHeight = 0.0f;    // voxel height; 0: half the cell size
    float minRegionArea = 2.0f; // walkable islands smaller than this (square units) are dropped
    int maxAgents = 256;        // agents the crowd can steer at once
};

// A jump or drop that is not walkable ground: from start to end (and back when bidirectional).
// Both ends must lie within radius (horizontally) and agentClimb (vertically) of the mesh.
struct NavMeshLink {
    Vector3 start;
    Vector3 end;
    bool bidirectional = true;
    float radius = 0.0f;  // 0: twice the agent radius, at least 1
};

// One piece of geometry in world space, 3 indices per triangle. Triangles wind so that
// cross(b - a, c - a) points out of the surface (up for a floor). A closed piece (a box, a
// sphere) is filled solid, so no walkable surface is found inside it.
struct NavMeshBuildSource {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

struct NavMeshHit {
    Vector3 position;
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path over the mesh: its corners from start to end, off-mesh links included.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;
};

class NavMesh {
public:
    // Replaces the active mesh with one baked from the sources. On failure (nothing walkable,
    // bad input, no navigation module) an error naming label is logged, the old mesh is dropped
    // and agents stay where they are. Live agents are placed on the new mesh, their paths cleared.
    static bool bake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings = {},
                     const std::vector<NavMeshLink>& links = {}, const std::string& label = "navmesh");
    // The same from colliders' world-space surfaces (their navigation flag is not looked at here).
    static bool bake(const std::vector<const Collider*>& colliders, const NavMeshBuildSettings& settings = {},
                     const std::vector<NavMeshLink>& links = {}, const std::string& label = "navmesh");
    // Drops the active mesh; agents stay where they are.
    static void clear();
    static bool hasMesh();
    // The settings the active mesh was baked with (defaults when there is none).
    static NavMeshBuildSettings settings();

    // The nearest point on the mesh within maxDistance of source.
    static bool samplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
    // The path between the mesh points nearest to source and target (each looked for within 2
    // across and 4 up or down). Complete when it reaches the target's point, partial when it
    // ends at the nearest point it can reach, invalid (false) when either end has no mesh.
    static bool calculatePath(Vector3 source, Vector3 target, NavMeshPath& path);
};

}  // namespace hv
