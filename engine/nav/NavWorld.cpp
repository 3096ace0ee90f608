/*
 * Turns collision geometry into a Detour tile, and a tile into a world with a mesh, a query and a
 * crowd. prepareNavBake corrects the settings, joins the sources into one triangle list and
 * computes a digest; bakeNavTile runs the Recast steps on that result; makeNavWorld checks a tile
 * against the same prepared input before Detour sees it. A tile may also pass through
 * packStoredMesh and unpackStoredMesh, which only wrap it in a header with a checksum. Preparation
 * therefore comes first even when the tile is not baked here. Failures come back as false or null
 * with a text in error, while bad off-mesh links are only logged.
 */
#include "nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "base/Log.h"

namespace {

// DetourCrowd animates an agent over an off-mesh connection by itself, for a fixed time, and
// offers no way to hold it at the link or to end the animation early. Agents here cross links
// under their own control (NavModule), so the crowd's animation is switched off as soon as it
// starts. The animation array is private; an explicit instantiation may name private members, and
// this one hands out the member pointer.
using AnimationsMember = dtCrowdAgentAnimation* dtCrowd::*;
// Declared at namespace scope because the friend definition below is invisible to ordinary lookup,
// and without arguments there is no argument-dependent lookup to find it either.
AnimationsMember crowdAnimationsMember();
template <AnimationsMember M>
struct CrowdAnimationsAccess {
    // The function comes into being when the template is instantiated. Instantiating it for a
    // second member of the same type would define the same function twice.
    friend AnimationsMember crowdAnimationsMember() { return M; }
};
// Without this line the accessor is declared but never defined, and crowdAnimations() would not
// link.
template struct CrowdAnimationsAccess<&dtCrowd::m_agentAnims>;

// Detour's filter accepts a polygon when its flags share a bit with the include mask, so a polygon
// left at 0 is never part of a path. Ground polygons and off-mesh links both carry this bit.
constexpr unsigned short kWalkableFlag = 1;
constexpr unsigned char kWalkableArea = RC_WALKABLE_AREA;

// Remembers the first Recast error of a bake, the one closest to the cause, so that bakeNavTile
// can add it to its own message. Logging has to be enabled in the constructor, or Recast does not
// call doLog.
class BakeContext final : public rcContext {
public:
    BakeContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
    }
};

bool finite(hv::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Fills the inside of closed sources: every vertical line through a cell centre that crosses a
// source's surface an even number of times is solid between each pair of crossings. Open pieces
// (a floor plane) cross once and are left to the triangle rasterizer alone.
bool fillSolids(rcContext& ctx, rcHeightfield& hf, const std::vector<hv::NavMeshBuildSource>& sources,
                int mergeThreshold) {
    // Works on cell centres in plan view: collects the heights at which each centre's vertical
    // line meets the source, sorts them per cell, then adds one span per pair. Returns false only
    // when rcAddSpan fails.
    const float cs = hf.cs, ch = hf.ch;
    std::vector<std::pair<int, float>> hits;
    std::vector<float> column;
    for (const hv::NavMeshBuildSource& src : sources) {
        // Crossings are paired within one source only. For overlapping boxes at heights 0 to 2 and
        // 1 to 3, a shared list 0, 1, 2, 3 would pair as 0-1 and 2-3 and leave 1 to 2 hollow.
        hits.clear();
        for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
            const hv::Vector3 a = src.vertices[static_cast<size_t>(src.indices[t])];
            const hv::Vector3 b = src.vertices[static_cast<size_t>(src.indices[t + 1])];
            const hv::Vector3 c = src.vertices[static_cast<size_t>(src.indices[t + 2])];
            // Twice the signed area of the triangle seen from above. Its sign gives the winding,
            // which decides below whether the edge values must all be positive or all negative.
            const double area = double(b.x - a.x) * (c.z - a.z) - double(c.x - a.x) * (b.z - a.z);
            if (std::fabs(area) < 1e-9) continue;  // vertical: no crossing
            const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
            const float minZ = std::min({a.z, b.z, c.z}), maxZ = std::max({a.z, b.z, c.z});
            // The centre of cell x lies at bmin + (x + 0.5) * cs, and these bounds keep the cells
            // whose centre is within the triangle's box. With cs 1 and bmin 0, minX 0.6 gives
            // ceil(0.1) = 1 and maxX 2.4 gives floor(1.9) = 1, so only the centre at 1.5 is tried.
            const int x0 = std::max(0, static_cast<int>(std::ceil((minX - hf.bmin[0]) / cs - 0.5f)));
            const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((maxX - hf.bmin[0]) / cs - 0.5f)));
            const int z0 = std::max(0, static_cast<int>(std::ceil((minZ - hf.bmin[2]) / cs - 0.5f)));
            const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((maxZ - hf.bmin[2]) / cs - 0.5f)));
            for (int z = z0; z <= z1; ++z) {
                const double pz = hf.bmin[2] + (z + 0.5) * cs;
                for (int x = x0; x <= x1; ++x) {
                    const double px = hf.bmin[0] + (x + 0.5) * cs;
                    // Edge values of the point, each weighing the corner opposite its edge. They
                    // add up to area, so dividing by it below interpolates the height.
                    const double w0 = (double(c.x) - b.x) * (pz - b.z) - (px - b.x) * (double(c.z) - b.z);
                    const double w1 = (double(a.x) - c.x) * (pz - c.z) - (px - c.x) * (double(a.z) - c.z);
                    const double w2 = (double(b.x) - a.x) * (pz - a.z) - (px - a.x) * (double(b.z) - a.z);
                    // Points on an edge count as inside, so a centre on an edge shared by two
                    // triangles is hit twice at the same height. The merging below turns that back
                    // into one crossing; excluding edges would lose it altogether.
                    const bool inside = area > 0 ? (w0 >= 0 && w1 >= 0 && w2 >= 0) : (w0 <= 0 && w1 <= 0 && w2 <= 0);
                    if (!inside) continue;
                    const double y = (w0 * a.y + w1 * b.y + w2 * c.y) / area;
                    hits.emplace_back(z * hf.width + x, static_cast<float>(y));
                }
            }
        }
        // Pairs sort by cell number, then by height, so the crossings of one cell stand together
        // from bottom to top.
        std::sort(hits.begin(), hits.end());
        for (size_t i = 0; i < hits.size();) {
            const int cell = hits[i].first;
            column.clear();
            // Crossings within 1e-4 of the last one kept count as one: 1.0, 1.0, 3.0 becomes 1.0,
            // 3.0. Without this the shared edge would make the count odd and the column would be
            // skipped.
            for (; i < hits.size() && hits[i].first == cell; ++i)
                if (column.empty() || hits[i].second - column.back() > 1e-4f) column.push_back(hits[i].second);
            if (column.size() < 2 || column.size() % 2 != 0) continue;
            // Crossings 0, 1, 3, 4 give solids 0 to 1 and 3 to 4; the gap between them stays open.
            for (size_t k = 0; k + 1 < column.size(); k += 2) {
                // Rounded outwards to whole cells: with ch 0.25, crossings 0.3 and 1.1 above bmin
                // give floor(1.2) = 1 and ceil(4.4) = 5. The clamps below keep the span at least
                // one cell high and within Recast's height limit.
                const int lo = static_cast<int>(std::floor((column[k] - hf.bmin[1]) / ch));
                const int hi = static_cast<int>(std::ceil((column[k + 1] - hf.bmin[1]) / ch));
                const int smin = std::clamp(lo, 0, RC_SPAN_MAX_HEIGHT - 1);
                const int smax = std::clamp(std::max(hi, lo + 1), smin + 1, RC_SPAN_MAX_HEIGHT);
                // The filling is not walkable in itself. Where it merges with a rasterized
                // walkable top no more than mergeThreshold away, Recast keeps the higher area
                // value, so the top of a box stays walkable.
                if (!rcAddSpan(&ctx, hf, cell % hf.width, cell / hf.width, static_cast<unsigned short>(smin),
                               static_cast<unsigned short>(smax), RC_NULL_AREA, mergeThreshold))
                    return false;
            }
        }
    }
    return true;
}

// Owns the intermediate Recast data of one bake.
struct BakeData {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Runs on every way out of bakeNavTile, whichever step failed. The Recast free functions
    // accept null, so pointers not yet allocated need no test.
    ~BakeData() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

}  // namespace

namespace hv::detail {

// The crowd and the query keep pointers into the mesh, so the mesh goes last. It also frees the
// tile memory that makeNavWorld handed to it.
NavWorld::~NavWorld() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Detour reports success with a zero reference when the box holds no polygon, so both status and
// ref are tested. On failure out is left as it was.
bool NavWorld::nearest(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& out) const {
    float c[3], e[3], n[3];
    toF3(p, c);
    toF3(halfExtents, e);
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(c, e, filter(), &ref, n)) || !ref) return false;
    out = fromF3(n);
    return true;
}

bool NavWorld::nearestAnywhere(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& out) const {
    // Far enough to cover the whole mesh from p.
    const Vector3 far = Vector3::Max(Vector3::Max(p - boundsMin, boundsMax - p), Vector3::one);
    Vector3 e = halfExtents;
    // The box grows fourfold per round, so nearby meshes are found with a small search. With half
    // extents 1 and far 50 the tries are 1, 4, 16 and 50, and false follows only after the box has
    // reached the whole mesh.
    for (;;) {
        if (nearest(p, e, ref, out)) return true;
        if (e.x >= far.x && e.y >= far.y && e.z >= far.z) return false;
        e = Vector3::Min(e * 4.0f, far);
    }
}

dtCrowdAgentAnimation* NavWorld::crowdAnimations() const { return crowd->*crowdAnimationsMember(); }

namespace {

// FNV-1a over the bytes of a bake's input: a stored tile carries it as its user id.
struct Digest {
    std::uint32_t h = 2166136261u;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    }
    // Hashes the raw bytes of the object, so use it only with types that have no padding, whose
    // bytes could differ between equal values. The result also depends on byte order and on the
    // width of size_t.
    template <class T>
    void value(const T& v) { bytes(&v, sizeof v); }
};

// Goes into the digest first, so raising it makes the tiles stored before fail the user id
// comparison in checkTile.
constexpr std::uint32_t kInputFormat = 1;  // bumped when the bake changes what it makes of its input

}  // namespace

// Must run before either baking or loading a tile, since both rely on its corrected settings and
// digest. On failure out may be partly filled. The label is not set here.
bool prepareNavBake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& in,
                    const std::vector<NavMeshLink>& links, NavBakeInput& out, std::string& error) {
    NavMeshBuildSettings s = in;
    // A setting that is not finite gets its default, while a finite one out of range is mostly
    // clamped: a slope of 120 becomes 89.9, but a height of 0 becomes 2.
    s.agentRadius = std::isfinite(s.agentRadius) ? std::max(0.0f, s.agentRadius) : 0.5f;
    s.agentHeight = std::isfinite(s.agentHeight) && s.agentHeight > 0.01f ? s.agentHeight : 2.0f;
    s.agentClimb = std::isfinite(s.agentClimb) ? std::max(0.0f, s.agentClimb) : 0.4f;
    s.agentSlope = std::isfinite(s.agentSlope) ? std::clamp(s.agentSlope, 0.0f, 89.9f) : 45.0f;
    s.maxAgents = std::clamp(s.maxAgents, 1, 4096);

    // Gather the geometry, checking it.
    out.verts.clear();
    out.tris.clear();
    // Starting inside out lets the first vertex set both corners. Vertices that no triangle uses
    // widen the box as well.
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), hi = lo * -1.0f;
    for (size_t si = 0; si < sources.size(); ++si) {
        const NavMeshBuildSource& src = sources[si];
        // Moves a source's indices past the vertices gathered before it: after a first source of 8
        // vertices, index 2 of the second becomes 10.
        const int base = static_cast<int>(out.verts.size() / 3);
        for (const Vector3& v : src.vertices) {
            // One such vertex fails the whole bake, since it would spoil the bounds from which the
            // grid is sized.
            if (!finite(v)) {
                error = str("source ", si, " has a vertex that is not a finite number");
                return false;
            }
            out.verts.insert(out.verts.end(), {v.x, v.y, v.z});
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        if (src.indices.size() % 3 != 0) {
            error = str("source ", si, " has ", src.indices.size(), " indices, not a multiple of 3");
            return false;
        }
        for (int i : src.indices) {
            if (i < 0 || static_cast<size_t>(i) >= src.vertices.size()) {
                error = str("source ", si, " has index ", i, " outside its ", src.vertices.size(), " vertices");
                return false;
            }
            out.tris.push_back(base + i);
        }
    }
    const int ntris = static_cast<int>(out.tris.size() / 3);
    // Also covers an empty source list, where lo and hi are still infinite and no cell size could
    // be derived from them.
    if (ntris == 0) {
        error = "no navigation geometry";
        return false;
    }

    const float extent = std::max(hi.x - lo.x, hi.z - lo.z);
    // By default a third of the agent radius, but coarse enough for about 1024 cells along the
    // longer side. Radius 0.5 gives 0.167 for an extent of 100, and 0.5 for an extent of 512.
    float cs = s.cellSize > 0 && std::isfinite(s.cellSize) ? s.cellSize : std::max(s.agentRadius / 3.0f, extent / 1024.0f);
    cs = std::max(cs, 0.01f);
    float ch = s.cellHeight > 0 && std::isfinite(s.cellHeight) ? s.cellHeight : cs * 0.5f;
    ch = std::max(ch, 0.005f);
    // Written back so that the bake uses, and the digest covers, the sizes actually chosen instead
    // of the 0 that asks for a default.
    s.cellSize = cs;
    s.cellHeight = ch;
    // A pointer, not a copy: the caller's sources must stay alive and unchanged until bakeNavTile
    // has read them for fillSolids.
    out.sources = &sources;
    out.settings = s;
    out.links = links;
    out.lo = lo;
    out.hi = hi;
    // Covers what shapes the tile. maxAgents is left out because only the crowd uses it, so
    // changing it does not make a stored tile stale.
    Digest d;
    d.value(kInputFormat);
    d.value(s.agentRadius);
    d.value(s.agentHeight);
    d.value(s.agentClimb);
    d.value(s.agentSlope);
    d.value(s.cellSize);
    d.value(s.cellHeight);
    d.value(s.minRegionArea);
    // The joined arrays no longer show where one source ends, yet fillSolids pairs crossings per
    // source. The counts keep the same triangles, divided differently, from sharing a digest
    // input.
    for (const NavMeshBuildSource& src : sources) d.value(src.vertices.size());
    d.bytes(out.verts.data(), out.verts.size() * sizeof(float));
    d.bytes(out.tris.data(), out.tris.size() * sizeof(int));
    for (const NavMeshLink& l : links) {
        // Hashed field by field, because the structure may have padding after the bool whose bytes
        // are undefined.
        d.value(l.start);
        d.value(l.end);
        d.value(l.bidirectional);
        d.value(l.radius);
    }
    out.digest = d.h;
    return true;
}

// Expects input completed by prepareNavBake: cell sizes above zero, indices in range, sources
// still alive. The tile is written only at the very end, so a failure leaves it untouched.
bool bakeNavTile(const NavBakeInput& in, std::vector<unsigned char>& tile, std::string& error) {
    const NavMeshBuildSettings& s = in.settings;
    const std::vector<NavMeshBuildSource>& sources = *in.sources;
    const std::vector<float>& verts = in.verts;
    const std::vector<int>& tris = in.tris;
    const std::vector<NavMeshLink>& links = in.links;
    const Vector3 lo = in.lo, hi = in.hi;
    const float cs = s.cellSize, ch = s.cellHeight;
    const int ntris = static_cast<int>(tris.size() / 3);
    const std::string& label = in.label;
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounding goes against the agent: height and radius up, climb down. With cs 0.2 and ch 0.1,
    // height 1.75 becomes 18 cells, climb 0.45 becomes 4 and radius 0.5 becomes 3. Recast requires
    // a height of at least 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast counts region areas in cells: 2 square units at cell size 0.5 are 8 cells. The merge
    // limit below is a fixed cell count, so the ground it covers grows with the cell size.
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cs * cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    // A cell of margin round the geometry (a flat wall still gets a grid), room above it.
    toF3(lo - Vector3(cs, 0, cs), cfg.bmin);
    toF3(hi + Vector3(cs, s.agentHeight, cs), cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied as long long because the product of two large int dimensions could overflow and
    // slip under the limit.
    if (static_cast<long long>(cfg.width) * cfg.height > 4096LL * 4096LL) {
        error = str("the area (", hi.x - lo.x, " x ", hi.z - lo.z, ") is too large for cell size ", cs);
        return false;
    }
    // Span heights have a limited number of steps, and Recast clamps what lies above. Refusing
    // here avoids a mesh whose upper floors are flattened together.
    if ((hi.y - lo.y + s.agentHeight) / ch >= RC_SPAN_MAX_HEIGHT) {
        error = str("the height range (", hi.y - lo.y, ") is too large for cell height ", ch);
        return false;
    }

    BakeContext ctx;
    BakeData d;
    auto fail = [&](const char* step) {
        error = ctx.firstError.empty() ? std::string(step) : str(step, ": ", ctx.firstError);
        return false;
    };
    d.solid = rcAllocHeightfield();
    if (!d.solid || !rcCreateHeightfield(&ctx, *d.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the heightfield");
    // Zero means not walkable. The marking below only sets triangles that are flat enough, and
    // steeper ones are still rasterized as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), static_cast<int>(verts.size() / 3),
                            tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                              ntris, *d.solid, cfg.walkableClimb))
        return fail("rasterizing the geometry failed");
    // Must come before the filters, which judge headroom by the gaps between spans. A hollow shell
    // would otherwise keep the floor inside a tall closed shape as walkable ground.
    if (!fillSolids(ctx, *d.solid, sources, cfg.walkableClimb)) return fail("filling closed shapes failed");
    // This filter adds walkable spans, on low obstacles that can be stepped onto, and the next two
    // remove ledges and spots with too little headroom. In this order the added spans are tested
    // too.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *d.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *d.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *d.solid);

    d.chf = rcAllocCompactHeightfield();
    if (!d.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *d.solid, *d.chf))
        return fail("building the compact heightfield failed");
    rcFreeHeightField(d.solid);
    // Freed early to save memory; the null keeps BakeData's destructor from freeing it again.
    d.solid = nullptr;
    // Pulls the edge back by the agent's radius, so that an agent can be treated as a point on the
    // mesh. Passages narrower than its diameter disappear.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *d.chf)) return fail("eroding the walkable area failed");
    // rcBuildRegions grows its regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *d.chf)) return fail("building the distance field failed");
    if (!rcBuildRegions(&ctx, *d.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("building regions failed");
    d.cset = rcAllocContourSet();
    if (!d.cset || !rcBuildContours(&ctx, *d.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *d.cset))
        return fail("building contours failed");
    // An empty result is not an error to Recast, so it is caught here to give a clear message.
    if (d.cset->nconts == 0) {
        error = "nothing in the geometry is walkable for the agent";
        return false;
    }
    d.pmesh = rcAllocPolyMesh();
    if (!d.pmesh || !rcBuildPolyMesh(&ctx, *d.cset, cfg.maxVertsPerPoly, *d.pmesh))
        return fail("building polygons failed");
    d.dmesh = rcAllocPolyMeshDetail();
    if (!d.dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *d.pmesh, *d.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *d.dmesh))
        return fail("building the detail mesh failed");
    if (d.pmesh->npolys == 0) {
        error = "nothing in the geometry is walkable for the agent";
        return false;
    }
    // Recast leaves the flags to the caller, and polygons left at 0 would be refused by queries.
    for (int i = 0; i < d.pmesh->npolys; ++i)
        d.pmesh->flags[i] = d.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    // Voxel tops lie a cell height above the surfaces they stand for; lower the mesh onto them.
    for (int i = 0; i < d.dmesh->nverts; ++i) d.dmesh->verts[i * 3 + 1] -= ch;

    // Off-mesh links.
    std::vector<float> linkVerts, linkRadii;
    // These lists run in parallel, and Detour reads entry i of each for connection i. A link must
    // therefore be added to all of them or to none.
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned char> linkAreas, linkDirs;
    std::vector<unsigned int> linkIds;
    // Radius 0.5 gives 1 and radius 0.8 gives 1.6. makeNavWorld repeats this formula for its
    // warning, so the two have to change together.
    const float defaultLinkRadius = std::max(1.0f, 2.0f * s.agentRadius);
    for (size_t i = 0; i < links.size(); ++i) {
        const NavMeshLink& l = links[i];
        if (!finite(l.start) || !finite(l.end) || !std::isfinite(l.radius)) {
            Log::warning(str("navmesh '", label, "': off-mesh link ", i, " has a coordinate that is not a number; skipped"));
            continue;
        }
        linkVerts.insert(linkVerts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        linkRadii.push_back(l.radius > 0 ? l.radius : defaultLinkRadius);
        linkFlags.push_back(kWalkableFlag);
        linkAreas.push_back(kWalkableArea);
        linkDirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // Keeps the link's place in the settings, which differs from its place in the tile once
        // one is skipped: if link 1 is dropped, link 2 becomes connection 1 but still has id 2.
        linkIds.push_back(static_cast<unsigned int>(i));
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = d.pmesh->verts;
    params.vertCount = d.pmesh->nverts;
    params.polys = d.pmesh->polys;
    params.polyAreas = d.pmesh->areas;
    params.polyFlags = d.pmesh->flags;
    params.polyCount = d.pmesh->npolys;
    params.nvp = d.pmesh->nvp;
    params.detailMeshes = d.dmesh->meshes;
    params.detailVerts = d.dmesh->verts;
    params.detailVertsCount = d.dmesh->nverts;
    params.detailTris = d.dmesh->tris;
    params.detailTriCount = d.dmesh->ntris;
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConDir = linkDirs.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(linkRadii.size());
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, d.pmesh->bmin);
    rcVcopy(params.bmax, d.pmesh->bmax);
    // Polygon vertices are stored as steps above bmin, so moving the box down by ch lowers them by
    // the same amount as the detail vertices above.
    params.bmin[1] -= ch;
    params.bmax[1] -= ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    params.userId = in.digest;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        error = "creating the navmesh data failed";
        return false;
    }
    tile.assign(navData, navData + navDataSize);
    dtFree(navData);
    return true;
}

namespace {

// Rounds up to a multiple of 4, as Detour does for each array of a tile: 5 becomes 8, and 8 stays
// 8.
size_t align4(size_t n) { return (n + 3) & ~size_t(3); }

// The tile's header against its size and its arrays' indices: Detour itself trusts both.
bool checkTile(const std::vector<unsigned char>& tile, const NavBakeInput& in, std::string& error) {
    if (tile.size() < sizeof(dtMeshHeader)) {
        error = "shorter than a Detour tile header";
        return false;
    }
    dtMeshHeader h;
    // Copied out because the byte buffer need not be aligned for the structure; the later reads do
    // the same.
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        error = "not a Detour tile of this version";
        return false;
    }
    // Compared before the layout, so that a tile for other geometry is reported as stale and not
    // as broken.
    if (h.userId != in.digest) {
        error = "stale: baked from other geometry or settings than the scene's";
        return false;
    }
    // Each ground polygon has one detail mesh, hence the required equality. The 0xffff limits
    // follow from the 16-bit vertex and neighbour numbers in dtPoly.
    if (h.vertCount < 0 || h.polyCount < 0 || h.maxLinkCount < 0 || h.detailMeshCount != h.offMeshBase ||
        h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount < 0 ||
        h.offMeshBase < 0 || h.offMeshBase > h.polyCount || h.vertCount > 0xffff || h.polyCount > 0xffff) {
        error = "its header has impossible counts";
        return false;
    }
    // Adds up the arrays in the order Detour lays them out, widened to size_t before multiplying
    // so that large counts do not overflow int. Once the sum equals the file size, the pointers
    // below stay inside the buffer.
    const size_t want = align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * size_t(h.vertCount)) +
                        align4(sizeof(dtPoly) * size_t(h.polyCount)) + align4(sizeof(dtLink) * size_t(h.maxLinkCount)) +
                        align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
                        align4(sizeof(float) * 3 * size_t(h.detailVertCount)) +
                        align4(4 * size_t(h.detailTriCount)) + align4(sizeof(dtBVNode) * size_t(h.bvNodeCount)) +
                        align4(sizeof(dtOffMeshConnection) * size_t(h.offMeshConCount));
    if (want != tile.size()) {
        error = str("its header asks for ", want, " bytes, the file has ", tile.size());
        return false;
    }
    const unsigned char* p = tile.data() + align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * size_t(h.vertCount));
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, p + sizeof(dtPoly) * size_t(i), sizeof poly);
        // Ground polygons first, then one two-cornered polygon per off-mesh link.
        const bool link = i >= h.offMeshBase;
        if (poly.vertCount > DT_VERTS_PER_POLYGON || (link ? poly.vertCount != 2 : poly.vertCount < 3) ||
            (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) != link) {
            error = str("polygon ", i, " has ", int(poly.vertCount), " corners");
            return false;
        }
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= h.vertCount) {
                error = str("polygon ", i, " names vertex ", poly.verts[k], " of ", h.vertCount);
                return false;
            }
            // Detour follows a neighbour without looking at it again.
            const unsigned short nei = poly.neis[k];
            if (!link && nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.offMeshBase) {
                error = str("polygon ", i, " has neighbour ", nei - 1, " of ", h.offMeshBase);
                return false;
            }
        }
    }
    const unsigned char* polys = p;
    // The link array is skipped unread, because Detour builds the links itself when the tile is
    // added.
    p += align4(sizeof(dtPoly) * size_t(h.polyCount)) + align4(sizeof(dtLink) * size_t(h.maxLinkCount));
    const unsigned char* details = p;
    const unsigned char* tris = details + align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
                                align4(sizeof(float) * 3 * size_t(h.detailVertCount));
    for (int i = 0; i < h.detailMeshCount; ++i) {
        dtPolyDetail d;
        std::memcpy(&d, details + sizeof(dtPolyDetail) * size_t(i), sizeof d);
        // Added as size_t, since a large 32-bit base plus a count could wrap round and look small.
        if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount) ||
            size_t(d.triBase) + d.triCount > size_t(h.detailTriCount)) {
            error = str("detail mesh ", i, " lies outside the detail arrays");
            return false;
        }
        // Detail mesh i belongs to polygon i. Its triangles number the polygon's corners first and
        // then its own vertices, so 4 corners and 2 extra vertices allow 0 to 5. Each triangle
        // takes 4 bytes, of which the first 3 are vertices.
        dtPoly poly;
        std::memcpy(&poly, polys + sizeof(dtPoly) * size_t(i), sizeof poly);
        for (unsigned t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[(size_t(d.triBase) + t) * 4 + size_t(k)] >= poly.vertCount + d.vertCount) {
                    error = str("detail mesh ", i, " names a vertex it does not have");
                    return false;
                }
    }
    const unsigned char* nodes = tris + align4(4 * size_t(h.detailTriCount));
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode n;
        // At node 3 of 10, a value of -7 leads exactly to the end and passes, while -8 is refused.
        // The check negates as long long because the lowest int has no positive counterpart.
        std::memcpy(&n, nodes + sizeof(dtBVNode) * size_t(i), sizeof n);
        // A leaf names a ground polygon; an inner node the distance to the node after its subtree.
        if (n.i >= 0 ? n.i >= h.offMeshBase : -static_cast<long long>(n.i) > h.bvNodeCount - i) {
            error = str("search tree node ", i, " leads outside the tree");
            return false;
        }
    }
    const unsigned char* cons = nodes + align4(sizeof(dtBVNode) * size_t(h.bvNodeCount));
    for (int i = 0; i < h.offMeshConCount; ++i) {
        dtOffMeshConnection c;
        std::memcpy(&c, cons + sizeof(dtOffMeshConnection) * size_t(i), sizeof c);
        // A connection has to name one of the link polygons, which follow the ground polygons from
        // offMeshBase on.
        if (c.poly < h.offMeshBase || c.poly >= h.polyCount) {
            error = str("off-mesh link ", i, " names polygon ", c.poly, " of ", h.polyCount);
            return false;
        }
    }
    return true;
}

}  // namespace

// Takes fresh and stored tiles alike, so both go through the same check. On a later failure,
// world's destructor releases what was already made.
std::unique_ptr<NavWorld> makeNavWorld(const NavBakeInput& in, const std::vector<unsigned char>& tile,
                                       std::string& error) {
    if (!checkTile(tile, in, error)) return nullptr;
    const NavMeshBuildSettings& s = in.settings;
    const std::vector<NavMeshLink>& links = in.links;
    const std::string& label = in.label;
    const float ch = s.cellHeight;
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    // Detour will release this block with dtFree, so it must come from dtAlloc; the vector's own
    // memory cannot be handed over.
    auto* navData = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!navData) {
        error = "out of memory for the navmesh";
        return nullptr;
    }
    std::memcpy(navData, tile.data(), tile.size());
    const int navDataSize = static_cast<int>(tile.size());
    auto world = std::make_unique<NavWorld>();
    world->settings = s;
    world->label = label;
    world->boundsMin = fromF3(header.bmin);
    world->boundsMax = fromF3(header.bmax);
    world->mesh = dtAllocNavMesh();
    // Once init succeeds the mesh owns navData, so only this failure path frees it by hand. The
    // query and crowd below need the initialised mesh.
    if (!world->mesh || dtStatusFailed(world->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        error = "initialising the navmesh failed";
        return nullptr;
    }
    world->query = dtAllocNavMeshQuery();
    // The node limit bounds one path search; a search that runs out of nodes yields a partial path
    // towards the target.
    if (!world->query || dtStatusFailed(world->query->init(world->mesh, 4096))) {
        error = "initialising the navmesh query failed";
        return nullptr;
    }
    world->crowd = dtAllocCrowd();
    // The largest agent radius the crowd is prepared for: 1.5 for a baked radius of 0.5, and 2 for
    // a radius of 1.
    if (!world->crowd || !world->crowd->init(s.maxAgents, std::max(1.5f, 2.0f * s.agentRadius), world->mesh)) {
        error = "initialising the crowd failed";
        return nullptr;
    }
    // Avoidance qualities: low, medium, good, high.
    dtObstacleAvoidanceParams oa;
    // Starts from Detour's own values so that the weights not set below keep them.
    std::memcpy(&oa, world->crowd->getObstacleAvoidanceParams(0), sizeof(oa));
    // More samples steer better but cost more per agent. Medium differs from low only in depth,
    // and high from good only in its third ring. The index is the quality number passed to the
    // crowd.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int q = 0; q < 4; ++q) {
        oa.velBias = 0.5f;
        oa.adaptiveDivs = divs[q];
        oa.adaptiveRings = rings[q];
        oa.adaptiveDepth = depth[q];
        world->crowd->setObstacleAvoidanceParams(q, &oa);
    }

    // Links whose ends found no mesh are kept out of paths by Detour; say so.
    const float defaultLinkRadius = std::max(1.0f, 2.0f * s.agentRadius);
    for (size_t i = 0; i < links.size(); ++i) {
        const NavMeshLink& l = links[i];
        if (!finite(l.start) || !finite(l.end) || !std::isfinite(l.radius)) continue;  // skipped by the bake
        const Vector3 ends[2] = {l.start, l.end};
        // The search box reaches further at its corners than the link's radius: with r 1, a point
        // 0.9 away on both axes is found but lies 1.27 away. The distance test catches that. This
        // loop only logs and changes nothing in the world.
        for (int e = 0; e < 2; ++e) {
            dtPolyRef ref;
            Vector3 at;
            const float r = l.radius > 0 ? l.radius : defaultLinkRadius;
            if (!world->nearest(ends[e], Vector3(r, std::max(s.agentClimb, ch), r), ref, at) ||
                Vector2(at.x - ends[e].x, at.z - ends[e].z).magnitude() > r) {
                Log::warning(str("navmesh '", label, "': the ", e == 0 ? "start" : "end", " of off-mesh link ",
                                 i, " ", ends[e].toString(), " is not on the mesh; the link is unusable"));
            }
        }
    }
    return world;
}

namespace {

constexpr unsigned char kStoredMagic[6] = {'H', 'V', 'N', 'A', 'V', 1};
// Bytes 0 to 5 hold the magic and 8 to 11 the checksum; the others stay zero. The tile begins
// right after.
constexpr size_t kStoredHeader = 16;

std::uint32_t checksum(const unsigned char* p, size_t n) {
    Digest d;
    d.bytes(p, n);
    return d.h;
}

}  // namespace

std::vector<unsigned char> packStoredMesh(const std::vector<unsigned char>& tile) {
    const std::uint32_t sum = checksum(tile.data(), tile.size());
    std::vector<unsigned char> out(kStoredHeader + tile.size(), 0);
    for (size_t i = 0; i < sizeof kStoredMagic; ++i) out[i] = kStoredMagic[i];
    // Lowest byte first, whatever the machine's byte order: 0x11223344 is written as 44 33 22 11,
    // and unpackStoredMesh reads it the same way.
    for (size_t i = 0; i < 4; ++i) out[8 + i] = static_cast<unsigned char>(sum >> (8 * i));
    std::copy(tile.begin(), tile.end(), out.begin() + static_cast<std::ptrdiff_t>(kStoredHeader));
    return out;
}

bool unpackStoredMesh(const std::vector<unsigned char>& file, std::vector<unsigned char>& tile, std::string& error) {
    // The size test comes first, because the comparison reads the header and the subtraction below
    // would wrap round for a shorter file.
    if (file.size() < kStoredHeader || std::memcmp(file.data(), kStoredMagic, sizeof kStoredMagic) != 0) {
        error = "not a stored navigation mesh of this format";
        return false;
    }
    std::uint32_t sum = 0;
    for (int i = 0; i < 4; ++i) sum |= static_cast<std::uint32_t>(file[8 + static_cast<size_t>(i)]) << (8 * i);
    // Finds damage to the tile bytes only. Whether the tile still fits the scene is decided later
    // by checkTile through the digest.
    if (sum != checksum(file.data() + kStoredHeader, file.size() - kStoredHeader)) {
        error = "damaged (its checksum does not match)";
        return false;
    }
    tile.assign(file.begin() + kStoredHeader, file.end());
    return true;
}

std::unique_ptr<NavWorld> buildNavWorld(const std::vector<NavMeshBuildSource>& sources,
                                        const NavMeshBuildSettings& settings, const std::vector<NavMeshLink>& links,
                                        const std::string& label, std::string& error) {
    // Holds a pointer to sources, which is fine here because it does not outlive this call. The
    // label is set separately, as prepareNavBake leaves it alone.
    NavBakeInput in;
    in.label = label;
    std::vector<unsigned char> tile;
    if (!prepareNavBake(sources, settings, links, in, error) || !bakeNavTile(in, tile, error)) return nullptr;
    return makeNavWorld(in, tile, error);
}

}  // namespace hv::detail
