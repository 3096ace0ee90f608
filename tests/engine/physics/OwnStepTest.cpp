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

ContactProbe* probe(GameObject* g, const std::string& label, std::vector<std::string>& j) {
    auto* p = g->addComponent<ContactProbe>();
    p->label = label;
    p->journal = &j;
    return p;
}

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

// The trigger is the shot's only Bullet object; it still meets a wall it crosses within a step,
// a body that walks into it, and nothing the collision matrix forbids.
TEST(OwnStep, ATriggerOnAnEmptyBodyIsItsOnlyObjectAndHitsWhatItHitBefore) {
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
    EXPECT_EQ(proxies(), before + 1);
    p.h.stepSeconds(0.5);
    EXPECT_EQ(only(j, "s.triggerEnter"), (std::vector<std::string>{"s.triggerEnter wall"}));
    EXPECT_EQ(only(j, "w.triggerEnter"), (std::vector<std::string>{"w.triggerEnter shot"}));
    EXPECT_TRUE(only(j, "o.").empty());  // PlayerBullet ignores PlayerRobot in the matrix
}

}  // namespace
}  // namespace hv::test
