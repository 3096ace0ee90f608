/*
 * Checks the answers of the physics queries, the collision matrix and collider geometry against
 * distances and heights worked out by hand from small scenes. The static Physics calls take no
 * world argument, so a test builds its harness first and keeps it alive while it queries. Two
 * tests use the plain Harness without the physics module: one pins the empty answers that queries
 * then give, the other reads collider geometry that needs no simulation. Refused input is checked
 * through the log text too, so rewording those messages breaks tests here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "PhysicsTestUtil.h"
#include "physics/PhysicsWorld.h"

using namespace hv;
using namespace hv::test;

namespace {

// Along +z from the origin: a "Wall" box at z = 5 and an "AIRobot" box at z = 10, and a trigger
// in front of both at z = 2.
struct RayScene : PhysicsHarness {
    // The base class is constructed before these members, so the engine and its physics module
    // exist when the boxes are made.
    GameObject* wall = box("wall", {0, 0, 5}, {4, 4, 1}, layer("Wall"));
    GameObject* robot = box("robot", {0, 0, 10}, {4, 4, 1}, layer("AIRobot"));
    // Spans z = 1.5 to 2.5 on the Default layer. A ray that reported triggers would stop here at
    // 1.5 instead of at the wall's 4.5.
    GameObject* volume = [] {
        GameObject* g = box("volume", {0, 0, 2}, {4, 4, 1}, layer("Default"));
        g->getComponent<BoxCollider>()->setIsTrigger(true);
        return g;
    }();
};

}  // namespace

TEST(Raycast, FirstHitByLayerMaskSkippingTriggers) {
    RayScene s;
    const int wallAndRobot = LayerMask::getMask({"Wall", "AIRobot"});
    struct Case {
        const char* what;
        Vector3 origin, dir;
        float length;
        int mask;
        const char* expect;  // nullptr: no hit
        float distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Distances run to the near face: 5 - 0.5 = 4.5 for the wall, 10 - 0.5 = 9.5 for the robot. A
    // ray starting inside the wall does not report it, and reaches the robot after 9.5 - 5 = 4.5.
    // A direction of length 7 still gives 4.5, so distance is in world units and not in multiples
    // of the direction. Length 4.4 ends 0.1 short of the wall.
    const Case cases[] = {
        {"nearer of two", {0, 0, 0}, {0, 0, 1}, inf, wallAndRobot, "wall", 4.5f},
        {"masked layer skipped", {0, 0, 0}, {0, 0, 1}, inf, LayerMask::getMask({"AIRobot"}), "robot", 9.5f},
        {"default mask, trigger skipped", {0, 0, 0}, {0, 0, 1}, 100, Physics::kDefaultRaycastLayers, "wall", 4.5f},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, inf, wallAndRobot, "wall", 4.5f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.4f, wallAndRobot, nullptr, 0},
        {"zero length", {0, 0, 0}, {0, 0, 1}, 0, wallAndRobot, nullptr, 0},
        {"negative length", {0, 0, 0}, {0, 0, 1}, -5, wallAndRobot, nullptr, 0},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, wallAndRobot, nullptr, 0},
        {"empty mask", {0, 0, 0}, {0, 0, 1}, inf, 0, nullptr, 0},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, inf, wallAndRobot, nullptr, 0},
        {"from inside the wall", {0, 0, 5}, {0, 0, 1}, inf, wallAndRobot, "robot", 4.5f},
        {"non-finite origin", {NAN, 0, 0}, {0, 0, 1}, inf, wallAndRobot, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::raycast(c.origin, c.dir, c.length, c.mask, &hit);
        EXPECT_EQ(got, c.expect != nullptr);
        EXPECT_EQ(Physics::raycast(c.origin, c.dir, c.length, c.mask), got);  // the overload without a hit
        // Without a hit there is nothing to inspect. An unexpected hit has already failed above,
        // and its null name must not reach the comparison below.
        if (!got || !c.expect) continue;
        ASSERT_NE(hit.gameObject(), nullptr);
        EXPECT_EQ(hit.gameObject()->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        EXPECT_EQ(hit.layer, hit.gameObject()->layer());
        EXPECT_EQ(hit.transform(), &hit.gameObject()->transform());
        // Holds because the cases that hit something all shoot along +z. A new case with another
        // direction needs its own check of point and normal.
        EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-3);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    }
    EXPECT_TRUE(s.h.log().contains("non-finite"));

    // raycastAll: every solid collider, nearest first.
    auto all = Physics::raycastAll({0, 0, -1}, {0, 0, 1}, 100, Physics::kAllLayers);
    // Two, not three: the trigger volume is left out even with kAllLayers, so the layer mask does
    // not bring triggers in.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject(), s.wall);
    EXPECT_EQ(all[1].gameObject(), s.robot);
    EXPECT_LT(all[0].distance, all[1].distance);

    // A layer changed at run time, nothing else: the next query sees it.
    s.h.stepFrames(1);
    // Ground is not in wallAndRobot, so the ray now passes the wall and reaches the robot. No step
    // or sync comes between the change and the query.
    s.wall->setLayer(layer("Ground"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, inf, wallAndRobot, &hit));
    EXPECT_EQ(hit.gameObject(), s.robot);
}

TEST(Raycast, SeesCodeMovesBodiesAndCompoundChildren) {
    PhysicsHarness p;
    GameObject* wall = box("wall", {0, 0, 5}, {4, 4, 1});
    p.h.stepFrames(1);
    // The near face moves to 8 - 0.5 = 7.5. A query still using the old pose would answer 4.5.
    wall->transform().setPosition({0, 0, 8});
    p.h.stepFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3);

    // A body with a collider on a child object: the hit names the child collider and the body.
    GameObject* robot = GameObject::create("robot");
    robot->transform().setPosition({20, 0, 0});
    auto* rb = robot->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    GameObject* armour = box("armour", {20, 0, 3}, {2, 2, 2});
    // The armour keeps its world position when parented. Its far face is at z = 3 + 1 = 4, which
    // is 6 from the ray starting at z = 10. From the other side the robot's own sphere comes
    // first, at -0.5 - (-10) = 9.5.
    armour->transform().setParent(&robot->transform());
    robot->addComponent<SphereCollider>()->setRadius(0.5f);
    ASSERT_TRUE(Physics::raycast({20, 0, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.gameObject(), armour);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3);
    ASSERT_TRUE(Physics::raycast({20, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), robot);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
}

TEST(Raycast, MeshCollidersFromShapesAndData) {
    PhysicsHarness p;
    GameObject* ground = GameObject::create("ground");
    ground->addComponent<MeshCollider>()->setShape("plane");
    GameObject* ramp = GameObject::create("ramp");
    ramp->transform().setPosition({100, 0, 0});
    // The surface rises from y = 0 at x = -1 to y = 2 at x = 1, so its height at the centre is 1.
    // The ray below comes down at that centre, on the diagonal the two triangles share, and must
    // not slip between them.
    ramp->addComponent<MeshCollider>()->setMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 2, 1}, {1, 2, -1}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({1, 10, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), ground);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3);
    EXPECT_FALSE(Physics::raycast({1, 10, 6}, {0, -1, 0}));  // the plane is 10 x 10
    ASSERT_TRUE(Physics::raycast({100, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), ramp);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3);

    // The same surfaces for navmesh baking, in world space.
    std::vector<Vector3> v;
    std::vector<int> idx;
    // The vectors start empty, so the third index still refers to the mesh's vertex 2: local (1,
    // 2, 1) moved by (100, 0, 0) gives (101, 2, 1).
    ramp->getComponent<MeshCollider>()->appendWorldTriangles(v, idx);
    ASSERT_EQ(idx.size(), 6u);
    EXPECT_EQ(v[size_t(idx[2])], Vector3(101, 2, 1));
}

TEST(Raycast, SphereCastAndOverlapSphere) {
    PhysicsHarness p;
    GameObject* wall = box("wall", {0, 0, 5}, {4, 4, 1});
    GameObject* post = box("post", {1.5f, 0, 3}, {0.2f, 4, 0.2f});
    GameObject* trig = box("trig", {0, 0, 1}, {1, 1, 1});
    trig->getComponent<BoxCollider>()->setIsTrigger(true);
    RaycastHit hit;
    // The thin ray misses the post, which starts at x = 1.4, and ends at z = 4, short of the
    // wall's face at 4.5.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    // The sphere meets the post's edge at x = 1.4, z = 2.9 when its centre is at about 2.9 -
    // sqrt(1.5² - 1.4²) = 2.36. It would touch the wall only at 4.5 - 1.5 = 3, so the post is the
    // first hit. The trigger it starts in is ignored.
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 1.5f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.gameObject(), post);
    // The sphere reaches z = 5 and so enters the wall. The post's nearest edge is about 1.66 away,
    // outside the radius of 1.
    auto near = Physics::overlapSphere({0, 0, 4}, 1.0f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(&near[0]->gameObject(), wall);
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 1}, 0.2f).empty());  // triggers are not reported
}

TEST(Physics, StaticApiWithoutTheModuleReportsNothing) {
    hv::testing::Harness h;
    box("wall", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {0, 0, 1}).empty());
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 5}, 3).empty());
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    GameObject* g = ball("b", {0, 0, 0}, 0.5f);
    auto* rb = g->addComponent<Rigidbody>();
    // The component still stores the velocity and gives it back, but nothing integrates it: the
    // ball stays at the origin after three frames.
    rb->setVelocity({1, 2, 3});
    EXPECT_EQ(rb->velocity(), Vector3(1, 2, 3));
    h.stepFrames(3);
    EXPECT_EQ(g->transform().position(), Vector3(0, 0, 0));
}

TEST(Physics, CollisionMatrixFromDataAndCode) {
    PhysicsHarness p;
    auto& world = p.h.engine().module<PhysicsModule>()->world();
    int pb = layer("PlayerBullet"), pr = layer("PlayerRobot"), ab = layer("AIBullet");
    // The project's own matrix loads cleanly: a player's bullets never touch the player's robot.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(pb, pr));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(pb, layer("AIRobot")));
    EXPECT_EQ(p.h.log().count(LogLevel::Error), 0);
    // Clears the pair first, so that the check after loading proves the settings set it again.
    Physics::ignoreLayerCollision(pb, pr, false);
    // An entry may name layers or give an index. The two bad entries are logged with their
    // position in the list and skipped, while the good pairs and the gravity still take effect.
    world.loadSettings(nlohmann::json::parse(
        R"({"physics": {"ignore": [["PlayerBullet", "PlayerRobot"], [12, "AIBullet"], ["Nope", "Wall"], "x"],
            "gravity": [0, -20, 0]}})"));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(pb, pr));
    // The matrix is symmetric: a pair given in one order is ignored in both.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(pr, pb));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(ab, ab));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(pb, ab));
    EXPECT_TRUE(p.h.log().contains("physics.ignore[2]: unknown layer \"Nope\""));
    EXPECT_TRUE(p.h.log().contains("physics.ignore[3] must be a pair"));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));

    // Two falling balls over a floor: the ignored pair passes through, the other one lands.
    GameObject* floorP = box("floorP", {0, 0, 0}, {4, 1, 4}, pr);
    GameObject* floorA = box("floorA", {10, 0, 0}, {4, 1, 4}, pr);
    GameObject* through = ball("through", {0, 2, 0}, 0.25f, pb);
    GameObject* lands = ball("lands", {10, 2, 0}, 0.25f, ab);
    through->addComponent<Rigidbody>();
    lands->addComponent<Rigidbody>();
    std::vector<std::string> j;
    // Sits on floorP only, so the landing on floorA is not recorded. The journal staying empty
    // shows that an ignored pair raises no callbacks either.
    auto* probe = floorP->addComponent<ContactProbe>();
    probe->journal = &j;
    probe->label = "P";
    p.h.stepSeconds(1.0);
    EXPECT_LT(through->transform().position().y, -1.0f);
    // Floor top 0.5 plus ball radius 0.25.
    EXPECT_NEAR(lands->transform().position().y, 0.75f, 0.05f);
    EXPECT_TRUE(j.empty());

    // Changed at run time: the pair now collides.
    Physics::ignoreLayerCollision(pb, pr, false);
    through->transform().setPosition({0, 2, 0});
    // Moving the transform does not stop the ball. Without this it would start the second drop
    // with the speed gained in the first.
    through->getComponent<Rigidbody>()->setVelocity(Vector3::zero);
    p.h.stepSeconds(1.0);
    EXPECT_NEAR(through->transform().position().y, 0.75f, 0.05f);
    EXPECT_FALSE(j.empty());
    (void)floorA;
}

TEST(Physics, DegenerateAndNonFiniteInputIsRefusedOrClamped) {
    PhysicsHarness p;
    GameObject* flat = GameObject::create("flat");
    auto* bc = flat->addComponent<BoxCollider>();
    bc->setSize({2, 0, -3});
    EXPECT_TRUE(p.h.log().contains("degenerate size.y 0 clamped"));
    // A zero side becomes 0.001, a negative one its magnitude: -3 gives 3. The ray below shows
    // that the flattened box can still be hit.
    EXPECT_EQ(bc->size(), Vector3(2, 0.001f, 3));
    EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}));

    GameObject* g = ball("b", {0, 5, 0}, 0.5f);
    auto* rb = g->addComponent<Rigidbody>();
    // Drops the earlier messages, so the checks below see only what these calls log.
    p.h.log().clear();
    rb->setVelocity({NAN, 0, 0});
    rb->addForce({0, INFINITY, 0});
    EXPECT_TRUE(p.h.log().contains("refused non-finite velocity"));
    EXPECT_TRUE(p.h.log().contains("refused non-finite force"));
    EXPECT_TRUE(isFinite(rb->velocity()));

    // A transform set to NaN by code is not handed to Bullet; the body keeps its last pose.
    p.h.stepFrames(1);
    g->transform().setPosition({NAN, 0, 0});
    p.h.stepFrames(2);
    EXPECT_TRUE(p.h.log().contains("Rigidbody on \"b\": refused non-finite position"));
    EXPECT_TRUE(Physics::raycast({0, 20, 0}, {0, -1, 0}));
    // One bad position does not disable the body for good: after a finite one it falls again,
    // below 5 within two frames.
    g->transform().setPosition({0, 5, 0});
    p.h.stepFrames(2);
    EXPECT_TRUE(isFinite(g->transform().position()));
    EXPECT_LT(g->transform().position().y, 5.0f);
}

TEST(Collider, BoundsAndTrianglesFollowTheTransform) {
    hv::testing::Harness h;  // no physics needed: navmesh baking reads these before anything wakes
    GameObject* g = GameObject::create("g");
    g->transform().setPosition({10, 0, 0});
    g->transform().setLocalScale({2, 1, 1});
    g->transform().setEulerAngles({0, 90, 0});
    auto* b = g->addComponent<BoxCollider>();
    b->setSize({1, 2, 3});
    b->setCenter({0, 1, 0});
    Bounds w = b->bounds();
    EXPECT_NEAR(w.center.x, 10, 1e-4);
    EXPECT_NEAR(w.center.y, 1, 1e-4);
    EXPECT_NEAR(w.size().x, 3, 1e-4);  // depth 3 turned onto x
    EXPECT_NEAR(w.size().z, 2, 1e-4);  // width 1 scaled by 2, turned onto z
    std::vector<Vector3> v;
    std::vector<int> idx;
    b->appendWorldTriangles(v, idx);
    EXPECT_EQ(idx.size(), 36u);
    // Rounding can put a corner just outside the bounds, so a vertex within 1e-4 of them passes
    // too.
    for (int i : idx) EXPECT_TRUE(w.contains(v[size_t(i)]) || (w.closestPoint(v[size_t(i)]) - v[size_t(i)]).magnitude() < 1e-4);

    auto* c = GameObject::create("c")->addComponent<CapsuleCollider>();
    c->setRadius(0.5f);
    c->setHeight(3);
    // 2 selects the z axis. The height includes both caps, so the bounds measure 3 along z, not 3
    // plus two radii.
    c->setDirection(2);
    EXPECT_NEAR(c->bounds().size().z, 3, 1e-4);
    // appendWorldTriangles adds to what is there. The box's triangles would otherwise be tested as
    // part of the capsule.
    v.clear();
    idx.clear();
    c->appendWorldTriangles(v, idx);
    ASSERT_FALSE(idx.empty());
    for (size_t i = 0; i < idx.size(); i += 3) {  // outward winding
        Vector3 a = v[size_t(idx[i])], bb = v[size_t(idx[i + 1])], cc = v[size_t(idx[i + 2])];
        Vector3 mid = (a + bb + cc) / 3.0f;
        // The core segment reaches 3 / 2 - 0.5 = 1 to either side, hence the clamp. Subtracting
        // its nearest point leaves a vector pointing out of the capsule, and a face wound outward
        // has its normal on that same side. The strict comparison also fails a triangle with no
        // area.
        Vector3 out = mid - Vector3(0, 0, Mathf::Clamp(mid.z, -1.0f, 1.0f));
        EXPECT_GT(Vector3::Dot(Vector3::Cross(bb - a, cc - a), out), 0);
    }
}
