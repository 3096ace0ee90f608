// The solver takes a body's contacts in an order of their own: what else comes and goes in the
// world (shots and their triggers' contacts, bodies far away) must not change how bodies move.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PhysicsTestUtil.h"

namespace hv::test {
namespace {

struct Pose {
    Vector3 p;
    Quaternion q;
};

// A stack of boxes on the ground and one sliding into it, with bodies far away created before
// them. With churn, the far bodies are destroyed one by one (Bullet fills each hole in its object
// list with the last object: the stack's boxes change places) and shots fly through the stack,
// their triggers' contacts made and released among the boxes' own.
std::vector<Pose> play(bool churn) {
    PhysicsHarness p(0.02);
    std::vector<GameObject*> far;
    for (int i = 0; i < 4; ++i) {
        GameObject* g = box("far", {200.0f + 5.0f * static_cast<float>(i), 0, 0}, {1, 1, 1});
        g->addComponent<Rigidbody>()->setUseGravity(false);
        far.push_back(g);
    }
    box("ground", {0, -0.5f, 0}, {40, 1, 40}, layer("Ground"));
    std::vector<Rigidbody*> stack;
    const Vector3 at[] = {{0, 0.5f, 0}, {0.2f, 1.5f, 0.1f}, {-0.15f, 2.5f, -0.1f}, {3.0f, 0.5f, 0}};
    for (Vector3 pos : at) {
        GameObject* g = box("box", pos, {1, 1, 1});
        stack.push_back(g->addComponent<Rigidbody>());
    }
    stack.back()->setVelocity({-4, 0, 0});
    for (int step = 0; step < 150; ++step) {
        if (churn && step % 10 == 5 && !far.empty()) {
            destroy(far.back());
            far.pop_back();
        }
        if (churn && step % 3 == 0) {
            GameObject* shot = ball("shot", {-6, 0.3f + 0.4f * static_cast<float>(step % 7), 0}, 0.4f);
            shot->getComponent<SphereCollider>()->setIsTrigger(true);
            auto* rb = shot->addComponent<Rigidbody>();
            rb->setUseGravity(false);
            rb->setVelocity({25, 0, 0});
            destroy(shot, 0.5f);
        }
        p.h.engine().step();
    }
    std::vector<Pose> out;
    for (Rigidbody* rb : stack) out.push_back({rb->position(), rb->rotation()});
    return out;
}

TEST(SolverOrder, BodiesMoveTheSameWhateverElseComesAndGoes) {
    std::vector<Pose> calm = play(false), busy = play(true);
    ASSERT_EQ(calm.size(), busy.size());
    for (size_t i = 0; i < calm.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::memcmp(&calm[i].p, &busy[i].p, sizeof(Vector3)), 0) << calm[i].p.toString() << " / " << busy[i].p.toString();
        EXPECT_EQ(std::memcmp(&calm[i].q, &busy[i].q, sizeof(Quaternion)), 0);
    }
    EXPECT_LT(calm[1].p.y, 2.0f);  // the stack stood and was struck, not frozen in the air
}

}  // namespace
}  // namespace hv::test
