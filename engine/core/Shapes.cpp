/*
 * Builds the primitive meshes in code and looks up their kinds by name. Each maker function feeds
 * vertices and triangles to a Builder, which fixes the winding, drops empty triangles and computes
 * the bounds. The first request for a mesh builds every kind at every detail level into a static
 * table, and later requests only index into it.
 */
#include "core/Shapes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

namespace hv {

namespace {

// Tessellation by detail level: segments around the Y axis, rings pole to pole.
constexpr int kDetailSegments[Shapes::kDetailLevels] = {24, 12, 8, 6};
// Keep these even: makeRoundedShape splits the rings at rings / 2, which is the equator only for
// an even count.
constexpr int kDetailRings[Shapes::kDetailLevels] = {16, 8, 6, 4};

// Collects one mesh. Vertices must be added before the triangles that use their indices, and
// finish() moves the mesh out, so a Builder serves for a single shape.
struct Builder {
    ShapeMesh m;

    // Normals are normalised here, so callers may pass any non-zero length, as the cone does. The
    // three arrays grow together, which lets one index address all of them.
    std::uint32_t vertex(Vector3 p, Vector3 n, Vector2 uv) {
        m.positions.push_back(p);
        m.normals.push_back(n.normalized());
        m.uvs.push_back(uv);
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    }
    // Adds a triangle wound so that its face normal agrees with the vertex normals; drops
    // degenerate ones (at poles and apexes).
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
        const Vector3 face = Vector3::Cross(pb - pa, pc - pa);
        // The cross product is twice the triangle's area long, so this drops areas below about
        // 5e-8.
        if (face.sqrMagnitude() < 1e-14f) return;
        const Vector3 avg = m.normals[a] + m.normals[b] + m.normals[c];
        // Lets makers list corners in either direction: both cylinder caps use the same order
        // although they face opposite ways.
        if (Vector3::Dot(face, avg) < 0.0f) std::swap(b, c);
        m.indices.push_back(a);
        m.indices.push_back(b);
        m.indices.push_back(c);
    }
    // Splits along a-c. Where two corners meet at a pole, one half has no area and is dropped,
    // while the other still closes the surface.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {  // a-b-c-d around
        tri(a, b, c);
        tri(a, c, d);
    }
    // A grid of (cols+1) x (rows+1) vertices starting at index base, joined into quads.
    void grid(std::uint32_t base, int cols, int rows) {
        const std::uint32_t stride = static_cast<std::uint32_t>(cols + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // A row holds cols + 1 vertices. With base 0 and cols 2 the stride is 3, so row 1,
                // column 0 starts at 3 and joins 3, 4, 7, 6.
                std::uint32_t i0 = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                quad(i0, i0 + 1, i0 + stride + 1, i0 + stride);
            }
    }
    ShapeMesh finish() {
        if (!m.positions.empty()) {
            // Starts from a real vertex, not from zero, so the box does not take in the origin by
            // accident. An empty mesh keeps its default bounds.
            Vector3 lo = m.positions[0], hi = m.positions[0];
            for (const Vector3& p : m.positions) {
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
            m.bounds.setMinMax(lo, hi);
        }
        // m is a member, so without the move the arrays would be copied.
        return std::move(m);
    }
};

// Direction in the XZ plane, starting at +Z and turning towards +X: segment 6 of 24 is a quarter
// turn and gives (1, 0, 0). Passing seg == segments returns to the start, which the makers use for
// the closing seam.
Vector3 ringDir(int seg, int segments) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(seg) / static_cast<float>(segments);
    return {std::sin(a), 0.0f, std::cos(a)};
}

ShapeMesh makeCube() {
    Builder b;
    struct Face {
        Vector3 n, u, v;  // normal, right and up across the face as seen from outside
    };
    const std::array<Face, 6> faces{{
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    }};
    // Each face gets four vertices of its own, 24 in all, since corners shared between faces would
    // need one normal for three directions. The first face has its centre at (0, 0, -0.5) and runs
    // from (-0.5, -0.5) to (0.5, 0.5) in X and Y.
    for (const Face& f : faces) {
        const Vector3 c = f.n * 0.5f;
        std::uint32_t i0 = b.vertex(c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 0});
        std::uint32_t i1 = b.vertex(c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 0});
        std::uint32_t i2 = b.vertex(c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 1});
        std::uint32_t i3 = b.vertex(c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 1});
        b.quad(i0, i1, i2, i3);
    }
    return b.finish();
}

// Lat-long sphere of radius r; with halfGap > 0 the two hemispheres are pushed apart along Y and
// joined by a straight band (a capsule).
ShapeMesh makeRoundedShape(float r, float halfGap, int segments, int rings) {
    Builder b;
    const int half = rings / 2;
    const std::uint32_t base = 0;
    int rows = 0;
    // Rings from the top pole (0) to the bottom pole (rings); the equator is emitted twice when
    // there is a band, once for each hemisphere.
    for (int ring = 0; ring <= rings; ++ring) {
        const int copies = (halfGap > 0.0f && ring == half) ? 2 : 1;
        for (int k = 0; k < copies; ++k) {
            const float theta = Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);  // from +Y
            const float y = std::cos(theta), s = std::sin(theta);
            // With a band, the first copy of the equator moves up with the upper half and the
            // second moves down. The grid between these two rows becomes the straight wall.
            const bool upper = ring < half || (ring == half && k == 0 && copies == 2);
            const float offset = halfGap > 0.0f ? (upper ? halfGap : -halfGap) : 0.0f;
            const float totalH = 2.0f * (r + halfGap);
            // One vertex more than there are segments: the last lies on the first but has u = 1,
            // so the texture does not run backwards across the final column.
            for (int seg = 0; seg <= segments; ++seg) {
                const Vector3 d = ringDir(seg, segments);
                const Vector3 n{d.x * s, y, d.z * s};
                const Vector3 p = n * r + Vector3(0, offset, 0);
                // v follows height, not angle, so the texture is not squeezed on the band. For r =
                // 0.5 and halfGap = 0.5 the total height is 2: the top pole gets 1, the two
                // equator rows 0.75 and 0.25.
                const float v = totalH > 0.0f ? (p.y + r + halfGap) / totalH : 0.0f;
                b.vertex(p, n, {static_cast<float>(seg) / static_cast<float>(segments), v});
            }
            ++rows;
        }
    }
    // rows counts what was really emitted: 16 rings give 17 rows for a sphere and 18 for a
    // capsule, whose equator is doubled.
    b.grid(base, segments, rows - 1);
    return b.finish();
}

ShapeMesh makeCylinder(int segments) {
    Builder b;
    // h is half the height: the cylinder runs from -1 to 1 in Y.
    const float r = 0.5f, h = 1.0f;
    // Side: two rows.
    const std::uint32_t side = static_cast<std::uint32_t>(b.m.positions.size());
    for (int row = 0; row < 2; ++row)
        for (int seg = 0; seg <= segments; ++seg) {
            const Vector3 d = ringDir(seg, segments);
            const float y = row == 0 ? h : -h;
            b.vertex(d * r + Vector3(0, y, 0), d, {static_cast<float>(seg) / static_cast<float>(segments), row == 0 ? 1.0f : 0.0f});
        }
    b.grid(side, segments, 1);
    // Caps.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const Vector3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
        const std::uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
        const std::uint32_t ring = static_cast<std::uint32_t>(b.m.positions.size());
        for (int seg = 0; seg <= segments; ++seg) {
            const Vector3 d = ringDir(seg, segments);
            // Maps the unit circle into the texture square, so direction (1, 0, 0) lands at (1,
            // 0.5) and the centre at (0.5, 0.5).
            b.vertex(d * r + Vector3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        for (int seg = 0; seg < segments; ++seg)
            b.tri(centre, ring + static_cast<std::uint32_t>(seg), ring + static_cast<std::uint32_t>(seg) + 1);
    }
    return b.finish();
}

// A 10 x 10 unit sheet centred on the origin, with 11 x 11 vertices for its 10 x 10 cells. Column
// 5 has u = 0.5 and so x = 0.
ShapeMesh makePlane() {
    Builder b;
    const int cells = 10;
    for (int r = 0; r <= cells; ++r)
        for (int c = 0; c <= cells; ++c) {
            const float u = static_cast<float>(c) / cells, v = static_cast<float>(r) / cells;
            b.vertex({(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f}, Vector3::up, {u, v});
        }
    b.grid(0, cells, cells);
    return b.finish();
}

ShapeMesh makeQuad() {
    Builder b;
    const Vector3 n = Vector3::back;
    std::uint32_t i0 = b.vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    std::uint32_t i1 = b.vertex({0.5f, -0.5f, 0}, n, {1, 0});
    std::uint32_t i2 = b.vertex({0.5f, 0.5f, 0}, n, {1, 1});
    std::uint32_t i3 = b.vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.quad(i0, i1, i2, i3);
    return b.finish();
}

ShapeMesh makeCone(int segments) {
    Builder b;
    const float r = 0.5f, yBase = -0.5f, yApex = 0.5f;
    // The side falls by the height while moving out by r, so a normal at right angles to it rises
    // by r / height: 0.5 / 1 = 0.5 for each unit outwards.
    const float slope = r / (yApex - yBase);  // normal tilt: (d, slope) normalised
    for (int seg = 0; seg < segments; ++seg) {
        const Vector3 d0 = ringDir(seg, segments), d1 = ringDir(seg + 1, segments), dm = ringDir(seg, segments) + ringDir(seg + 1, segments);
        const Vector3 n0 = Vector3(d0.x, slope, d0.z), n1 = Vector3(d1.x, slope, d1.z);
        const Vector3 nm = Vector3(dm.normalized().x, slope, dm.normalized().z);
        const float u0 = static_cast<float>(seg) / static_cast<float>(segments), u1 = static_cast<float>(seg + 1) / static_cast<float>(segments);
        // The apex is repeated for every segment, as no single normal or u fits all sides. Each
        // copy uses the direction and the u halfway between its two base corners.
        std::uint32_t a = b.vertex({0, yApex, 0}, nm, {(u0 + u1) * 0.5f, 1});
        std::uint32_t p0 = b.vertex(d0 * r + Vector3(0, yBase, 0), n0, {u0, 0});
        std::uint32_t p1 = b.vertex(d1 * r + Vector3(0, yBase, 0), n1, {u1, 0});
        b.tri(a, p0, p1);
    }
    const Vector3 down = Vector3::down;
    const std::uint32_t centre = b.vertex({0, yBase, 0}, down, {0.5f, 0.5f});
    const std::uint32_t ring = static_cast<std::uint32_t>(b.m.positions.size());
    for (int seg = 0; seg <= segments; ++seg) {
        const Vector3 d = ringDir(seg, segments);
        b.vertex(d * r + Vector3(0, yBase, 0), down, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
    }
    for (int seg = 0; seg < segments; ++seg)
        b.tri(centre, ring + static_cast<std::uint32_t>(seg), ring + static_cast<std::uint32_t>(seg) + 1);
    return b.finish();
}

// The order must match the values of ShapeKind: name() indexes this table by kind, and fromName()
// casts an index back to one.
constexpr std::array<const char*, Shapes::kCount> kNames{"Cube", "Sphere", "Cylinder", "Capsule",
                                                          "Plane", "Quad", "Cone"};

}  // namespace

const ShapeMesh& Shapes::mesh(ShapeKind kind, int detail) {
    static std::once_flag once;
    static std::array<std::array<ShapeMesh, kCount>, kDetailLevels> meshes;
    // Concurrent first callers wait here until the whole table is ready. Nothing changes it
    // afterwards, so returned references stay valid while the program runs.
    std::call_once(once, [] {
        for (int d = 0; d < kDetailLevels; ++d) {
            auto& m = meshes[static_cast<size_t>(d)];
            const int segs = kDetailSegments[d], rings = kDetailRings[d];
            m[static_cast<size_t>(ShapeKind::Cube)] = makeCube();
            m[static_cast<size_t>(ShapeKind::Sphere)] = makeRoundedShape(0.5f, 0.0f, segs, rings);
            m[static_cast<size_t>(ShapeKind::Cylinder)] = makeCylinder(segs);
            m[static_cast<size_t>(ShapeKind::Capsule)] = makeRoundedShape(0.5f, 0.5f, segs, rings);
            m[static_cast<size_t>(ShapeKind::Plane)] = makePlane();
            m[static_cast<size_t>(ShapeKind::Quad)] = makeQuad();
            m[static_cast<size_t>(ShapeKind::Cone)] = makeCone(segs);
        }
    });
    const size_t i = static_cast<size_t>(kind);
    // Detail is clamped, so -1 gives the finest level and a value too large gives the coarsest. A
    // kind out of range falls back to entry 0.
    const size_t d = static_cast<size_t>(detail < 0 ? 0 : (detail >= kDetailLevels ? kDetailLevels - 1 : detail));
    return meshes[d][i < kCount ? i : 0];
}

const char* Shapes::name(ShapeKind kind) {
    const size_t i = static_cast<size_t>(kind);
    return i < kNames.size() ? kNames[i] : "Cube";
}

bool Shapes::fromName(const std::string& name, ShapeKind& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string n = kNames[i];
        // The lengths must agree first, because std::equal reads as many characters from name as n
        // has. Case is ignored, so "cUBE" matches "Cube", and out is left untouched when nothing
        // matches.
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                // std::tolower is undefined for negative values, which a plain char may hold for
                // non-ASCII text.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            out = static_cast<ShapeKind>(i);
            return true;
        }
    }
    return false;
}

}  // namespace hv
