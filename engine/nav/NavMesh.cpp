/*
 * Answers navigation queries by passing them to the current navigation module and the mesh world
 * it holds. Both are looked up again on each call, and a missing one gives false or default
 * settings. Path finding snaps both ends to the mesh, finds a chain of polygons between them, then
 * pulls that chain into straight corners.
 */
#include "nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourCommon.h>

#include "base/Log.h"
#include "nav/NavModule.h"
#include "nav/NavWorld.h"
#include "physics/Collider.h"

namespace hv {

bool NavMesh::bake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
                   const std::vector<NavMeshLink>& links, const std::string& label) {
    NavModule* m = NavModule::current();
    if (!m) {
        Log::error(str("navmesh '", label, "' not baked: the navigation module is not installed"));
        return false;
    }
    return m->bake(sources, settings, links, label);
}

bool NavMesh::bake(const std::vector<const Collider*>& colliders, const NavMeshBuildSettings& settings,
                   const std::vector<NavMeshLink>& links, const std::string& label) {
    std::vector<NavMeshBuildSource> sources;
    for (const Collider* c : colliders) {
        if (!c) continue;
        NavMeshBuildSource& s = sources.emplace_back();
        c->appendWorldTriangles(s.vertices, s.indices);
        // A collider without triangles leaves no empty source behind. s dangles after pop_back, so
        // this must stay its last use.
        if (s.indices.empty()) sources.pop_back();
    }
    return bake(sources, settings, links, label);
}

void NavMesh::clear() {
    if (NavModule* m = NavModule::current()) m->clear();
}

bool NavMesh::hasMesh() {
    NavModule* m = NavModule::current();
    return m && m->world();
}

NavMeshBuildSettings NavMesh::settings() {
    NavModule* m = NavModule::current();
    return m && m->world() ? m->world()->settings : NavMeshBuildSettings{};
}

bool NavMesh::samplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
    // Reset first, so every failure leaves hit false and the distance infinite.
    hit = NavMeshHit{};
    NavModule* m = NavModule::current();
    detail::NavWorld* w = m ? m->world() : nullptr;
    // Written as !(maxDistance > 0) so that NaN is rejected along with zero and negative values.
    if (!w || !(maxDistance > 0) || !std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.z))
        return false;
    // Keeps the search box finite when maxDistance is infinite.
    const float e = std::min(maxDistance, 1e6f);
    dtPolyRef ref;
    Vector3 at;
    if (!w->nearest(source, Vector3(e, e, e), ref, at)) return false;
    const float d = Vector3::Distance(source, at);
    // The box reaches further at its corners than maxDistance: with a limit of 2, a point 1.5 away
    // on all three axes fits the box but is about 2.6 away.
    if (d > maxDistance) return false;
    hit.position = at;
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMesh::calculatePath(Vector3 source, Vector3 target, NavMeshPath& path) {
    path = NavMeshPath{};
    NavModule* m = NavModule::current();
    detail::NavWorld* w = m ? m->world() : nullptr;
    if (!w) return false;
    const Vector3 extents(2, 4, 2);
    dtPolyRef startRef, endRef;
    Vector3 from, to;
    if (!w->nearest(source, extents, startRef, from) || !w->nearest(target, extents, endRef, to)) return false;
    constexpr int kMaxPolys = 2048;
    std::vector<dtPolyRef> polys(kMaxPolys);
    int count = 0;
    float a[3], b[3];
    detail::toF3(from, a);
    detail::toF3(to, b);
    const dtStatus st = w->query->findPath(startRef, endRef, a, b, w->filter(), polys.data(), &count, kMaxPolys);
    if (dtStatusFailed(st) || count == 0) return false;
    // Detour reports success even when it only gets close to the target, so the last polygon is
    // also compared with the target's own.
    const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[static_cast<size_t>(count - 1)] != endRef;
    float end[3];
    // A complete path ends at the snapped target; only a partial one moves this point.
    dtVcopy(end, b);
    if (partial) {  // the path ends at the point of its last polygon nearest to the target
        bool overPoly = false;
        w->query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], b, end, &overPoly);
    }
    // Three floats per corner, so corner i starts at index i * 3.
    std::vector<float> corners(static_cast<size_t>(kMaxPolys) * 3);
    int ncorners = 0;
    w->query->findStraightPath(a, end, polys.data(), count, corners.data(), nullptr, nullptr, &ncorners, kMaxPolys);
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(detail::fromF3(&corners[static_cast<size_t>(i) * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace hv
