// The built-in shape meshes, shared by rendering, mesh colliders and navmesh baking.
//
// Sizes (object space, centred on the origin unless noted):
//   Cube      1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  radius 0.5, height 2 (y -1..1)
//   Capsule   radius 0.5, height 2 including the caps (y -1..1)
//   Plane     10 x 10 in XZ, facing +Y
//   Quad      1 x 1 in XY, facing -Z (seen from a camera looking along +Z)
//   Cone      base radius 0.5 at y -0.5, apex at y +0.5
// Triangles wind clockwise seen from the front (outside); cross(b - a, c - a) points outward,
// which is also the "up" winding navmesh baking expects for floors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "math/Math.h"

namespace hv {

enum class ShapeKind { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone };

struct ShapeMesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;  // triangles, 3 per triangle
    Bounds bounds;                       // object-space bounds of the positions
    size_t triangleCount() const { return indices.size() / 3; }
};

class Shapes {
public:
    static constexpr int kCount = 7;
    static constexpr int kDetailLevels = 4;
    // The mesh of a shape, built once and kept for the process (safe to call from any thread).
    // Detail 0 is the full mesh (use it for collision and navigation); 1 to 3 are ever coarser
    // tessellations of the round shapes for drawing small, distant objects.
    static const ShapeMesh& mesh(ShapeKind kind, int detail = 0);
    // "Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad", "Cone" (case-insensitive on input).
    static const char* name(ShapeKind kind);
    static bool fromName(const std::string& name, ShapeKind& out);
};

}  // namespace hv
