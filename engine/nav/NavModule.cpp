/*
 * Owns the navigation mesh with its crowd and moves the registered agents through it. A scene load
 * collects collider triangles and link settings, takes the stored mesh if it is usable or bakes
 * one, and then places the agents again. Each frame afterLateUpdate runs three steps in a fixed
 * order: follow() adopts moves made to the objects from outside, the crowd steers, and
 * afterCrowd() handles links and arrival and writes the objects. Agent slots are indices into the
 * current crowd, so clear() has to void them before another mesh takes over. The transform version
 * noted after each write is what tells the module's own moves from foreign ones.
 */
#include "nav/NavModule.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <recastnavigation/DetourCommon.h>

#include "base/Log.h"
#include "core/Time.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavWorld.h"
#include "physics/Collider.h"
#include "platform/File.h"

namespace hv {

namespace {

using detail::fromF3;
using detail::toF3;

constexpr float kArriveEpsilon = 0.05f;  // the crowd slows down near the end and never quite gets there
// Seconds without progress near the end after which afterCrowd() counts the agent as arrived.
constexpr float kStallTime = 0.25f;
constexpr float kAvoidanceHorizon = 2.5f;  // seconds ahead the crowd's avoidance looks (its default)

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where to look for the mesh under an agent.
Vector3 placementExtents(float radius, float height) {
    // Radius 0.5 and height 2 give 2, 4, 2, while radius 3 and height 6 give 6, 6, 6.
    // NavMeshAgent::warp repeats this formula for its test before placing, so the two must change
    // together.
    const float r = std::max(2.0f * radius, 2.0f);
    return {r, std::max(height, 4.0f), r};
}

// Ignores height, since an object may rightly be above the mesh point of its agent.
float distance2D(Vector3 a, Vector3 b) { return Vector2(a.x - b.x, a.z - b.z).magnitude(); }

// Navigation colliders of a loaded (not yet awake) tree: active in the file, enabled, solid.
void collectSources(GameObject& go, std::vector<NavMeshBuildSource>& out) {
    // An inactive object drops its whole subtree, whereas a collider skipped below drops just
    // itself and the children are still visited.
    if (!go.activeSelf()) return;
    for (const auto& c : go.components()) {
        const auto* col = dynamic_cast<const Collider*>(c.get());
        if (!col || !col->navigation() || !col->enabled() || col->isTrigger()) continue;
        // The entry is added first so the collider can fill it in place, and is taken out again if
        // it yields no triangles. The reference must not be used after the recursion, which may
        // grow the vector.
        NavMeshBuildSource& s = out.emplace_back();
        col->appendWorldTriangles(s.vertices, s.indices);
        if (s.indices.empty()) out.pop_back();
    }
    for (Transform* child : go.transform().children()) collectSources(child->gameObject(), out);
}

bool readNumber(const nlohmann::json& j, const std::string& where, const std::string& key, float& out) {
    // On failure out is left as it was, so the caller's default stands.
    if (!j.is_number() || !std::isfinite(j.get<double>())) {
        Log::error(str(where, ": ", key, ": expected a number, got ", j.dump()));
        return false;
    }
    out = j.get<float>();
    return true;
}

bool readVector(const nlohmann::json& j, const std::string& where, const std::string& key, Vector3& out) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) {
        Log::error(str(where, ": ", key, ": expected [x, y, z], got ", j.dump()));
        return false;
    }
    out = Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return true;
}

}  // namespace

NavModule::NavModule() { order = -50; }  // before visibility and drawing see the moved objects

NavModule::~NavModule() {
    // Agents may outlive the module. With module_ null their later unregister calls and queries do
    // not reach into it.
    for (NavMeshAgent* a : agents_) {
        a->module_ = nullptr;
        a->slot_ = -1;
    }
}

NavModule* NavModule::current() {
    Engine* e = Engine::instance();
    return e ? e->module<NavModule>() : nullptr;
}

// ---- baking

void NavModule::readSettings(const nlohmann::json& nav, const std::string& where, NavMeshBuildSettings& s,
                             std::vector<NavMeshLink>& links) {
    const std::string base = where + ": settings.navigation";
    if (!nav.is_object()) {
        Log::error(str(base, ": expected an object, got ", nav.dump()));
        return;
    }
    // Keys are handled one by one: a bad value is logged and keeps its default, and the remaining
    // keys still apply.
    for (auto it = nav.begin(); it != nav.end(); ++it) {
        const std::string& k = it.key();
        const nlohmann::json& v = it.value();
        const std::string key = "settings.navigation." + k;
        float f = 0;
        if (k == "agentRadius") {
            if (readNumber(v, where, key, f)) s.agentRadius = std::max(0.0f, f);
        } else if (k == "agentHeight") {
            // Unlike its neighbours this is not clamped: a height of 0.01 or less keeps the value
            // already set.
            if (readNumber(v, where, key, f)) s.agentHeight = f > 0.01f ? f : s.agentHeight;
        } else if (k == "agentClimb") {
            if (readNumber(v, where, key, f)) s.agentClimb = std::max(0.0f, f);
        } else if (k == "agentSlope") {
            if (readNumber(v, where, key, f)) s.agentSlope = std::clamp(f, 0.0f, 89.9f);
        } else if (k == "cellSize") {
            if (readNumber(v, where, key, f)) s.cellSize = std::max(0.0f, f);
        } else if (k == "cellHeight") {
            if (readNumber(v, where, key, f)) s.cellHeight = std::max(0.0f, f);
        } else if (k == "minRegionArea") {
            if (readNumber(v, where, key, f)) s.minRegionArea = std::max(0.0f, f);
        } else if (k == "maxAgents") {
            // The fraction is cut before clamping, so 12.7 gives 12, 0 gives 1 and 9000 gives
            // 4096.
            if (readNumber(v, where, key, f)) s.maxAgents = std::clamp(static_cast<int>(f), 1, 4096);
        } else if (k == "offMeshLinks") {
            if (!v.is_array()) {
                Log::error(str(where, ": ", key, ": expected an array of links"));
                continue;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                const nlohmann::json& l = v[i];
                const std::string lk = str(key, "[", i, "]");
                if (!l.is_object() || !l.contains("start") || !l.contains("end")) {
                    Log::error(str(where, ": ", lk, ": expected {\"start\": [x, y, z], \"end\": [x, y, z]}; skipped"));
                    continue;
                }
                NavMeshLink link;
                bool ok = true;
                for (auto li = l.begin(); li != l.end(); ++li) {
                    const std::string& lkey = li.key();
                    if (lkey == "start") {
                        // The read stands before "&& ok" so that it runs even after an earlier
                        // failure, and each bad field of a link gets its own message.
                        ok = readVector(li.value(), where, lk + ".start", link.start) && ok;
                    } else if (lkey == "end") {
                        ok = readVector(li.value(), where, lk + ".end", link.end) && ok;
                    } else if (lkey == "bidirectional") {
                        if (li.value().is_boolean()) link.bidirectional = li.value().get<bool>();
                        else {
                            Log::error(str(where, ": ", lk, ".bidirectional: expected true or false"));
                            ok = false;
                        }
                    } else if (lkey == "radius") {
                        ok = readNumber(li.value(), where, lk + ".radius", link.radius) && ok;
                    } else {
                        // An unknown key does not clear ok, so a link with a stray entry is still
                        // used.
                        Log::warning(str(where, ": ", lk, ": unknown key '", lkey, "' ignored"));
                    }
                }
                if (ok) links.push_back(link);
                else Log::error(str(where, ": ", lk, ": link skipped"));
            }
        } else {
            Log::warning(str(base, ": unknown key '", k, "' ignored"));
        }
    }
}

void NavModule::sceneCreated(const SceneInfo& scene, const std::vector<GameObject*>& roots) {
    std::vector<NavMeshBuildSource> sources;
    for (GameObject* g : roots)
        if (g) collectSources(*g, sources);
    // Points into scene.data, without a copy, and stays null when the scene has no
    // settings.navigation.
    const nlohmann::json* nav = nullptr;
    if (scene.data && scene.data->is_object()) {
        auto st = scene.data->find("settings");
        if (st != scene.data->end() && st->is_object()) {
            auto n = st->find("navigation");
            if (n != st->end()) nav = &*n;
        }
    }
    // Reset ahead of the early returns, so a scene that ends up without a mesh does not report the
    // source or tile of the one before.
    lastSource_ = MeshSource::None;
    lastTile_.clear();
    if (sources.empty() && !nav) {  // a scene without navigation
        clear();
        return;
    }
    NavMeshBuildSettings settings;
    std::vector<NavMeshLink> links;
    if (nav) readSettings(*nav, scene.file.empty() ? scene.name : scene.file, settings, links);

    // Serves both routes: makeNavWorld takes it together with a stored tile as well as with a
    // fresh one.
    detail::NavBakeInput in;
    in.label = scene.name;
    std::string error;
    if (!detail::prepareNavBake(sources, settings, links, in, error)) {
        clear();
        Log::error(str("navmesh '", scene.name, "' not baked: ", error, "; running without a navmesh"));
        return;
    }
    // The mesh the arena generator baked beside the scene; a bake here is the fallback.
    const std::string stored = storedMeshPath(scene.file);
    if (!stored.empty() && !bakeAlways) {
        const ReadResult file = File::read(stored);
        if (file.status == ReadStatus::Ok) {
            std::vector<unsigned char> tile;
            std::unique_ptr<detail::NavWorld> w;
            // Whichever of the two steps fails leaves its reason in error, which the warning below
            // prints before the bake starts.
            if (detail::unpackStoredMesh({file.text.begin(), file.text.end()}, tile, error))
                w = detail::makeNavWorld(in, tile, error);
            if (w) {
                // The old world goes only once the new one is complete, but before it is
                // installed. Slots still held from the old crowd would otherwise be taken for
                // slots of the new one when placeAll() removes and adds the agents.
                clear();
                world_ = std::move(w);
                lastSource_ = MeshSource::Stored;
                placeAll();
                return;
            }
            // Stale (its scene changed since the bake) or damaged: the file stays as it is.
            Log::warning(str("navmesh '", scene.name, "': the stored mesh ", stored, " is not usable (", error,
                             "); baking it at load"));
        } else if (file.status == ReadStatus::Missing) {
            Log::info(str("navmesh '", scene.name, "': no stored mesh at ", stored, "; baking it at load"));
        } else {
            Log::warning(str("navmesh '", scene.name, "': the stored mesh ", stored, " cannot be read (", file.error,
                             "); baking it at load"));
        }
    }
    std::vector<unsigned char> tile;
    std::unique_ptr<detail::NavWorld> w;
    if (detail::bakeNavTile(in, tile, error)) w = detail::makeNavWorld(in, tile, error);
    // Runs whether or not the bake worked, so a failure leaves no mesh at all instead of that of
    // the previous scene.
    clear();
    if (!w) {
        Log::error(str("navmesh '", scene.name, "' not baked: ", error, "; running without a navmesh"));
        return;
    }
    world_ = std::move(w);
    lastSource_ = MeshSource::Baked;
    // Moved out only after makeNavWorld has used the tile.
    if (bakeAlways) lastTile_ = std::move(tile);
    placeAll();
}

std::string NavModule::storedMeshPath(const std::string& sceneFile) {
    // The length test comes first because size() - 5 would wrap around for a shorter name.
    // "arenas/one.json" gives "arenas/one.nav"; a name without that exact ending gives an empty
    // path, which skips the stored mesh.
    if (sceneFile.size() < 5 || sceneFile.compare(sceneFile.size() - 5, 5, ".json") != 0) return {};
    return sceneFile.substr(0, sceneFile.size() - 5) + ".nav";
}

// The mesh stays in place here; the next sceneCreated or bake replaces it through clear().
void NavModule::sceneUnloading(const SceneInfo&) {}

bool NavModule::bake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
                     const std::vector<NavMeshLink>& links, const std::string& label) {
    std::string error;
    std::unique_ptr<detail::NavWorld> w = detail::buildNavWorld(sources, settings, links, label, error);
    // As on scene load, the old mesh is dropped even if the build failed. lastSource_ and
    // lastTile_ are not touched, so they go on describing the last scene load.
    clear();
    if (!w) {
        Log::error(str("navmesh '", label, "' not baked: ", error, "; running without a navmesh"));
        return false;
    }
    world_ = std::move(w);
    placeAll();
    return true;
}

void NavModule::clear() {
    // Agents stay registered and lose only what depends on the crowd about to be destroyed. Their
    // position_ keeps its last value.
    for (NavMeshAgent* a : agents_) {
        a->slot_ = -1;
        a->link_ = NavMeshAgent::Link::None;
        a->linkData_ = {};
        a->hasDestination_ = false;
        a->arrived_ = false;
    }
    world_.reset();
}

void NavModule::placeAll() {
    for (NavMeshAgent* a : agents_) {
        Transform& t = a->transform();
        if (place(*a, t.position() - Vector3::up * a->baseOffset_) && a->updatePosition_) writeObject(*a, 0.0f);
        else a->syncedVersion_ = t.version();
    }
}

// ---- agents

void NavModule::registerAgent(NavMeshAgent* a) {
    // onLive, setDestination and warp may each call this, and a second entry in agents_ would
    // update the agent twice per frame.
    if (a->module_ == this) return;
    agents_.push_back(a);
    a->module_ = this;
    Transform& t = a->transform();
    if (place(*a, t.position() - Vector3::up * a->baseOffset_) && a->updatePosition_) writeObject(*a, 0.0f);
    else a->syncedVersion_ = t.version();
}

void NavModule::unregisterAgent(NavMeshAgent* a) {
    if (a->module_ != this) return;
    // Has to happen while slot_ is still valid, or the crowd would go on steering an agent nobody
    // owns.
    removeFromCrowd(*a);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
    a->module_ = nullptr;
}

dtCrowdAgentParams NavModule::crowdParams(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = a.radius_;
    p.height = a.height_;
    p.maxAcceleration = a.acceleration_;
    p.maxSpeed = a.stopped_ ? 0.0f : a.speed_;
    // Both ranges grow with the radius down to a floor: radius 0.5 gives 6 and 15, radius 0.05
    // gives 1 and 4.
    p.collisionQueryRange = std::max(a.radius_ * 12.0f, 1.0f);
    p.pathOptimizationRange = std::max(a.radius_ * 30.0f, 4.0f);
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // A stopped agent only brakes: no velocity sampling at zero speed.
    // Nor when running up to an off-mesh link, which lies on the mesh's border: avoidance would
    // brake it against that border.
    if (a.avoidance_ != ObstacleAvoidanceType::NoObstacleAvoidance && !a.stopped_ && !a.linkApproach_)
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // The enum counts its qualities from 1 and the crowd from 0, so HighQuality (4) becomes 3.
    // NoObstacleAvoidance would give -1 and is clamped to 0, which has no effect because the flag
    // above is not set.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(static_cast<int>(a.avoidance_) - 1, 0, 3));
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

void NavModule::pushParams(NavMeshAgent& a) {
    if (!world_ || a.slot_ < 0) return;
    const dtCrowdAgentParams p = crowdParams(a);
    world_->crowd->updateAgentParameters(a.slot_, &p);
}

bool NavModule::place(NavMeshAgent& a, Vector3 p) {
    // Leaves the crowd before anything can fail, so the agent ends with one new slot or with none.
    // The path is lost in both cases, which is why warp checks for a mesh beforehand. The point p
    // is expected without baseOffset.
    removeFromCrowd(a);
    a.hasDestination_ = false;
    a.arrived_ = false;
    a.link_ = NavMeshAgent::Link::None;
    a.linkData_ = {};
    a.lift_ = 0.0f;
    a.position_ = p;
    if (!world_ || !finite(p)) return false;
    dtPolyRef ref;
    Vector3 at;
    if (!world_->nearest(p, placementExtents(a.radius_, a.height_), ref, at)) return false;
    const dtCrowdAgentParams params = crowdParams(a);
    float pos[3];
    toF3(at, pos);
    const int slot = world_->crowd->addAgent(pos, &params);
    if (slot < 0) {
        Log::warning(str("navmesh '", world_->label, "': the crowd is full (", world_->settings.maxAgents,
                         " agents); the agent on '", a.gameObject().name(), "' is not placed"));
        return false;
    }
    const dtCrowdAgent* ag = world_->crowd->getAgent(slot);
    // The crowd does its own polygon search when adding an agent and can miss although nearest()
    // found a point. Such an agent would hold a slot without ever moving, so the slot is given
    // back.
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        world_->crowd->removeAgent(slot);
        return false;
    }
    a.slot_ = slot;
    a.position_ = fromF3(ag->npos);
    return true;
}

void NavModule::removeFromCrowd(NavMeshAgent& a) {
    if (world_ && a.slot_ >= 0) world_->crowd->removeAgent(a.slot_);
    a.slot_ = -1;
    // Link state means nothing without a slot. The destination flags are left to the callers.
    a.link_ = NavMeshAgent::Link::None;
    a.linkData_ = {};
}

bool NavModule::requestDestination(NavMeshAgent& a, Vector3 target) {
    if (!world_ || a.slot_ < 0 || !finite(target)) return false;
    dtPolyRef ref;
    Vector3 at;
    // Nothing is changed until the target is found, so a failed request leaves the previous
    // destination in force.
    if (!world_->nearestAnywhere(target, placementExtents(a.radius_, a.height_), ref, at)) return false;
    a.hasDestination_ = true;
    a.arrived_ = false;
    a.stallTime_ = 0.0f;
    // Infinity lets the first distance measured in afterCrowd() count as progress.
    a.bestLeft_ = Mathf::Infinity;
    a.destination_ = at;
    // With stoppingDistance 2 an agent 1.5 away has arrived without planning; with 0 the limit is
    // 0.05. During a crossing the test is skipped, since the agent is then not standing on the
    // mesh.
    if (a.link_ == NavMeshAgent::Link::None &&
        Vector3::Distance(a.position_, at) <= std::max(a.stoppingDistance_, kArriveEpsilon)) {
        a.arrived_ = true;  // already there
        haltTarget(a);
        return true;
    }
    float pos[3];
    toF3(at, pos);
    return world_->crowd->requestMoveTarget(a.slot_, ref, pos);
}

void NavModule::haltTarget(NavMeshAgent& a) {
    if (!world_ || a.slot_ < 0) return;
    world_->crowd->resetMoveTarget(a.slot_);
    // Only the wanted velocity is zeroed. The actual one stays, so the agent brakes within its
    // acceleration instead of stopping dead.
    dtVset(world_->crowd->getEditableAgent(a.slot_)->dvel, 0, 0, 0);
}

void NavModule::completeLink(NavMeshAgent& a, bool writeNow) {
    if (a.link_ == NavMeshAgent::Link::None || !world_ || a.slot_ < 0) return;
    dtCrowdAgent* ag = world_->crowd->getEditableAgent(a.slot_);
    // The crowd moved the agent's corridor over the link when it reached it; only the position
    // was held back.
    toF3(a.linkData_.endPos, ag->npos);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    // The crowd steers walking agents only, so this hands the agent back to it. The velocities are
    // zeroed above so that it starts from rest at the far end.
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    a.position_ = a.linkData_.endPos;
    a.link_ = NavMeshAgent::Link::None;
    a.linkData_ = {};
    // afterCrowd() passes false because it writes the object itself at its end.
    if (writeNow && a.updatePosition_) writeObject(a, 0.0f);
}

void NavModule::writeObject(NavMeshAgent& a, float dt) {
    Transform& t = a.transform();
    const Vector3 p = a.position_ + Vector3::up * (a.baseOffset_ + a.lift_);
    // A dt of 0, as used after placing or warping, sets the position and leaves the rotation
    // alone.
    if (a.updateRotation_ && dt > 0 && a.slot_ >= 0 && a.link_ == NavMeshAgent::Link::None) {
        const float* v = world_->crowd->getAgent(a.slot_)->vel;
        const Vector3 flat(v[0], 0.0f, v[2]);
        // Below 0.01 units per second (squared, 1e-4) the direction is too unsteady to turn
        // toward, so the object keeps its rotation.
        if (flat.sqrMagnitude() > 1e-4f) {
            const Quaternion to = Quaternion::LookRotation(flat);
            // At 120 degrees per second and a dt of 0.02 the turn is at most 2.4 degrees in this
            // frame.
            t.setPositionAndRotation(p, Quaternion::RotateTowards(t.rotation(), to, a.angularSpeed_ * dt));
            a.syncedVersion_ = t.version();
            a.forceWrite_ = false;
            return;
        }
    }
    t.setPosition(p);
    // Must be read after the write: otherwise follow() would take the module's own move for one
    // from outside.
    a.syncedVersion_ = t.version();
    a.forceWrite_ = false;
}

// Before the crowd update: an agent whose object was moved by something else follows it.
void NavModule::follow(NavMeshAgent& a) {
    Transform& t = a.transform();
    const bool moved = t.version() != a.syncedVersion_;
    // Cleared each frame, so the lift lasts only as long as something keeps moving the object.
    a.lift_ = 0.0f;
    if (a.slot_ < 0) {  // off the mesh: try again once the object has moved
        if (moved && a.updatePosition_) {
            if (place(a, t.position() - Vector3::up * a.baseOffset_)) writeObject(a, 0.0f);
            else a.syncedVersion_ = t.version();
        }
        return;
    }
    // With forceWrite_ set the agent's position wins over the object's, and during a link crossing
    // the corridor must not be disturbed.
    if (!moved || !a.updatePosition_ || a.forceWrite_ || a.link_ != NavMeshAgent::Link::None) return;
    const Vector3 p = t.position() - Vector3::up * a.baseOffset_;
    if (!finite(p)) return;
    dtCrowdAgent* ag = world_->crowd->getEditableAgent(a.slot_);
    float target[3];
    toF3(p, target);
    ag->corridor.movePosition(target, world_->query, world_->filter());
    Vector3 at = fromF3(ag->corridor.getPos());
    // movePosition stops where the mesh does, so what is left to p shows whether the agent could
    // walk there. With radius 0.5 a gap of up to 1 is accepted as it is; an object set down 3
    // behind a wall exceeds it.
    const float gap = distance2D(at, p);
    if (gap > std::max(2.0f * a.radius_, 1.0f)) {
        // Not reachable along the mesh (a jump through a wall, a fall): restart from the nearest point.
        dtPolyRef ref;
        Vector3 near;
        // The jump must bring the agent more than 0.01 closer than sliding did. For an object far
        // from any mesh edge point the slide result is kept, and with it the path.
        if (world_->nearest(p, placementExtents(a.radius_, a.height_), ref, near) && distance2D(near, p) + 0.01f < gap) {
            float n[3];
            toF3(near, n);
            // The corridor shrinks to a single polygon, so the boundary and corners gathered
            // around the old place are dropped along with it.
            ag->corridor.reset(ref, n);
            ag->boundary.reset();
            ag->topologyOptTime = 0;
            ag->ncorners = 0;
            at = near;
            // The reset threw the path away, so it is requested again. The polygon of destination_
            // is not stored and has to be looked up.
            if (a.hasDestination_ && !a.arrived_) {
                dtPolyRef dref;
                Vector3 d;
                float dp[3];
                if (world_->nearestAnywhere(a.destination_, placementExtents(a.radius_, a.height_), dref, d)) {
                    toF3(d, dp);
                    world_->crowd->requestMoveTarget(a.slot_, dref, dp);
                }
            }
        }
    }
    toF3(at, ag->npos);
    a.position_ = at;
    // An object 1.2 above the mesh is written back at that height this frame. One below the mesh
    // gets 0 and is raised to the surface.
    a.lift_ = std::max(0.0f, p.y - at.y);
}

// After the crowd update: off-mesh links, arrival, and the object.
void NavModule::afterCrowd(NavMeshAgent& a, float dt) {
    dtCrowdAgent* ag = world_->crowd->getEditableAgent(a.slot_);
    using Link = NavMeshAgent::Link;
    if (a.link_ == Link::None && ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
        dtCrowdAgentAnimation& anim = world_->crowdAnimations()[a.slot_];
        // An active animation would let the crowd carry the agent across at its own pace. The
        // state remains off-mesh, so the crowd does not steer it either until completeLink() sets
        // it to walking.
        anim.active = false;  // the crossing is ours
        a.linkData_ = {fromF3(anim.startPos), fromF3(anim.endPos), true};
        a.link_ = a.autoTraverse_ ? Link::Auto : Link::Held;
        a.linkPhase_ = 0;
        // The crowd may have moved npos along its animation within the same update; initPos is
        // where the agent stood when it reached the link.
        dtVcopy(ag->npos, anim.initPos);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    }
    if (a.link_ == Link::Auto) {
        Vector3 cur = fromF3(ag->npos);
        float step = (a.stopped_ ? 0.0f : a.speed_) * dt;
        // The step can span both legs: at speed 3.5 and dt 0.1 it is 0.35, so with startPos 0.1
        // away the other 0.25 goes toward endPos. A distance of 0 takes the path past the
        // division, and what is left after endPos is dropped.
        while (step > 0 && a.link_ == Link::Auto) {
            const Vector3 goal = a.linkPhase_ == 0 ? a.linkData_.startPos : a.linkData_.endPos;
            const float d = Vector3::Distance(cur, goal);
            if (d > step) {
                cur = cur + (goal - cur) * (step / d);
                break;
            }
            cur = goal;
            step -= d;
            if (a.linkPhase_ == 0) a.linkPhase_ = 1;
            else completeLink(a, false);
        }
        // After a completed crossing npos already holds endPos, so it is written only while the
        // link goes on.
        if (a.link_ == Link::Auto) toF3(cur, ag->npos);
    }
    if (a.link_ == Link::None) {
        // True when the corners in sight end at a link within reach. With radius 0.5 and speed 3.5
        // that is max(2, 8.75) = 8.75, compared as squares. Parameters are pushed only when the
        // answer changes.
        const bool approach = ag->state == DT_CROWDAGENT_STATE_WALKING && ag->ncorners > 0 &&
                              (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
                              dtVdist2DSqr(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]) <
                                  dtSqr(std::max(4.0f * a.radius_, a.speed_ * kAvoidanceHorizon));
        if (approach != a.linkApproach_) {
            a.linkApproach_ = approach;
            pushParams(a);
        }
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && a.hasDestination_ && !a.arrived_) {
            // A partial path ends at the nearest reachable point.
            a.destination_ = fromF3(ag->corridor.getTarget());
            // The distance left when the end is in sight (the crowd drops a corner it stands on).
            float left = Mathf::Infinity;
            Vector3 from = fromF3(ag->npos);
            if (ag->ncorners == 0) {
                left = Vector3::Distance(from, a.destination_);
            } else if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) {
                left = 0;
                for (int i = 0; i < ag->ncorners; ++i) {
                    const Vector3 c = fromF3(&ag->cornerVerts[i * 3]);
                    left += Vector3::Distance(from, c);
                    from = c;
                }
            }
            // Near the end but held off by avoidance (a target on the mesh's border): arrived once
            // it has gained no millimetre for a while.
            const float reach = std::max(a.stoppingDistance_, kArriveEpsilon);
            // With radius 0.5 and no stopping distance the stall clock runs only within 0.5 of the
            // end. bestLeft_ is not updated while it runs, so gains too small for one frame add up
            // until they pass a millimetre and restart it. A stopped agent never stalls into
            // arrival.
            if (a.stopped_ || left > std::max(a.radius_, reach) || left < a.bestLeft_ - 1e-3f) {
                a.bestLeft_ = std::min(a.bestLeft_, left);
                a.stallTime_ = 0.0f;
            } else {
                a.stallTime_ += dt;
            }
            if (left <= reach || a.stallTime_ > kStallTime) {
                a.arrived_ = true;
                haltTarget(a);
            }
        }
    }
    a.position_ = fromF3(ag->npos);
    // On a held link the object is the game's to move, so it is not written until
    // completeOffMeshLink().
    if (a.updatePosition_ && a.link_ != Link::Held) writeObject(a, dt);
}

void NavModule::afterLateUpdate() {
    if (!world_) return;
    const float dt = Time::deltaTime();
    // Written this way to turn away NaN as well as zero and negative times; with time standing
    // still nothing moves.
    if (!(dt > 0)) return;
    // Finished for the whole list before the crowd runs, so that agents avoid each other from
    // their current places. It may also give an agent its slot back, or leave it without one,
    // hence the test in the last loop.
    for (size_t i = 0; i < agents_.size(); ++i) follow(*agents_[i]);
    world_->crowd->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->slot_ >= 0) afterCrowd(*agents_[i], dt);
}

}  // namespace hv
