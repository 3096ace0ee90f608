#include "nav/NavMesh.h"

#include <algorithm>
#include <cmath>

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
    hit = NavMeshHit{};
    NavModule* m = NavModule::current();
    detail::NavWorld* w = m ? m->world() : nullptr;
    if (!w || !(maxDistance > 0) || !std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.z))
        return false;
    const float e = std::min(maxDistance, 1e6f);
    dtPolyRef ref;
    Vector3 at;
    if (!w->nearest(source, Vector3(e, e, e), ref, at)) return false;
    const float d = Vector3::Distance(source, at);
    if (d > maxDistance) return false;
    hit.position = at;
    hit.distance = d;
    hit.hit = true;
    return true;
}

}  // namespace hv
