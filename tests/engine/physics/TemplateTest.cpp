/*
 * Instantiates templates from a test data folder and checks that their fields reach the physics
 * components and that the copies move as separate bodies. Each test builds its own harness, which
 * needs the resource folder set before construction and the physics module added before anything
 * is instantiated. The tests then step the engine and compare positions, ray hits and log lines.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "core/Template.h"

using namespace hv;
using namespace hv::test;

namespace {

struct DataHarness {
    // The lambda runs at once because the harness takes its options when it is constructed; a
    // constructor body would set them too late.
    hv::testing::Harness h{[] {
        hv::testing::HarnessOptions o;
        o.resourceDir = HV_PHYSICS_TEST_DATA;
        return o;
    }()};
    DataHarness() { h.engine().addModule(std::make_unique<PhysicsModule>()); }
};

}  // namespace

// Fields from templates, and copies that each get their own physics objects.
TEST(PhysicsTemplates, FieldsLoadAndCopiesSimulateSeparately) {
    DataHarness d;
    GameObject* ground = box("ground", {0, -0.5f, 0}, {40, 1, 40}, layer("Ground"));
    GameObject* a = instantiate(TemplateRef("Crate"), Vector3(0, 3, 0), Quaternion::identity);
    GameObject* b = instantiate(TemplateRef("Crate"), Vector3(5, 6, 0), Quaternion::identity);
    ASSERT_TRUE(a && b);
    auto* rb = a->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
    EXPECT_FALSE(a->transform().find("Spare")->gameObject().getComponent<CapsuleCollider>()->enabled());
    EXPECT_EQ(a->transform().find("Spare")->gameObject().getComponent<CapsuleCollider>()->direction(), 0);
    // Two copies sharing one slot would be moved by the same body, although they start at
    // different heights.
    EXPECT_NE(rb->slot(), b->getComponent<Rigidbody>()->slot());
    // The crate's box (centred 0.5 up) and its lid child form one body resting on the ground.
    d.h.stepSeconds(2.0);
    EXPECT_NEAR(a->transform().position().y, 0, 0.05f);
    EXPECT_NEAR(b->transform().position().y, 0, 0.05f);
    EXPECT_NEAR(a->transform().find("Lid")->position().y, 1.2f, 0.05f);
    // The box's centre lies at 0.5 and the lid's at about 1.2, so a lid that adds mass pulls the
    // common centre slightly above 0.5.
    EXPECT_NEAR(rb->worldCenterOfMass().y, 0.55f, 0.1f);  // between the box and the lid
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Lid");
    EXPECT_EQ(hit.rigidbody(), rb);
    (void)ground;

    GameObject* shot = instantiate(TemplateRef("Shot"));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->getComponent<SphereCollider>()->isTrigger());
    EXPECT_TRUE(shot->getComponent<Rigidbody>()->freezeRotation());
    EXPECT_FALSE(shot->getComponent<Rigidbody>()->useGravity());
    // The mask leaves only the shot's layer in the query, so the crate below cannot be what the
    // ray reports.
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 100, LayerMask::getMask({"AIBullet"})));  // a trigger

    // Pooled: deactivated and activated again, the same physics objects come back.
    auto* slot = shot->getComponent<SphereCollider>()->slot();
    shot->setActive(false);
    d.h.stepFrames(2);
    shot->setActive(true);
    d.h.stepFrames(2);
    EXPECT_EQ(shot->getComponent<SphereCollider>()->slot(), slot);
}

TEST(PhysicsTemplates, DegenerateSizeInDataIsClampedAndNamed) {
    DataHarness d;
    GameObject* g = instantiate(TemplateRef("Broken"));
    ASSERT_TRUE(g);
    d.h.stepFrames(2);
    EXPECT_TRUE(d.h.log().contains("BoxCollider on \"Broken\": degenerate size.x 0 clamped to 0.001"));
    EXPECT_EQ(d.h.log().count(LogLevel::Warning), 1);  // once, not every step
    d.h.stepFrames(5);
    EXPECT_EQ(d.h.log().count(LogLevel::Warning), 1);
}
