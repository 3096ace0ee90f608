/*
 * Steps an engine frame by frame and checks in which order component callbacks run and how the
 * clock advances. Recorder components write "label.event" entries to the shared journal, which is
 * cleared just before the action under test so that set-up entries drop out. Waking and enabling
 * happen at once, inside addComponent, setActive, setEnabled or instantiate, whereas start, update
 * and lateUpdate wait for stepFrames. Two small components defined here look at the engine from
 * within awake.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "core/Engine.h"
#include "core/Time.h"
#include "harness/Harness.h"

using namespace hv;
using namespace hv::test;

namespace {
// Adds a second recorder to its own object from awake, to check the order inside addComponent.
class Spawner : public Behaviour {
public:
    void awake() override {
        journal().push_back("spawner.awake");
        auto* r = gameObject().addComponent<Recorder>();
        // Reading the label through the returned pointer also shows that the nested addComponent
        // gave back a usable component.
        journal().push_back("spawner.added " + r->label);
    }
};
HV_REGISTER_COMPONENT(Spawner);

// Counts the recorders below it when it wakes.
class Gatherer : public Behaviour {
public:
    size_t found = 0;
    // The search skips inactive objects, so the count tells which children were already active at
    // the moment of waking.
    void awake() override { found = gameObject().getComponentsInChildren<Recorder>().size(); }
};
HV_REGISTER_COMPONENT(Gatherer);
}  // namespace

TEST(Lifecycle, AwakeAndOnEnableRunInsideAddComponentAndInstantiate) {
    hv::testing::Harness h;
    journal().clear();
    GameObject* g = GameObject::create("g");
    g->addComponent<Spawner>();
    // The recorder's awake and onEnable ran inside the spawner's awake, before it returned.
    EXPECT_EQ(journal(), (std::vector<std::string>{"spawner.awake", "r.awake", "r.onEnable", "spawner.added r"}));

    journal().clear();
    GameObject* copy = instantiate(*g);
    ASSERT_NE(copy, nullptr);
    // Copies: spawner awake adds one more recorder, then the copied recorder wakes.
    EXPECT_EQ(journal().front(), "spawner.awake");
    EXPECT_EQ(copy->getComponents<Recorder>().size(), 2u);
}

TEST(Lifecycle, InactiveObjectsWakeAtFirstActivation) {
    hv::testing::Harness h;
    journal().clear();
    GameObject* g = GameObject::create("g");
    // Switched off before the component is added; on an active object awake would run inside
    // addComponent.
    g->setActive(false);
    auto* r = g->addComponent<Recorder>();
    // The label is set after addComponent and still shows up in "x.awake", which proves that awake
    // had not run yet.
    r->label = "x";
    EXPECT_TRUE(journal().empty());
    h.stepFrames(2);
    EXPECT_TRUE(journal().empty());
    g->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"x.awake", "x.onEnable"}));
}

TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    hv::testing::Harness h;
    GameObject* g = GameObject::create("g");
    auto* r = g->addComponent<Recorder>();
    r->label = "a";
    // Drops the awake and onEnable entries, which were written during addComponent, before the
    // label became "a".
    journal().clear();
    h.stepFrames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate", "a.update", "a.lateUpdate"}));

    // Disabled before its first frame: no start until enabled, then start before update.
    auto* late = GameObject::create("late")->addComponent<Recorder>();
    late->label = "b";
    late->setEnabled(false);
    journal().clear();
    h.stepFrames(1);
    // The first recorder goes on updating, so the journal is not empty; only entries that begin
    // with "b." are ruled out.
    for (auto& s : journal()) EXPECT_EQ(s.rfind("b.", 0), std::string::npos) << s;
    late->setEnabled(true);
    journal().clear();
    h.stepFrames(1);
    auto& j = journal();
    // Gives the journal's size for an entry that is absent, so a missing "b.start" cannot pass as
    // the earlier one.
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("b.start"), pos("b.update"));
}

TEST(Lifecycle, DisabledBehaviourGetsNoUpdatesAndTogglesEnableCallbacks) {
    hv::testing::Harness h;
    auto* r = GameObject::create("g")->addComponent<Recorder>();
    r->label = "d";
    h.stepFrames(1);
    journal().clear();
    r->setEnabled(false);
    h.stepFrames(3);
    EXPECT_EQ(journal(), (std::vector<std::string>{"d.onDisable"}));
    journal().clear();
    // The behaviour is already disabled, so switching its object off must not bring a second
    // onDisable.
    r->gameObject().setActive(false);
    r->setEnabled(true);  // object inactive: no onEnable yet
    EXPECT_TRUE(journal().empty());
    // onEnable needs both the behaviour enabled and its object active; this call makes the second
    // condition true.
    r->gameObject().setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"d.onEnable"}));
}

TEST(Lifecycle, FixedStepsPerFrameFollowTheFrameRate) {
    struct Case { double fps; int frames; int steps; };
    // Frames equal the rate, so each case lasts one second: 1 / 0.02 = 50 steps. At 45 fps some
    // frames must run two steps, at 100 fps some run none.
    for (Case c : {Case{45, 45, 50}, Case{60, 60, 50}, Case{30, 30, 50}, Case{100, 100, 50}}) {
        hv::testing::HarnessOptions o;
        o.frameTime = 1.0 / c.fps;
        hv::testing::Harness h(o);
        auto* r = GameObject::create("g")->addComponent<Recorder>();
        h.stepFrames(1);  // start
        r->fixedSteps = 0;
        h.stepFrames(c.frames);
        // Time left over from the first frame can move one step into or out of the counted second,
        // hence the tolerance of 1.
        EXPECT_NEAR(r->fixedSteps, c.steps, 1) << c.fps << " fps";
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    }
}

TEST(Lifecycle, TimeScaleAndTheDeltaCap) {
    hv::testing::HarnessOptions o;
    o.frameTime = 1.0;  // a long stall
    hv::testing::Harness h(o);
    h.stepFrames(1);
    // The scaled delta is capped at a third of a second, while the unscaled one reports the whole
    // stall.
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f, 1e-5f);
    h.engine().setFrameTime(0.1);
    Time::setTimeScale(0.5f);
    float t0 = Time::time(), r0 = Time::realtimeSinceStartup();
    h.stepFrames(10);
    // Ten frames of 0.1 s at half speed advance game time by 0.5 s and real time by 1 s.
    EXPECT_NEAR(Time::time() - t0, 0.5f, 1e-4f);
    EXPECT_NEAR(Time::realtimeSinceStartup() - r0, 1.0f, 1e-4f);
    Time::setTimeScale(0.0f);
    t0 = Time::time();
    h.stepFrames(5);
    EXPECT_EQ(Time::time(), t0);
    // Frames still count while time is stopped: 1 + 10 + 5 = 16.
    EXPECT_EQ(Time::frameCount(), 16);
    // The scale is static, so it is put back for whatever runs next.
    Time::setTimeScale(1.0f);
}

TEST(Lifecycle, AParentsAwakeSeesItsActiveChildren) {
    hv::testing::Harness h;
    GameObject* parent = GameObject::create("parent");
    parent->setActive(false);
    for (int i = 0; i < 3; ++i) {
        GameObject* c = GameObject::create("child");
        c->transform().setParent(&parent->transform());
        c->addComponent<Recorder>();
        if (i == 2) c->setActive(false);
    }
    auto* g = parent->addComponent<Gatherer>();
    // The Gatherer wakes inside this call, so its children must already count as active by then.
    parent->setActive(true);
    EXPECT_EQ(g->found, 2u);  // the inactive child is not counted
    GameObject* copy = instantiate(*parent);
    EXPECT_EQ(copy->getComponent<Gatherer>()->found, 2u);
}
