#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "core/Time.h"
#include "render/LineRenderer.h"
#include "render/ParticleSystem.h"

using namespace hv;
using namespace hv::test;

namespace {

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(installRenderer(h, RenderBackend::Null), nullptr);
        makeCamera({0, 0, -10}, {0, 0, 0});
    }
    ParticleSystem* makeSystem(bool playOnAwake) {
        GameObject* g = GameObject::create("Sparks");
        g->setActive(false);
        auto* p = g->addComponent<ParticleSystem>();
        p->setPlayOnAwake(playOnAwake);
        p->setEmissionRate(0);
        p->setStartLifetime(1.0f);
        p->setStartSpeed(2.0f);
        p->setLoop(false);
        p->setDuration(1.0f);
        g->setActive(true);
        return p;
    }
    hv::testing::Harness h;  // 60 frames a second
};

}  // namespace

TEST_F(Effects, ParticleBurstsLiveTheirLifetimeScaledByPlaybackSpeed) {
    ParticleSystem* p = makeSystem(false);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
    p->emit(25);
    EXPECT_EQ(p->particleCount(), 25);
    EXPECT_FALSE(p->isPlaying());  // emitting a burst does not start the system
    h.stepSeconds(0.5);
    EXPECT_EQ(p->particleCount(), 25);
    // Particles move with their speed: all have left the origin.
    for (const auto& q : p->particles()) EXPECT_GT(p->worldPosition(q).magnitude(), 0.5f);
    h.stepSeconds(0.6);
    EXPECT_EQ(p->particleCount(), 0);

    // Twice the playback speed: a 1 s lifetime ends after 0.5 s.
    p->setPlaybackSpeed(2.0f);
    p->emit(10);
    h.stepSeconds(0.4);
    EXPECT_EQ(p->particleCount(), 10);
    h.stepSeconds(0.15);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(Effects, PlayStopAndEmissionOverTime) {
    ParticleSystem* p = makeSystem(false);
    p->setEmissionRate(30);
    p->setLoop(true);
    p->play();
    EXPECT_TRUE(p->isPlaying());
    h.stepSeconds(1.0);
    EXPECT_NEAR(p->particleCount(), 30, 2);
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isAlive());
    h.stepSeconds(1.1);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());

    // A one-shot system with a burst plays once and ends by itself.
    p->setLoop(false);
    p->setEmissionRate(0);
    p->bursts().push_back({0.0f, 12});
    p->play();
    h.stepFrames(1);
    EXPECT_EQ(p->particleCount(), 12);
    h.stepSeconds(1.5);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);

    // stop with clear removes live particles at once.
    p->play();
    h.stepFrames(1);
    p->stop(true, true);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(Effects, PlayOnAwakeAndChildren) {
    GameObject* root = GameObject::create("Effect");
    root->setActive(false);
    auto* a = root->addComponent<ParticleSystem>();
    GameObject* child = GameObject::create("Child");
    child->transform().setParent(&root->transform());
    auto* b = child->addComponent<ParticleSystem>();
    a->setPlayOnAwake(false);
    b->setPlayOnAwake(false);
    root->setActive(true);
    EXPECT_FALSE(a->isPlaying());
    a->play();  // with children
    EXPECT_TRUE(b->isPlaying());
    a->stop(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    // Pausing freezes the particles.
    b->emit(3);
    b->pause();
    const Vector3 before = b->worldPosition(b->particles()[0]);
    h.stepFrames(5);
    EXPECT_TRUE(b->worldPosition(b->particles()[0]) == before);
    b->play();
    h.stepFrames(1);
    EXPECT_FALSE(b->worldPosition(b->particles()[0]) == before);
    // The default system plays when activated.
    auto* c = GameObject::create("Auto")->addComponent<ParticleSystem>();
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(Effects, TrailsDropOldPointsAndClear) {
    GameObject* g = GameObject::create("Bullet");
    auto* t = g->addComponent<TrailRenderer>();
    t->setTime(0.5f);
    t->setMinVertexDistance(0.1f);
    for (int i = 0; i < 30; ++i) {  // 0.5 s at 1 unit a frame
        g->transform().setPosition({static_cast<float>(i), 0, 0});
        h.stepFrames(1);
    }
    // Points span at most the last 0.5 s (about 30 frames' worth is too many).
    EXPECT_GE(t->positionCount(), 25);
    EXPECT_LE(t->positionCount(), 32);
    for (int i = 0; i < 30; ++i) {
        g->transform().setPosition({29.0f + i, 0, 0});
        h.stepFrames(1);
    }
    EXPECT_GT(t->points().front().position.x, 28.0f);
    EXPECT_TRUE(t->points().back().position == Vector3(58, 0, 0));
    t->clear();
    EXPECT_EQ(t->positionCount(), 0);
    // A still object does not pile up points.
    h.stepFrames(20);
    EXPECT_EQ(t->positionCount(), 1);
    EXPECT_TRUE(t->bounds().center == Vector3(58, 0, 0));
}

TEST_F(Effects, LinesTakePointsInWorldOrLocalSpace) {
    GameObject* g = GameObject::create("Beam");
    g->transform().setPosition({0, 0, 5});
    auto* l = g->addComponent<LineRenderer>();
    l->setPositionCount(2);
    l->setPosition(0, {0, 0, 0});
    l->setPosition(1, {0, 0, 10});
    l->setPosition(7, {9, 9, 9});  // out of range: ignored
    l->setWidth(2.0f, 2.3f);
    EXPECT_EQ(l->positionCount(), 2);
    EXPECT_TRUE(l->getPosition(7) == Vector3::zero);
    EXPECT_NEAR(l->bounds().size().z, 10 + 2.3f, 1e-4f);
    l->setUseWorldSpace(false);
    EXPECT_TRUE(l->worldPoint(1) == Vector3(0, 0, 15));
    h.stepFrames(1);
    EXPECT_TRUE(l->isVisible());
    // A hidden line (disabled) is invisible.
    l->setEnabled(false);
    h.stepFrames(1);
    EXPECT_FALSE(l->isVisible());
}
