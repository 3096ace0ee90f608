// The navigation module: bakes the navmesh when a scene loads and steers every live NavMeshAgent
// with one crowd update per frame, after the late updates (setDestination calls made in update or
// lateUpdate take effect in the same frame; the objects are placed before visibility and drawing).
// Install with engine.addModule(std::make_unique<NavModule>()).
//
// Baking: the scene's colliders marked as navigation geometry ("navigation": true; enabled,
// not triggers, on objects active in the scene file) are baked with the scene's
// settings.navigation (all optional):
//   "navigation": {
//     "agentRadius": 0.5, "agentHeight": 2.0, "agentClimb": 0.4, "agentSlope": 45,
//     "cellSize": 0, "cellHeight": 0, "minRegionArea": 2, "maxAgents": 256,
//     "offMeshLinks": [ { "start": [x, y, z], "end": [x, y, z], "bidirectional": true, "radius": 1 } ]
//   }
// (see NavMeshBuildSettings and NavMeshLink). The mesh is normally not baked here: the arena
// generator stores it beside the scene (scenes/NAME.nav: a checksum, then one tile in Detour's
// own data format whose user id is the scene's fingerprint, a digest of the navigation geometry,
// settings and links it was baked from), and the load checks and uses it. A scene without one,
// or whose stored mesh is damaged or stale (the fingerprint differs), is baked at load in memory,
// the file left as it is, with one log line naming the scene. A scene with neither navigation
// colliders nor settings.navigation has no mesh and logs nothing. A scene whose geometry cannot
// be baked logs an error naming the scene and runs without a mesh: its agents stay where they
// are. Malformed settings are logged with the scene file and key, and the default is used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Engine.h"
#include "nav/NavMesh.h"

struct dtCrowdAgentParams;

namespace hv {

class NavMeshAgent;
namespace detail {
struct NavWorld;
}

class NavModule final : public EngineModule {
public:
    NavModule();
    ~NavModule() override;

    // The installed module of the running engine, or nullptr.
    static NavModule* current();

    void afterLateUpdate() override;
    void sceneCreated(const SceneInfo& scene, const std::vector<GameObject*>& roots) override;
    void sceneUnloading(const SceneInfo& scene) override;

    // Reads settings.navigation; problems are logged against where (the scene file).
    static void readSettings(const nlohmann::json& navigation, const std::string& where,
                             NavMeshBuildSettings& settings, std::vector<NavMeshLink>& links);

    // Internals of NavMesh and NavMeshAgent.
    bool bake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
              const std::vector<NavMeshLink>& links, const std::string& label);
    void clear();
    detail::NavWorld* world() const { return world_.get(); }

    // Where the last scene's mesh came from.
    enum class MeshSource { None, Stored, Baked };
    MeshSource lastSource() const { return lastSource_; }
    // The stored mesh of a scene file (NAME.json: NAME.nav), or "" for another name.
    static std::string storedMeshPath(const std::string& sceneFile);
    // For the baking tool: every scene is baked at load and its tile kept (lastTile).
    static inline bool bakeAlways = false;
    const std::vector<unsigned char>& lastTile() const { return lastTile_; }
    void registerAgent(NavMeshAgent* a);
    void unregisterAgent(NavMeshAgent* a);
    // Places the agent at the mesh point nearest to p (a fresh crowd agent, no path).
    bool place(NavMeshAgent& a, Vector3 p);
    void removeFromCrowd(NavMeshAgent& a);
    bool requestDestination(NavMeshAgent& a, Vector3 target);
    void completeLink(NavMeshAgent& a, bool writeNow);
    // Settings changed: the crowd agent follows.
    void pushParams(NavMeshAgent& a);
    // Ends the move request; the agent brakes to a halt.
    void haltTarget(NavMeshAgent& a);
    // Places the object at the agent (turning it toward its velocity when dt > 0).
    void writeObject(NavMeshAgent& a, float dt);
    size_t agentCount() const { return agents_.size(); }

private:
    static dtCrowdAgentParams crowdParams(const NavMeshAgent& a);
    void follow(NavMeshAgent& a);
    void afterCrowd(NavMeshAgent& a, float dt);
    void placeAll();

    std::unique_ptr<detail::NavWorld> world_;
    MeshSource lastSource_ = MeshSource::None;
    std::vector<unsigned char> lastTile_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace hv
