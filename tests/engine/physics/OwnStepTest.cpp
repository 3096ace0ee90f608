// Bodies without solid colliders stay out of Bullet's world: they must still fly exactly as a
// body of Bullet's own world does, and their triggers must still meet what they met.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PhysicsTestUtil.h"
#include "core/Time.h"
#include "physics/PhysicsWorld.h"

namespace hv::test {
namespace {

bool sameBits(const btTransform& a, const btTransform& b) {
    btScalar fa[16], fb[16];
    a.getOpenGLMatrix(fa);
    b.getOpenGLMatrix(fb);
    return std::memcmp(fa, fb, sizeof fa) == 0;
}

// A bare Bullet world with one body set up as the engine set up `like`: the reference.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape shape;
    std::unique_ptr<btRigidBody> body;

    explicit BareWorld(const btRigidBody& like) {
        btVector3 invI = like.getInvInertiaDiagLocal();
        btVector3 inertia(invI.x() != 0 ? 1 / invI.x() : 0, invI.y() != 0 ? 1 / invI.y() : 0, invI.z() != 0 ? 1 / invI.z() : 0);
        btScalar mass = like.getInvMass() != 0 ? 1 / like.getInvMass() : 0;
        body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
        body->setMassProps(mass, inertia);
        body->setFlags(like.getFlags());
        body->setCollisionFlags(like.getCollisionFlags());
        body->setCenterOfMassTransform(like.getWorldTransform());
        body->setInterpolationWorldTransform(like.getWorldTransform());
        body->updateInertiaTensor();
        body->setDamping(like.getLinearDamping(), like.getAngularDamping());
        body->setLinearFactor(like.getLinearFactor());
        body->setAngularFactor(like.getAngularFactor());
        body->setLinearVelocity(like.getLinearVelocity());
        body->setAngularVelocity(like.getAngularVelocity());
        world.addRigidBody(body.get(), 0, -1);
        body->setGravity(like.getGravity());
        body->forceActivationState(like.getActivationState());
        body->setDeactivationTime(0);
    }
};

TEST(OwnStep, EmptyBodiesFlyBitForBitAsInBulletsWorldAndSleepWhenSlow) {
    struct Case {
        const char* name;
        Vector3 velocity, spin;
        bool gravity;
        float drag;
        int constraints;
    };
    const Case cases[] = {
        {"bullet", {3.5f, -0.25f, 41.0f}, {}, false, 0.0f, RigidbodyConstraints::FreezeRotation},
        {"falling, with drag", {2.0f, 6.0f, -1.0f}, {}, true, 0.7f, RigidbodyConstraints::None},
        {"spinning, one axis frozen", {0.0f, 0.0f, 9.0f}, {1.5f, -2.0f, 0.5f}, true, 0.1f,
         RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationZ},
        {"slow: goes to sleep", {0.2f, 0.0f, 0.0f}, {}, false, 0.0f, RigidbodyConstraints::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsHarness p(0.02);
        GameObject* g = GameObject::create("shot");
        g->transform().setPosition({1.0f, 20.0f, -3.0f});
        g->transform().setRotation(Quaternion::Euler(10.0f, 35.0f, 0.0f));
        auto* rb = g->addComponent<Rigidbody>();
        rb->setUseGravity(c.gravity);
        rb->setDrag(c.drag);
        rb->setConstraints(c.constraints);
        rb->setVelocity(c.velocity);
        rb->setAngularVelocity(c.spin);
        g->addComponent<SphereCollider>()->setIsTrigger(true);
        Physics::syncTransforms();
        ASSERT_TRUE(rb->slot() && rb->slot()->ownStep);
        btRigidBody& own = *rb->slot()->body;
        EXPECT_FALSE(own.isInWorld());
        BareWorld ref(own);
        for (int i = 0; i < 200; ++i) {  // 4 s: long enough to fall asleep
            p.h.engine().step();
            ref.world.stepSimulation(0.02f, 0, 0.02f);
            ASSERT_TRUE(sameBits(own.getWorldTransform(), ref.body->getWorldTransform())) << "step " << i;
            ASSERT_EQ(own.getActivationState(), ref.body->getActivationState()) << "step " << i;
        }
        EXPECT_EQ(rb->isSleeping(), std::string(c.name).find("sleep") != std::string::npos);
    }
}

// The shot leaves no object in Bullet's trees; it still meets a wall it crosses within a step and
// nothing the collision matrix forbids.
TEST(OwnStep, AShotHasNoObjectInBulletsTreesAndHitsWhatItHitBefore) {
    PhysicsHarness p(0.02);
    Physics::ignoreLayerCollision(layer("PlayerBullet"), layer("PlayerRobot"));
    std::vector<std::string> j;
    GameObject* wall = box("wall", {0, 0, 30}, {4, 4, 1}, layer("Wall"));
    probe(wall, "w", j);
    GameObject* own = box("own", {0, 0, 10}, {4, 4, 1}, layer("PlayerRobot"));
    probe(own, "o", j);
    Physics::syncTransforms();
    auto proxies = [&] {
        auto* bp = static_cast<btDbvtBroadphase*>(p.h.engine().module<PhysicsModule>()->world().bullet().getBroadphase());
        return bp->m_sets[0].m_leaves + bp->m_sets[1].m_leaves;
    };
    const int before = proxies();
    GameObject* shot = ball("shot", {0, 0, 0}, 0.4f, layer("PlayerBullet"));
    shot->getComponent<SphereCollider>()->setIsTrigger(true);
    auto* rb = shot->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, 150});
    probe(shot, "s", j);
    Physics::syncTransforms();
    EXPECT_EQ(proxies(), before);
    EXPECT_EQ(p.h.engine().module<PhysicsModule>()->world().flyerCount(), 1u);
    p.h.stepSeconds(0.5);
    EXPECT_EQ(only(j, "s.triggerEnter"), (std::vector<std::string>{"s.triggerEnter wall"}));
    EXPECT_EQ(only(j, "w.triggerEnter"), (std::vector<std::string>{"w.triggerEnter shot"}));
    EXPECT_TRUE(only(j, "o.").empty());  // PlayerBullet ignores PlayerRobot in the matrix
}

}  // namespace
}  // namespace hv::test

namespace hv::test {
namespace {

GameObject* shot(const std::string& name, Vector3 at, Vector3 velocity, const char* layerName, std::vector<std::string>& j) {
    GameObject* g = ball(name, at, 0.4f, layer(layerName));
    g->getComponent<SphereCollider>()->setIsTrigger(true);
    auto* rb = g->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity(velocity);
    probe(g, name, j);
    return g;
}

size_t flyers(PhysicsHarness& p) { return p.h.engine().module<PhysicsModule>()->world().flyerCount(); }

// Shots outside Bullet's trees meet each other as the collision matrix allows, a trigger volume
// they cross, and a body that walks into one standing still; what goes away while they overlap
// ends its pairs with it.
TEST(OwnStep, ShotsMeetEachOtherTheWorldAndBodiesAsTheMatrixSays) {
    PhysicsHarness p(0.02);
    Physics::ignoreLayerCollision(layer("AIBullet"), layer("AIBullet"));
    std::vector<std::string> j;
    GameObject* zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    probe(zone, "zone", j);
    shot("mine", {-10, 0, 0}, {20, 0, 0}, "PlayerBullet", j);
    shot("theirs", {10, 0, 0}, {-20, 0, 0}, "AIBullet", j);
    shot("theirs2", {10.2f, 0, 0}, {-20, 0, 0}, "AIBullet", j);  // beside theirs all the way
    GameObject* still = shot("still", {0, 0, 20}, {}, "AIBullet", j);
    GameObject* robot = box("robot", {0, 0, 26}, {1, 1, 1}, layer("AIRobot"));
    auto* rb = robot->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, -10});
    probe(robot, "robot", j);
    Physics::syncTransforms();
    EXPECT_EQ(flyers(p), 4u);
    p.h.stepSeconds(0.6);
    auto has = [&](const std::string& e) { return std::find(j.begin(), j.end(), e) != j.end(); };
    EXPECT_TRUE(has("mine.triggerEnter theirs") && has("theirs.triggerEnter mine"));
    EXPECT_TRUE(has("mine.triggerEnter theirs2"));
    EXPECT_TRUE(only(j, "theirs.triggerEnter theirs2").empty());  // the matrix keeps a side's shots apart
    EXPECT_TRUE(has("zone.triggerEnter mine") && has("zone.triggerExit mine") && has("mine.triggerExit zone"));
    EXPECT_TRUE(has("robot.triggerEnter still") && has("still.triggerEnter robot"));
    // The robot goes while it overlaps the shot; the shot goes while it overlaps the zone.
    j.clear();
    destroy(robot);
    still->transform().setPosition({0, 0, 0});
    p.h.stepFrames(3);
    EXPECT_TRUE(has("still.triggerEnter zone"));
    destroy(still);
    p.h.stepFrames(3);
    EXPECT_TRUE(only(j, "robot.").empty());
    EXPECT_EQ(flyers(p), 3u);
}

// A body's trigger leaves the flyers once the body has a solid collider (the body is then in
// Bullet's world) and comes back when it has none again; it keeps meeting the zone either way.
TEST(OwnStep, ATriggerFollowsItsBodyBetweenBulletsWorldAndTheFlyers) {
    PhysicsHarness p(0.02);
    std::vector<std::string> j;
    GameObject* zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    probe(zone, "zone", j);
    GameObject* g = shot("s", {0, 0, -6}, {}, "PlayerBullet", j);
    GameObject* hull = ball("hull", {0, 0, 0}, 0.2f);
    hull->transform().setParent(&g->transform(), false);
    auto* solid = hull->getComponent<SphereCollider>();
    solid->setEnabled(false);
    auto through = [&](float z) {
        j.clear();
        g->transform().setPosition({0, 0, z});
        g->getComponent<Rigidbody>()->setVelocity({0, 0, z < 0 ? 10.0f : -10.0f});
        p.h.stepSeconds(1.2);
        return std::vector<std::string>{only(j, "zone.triggerEnter s").size() == 1 ? "enter" : "no enter",
                                        only(j, "zone.triggerExit s").size() == 1 ? "exit" : "no exit"};
    };
    const std::vector<std::string> both{"enter", "exit"};
    EXPECT_EQ(through(-6), both);
    EXPECT_EQ(flyers(p), 1u);
    solid->setEnabled(true);
    EXPECT_EQ(through(6), both);
    EXPECT_EQ(flyers(p), 0u);
    solid->setEnabled(false);
    EXPECT_EQ(through(-6), both);
    EXPECT_EQ(flyers(p), 1u);
}

}  // namespace
}  // namespace hv::test
