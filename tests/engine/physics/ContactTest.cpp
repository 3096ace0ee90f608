#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "core/Time.h"

using namespace hv;
using namespace hv::test;

TEST(Contacts, CollisionEnterStayExitOnBothSides) {
    PhysicsHarness p;
    std::vector<std::string> j;
    GameObject* ground = box("ground", {0, 0, 0}, {10, 1, 10}, layer("Ground"));
    GameObject* crate = box("crate", {0, 1.5f, 0}, {1, 1, 1});
    auto* rb = crate->addComponent<Rigidbody>();
    ContactProbe* g = probe(ground, "g", j);
    probe(crate, "c", j);
    p.h.stepSeconds(1.0);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f);  // resting on the ground
    rb->setPosition({0, 5, 0});                                  // lifted by code
    rb->setVelocity(Vector3::zero);
    p.h.stepFrames(2);
    EXPECT_EQ(collapsed(only(j, "g.")),
              (std::vector<std::string>{"g.collisionEnter crate", "g.collisionStay crate", "g.collisionExit crate"}));
    EXPECT_EQ(collapsed(only(j, "c.")),
              (std::vector<std::string>{"c.collisionEnter ground", "c.collisionStay ground", "c.collisionExit ground"}));
    // Both sides hear of one contact in the same step, A then B.
    EXPECT_EQ(j[0].substr(j[0].find('.')), ".collisionEnter " + std::string(j[0][0] == 'g' ? "crate" : "ground"));
    EXPECT_EQ(j[1].substr(j[1].find('.')), ".collisionEnter " + std::string(j[1][0] == 'g' ? "crate" : "ground"));

    // What the ground was told on entry: the crate, its layer, a normal pointing at the ground
    // and the crate's downward speed.
    ASSERT_FALSE(g->collisions.empty());
    const Collision& first = g->collisions.front();
    EXPECT_EQ(first.gameObject, crate);
    EXPECT_EQ(first.rigidbody, rb);
    EXPECT_EQ(first.layer, 0);
    ASSERT_GT(first.contactCount(), 0);
    EXPECT_LT(first.getContact(0).normal.y, -0.9f);
    EXPECT_NEAR(first.getContact(0).point.y, 0.5f, 0.05f);
    EXPECT_LT(first.relativeVelocity.y, -1.0f);  // the crate moved down toward the ground
    EXPECT_TRUE(g->collisions.back().contacts.empty());  // exit
}

TEST(Contacts, TriggerEnterStayExitOnBothSidesAndNeedsABody) {
    PhysicsHarness p;
    std::vector<std::string> j;
    GameObject* zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    GameObject* wall = box("wall", {0, 0, 0}, {1, 1, 1});  // static inside static: no events
    GameObject* mover = ball("mover", {-5, 0, 0}, 0.25f);
    auto* rb = mover->addComponent<Rigidbody>();
    rb->setIsKinematic(true);
    probe(zone, "z", j);
    probe(mover, "m", j);
    probe(wall, "w", j);
    for (int i = 0; i <= 50; ++i) {  // moved by code through the zone and the wall in it
        mover->transform().setPosition({-5.0f + 0.2f * i, 0, 0});
        p.h.stepFrames(1);
    }
    EXPECT_EQ(collapsed(only(j, "z.")),
              (std::vector<std::string>{"z.triggerEnter mover", "z.triggerStay mover", "z.triggerExit mover"}));
    EXPECT_EQ(collapsed(only(j, "m.")),
              (std::vector<std::string>{"m.triggerEnter zone", "m.triggerStay zone", "m.triggerExit zone"}));
    EXPECT_TRUE(only(j, "w.").empty());  // kinematic against static: no collision

    // isTrigger switched at run time: a ball falls through the zone, then lands on it.
    j.clear();
    GameObject* drop = ball("drop", {0, 3, 0}, 0.25f);
    drop->addComponent<Rigidbody>();
    wall->setActive(false);
    p.h.stepSeconds(0.8);
    EXPECT_LT(drop->transform().position().y, 1.0f);
    EXPECT_FALSE(only(j, "z.triggerEnter drop").empty());
    zone->getComponent<BoxCollider>()->setIsTrigger(false);
    drop->transform().setPosition({0, 3, 0});
    drop->getComponent<Rigidbody>()->setVelocity(Vector3::zero);
    p.h.stepSeconds(1.0);
    EXPECT_NEAR(drop->transform().position().y, 1.25f, 0.05f);
    EXPECT_FALSE(only(j, "z.collisionEnter drop").empty());
}

TEST(Contacts, DisabledBehavioursHearInactiveObjectsDoNot) {
    PhysicsHarness p;
    std::vector<std::string> j;
    GameObject* ground = box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* crate = box("crate", {0, 1.2f, 0}, {1, 1, 1});
    crate->addComponent<Rigidbody>();
    probe(ground, "g", j)->setEnabled(false);
    probe(crate, "c", j);
    p.h.stepSeconds(0.5);
    EXPECT_FALSE(only(j, "g.collisionEnter crate").empty());
    j.clear();
    ground->setActive(false);
    p.h.stepSeconds(0.5);
    EXPECT_TRUE(only(j, "g.").empty());
    // The crate hears the end of the contact with the ground that left, then falls.
    EXPECT_EQ(only(j, "c.collisionExit"), (std::vector<std::string>{"c.collisionExit ground"}));
    EXPECT_LT(crate->transform().position().y, 0.5f);
}

// A contact handler that removes the other object in the same step: the removed one is told nothing.
TEST(Contacts, NoCallbacksForAnObjectRemovedInTheSameStep) {
    enum class Removal { Destroy, DestroyImmediate, Deactivate };
    for (Removal how : {Removal::Destroy, Removal::DestroyImmediate, Removal::Deactivate}) {
        SCOPED_TRACE(static_cast<int>(how));
        PhysicsHarness p;
        std::vector<std::string> j;
        GameObject* a = box("a", {0, 0, 0}, {1, 1, 1});
        GameObject* b = ball("b", {3, 0, 0}, 0.25f);
        auto* rb = b->addComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setVelocity({-20, 0, 0});
        auto* pa = probe(a, "a", j);
        auto* pb = probe(b, "b", j);
        bool done = false;
        // Whichever side hears first removes the other one.
        auto remover = [&, how](GameObject* victim) {
            return [&, how, victim](const std::string& ev, GameObject&) {
                if (ev != "collisionEnter" || done) return;
                if (how == Removal::Destroy) destroy(victim);
                else if (how == Removal::DestroyImmediate) destroyImmediate(victim);
                else victim->setActive(false);
                done = true;
            };
        };
        pa->hook = remover(b);
        pb->hook = remover(a);
        p.h.stepSeconds(0.5);
        ASSERT_FALSE(j.empty());
        const std::string survivor = j[0].substr(0, 2), other = survivor == "a." ? "b" : "a";
        EXPECT_EQ(j[0], survivor + "collisionEnter " + other);
        // Nothing for the removed side, ever; the survivor hears the end of a contact with an
        // object that still exists (deactivated), not with one that is gone.
        std::vector<std::string> expect{j[0]};
        if (how == Removal::Deactivate) expect.push_back(survivor + "collisionExit " + other);
        EXPECT_EQ(j, expect);
    }
}

TEST(Contacts, BodiesWriteBackAndFollowCodeMoves) {
    PhysicsHarness p;
    GameObject* g = ball("g", {0, 10, 0}, 0.5f);
    auto* rb = g->addComponent<Rigidbody>();
    p.h.stepSeconds(1.0);
    float y = g->transform().position().y;
    EXPECT_NEAR(y, 10 - 0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.3f);
    g->transform().setPosition({5, 20, 0});  // moved by code: picked up at the next step
    p.h.stepFrames(1);
    EXPECT_NEAR(g->transform().position().x, 5, 1e-3);
    EXPECT_GT(g->transform().position().y, 19.5f);
    EXPECT_LT(rb->velocity().y, -9.0f);  // velocity kept
    EXPECT_EQ(rb->worldCenterOfMass(), g->transform().position());

    // Rotation freezes: an off-centre push turns a free body, not a frozen one.
    GameObject* frozen = box("frozen", {20, 0, 0}, {1, 1, 1});
    GameObject* free = box("free", {30, 0, 0}, {1, 1, 1});
    for (GameObject* o : {frozen, free}) {
        auto* r = o->addComponent<Rigidbody>();
        r->setUseGravity(false);
        r->addTorque({0, 5, 0}, ForceMode::VelocityChange);
    }
    frozen->getComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezeRotation);
    frozen->getComponent<Rigidbody>()->addTorque({0, 5, 0}, ForceMode::VelocityChange);
    p.h.stepFrames(10);
    EXPECT_EQ(frozen->transform().rotation(), Quaternion::identity);
    EXPECT_GT(Quaternion::Angle(free->transform().rotation(), Quaternion::identity), 5.0f);
}

TEST(Forces, ModesAndMass) {
    struct Case {
        ForceMode mode;
        float mass;
        float expect;  // velocity after one 0.02 s step of a force of 10
    };
    const Case cases[] = {
        {ForceMode::Acceleration, 1, 0.2f},   {ForceMode::Acceleration, 50, 0.2f},
        {ForceMode::Force, 1, 0.2f},          {ForceMode::Force, 50, 0.004f},
        {ForceMode::Impulse, 2, 5.0f},        {ForceMode::VelocityChange, 50, 10.0f},
    };
    PhysicsHarness p(0.02);
    for (const Case& c : cases) {
        SCOPED_TRACE(str(static_cast<int>(c.mode), " mass ", c.mass));
        GameObject* g = ball("g", {0, 0, 0}, 0.5f);
        auto* rb = g->addComponent<Rigidbody>();
        rb->setMass(c.mass);
        rb->setUseGravity(false);
        rb->setDrag(0);
        rb->addForce({10, 0, 0}, c.mode);
        p.h.stepFrames(1);
        EXPECT_NEAR(rb->velocity().x, c.expect, 1e-4);
        destroyImmediate(g);
    }
    // The robots' control loop: an acceleration of (target - v) * gain every physics step moves
    // light and heavy bodies alike.
    struct Driver : Behaviour {
        Rigidbody* rb = nullptr;
        void fixedUpdate() override { rb->addForce((Vector3(3, 0, 0) - rb->velocity()) * 10.0f, ForceMode::Acceleration); }
    };
    Vector3 v[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* g = ball(str("r", i), {0, 0, 10.0f * i}, 0.5f);
        auto* rb = g->addComponent<Rigidbody>();
        rb->setMass(i == 0 ? 1.0f : 50.0f);
        rb->setUseGravity(false);
        g->addComponent<Driver>()->rb = rb;
    }
    p.h.stepFrames(10);
    for (int i = 0; i < 2; ++i) v[i] = GameObject::find(str("r", i))->getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v[0].x, v[1].x, 1e-4);
    EXPECT_GT(v[0].x, 1.0f);
}

// A 200 units/s projectile against a 1-unit-thick target: solid bodies stop at it; trigger
// projectiles (the game's bullets), whether flown by a body or moved by their script, report it.
// None passes unnoticed at 45 frames per second, nor a kinematic one (the game's missiles) on
// frames of a third of a second (the frame time's cap), which move it 67 units at once.
TEST(Contacts, FastProjectilesDoNotTunnel) {
    enum class Kind { SolidBody, TriggerBody, ScriptedTrigger, ScriptedKinematicTrigger };
    struct Mover : Behaviour {
        void update() override { transform().translate(Vector3(0, 0, 200) * Time::deltaTime(), Space::World); }
    };
    const struct {
        Kind kind;
        double frame;
    } cases[] = {{Kind::SolidBody, 1.0 / 45.0},
                 {Kind::TriggerBody, 1.0 / 45.0},
                 {Kind::ScriptedTrigger, 1.0 / 45.0},
                 {Kind::ScriptedKinematicTrigger, 1.0 / 45.0},
                 {Kind::ScriptedKinematicTrigger, 1.0 / 3.0}};
    for (const auto& c : cases) {
        const Kind kind = c.kind;
        SCOPED_TRACE(::testing::Message() << static_cast<int>(kind) << " at " << c.frame << " s");
        PhysicsHarness p(c.frame);
        std::vector<std::string> j;
        GameObject* wall = box("wall", {0, 0, 30}, {4, 4, 1}, layer("AIRobot"));
        if (kind == Kind::ScriptedTrigger) {  // a trigger without a body needs one on the other side
            auto* rb = wall->addComponent<Rigidbody>();
            rb->setUseGravity(false);
            rb->setConstraints(RigidbodyConstraints::FreezeAll);
        }
        probe(wall, "w", j);
        GameObject* shot = ball("shot", {0, 0, 0}, 0.1f, layer("PlayerBullet"));
        shot->getComponent<SphereCollider>()->setIsTrigger(kind != Kind::SolidBody);
        if (kind == Kind::ScriptedTrigger || kind == Kind::ScriptedKinematicTrigger) {
            shot->addComponent<Mover>();
            if (kind == Kind::ScriptedKinematicTrigger) shot->addComponent<Rigidbody>()->setIsKinematic(true);
        } else {
            auto* rb = shot->addComponent<Rigidbody>();
            rb->setUseGravity(false);
            rb->setVelocity({0, 0, 200});
        }
        probe(shot, "s", j);
        p.h.stepSeconds(1.0);
        const std::string ev = kind == Kind::SolidBody ? "collisionEnter" : "triggerEnter";
        EXPECT_EQ(only(j, "w." + ev), (std::vector<std::string>{"w." + ev + " shot"}));
        EXPECT_EQ(only(j, "s." + ev), (std::vector<std::string>{"s." + ev + " wall"}));
        if (kind == Kind::SolidBody) {
            EXPECT_LT(shot->transform().position().z, 29.6f);
        }
    }
}

// A shot placed ahead of where it was fired from (a bullet starts up to 2 units out of its muzzle):
// with its sweep start given, its first step meets a thin wall that stands between, once;
// without, the wall behind its start is never met.
TEST(Contacts, ABodyPlacedWithASweepStartMeetsWhatStandsBetween) {
    for (bool fromMuzzle : {true, false}) {
        SCOPED_TRACE(fromMuzzle);
        PhysicsHarness p(0.02);
        std::vector<std::string> j;
        probe(box("wall", {0, 0, 1}, {4, 4, 0.3f}, layer("Wall")), "w", j);
        GameObject* shot = ball("shot", {0, 0, 1.8f}, 0.4f, layer("PlayerBullet"));
        shot->getComponent<SphereCollider>()->setIsTrigger(true);
        auto* rb = shot->addComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setVelocity({0, 0, 200});
        if (fromMuzzle) rb->sweepFrom({0, 0, 0});
        p.h.stepSeconds(0.2);
        EXPECT_EQ(only(j, "w.triggerEnter").size(), fromMuzzle ? 1u : 0u);
    }
}

// The AI robots' case: an agent moves the transform of a robot whose body rests on the ground.
// The ground contact begins once and lasts while it walks, even across two ground pieces.
TEST(Contacts, RobotWalkedByCodeKeepsItsGroundContact) {
    PhysicsHarness p;
    std::vector<std::string> j;
    box("groundA", {0, -0.5f, 0}, {20, 1, 20}, layer("Ground"));
    box("groundB", {20, -0.5f, 0}, {20, 1, 20}, layer("Ground"));
    GameObject* robot = GameObject::create("robot");
    robot->setLayer(layer("AIRobot"));
    robot->transform().setPosition({0, 0.2f, 0});
    auto* cap = robot->addComponent<CapsuleCollider>();
    cap->setRadius(0.5f);
    cap->setHeight(2);
    cap->setCenter({0, 1, 0});
    auto* rb = robot->addComponent<Rigidbody>();
    rb->setMass(50);
    rb->setConstraints(RigidbodyConstraints::FreezeRotation);
    probe(robot, "r", j);
    p.h.stepSeconds(0.5);
    EXPECT_NEAR(robot->transform().position().y, 0, 0.05f);
    for (int i = 0; i < 120; ++i) {  // 2 s at 5 units/s, moved by code every frame
        Vector3 pos = robot->transform().position();
        robot->transform().setPosition({pos.x + 5.0f / 60.0f, pos.y, pos.z});
        p.h.stepFrames(1);
    }
    EXPECT_NEAR(robot->transform().position().x, 10, 0.1f);
    EXPECT_NEAR(robot->transform().position().y, 0, 0.05f);
    EXPECT_EQ(only(j, "r.collisionEnter"), (std::vector<std::string>{"r.collisionEnter groundA", "r.collisionEnter groundB"}));
    EXPECT_TRUE(only(j, "r.collisionExit").empty());
}

// The counts a benchmark reports of a step: every touching pair, and those with a mesh on one
// side, a projectile's trigger (kept out of Bullet's trees) against a mesh among them.
TEST(Contacts, TheStepCountsItsPairsAndThoseWithAMesh) {
    PhysicsHarness p;
    box("slab", {0, 0, 0}, {10, 1, 10}, layer("Ground"));
    box("crate", {0, 1.5f, 0}, {1, 1, 1})->addComponent<Rigidbody>();
    GameObject* rock = GameObject::create("rock");
    rock->transform().setPosition({30, 0, 0});
    rock->transform().setLocalScale({10, 1, 10});
    rock->addComponent<MeshCollider>();  // the unit cube as a mesh
    ball("ball", {30, 1.5f, 0}, 0.5f)->addComponent<Rigidbody>();
    GameObject* shot = ball("shot", {33, 0.6f, 0}, 0.5f);
    shot->getComponent<SphereCollider>()->setIsTrigger(true);
    shot->addComponent<Rigidbody>()->setUseGravity(false);
    p.h.stepSeconds(1.0);
    EXPECT_EQ(p.h.engine().module<PhysicsModule>()->contactPairCount(), 3u);
    EXPECT_EQ(p.h.engine().module<PhysicsModule>()->meshContactPairCount(), 2u);
}
