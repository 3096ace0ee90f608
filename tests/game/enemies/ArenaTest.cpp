// The battle arenas: every scene the level table names loads without a complaint, bakes a
// navmesh, carries what its levels' modes need, and keeps every point the game spawns something
// on or walks to on the mesh and reachable from the player's start: the spawn slots, every level
// layout's start and enemies, the building spot, the boss's route, the snipe paths, the trigger
// volumes, the tutorial's shuttle points, the lava and both ends of every jump link.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Layers.h"
#include "enemies/arena/ArenaCheck.h"
#include "enemies/arena/ArenaPieces.h"
#include "foundation/data/LevelData.h"
#include "foundation/scene/SenceControl.h"
#include "harness/Harness.h"
#include "nav/NavMesh.h"
#include "nav/NavModule.h"
#include "physics/Collider.h"
#include "platform/Resources.h"
#include "render/RenderModule.h"
#include "render/Renderer.h"

using namespace hv;

namespace {

constexpr int kMaxRenderers = 400;
const Vector3 kSpawnSlotsX[] = {{-75, 0, 0}, {-50, 0, 0}, {-25, 0, 0}, {0, 0, 0}, {25, 0, 0}, {50, 0, 0}, {75, 0, 0}};
const float kSpawnSlotsZ[] = {10, 35, 60, 85};

std::string readText(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The scenes after Gate, Loading and Main in the build list.
std::vector<std::string> battleScenes() {
    std::vector<std::string> out;
    try {
        auto doc = nlohmann::json::parse(readText(std::string(HV_RESOURCE_DIR) + "/scenes/build.json"));
        const auto& list = doc.at("scenes");
        for (size_t i = 3; i < list.size(); ++i) out.push_back(list[i].get<std::string>());
    } catch (const std::exception&) {
    }
    return out;
}

// The levels that are fought in a scene, and their modes.
struct ArenaUse {
    std::vector<int> levels;
    std::set<LevelMode> modes;
};

const char* modeName(LevelMode m) {
    switch (m) {
        case LevelMode::WipeOut: return "wipe-out";
        case LevelMode::Defense: return "defence";
        case LevelMode::Snipe: return "snipe";
        case LevelMode::Boss: return "boss";
    }
    return "?";
}

// Every component T of the loaded scene, active or not.
template <class T>
std::vector<T*> inScene() {
    std::vector<T*> out;
    for (Transform* root : Engine::instance()->roots())
        for (T* c : root->gameObject().getComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

struct Point {
    std::string what;
    Vector3 at;
};

// Everything wrong with the active scene as an arena for use, one line each naming the scene and
// the anchor or point.
std::vector<std::string> checkArena(const std::string& scene, const ArenaUse& use) {
    std::vector<std::string> problems;
    auto fail = [&](const std::string& s) { problems.push_back(scene + ": " + s); };
    for (LevelMode m : use.modes)
        for (const std::string& line : ArenaCheck::missingAnchors(m)) problems.push_back(line + " (" + modeName(m) + ")");
    if (!NavMesh::hasMesh()) {
        fail("no navmesh was baked");
        return problems;
    }

    std::vector<Point> points;
    for (const Vector3& x : kSpawnSlotsX)
        for (float z : kSpawnSlotsZ) points.push_back({"spawn slot", {x.x, 0, z}});
    Vector3 start(0, 0, -80);
    bool haveStart = false;
    for (int level : use.levels) {
        const std::string resource = LevelData::levelInfoResourceName(level);
        LevelLayout layout;
        if (!LevelData::parseLevelInfo(resource, Resources::loadText(resource).value_or(""), layout)) {
            fail(str("level ", level, "'s layout does not parse"));
            continue;
        }
        if (!haveStart) start = layout.robotPosition, haveStart = true;
        points.push_back({str("level ", level, " player start"), layout.robotPosition});
        for (size_t k = 0; k < layout.spawnPosition.size(); ++k)
            points.push_back({str("level ", level, " enemy ", k + 1), layout.spawnPosition[k]});
    }
    if (SenceControl* sc = SenceControl::Instance()) {
        for (size_t i = 0; i < sc->bossShipPoints.size(); ++i)
            if (GameObject* g = sc->bossShipPoints[i].get())
                points.push_back({str("SenceControl.bossShipPoints[", i, "]"), g->transform().position()});
        for (size_t i = 0; i < sc->snipePathPoints.size(); ++i)
            if (SnipePathInfo* p = sc->snipePathPoints[i].get())
                for (size_t k = 0; k < p->objList.size(); ++k)
                    if (GameObject* g = p->objList[k].get())
                        points.push_back({str("SenceControl.snipePathPoints[", i, "].objList[", k, "]"),
                                          g->transform().position()});
    }
    for (const char* path : {"NewPlayerLeadAIMove/MovePoint1", "NewPlayerLeadAIMove/MovePoint2"})
        if (GameObject* g = GameObject::find(path)) points.push_back({path, g->transform().position()});
    for (TriggerPoint* t : inScene<TriggerPoint>())
        points.push_back({"trigger volume " + t->gameObject().name(), t->transform().position()});
    for (GroundLavaControl* lava : inScene<GroundLavaControl>()) {
        GameObject* g = &lava->gameObject();
        points.push_back({"lava " + g->name(), g->transform().position()});
        const auto* box = g->getComponent<BoxCollider>();
        if (!box || box->isTrigger()) fail("lava " + g->name() + " has no solid box collider");
        if (g->layer() != LayerMask::nameToLayer("Ground")) fail("lava " + g->name() + " is not on the Ground layer");
    }
    // Both ends of every jump link, at their own height, and the jump itself.
    std::vector<std::pair<Vector3, Vector3>> links;
    try {
        auto doc = nlohmann::json::parse(readText(Resources::root() + "/scenes/" + scene + ".json"));
        auto nav = doc.at("settings").at("navigation");
        if (nav.contains("offMeshLinks"))
            for (const auto& l : nav["offMeshLinks"]) {
                const auto& a = l.at("start");
                const auto& b = l.at("end");
                links.push_back({{a[0].get<float>(), a[1].get<float>(), a[2].get<float>()},
                                 {b[0].get<float>(), b[1].get<float>(), b[2].get<float>()}});
            }
    } catch (const std::exception& e) {
        fail(str("its links cannot be read: ", e.what()));
    }

    NavMeshHit from;
    if (!NavMesh::samplePosition(start + Vector3(0, 0.2f, 0), from, 1.5f)) {
        fail(str("the player start ", start.toString(), " is not on the navmesh"));
        return problems;
    }
    // On the mesh (within 1 across, 0.7 up or down) and connected to the start.
    auto reach = [&](const std::string& what, Vector3 p, bool ground) {
        if (ground) p.y = 0;
        NavMeshHit hit;
        if (!NavMesh::samplePosition(p + Vector3(0, 0.2f, 0), hit, 1.5f) ||
            Vector2(hit.position.x - p.x, hit.position.z - p.z).magnitude() > 1.0f ||
            std::fabs(hit.position.y - p.y) > 0.7f) {
            fail(str(what, " ", p.toString(), " is not on the navmesh"));
            return;
        }
        NavMeshPath path;
        if (!NavMesh::calculatePath(from.position, hit.position, path) || path.status != NavMeshPathStatus::PathComplete)
            fail(str(what, " ", p.toString(), " cannot be reached from the player start"));
    };
    for (const Point& p : points) reach(p.what, p.at, true);
    for (size_t i = 0; i < links.size(); ++i) {
        reach(str("jump link ", i, " start"), links[i].first, false);
        reach(str("jump link ", i, " end"), links[i].second, false);
        NavMeshPath path;
        if (NavMesh::calculatePath(links[i].first, links[i].second, path) && path.status == NavMeshPathStatus::PathComplete) {
            float walked = 0;
            for (size_t k = 1; k < path.corners.size(); ++k) walked += Vector3::Distance(path.corners[k - 1], path.corners[k]);
            // The way over the link is about the link's own length; a walk round it is far longer.
            if (walked > 3.0f * Vector3::Distance(links[i].first, links[i].second) + 2.0f)
                fail(str("jump link ", i, " is not used: the way between its ends is ", walked, " long"));
        }
    }
    const int renderers = static_cast<int>(RenderWorld::renderers().size());
    if (renderers > kMaxRenderers) fail(str(renderers, " renderers (at most ", kMaxRenderers, ")"));
    return problems;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Navigation, and the null renderer (it reads a scene's materials).
void installModules(hv::testing::Harness& h) {
    h.engine().addModule(std::make_unique<NavModule>());
    h.engine().addModule(createRenderModule(RenderBackend::Null, 1280, 720, nullptr));
}

class ArenaTest : public ::testing::TestWithParam<std::string> {
protected:
    static std::map<std::string, ArenaUse>& uses() {
        static std::map<std::string, ArenaUse> u;
        return u;
    }
    static void SetUpTestSuite() {
        Resources::setRoot(HV_RESOURCE_DIR);
        if (!uses().empty() || !LevelData::init()) return;
        for (const auto& level : LevelData::list()) {
            ArenaUse& use = uses()[level->mapStr];
            use.levels.push_back(level->levelID);
            use.modes.insert(level->currentLevelMode);
        }
    }
    hv::testing::Harness h;
    void SetUp() override { installModules(h); }
};

}  // namespace

TEST(Arenas, EveryLevelsSceneIsInTheBuildList) {
    hv::testing::Harness h;
    ASSERT_TRUE(LevelData::init());
    const std::vector<std::string> scenes = battleScenes();
    const std::set<std::string> listed(scenes.begin(), scenes.end());
    std::set<std::string> named;
    for (const auto& level : LevelData::list()) {
        named.insert(level->mapStr);
        EXPECT_TRUE(listed.count(level->mapStr)) << "level " << level->levelID << "'s scene " << level->mapStr;
    }
    EXPECT_EQ(named.size(), 20u);
    EXPECT_EQ(listed, named);  // and no arena that no level uses
}

TEST_P(ArenaTest, LoadsCleanlyWithEverythingItsModesNeedOnTheNavmesh) {
    const std::string scene = GetParam();
    ASSERT_TRUE(uses().count(scene)) << scene << " is fought in no level";
    ASSERT_TRUE(h.engine().loadSceneNow(scene)) << h.log().text();
    EXPECT_EQ(h.log().count(LogLevel::Error) + h.log().count(LogLevel::Warning), 0) << h.log().text();
    ASSERT_NE(BattleGround::instance(), nullptr);
    const std::vector<std::string> problems = checkArena(scene, uses()[scene]);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ArenaTest, ::testing::ValuesIn(battleScenes()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// A scene without the anchors: the check names the scene and each missing anchor, and points
// beyond its small floor.
TEST(Arenas, AMissingAnchorIsNamedWithTheScene) {
    hv::testing::HarnessOptions o;
    o.resourceDir = HV_ENEMIES_TEST_DATA;
    hv::testing::Harness h(o);
    installModules(h);
    ASSERT_TRUE(h.engine().loadSceneNow("BareArena")) << h.log().text();
    ArenaUse use;
    use.modes = {LevelMode::Boss, LevelMode::Snipe, LevelMode::WipeOut};
    const std::string text = joined(checkArena("BareArena", use));
    EXPECT_NE(text.find("BareArena: SenceControl.bossShipPoints is empty (boss)"), std::string::npos) << text;
    EXPECT_NE(text.find("BareArena: SenceControl.snipePathPoints is empty (snipe)"), std::string::npos) << text;
    EXPECT_NE(text.find("BareArena: SenceControl.cameraPosition is missing (snipe)"), std::string::npos) << text;
    EXPECT_NE(text.find("BareArena: spawn slot (-75.00, 0.00, 10.00) is not on the navmesh"),
              std::string::npos) << text;
    EXPECT_EQ(text.find("(wipe-out)"), std::string::npos) << text;
    EXPECT_TRUE(ArenaCheck::missingAnchors(LevelMode::Defense).empty());
}
