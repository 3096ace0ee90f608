/*
 * Builds each built-in shape and checks its mesh against a table of expected bounds and volumes,
 * then checks that shape names convert both ways. For each table row, array sizes and index ranges
 * are asserted first, because the triangle loop then indexes the positions and normals without
 * checks of its own. Winding is tested in two ways: by the signed volume of closed shapes and by
 * comparing each triangle's face direction with its vertex normals, which also covers the open
 * shapes.
 */
#include <gtest/gtest.h>

#include "core/Shapes.h"

using namespace hv;

namespace {

struct ShapeCase {
    ShapeKind kind;
    Vector3 size;   // bounds size
    Vector3 centre;
    float volume;   // 0 for open shapes
};

}  // namespace

// Every shape: consistent arrays, indices in range, unit normals, documented bounds, and
// triangles wound so that cross(b - a, c - a) points out (positive enclosed volume, and along
// the vertex normals).
TEST(Shapes, MeshesAreWellFormedAndWoundOutward) {
    const float pi = Mathf::PI;
    // Volumes are those of the ideal solids with radius 0.5. The capsule of height 2 is a cylinder
    // of height 1 (pi * 0.25) plus two half spheres (pi / 6), about 1.309.
    const ShapeCase cases[] = {
        {ShapeKind::Cube, {1, 1, 1}, {0, 0, 0}, 1.0f},
        {ShapeKind::Sphere, {1, 1, 1}, {0, 0, 0}, pi / 6},
        {ShapeKind::Cylinder, {1, 2, 1}, {0, 0, 0}, pi * 0.25f * 2},
        {ShapeKind::Capsule, {1, 2, 1}, {0, 0, 0}, pi * 0.25f + pi / 6},
        {ShapeKind::Cone, {1, 1, 1}, {0, 0, 0}, pi * 0.25f / 3},
        {ShapeKind::Plane, {10, 0, 10}, {0, 0, 0}, 0},
        {ShapeKind::Quad, {1, 1, 0}, {0, 0, 0}, 0},
    };
    for (const ShapeCase& c : cases) {
        const ShapeMesh& m = Shapes::mesh(c.kind);
        SCOPED_TRACE(Shapes::name(c.kind));
        ASSERT_FALSE(m.positions.empty());
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
        for (const Vector3& n : m.normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);
        EXPECT_TRUE(m.bounds.size() == c.size) << m.bounds.size().toString();
        EXPECT_TRUE(m.bounds.center == c.centre);

        double volume = 0;
        int against = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                          d = m.positions[m.indices[t + 2]];
            // Signed volume of the tetrahedron from the origin to this triangle. Over a closed
            // mesh these sum to the enclosed volume, and reversed winding makes the sum negative.
            volume += Vector3::Dot(a, Vector3::Cross(b, d)) / 6.0;
            const Vector3 face = Vector3::Cross(b - a, d - a);
            const Vector3 avg = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            // Zero counts as a failure too, so a triangle with no area is caught.
            if (Vector3::Dot(face, avg) <= 0) ++against;
        }
        EXPECT_EQ(against, 0);
        if (c.volume > 0) {
            // Flat facets only approximate a curved surface, hence the 4%: the sphere may differ
            // from 0.5236 by about 0.021.
            EXPECT_NEAR(volume, c.volume, c.volume * 0.04);
        }
    }
    // Floors face up (navmesh baking reads this winding as walkable); quads face the camera (-Z).
    const ShapeMesh& plane = Shapes::mesh(ShapeKind::Plane);
    const Vector3 up = Vector3::Cross(plane.positions[plane.indices[1]] - plane.positions[plane.indices[0]],
                                      plane.positions[plane.indices[2]] - plane.positions[plane.indices[0]]);
    EXPECT_GT(up.y, 0);
    EXPECT_TRUE(Shapes::mesh(ShapeKind::Quad).normals[0] == Vector3::back);
}

TEST(Shapes, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int k = 0; k < Shapes::kCount; ++k) {
        ShapeKind out;
        ASSERT_TRUE(Shapes::fromName(Shapes::name(static_cast<ShapeKind>(k)), out));
        EXPECT_EQ(static_cast<int>(out), k);
    }
    // Starts as Cube so that Sphere can only have come from the call.
    ShapeKind out = ShapeKind::Cube;
    EXPECT_TRUE(Shapes::fromName("sphere", out));
    EXPECT_EQ(out, ShapeKind::Sphere);
    EXPECT_FALSE(Shapes::fromName("Torus", out));
    EXPECT_FALSE(Shapes::fromName("", out));
}
