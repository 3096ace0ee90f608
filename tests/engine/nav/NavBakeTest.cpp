// Meshes baked when a scene loads, from its navigation colliders and settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "NavTestUtil.h"
#include "core/Scene.h"
#include "nav/NavModule.h"
#include "nav/NavWorld.h"
#include "platform/File.h"

using namespace hv;
using namespace hv::navtest;

namespace {

hv::testing::HarnessOptions sceneData() {
    hv::testing::HarnessOptions o;
    o.resourceDir = HV_NAV_TEST_DATA;
    return o;
}

NavMeshAgent* agentOn(const char* name) {
    GameObject* g = GameObject::find(name);
    return g ? g->getComponent<NavMeshAgent>() : nullptr;
}

bool onMesh(Vector3 p, float within) {
    NavMeshHit hit;
    return NavMesh::samplePosition(p, hit, within);
}

}  // namespace

TEST(NavBake, ASceneAgentWalksRoundTheWallToItsGoal) {
    NavHarness n(sceneData());
    ASSERT_TRUE(n.h.engine().loadSceneNow("Arena"));
    ASSERT_TRUE(NavMesh::hasMesh()) << n.h.log().text();
    NavMeshAgent* a = agentOn("Walker");
    ASSERT_NE(a, nullptr);
    Transform& t = a->transform();
    const Vector3 goal(10, 0, 0);
    ASSERT_TRUE(a->setDestination(goal));
    Vector3 last = t.position();
    float walked = 0;
    bool throughWall = false;
    ASSERT_TRUE(n.h.stepUntil(
        [&] {
            const Vector3 p = t.position();
            walked += flatDistance(p, last);
            last = p;
            throughWall = throughWall || (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 8.0f);
            return !a->pathPending() && !a->hasPath();
        },
        20.0));
    EXPECT_FALSE(throughWall);
    EXPECT_GT(walked, 24.0f);  // round the end of the wall, not the straight 20
    EXPECT_LT(flatDistance(t.position(), goal), 0.1f) << t.position().toString();
}

TEST(NavBake, OnlyActiveNavigationCollidersCountAndClosedShapesAreSolid) {
    NavHarness n(sceneData());
    ASSERT_TRUE(n.h.engine().loadSceneNow("Arena"));
    EXPECT_TRUE(onMesh({-5, 0.1f, 5}, 0.3f));   // under the crate: not navigation geometry
    EXPECT_TRUE(onMesh({5, 0.1f, -5}, 0.3f));   // under an inactive navigation box
    EXPECT_FALSE(onMesh({8, 0.1f, 8}, 0.5f));   // inside the block: solid
    EXPECT_TRUE(onMesh({8, 3.0f, 8}, 0.3f));    // on top of it
    EXPECT_FALSE(onMesh({0, 0.1f, 0}, 0.4f));   // inside the wall
    EXPECT_FLOAT_EQ(NavMesh::settings().agentRadius, 0.5f);
}

TEST(NavBake, ASceneOffMeshLinkTakesAnAgentOntoTheBlock) {
    NavHarness n(sceneData());
    ASSERT_TRUE(n.h.engine().loadSceneNow("Arena"));
    NavMeshAgent* a = agentOn("Climber");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->setDestination({8, 3, 8}));
    bool linked = false;
    ASSERT_TRUE(n.h.stepUntil(
        [&] {
            linked = linked || a->isOnOffMeshLink();
            return !a->pathPending() && !a->hasPath();
        },
        20.0));
    EXPECT_TRUE(linked);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {8, 3, 8}), 0.15f) << a->transform().position().toString();
}

TEST(NavBake, UnbakeableGeometryIsLoggedWithTheSceneAndAgentsStay) {
    NavHarness n(sceneData());
    ASSERT_TRUE(n.h.engine().loadSceneNow("Unbakeable"));
    EXPECT_FALSE(NavMesh::hasMesh());
    EXPECT_TRUE(n.h.log().contains("navmesh 'Unbakeable' not baked")) << n.h.log().text();
    EXPECT_EQ(n.h.log().count(LogLevel::Error), 1);
    NavMeshAgent* a = agentOn("Walker");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->setDestination({5, 0, 5}));
    n.h.stepSeconds(1.0);
    EXPECT_EQ(a->transform().position(), Vector3(1, 0, 2));

    // A scene without navigation has no mesh and says nothing; a good one brings the mesh back.
    n.h.log().clear();
    ASSERT_TRUE(n.h.engine().loadSceneNow("Plain"));
    EXPECT_FALSE(NavMesh::hasMesh());
    EXPECT_EQ(n.h.log().count(LogLevel::Warning) + n.h.log().count(LogLevel::Error), 0) << n.h.log().text();
    ASSERT_TRUE(n.h.engine().loadSceneNow("Arena"));
    EXPECT_TRUE(NavMesh::hasMesh());
}

TEST(NavBake, MalformedSettingsAreLoggedWithFileAndKeyAndDefaultsUsed) {
    NavHarness n(sceneData());
    ASSERT_TRUE(n.h.engine().loadSceneNow("BadSettings"));
    EXPECT_TRUE(NavMesh::hasMesh());
    EXPECT_TRUE(n.h.log().contains("BadSettings.json: settings.navigation.agentRadius: expected a number"))
        << n.h.log().text();
    EXPECT_TRUE(n.h.log().contains("unknown key 'agentHieght'"));
    EXPECT_TRUE(n.h.log().contains("settings.navigation.offMeshLinks[0].start: expected [x, y, z]"));
    EXPECT_TRUE(n.h.log().contains("is not on the mesh; the link is unusable"));  // the one ending at x = 30
    EXPECT_FLOAT_EQ(NavMesh::settings().agentRadius, 0.5f);
}

TEST(NavBake, PathsCrossLinksAndEndShortOfUnreachableGround) {
    NavHarness n(sceneData());
    ASSERT_TRUE(n.h.engine().loadSceneNow("Arena"));
    NavMeshPath path;
    // Onto the block: only its off-mesh link leads up there.
    ASSERT_TRUE(NavMesh::calculatePath({-10, 0, 0}, {8, 3, 8}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(flatDistance(path.corners.back(), {8, 3, 8}), 0.1f);
    bool viaLink = false;
    for (const Vector3& c : path.corners) viaLink = viaLink || flatDistance(c, {7, 3, 8}) < 0.6f;
    EXPECT_TRUE(viaLink);
    // Nowhere near the mesh (high above it, outside the arena): no path at all.
    EXPECT_FALSE(NavMesh::calculatePath({-10, 0, 0}, {0, 40, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());

    // Two floors with a gap between them: the path ends at the near floor's edge.
    ASSERT_TRUE(NavMesh::bake({floor(-10, 0, -5, 5), floor(4, 14, -5, 5)}));
    ASSERT_TRUE(NavMesh::calculatePath({-8, 0, 0}, {12, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 0.5f) << path.corners.back().toString();
}

// A scene's stored mesh (scenes/NAME.nav) is used when it is there, intact and baked from the
// scene as it is; one that is missing, damaged or stale is baked over at load, and the log says so.
TEST(NavBake, AStoredMeshIsUsedOnlyWhenItIsThereIntactAndOfTheSceneAsItIs) {
    hv::testing::TempDir dir;
    std::filesystem::copy(std::string(HV_NAV_TEST_DATA) + "/scenes", dir.path() + "/scenes");
    hv::testing::HarnessOptions o;
    o.resourceDir = dir.path();
    NavHarness n(o);
    NavModule* nav = NavModule::current();
    ASSERT_NE(nav, nullptr);
    const std::string stored = dir.path() + "/scenes/Arena.nav";
    auto load = [&](const char* scene) {
        n.h.log().clear();
        EXPECT_TRUE(n.h.engine().loadSceneNow(scene));
        EXPECT_TRUE(NavMesh::hasMesh()) << n.h.log().text();
        return nav->lastSource();
    };
    auto write = [&](const std::string& path, const std::vector<unsigned char>& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    EXPECT_EQ(load("Arena"), NavModule::MeshSource::Baked);
    EXPECT_TRUE(n.h.log().contains("no stored mesh")) << n.h.log().text();

    NavModule::bakeAlways = true;  // as navbake does: keep the baked tile
    load("Arena");
    NavModule::bakeAlways = false;
    const std::vector<unsigned char> file = detail::packStoredMesh(nav->lastTile());
    write(stored, file);
    EXPECT_EQ(load("Arena"), NavModule::MeshSource::Stored);
    EXPECT_EQ(n.h.log().count(LogLevel::Warning), 0) << n.h.log().text();
    ASSERT_NE(agentOn("Walker"), nullptr);
    EXPECT_TRUE(agentOn("Walker")->setDestination({10, 0, 0}));

    std::vector<unsigned char> damaged = file;
    damaged[damaged.size() / 2] ^= 0x40;
    write(stored, damaged);
    EXPECT_EQ(load("Arena"), NavModule::MeshSource::Baked);
    EXPECT_TRUE(n.h.log().contains("damaged")) << n.h.log().text();

    // A scene edited after its bake: the stored mesh is stale, so the load bakes the scene as it
    // is now, in memory, says so once and leaves the file alone.
    write(stored, file);
    const std::string sceneFile = dir.path() + "/scenes/Arena.json";
    const std::string scene = *File::readAllText(sceneFile);
    struct Edit {
        const char* what;
        const char* from;
        const char* to;
    } edits[] = {
        {"the wall moved away", "\"position\": [0, 1.5, 0]", "\"position\": [0, 1.5, -15]"},
        {"a setting changed", "\"agentClimb\": 0.4", "\"agentClimb\": 0.5"},
        {"a link moved", "\"start\": [5.2, 0, 8]", "\"start\": [5.3, 0, 8]"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        std::string edited = scene;
        const size_t at = edited.find(e.from);
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, std::strlen(e.from), e.to);
        ASSERT_TRUE(File::writeAllTextAtomic(sceneFile, edited));
        EXPECT_EQ(load("Arena"), NavModule::MeshSource::Baked);
        EXPECT_EQ(n.h.log().count(LogLevel::Warning), 1) << n.h.log().text();
        EXPECT_TRUE(n.h.log().contains("navmesh 'Arena'") && n.h.log().contains("stale")) << n.h.log().text();
        EXPECT_EQ(File::read(stored).text, std::string(file.begin(), file.end())) << "the load never writes the file";
    }
    // The mesh is the edited scene's: where the wall stood is ground now.
    ASSERT_TRUE(File::writeAllTextAtomic(sceneFile, scene));
    EXPECT_EQ(load("Arena"), NavModule::MeshSource::Stored);
    EXPECT_FALSE(onMesh({0, 0, 2}, 0.2f));
    std::string moved = scene;
    moved.replace(moved.find(edits[0].from), std::strlen(edits[0].from), edits[0].to);
    ASSERT_TRUE(File::writeAllTextAtomic(sceneFile, moved));
    load("Arena");
    EXPECT_TRUE(onMesh({0, 0, 2}, 0.2f));
}
