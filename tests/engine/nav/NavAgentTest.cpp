// Agents steered over meshes baked from explicit geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestUtil.h"
#include "core/Time.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

using namespace hv;
using namespace hv::navtest;

namespace {

// Two platforms with a gap between x = -2 and x = 2, joined by a one-way link from left to right.
bool bakeGap(bool bidirectional = false) {
    // The link ends sit 0.3 units inside the platform edges, at x = -2.3 and x = 2.3. By default
    // it cannot be crossed from right to left, so agents here start on the left.
    return NavMesh::bake({floor(-20, -2, -5, 5), floor(2, 20, -5, 5)}, {},
                         {{Vector3(-2.3f, 0, 0), Vector3(2.3f, 0, 0), bidirectional, 1.0f}}, "gap");
}

// hasPath() is also false while a path is still being computed, hence the check on pathPending().
// An agent that was never sent anywhere passes too, so this means arrival only after a successful
// setDestination(), and the tests check the position as well.
bool arrived(const NavMeshAgent* a) { return !a->pathPending() && !a->hasPath(); }

}  // namespace

TEST(NavAgent, CrossesAnOffMeshLinkOnlyAfterCompletingItUnlessItTraversesByItself) {
    for (bool autoTraverse : {false, true}) {
        SCOPED_TRACE(autoTraverse ? "auto traverse" : "held at the link");
        // Each pass gets its own engine, and it must exist before the bake, since NavMesh::bake
        // fails when no navigation module is installed.
        NavHarness n;
        ASSERT_TRUE(bakeGap());
        NavMeshAgent* a = spawnAgent("Jumper", {-10, 0, 0});
        a->setAutoTraverseOffMeshLink(autoTraverse);
        Transform& t = a->transform();
        const Vector3 goal(10, 0, 0);
        ASSERT_TRUE(a->setDestination(goal));

        // About 7.5 units to the link at 4 units/s take some 2 seconds, so the 10 second limit is
        // reached only if the agent never gets there.
        ASSERT_TRUE(n.h.stepUntil([&] { return a->isOnOffMeshLink(); }, 10.0));
        // Copied while the agent is on the link: completing it makes currentOffMeshLinkData()
        // invalid, and endPos is still needed after that.
        const OffMeshLinkData link = a->currentOffMeshLinkData();
        EXPECT_TRUE(link.valid);
        EXPECT_LT(link.startPos.x, -2.0f);
        EXPECT_GT(link.endPos.x, 2.0f);
        EXPECT_NEAR(link.startPos.z, 0.0f, 0.01f);
        // Waiting on a link is not arrival: the path stays while the velocity is zero, so
        // arrived() remains false here.
        EXPECT_TRUE(a->hasPath());
        EXPECT_EQ(a->velocity(), Vector3::zero);

        if (!autoTraverse) {
            const Vector3 held = t.position();
            EXPECT_LT(held.x, -2.0f);
            // In 2 seconds a walking agent would cover 8 units, so even slow creep over the link
            // would show.
            n.h.stepSeconds(2.0);
            EXPECT_TRUE(a->isOnOffMeshLink());
            EXPECT_LT(flatDistance(t.position(), held), 1e-3f) << t.position().toString();
            // The game's code moves the object while the agent waits on the link.
            t.setPosition({0, 3, 0});
            n.h.stepFrames(2);
            EXPECT_TRUE(a->isOnOffMeshLink());
            EXPECT_EQ(t.position(), Vector3(0, 3, 0));
            // Completing the link puts the object at the link's end at once, from wherever the
            // code had left it. No frame is stepped before the checks.
            a->completeOffMeshLink();
            EXPECT_FALSE(a->isOnOffMeshLink());
            EXPECT_FALSE(a->currentOffMeshLinkData().valid);
            EXPECT_LT(Vector3::Distance(t.position(), link.endPos), 1e-3f) << t.position().toString();
        } else {
            // Starts above every x on the platforms, so the first sample replaces it.
            float minAbsX = 100;
            ASSERT_TRUE(n.h.stepUntil(
                [&] {
                    // Sampled before the exit test, so the frame that ends the link counts too. A
                    // jump straight from one end to the other would leave the minimum above 2.
                    minAbsX = std::min(minAbsX, std::fabs(t.position().x));
                    return !a->isOnOffMeshLink();
                },
                5.0));
            EXPECT_LT(minAbsX, 0.5f);  // it went over the gap, not round it
        }
        // No new destination is given after the link, so arriving shows that the agent continued
        // on the path it already had.
        ASSERT_TRUE(n.h.stepUntil([&] { return arrived(a); }, 15.0)) << t.position().toString();
        EXPECT_LT(flatDistance(t.position(), goal), 0.1f) << t.position().toString();
    }
}

TEST(NavAgent, StoppedItBrakesAndKeepsItsPathAndResumedItArrives) {
    NavHarness n;
    ASSERT_TRUE(NavMesh::bake({floor(-20, 20, -5, 5)}));
    NavMeshAgent* a = spawnAgent("Walker", {-10, 0, 0}, 4.0f);
    a->setAcceleration(8.0f);
    Transform& t = a->transform();
    ASSERT_TRUE(a->setDestination({10, 0, 0}));
    EXPECT_TRUE(a->pathPending());
    // Until the path is computed in the next frame the distance is infinite, not zero, so a test
    // for a small remaining distance cannot mistake a pending path for arrival.
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    n.h.stepFrames(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    n.h.stepSeconds(1.5);
    // Reaching 4 units/s at 8 units/s² takes 0.5 s and 1 unit, and the remaining second adds 4, so
    // x should be near -5. The bound leaves 2 units of slack.
    EXPECT_GT(t.position().x, -7.0f);
    EXPECT_NEAR(a->velocity().magnitude(), 4.0f, 0.2f);
    EXPECT_GT(t.forward().x, 0.95f);  // turned toward its walk

    a->stop();
    EXPECT_TRUE(a->isStopped());
    n.h.stepSeconds(1.0);  // 4 units/s braking at 8 units/s²: halted within half a second
    EXPECT_LT(a->velocity().magnitude(), 0.01f);
    const Vector3 halted = t.position();
    n.h.stepSeconds(1.0);
    EXPECT_LT(Vector3::Distance(t.position(), halted), 1e-3f);
    EXPECT_TRUE(a->hasPath());
    // The way is straight along x, so what is left of the path is simply 10 minus the halted x.
    EXPECT_NEAR(a->remainingDistance(), 10.0f - halted.x, 0.05f);

    a->resume();
    EXPECT_FALSE(a->isStopped());
    n.h.stepSeconds(0.5);
    // From rest, 0.5 s at 8 units/s² covers about 1 unit; half of that is enough to show it moves
    // again.
    EXPECT_GT(t.position().x, halted.x + 0.5f);
    ASSERT_TRUE(n.h.stepUntil([&] { return arrived(a); }, 10.0));
    EXPECT_LT(flatDistance(t.position(), {10, 0, 0}), 0.1f);
    EXPECT_LT(a->remainingDistance(), 0.1f);
}

TEST(NavAgent, ADestinationOffTheMeshOrOutOfReachGoesToTheNearestReachablePoint) {
    struct Case {
        const char* what;
        // The expected points lie an agent radius of 0.5 inside the platform's edges: 20 - 0.5 =
        // 19.5 on the right and 2 + 0.5 = 2.5 on the left. The target's z is kept, because those
        // edges run along z.
        Vector3 target, expected;
    } cases[] = {
        {"past the end of the platform", {50, 0, 3}, {19.5f, 0, 3}},
        {"high above the platform", {10, 6, -3}, {10, 0, -3}},
        {"on an island with no way there", {35, 0, -1}, {19.5f, 0, -1}},
        {"behind a one-way link", {-10, 0, 1}, {2.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavHarness n;
        // The agent starts on the middle platform. The link only leads into it from the left, and
        // nothing joins it to the island at x = 30 to 40.
        ASSERT_TRUE(NavMesh::bake({floor(-20, -2, -5, 5), floor(2, 20, -5, 5), floor(30, 40, -5, 5)}, {},
                                  {{Vector3(-2.3f, 0, 0), Vector3(2.3f, 0, 0), false, 1.0f}}));
        NavMeshAgent* a = spawnAgent("Seeker", {10, 0, 0}, 8.0f);
        // An unreachable target is still accepted; the path then ends at the nearest reachable
        // point, where arrived() turns true as usual.
        ASSERT_TRUE(a->setDestination(c.target));
        ASSERT_TRUE(n.h.stepUntil([&] { return arrived(a); }, 10.0))
            << a->transform().position().toString() << " dest " << a->destination().toString() << " pending "
            << a->pathPending() << " left " << a->remainingDistance();
        // Within the mesh's voxel accuracy: its border lies a cell or two inside the eroded edge.
        EXPECT_LT(Vector3::Distance(a->transform().position(), c.expected), 0.4f)
            << a->transform().position().toString();
    }
}

TEST(NavAgent, EnablingSnapsToTheMeshAndClearsThePathAndTheStop) {
    NavHarness n;
    ASSERT_TRUE(NavMesh::bake({floor(-10, 10, -10, 10)}));
    NavMeshAgent* a = spawnAgent("Dropped", {3, 2.5f, 3});
    Transform& t = a->transform();
    EXPECT_TRUE(a->isOnNavMesh());
    // No frame has been stepped yet: adding the component alone brought the object down from y =
    // 2.5.
    EXPECT_LT(Vector3::Distance(t.position(), {3, 0, 3}), 0.05f) << t.position().toString();
    ASSERT_TRUE(a->setDestination({-8, 0, -8}));
    n.h.stepSeconds(0.5);
    // Stopped with a path under way, so that enabling has both states to clear.
    a->stop();

    a->setEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({8, 0, 8}));
    const Vector3 before = t.position();
    n.h.stepSeconds(0.5);
    EXPECT_EQ(t.position(), before);  // a disabled agent moves nothing

    t.setPosition({-5, 1.5f, -2});
    a->setEnabled(true);
    EXPECT_LT(Vector3::Distance(t.position(), {-5, 0, -2}), 0.05f) << t.position().toString();
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->isStopped());
    // Had the old goal at (-8, 0, -8) survived, half a second would carry the agent well beyond
    // the tolerance.
    n.h.stepSeconds(0.5);
    EXPECT_LT(Vector3::Distance(t.position(), {-5, 0, -2}), 0.05f);
}

TEST(NavAgent, FollowsItsObjectWhenCodeMovesItAndKeepsApartWithoutUpdatePosition) {
    NavHarness n;
    // A wall along z = 0 from x = -10 to 10 splits the floor's middle.
    ASSERT_TRUE(NavMesh::bake({floor(-20, 20, -20, 20), box({-10, 0, -0.5f}, {10, 3, 0.5f})}));
    NavMeshAgent* a = spawnAgent("Moved", {0, 0, -10});
    Transform& t = a->transform();
    ASSERT_TRUE(a->setDestination({0, 0, -2}));
    n.h.stepSeconds(0.5);
    // Moved through the wall by code: the agent goes on from there, round the wall.
    t.setPosition({0, 0, 5});
    n.h.stepFrames(1);
    // Had the agent written its own position back, z would be negative again, on the near side of
    // the wall.
    EXPECT_GT(t.position().z, 4.5f) << t.position().toString();
    EXPECT_TRUE(a->hasPath());
    // The detour round the wall's end is roughly 24 units, about 6 seconds at 4 units/s.
    ASSERT_TRUE(n.h.stepUntil([&] { return arrived(a); }, 20.0)) << t.position().toString();
    EXPECT_LT(flatDistance(t.position(), {0, 0, -2}), 0.1f);
    // Lifted by code, the object keeps its height while the agent walks on.
    ASSERT_TRUE(a->setDestination({5, 0, -5}));
    t.setPosition(t.position() + Vector3(0, 1.5f, 0));
    n.h.stepFrames(1);
    EXPECT_NEAR(t.position().y, 1.5f, 0.05f);
    n.h.stepFrames(1);
    EXPECT_NEAR(t.position().y, 0.0f, 0.05f);  // and comes back down when nothing holds it up

    a->setUpdatePosition(false);
    const Vector3 fixed = t.position();
    ASSERT_TRUE(a->setDestination({-15, 0, -15}));
    n.h.stepSeconds(1.0);
    // With position updates off, the agent walks on in its own simulation and only nextPosition()
    // shows where it is.
    EXPECT_EQ(t.position(), fixed);
    EXPECT_GT(Vector3::Distance(a->nextPosition(), fixed), 2.0f);
    t.setPosition({15, 0, 15});  // not followed
    n.h.stepFrames(1);
    EXPECT_GT(Vector3::Distance(a->nextPosition(), {15, 0, 15}), 10.0f);
    a->setUpdatePosition(true);
    n.h.stepFrames(1);
    // This checks that the two agree again, not which of them moved.
    EXPECT_LT(Vector3::Distance(t.position(), a->nextPosition()), 1e-3f);
}

TEST(NavAgent, OnARigidbodyItSteersWhileForcesAlsoMoveIt) {
    // NavHarness installs navigation only; this test needs physics beside it.
    hv::testing::Harness h;
    h.engine().addModule(std::make_unique<PhysicsModule>());
    h.engine().addModule(std::make_unique<NavModule>());
    GameObject* ground = GameObject::create("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    auto* gc = ground->addComponent<BoxCollider>();
    // One unit thick and centred at y = -0.5, so the ground's top is at y = 0.
    gc->setSize({40, 1, 40});
    ASSERT_TRUE(NavMesh::bake(std::vector<const Collider*>{gc}));

    GameObject* robot = GameObject::create("Robot");
    robot->transform().setPosition({-10, 0, 0});
    auto* capsule = robot->addComponent<CapsuleCollider>();
    capsule->setCenter({0, 1, 0});
    capsule->setRadius(0.4f);
    auto* body = robot->addComponent<Rigidbody>();
    body->setMass(50);
    body->setFreezeRotation(true);
    body->setDrag(4);  // the kick below dies away, as the game's robots damp theirs
    auto* a = robot->addComponent<NavMeshAgent>();
    a->setSpeed(5);
    ASSERT_TRUE(a->setDestination({10, 0, 0}));
    h.stepSeconds(1.0);
    const Vector3 mid = robot->transform().position();
    EXPECT_GT(mid.x, -7.0f);
    EXPECT_NEAR(mid.y, 0.0f, 0.1f);

    // A sideways kick moves the body; the agent takes it from there.
    body->addForce({0, 0, 12}, ForceMode::VelocityChange);
    h.stepSeconds(0.25);
    // Undamped, 12 units/s would give 3 units in 0.25 s. Drag and steering reduce that, so the
    // bound only asks that the agent did not cancel the kick.
    EXPECT_GT(robot->transform().position().z, 0.5f) << robot->transform().position().toString();
    ASSERT_TRUE(h.stepUntil([&] { return arrived(a); }, 10.0)) << robot->transform().position().toString();
    EXPECT_LT(flatDistance(robot->transform().position(), {10, 0, 0}), 0.3f);
}

TEST(NavAgent, WithoutTheModuleOrAMeshAgentsDoNothing) {
    {
        // A plain harness, without the navigation module.
        hv::testing::Harness h;
        NavMeshAgent* a = spawnAgent("Loner", {1, 2, 3});
        EXPECT_FALSE(a->setDestination({5, 0, 5}));
        EXPECT_FALSE(a->warp({0, 0, 0}));
        EXPECT_FALSE(a->isOnNavMesh());
        EXPECT_FALSE(a->hasPath());
        EXPECT_EQ(a->velocity(), Vector3::zero);
        a->completeOffMeshLink();
        h.stepFrames(10);
        EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, hit, 10));
        EXPECT_FALSE(NavMesh::bake({floor(-5, 5, -5, 5)}));
        EXPECT_TRUE(h.log().contains("navigation module is not installed"));
    }
    {
        NavHarness n;
        NavMeshAgent* a = spawnAgent("Stranded", {1, 2, 3});
        EXPECT_FALSE(a->setDestination({5, 0, 5}));
        n.h.stepFrames(10);
        EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
        // A mesh baked later takes the agent in.
        ASSERT_TRUE(NavMesh::bake({floor(-5, 5, -5, 5)}));
        // The bake itself attaches the waiting agent; no frame is needed in between.
        EXPECT_TRUE(a->isOnNavMesh());
        EXPECT_TRUE(a->setDestination({4, 0, 4}));
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::samplePosition({0, 3, 0}, hit, 5));
        EXPECT_NEAR(hit.position.y, 0.0f, 0.05f);
        EXPECT_NEAR(hit.distance, 3.0f, 0.05f);
        EXPECT_FALSE(NavMesh::samplePosition({0, 30, 0}, hit, 5));
        // The same hit was filled by the successful query above, so a failed one must reset it.
        EXPECT_FALSE(hit.hit);
    }
}

TEST(NavAgent, AnAgentReachingALinkLeavesTheOthersAlone) {
    NavHarness n;
    ASSERT_TRUE(bakeGap());
    // Crowd slots 0..3, the second freed: the jumper's slot and its place among the live agents differ.
    NavMeshAgent* first = spawnAgent("First", {-15, 0, 4});
    NavMeshAgent* freed = spawnAgent("Freed", {-15, 0, -4});
    NavMeshAgent* jumper = spawnAgent("Jumper", {-6, 0, 0});
    NavMeshAgent* walker = spawnAgent("Walker", {12, 0, -4});
    // Disabled, not destroyed, after all four were spawned, which leaves the hole in front of the
    // jumper's slot.
    freed->setEnabled(false);
    jumper->setAutoTraverseOffMeshLink(false);
    ASSERT_TRUE(jumper->setDestination({10, 0, 0}));
    ASSERT_TRUE(walker->setDestination({18, 0, -4}));
    ASSERT_TRUE(first->setDestination({-19, 0, 4}));
    Vector3 last = walker->transform().position();
    float biggestStep = 0;
    ASSERT_TRUE(n.h.stepUntil(
        [&] {
            const Vector3 p = walker->transform().position();
            biggestStep = std::max(biggestStep, Vector3::Distance(p, last));
            last = p;
            return jumper->isOnOffMeshLink();
        },
        5.0));
    // Two more frames, because a disturbance caused by entering the link may only show in the
    // walker's next steps.
    for (int i = 0; i < 2; ++i) {
        n.h.stepFrames(1);
        biggestStep = std::max(biggestStep, Vector3::Distance(walker->transform().position(), last));
        last = walker->transform().position();
    }
    // At 60 frames per second, 4 units/s is about 0.067 units a frame. A larger step means that
    // something other than walking moved the walker.
    EXPECT_LT(biggestStep, 4.0f / 60.0f + 1e-3f);
    EXPECT_GT(walker->transform().position().x, 12.5f);
}
