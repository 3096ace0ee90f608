/*
 * Pins down when coroutines and delayed calls run, pause and end. One behaviour supplies the
 * sequences and writes what happens into its log and tick counter; the tests start them, step the
 * harness by frames or seconds and compare the result. A sequence runs up to its first wait inside
 * startCoroutine, and later steps come from the engine's frame loop. Disabling the component
 * leaves sequences and delayed calls running, while deactivating the object ends both for good.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "core/Engine.h"
#include "core/Time.h"
#include "harness/Harness.h"

using namespace hv;
using namespace hv::test;

namespace {
// Holds the sequences under test. Log order is the evidence for call order, so each step that
// matters pushes one entry.
class Sequencer : public Behaviour {
public:
    std::vector<std::string> log;
    int ticks = 0;
    bool deactivateOnSecondStep = false;

    Coroutine ticker() {
        for (;;) {
            ++ticks;
            // ticks is raised before the check, so with the flag set the object goes inactive in
            // the second step: the first frame after the start.
            if (deactivateOnSecondStep && ticks == 2) {
                gameObject().setActive(false);
                log.push_back("after deactivate");  // the step finishes
            }
            // This wait hands control back to the engine; without it the endless loop would never
            // let the first step return.
            co_await nextFrame();
        }
    }
    Coroutine timed() {
        log.push_back("begin");
        co_await seconds(1.0f);
        log.push_back(str("game ", Time::time()));
        // The real-time wait begins only once the game-time wait is over, so the two run one after
        // the other.
        co_await realSeconds(1.0f);
        log.push_back(str("real ", Time::realtimeSinceStartup()));
    }
    Coroutine child(int n) {
        log.push_back(str("child ", n));
        co_await nextFrame();
        log.push_back(str("child done ", n));
    }
    Coroutine parent() {
        log.push_back("parent");
        // Awaiting another coroutine runs it at once up to its own first wait; the parent goes on
        // only after the child has finished.
        co_await child(1);
        co_await child(2);
        log.push_back("parent done");
    }
    Coroutine frameEnd() {
        co_await endOfFrame();
        log.push_back("endOfFrame");
    }
    bool logLate = false;
    void lateUpdate() override {
        if (logLate) log.push_back("lateUpdate");
    }
    void awake() override {
        // invoke and invokeRepeating find a call by the name bound here. An unbound name is logged
        // and nothing is scheduled.
        bindInvoke("spawn", [this] { log.push_back(str("spawn ", Time::time())); });
        bindInvoke("tick", [this] { ++ticks; });
    }
};
}  // namespace
HV_REGISTER_COMPONENT(Sequencer);

TEST(Sequences, FirstStepRunsInsideStartAndTheRestEachFrame) {
    hv::testing::Harness h;
    auto* s = GameObject::create("s")->addComponent<Sequencer>();
    s->startCoroutine(s->ticker());
    EXPECT_EQ(s->ticks, 1);
    // One step inside startCoroutine plus one for each of three frames makes 4.
    h.stepFrames(3);
    EXPECT_EQ(s->ticks, 4);
}

TEST(Sequences, SurviveDisableAndEndOnDeactivationAtTheirNextWait) {
    hv::testing::Harness h;
    auto* s = GameObject::create("s")->addComponent<Sequencer>();
    s->startCoroutine(s->ticker());
    s->setEnabled(false);
    h.stepFrames(2);
    EXPECT_EQ(s->ticks, 3);  // still running while disabled
    s->gameObject().setActive(false);
    h.stepFrames(2);
    EXPECT_EQ(s->ticks, 3);
    s->gameObject().setActive(true);
    h.stepFrames(2);
    EXPECT_EQ(s->ticks, 3);  // reactivation does not revive it
    EXPECT_EQ(h.engine().runningTaskCount(), 0u);

    // A step that deactivates its own object finishes, then the sequence ends.
    auto* d = GameObject::create("d")->addComponent<Sequencer>();
    d->deactivateOnSecondStep = true;
    d->startCoroutine(d->ticker());
    h.stepFrames(3);
    EXPECT_EQ(d->ticks, 2);
    EXPECT_EQ(d->log, (std::vector<std::string>{"after deactivate"}));
    EXPECT_EQ(h.engine().runningTaskCount(), 0u);
}

TEST(Sequences, EndWhenTheObjectIsDestroyedAndCanBeStopped) {
    hv::testing::Harness h;
    auto* s = GameObject::create("s")->addComponent<Sequencer>();
    CoroutineHandle handle = s->startCoroutine(s->ticker());
    EXPECT_TRUE(handle.running());
    s->stopCoroutine(handle);
    EXPECT_FALSE(handle.running());
    h.stepFrames(1);
    EXPECT_EQ(s->ticks, 1);
    s->startCoroutine(s->ticker());
    Object::destroy(&s->gameObject());
    h.stepFrames(3);
    EXPECT_EQ(h.engine().runningTaskCount(), 0u);
}

TEST(Sequences, GameSecondsStopWithTimeScaleRealSecondsDoNot) {
    hv::testing::HarnessOptions o;
    o.frameTime = 0.1;
    hv::testing::Harness h(o);
    auto* s = GameObject::create("s")->addComponent<Sequencer>();
    s->startCoroutine(s->timed());
    // With frames of 0.1 s, the extra 0.05 s keeps the end of the one-second wait clear of
    // rounding. By then "begin" and the game entry are logged, and the real-time wait has just
    // begun.
    h.stepSeconds(1.05);
    ASSERT_EQ(s->log.size(), 2u);
    Time::setTimeScale(0.0f);
    h.stepSeconds(1.05);
    EXPECT_EQ(s->log.size(), 3u);  // real seconds run on while game time stands still
    // The time scale is static, so it is put back for whatever runs next.
    Time::setTimeScale(1.0f);
}

TEST(Sequences, NestedSequencesAndEndOfFrame) {
    hv::testing::Harness h;
    auto* s = GameObject::create("s")->addComponent<Sequencer>();
    s->logLate = true;
    s->startCoroutine(s->parent());
    EXPECT_EQ(s->log, (std::vector<std::string>{"parent", "child 1"}));
    // This frame logs "child done 1", "child 2" and "lateUpdate", which the clear below drops. The
    // second child starts in the same frame in which the first one ends.
    h.stepFrames(1);
    s->log.clear();
    h.stepFrames(2);
    // Sequences waiting for the next frame resume before lateUpdate. The second "lateUpdate"
    // belongs to a frame in which no sequence was left.
    EXPECT_EQ(s->log, (std::vector<std::string>{"child done 2", "parent done", "lateUpdate", "lateUpdate"}));
    s->log.clear();
    s->startCoroutine(s->frameEnd());
    h.stepFrames(1);
    EXPECT_EQ(s->log, (std::vector<std::string>{"lateUpdate", "endOfFrame"}));
}

TEST(Sequences, AwaitingAnAsyncOperation) {
    hv::testing::Harness h;
    struct Waiter : Behaviour {
        bool done = false;
        AsyncOp op = std::make_shared<AsyncOperation>();
        Coroutine run() {
            co_await op;
            done = true;
        }
    };
    auto* w = GameObject::create("w")->addComponent<Waiter>();
    w->startCoroutine(w->run());
    // The wait has no time limit of its own: frames pass, and done stays false until finish is
    // called.
    h.stepFrames(3);
    EXPECT_FALSE(w->done);
    w->op->finish();
    h.stepFrames(1);
    EXPECT_TRUE(w->done);
}

TEST(DelayedCalls, RunByNameAndCancelByName) {
    hv::testing::HarnessOptions o;
    o.frameTime = 0.1;
    hv::testing::Harness h(o);
    auto* s = GameObject::create("s")->addComponent<Sequencer>();
    s->invoke("spawn", 0.5f);
    EXPECT_TRUE(s->isInvoking("spawn"));
    // A second call under the same name is added beside the first. cancelInvoke removes both, so
    // neither the 0.3 s nor the 0.5 s call shows up in the second that follows.
    s->invoke("spawn", 0.3f);
    s->cancelInvoke("spawn");
    EXPECT_FALSE(s->isInvoking("spawn"));
    h.stepSeconds(1.0);
    EXPECT_TRUE(s->log.empty());

    s->log.clear();
    s->invoke("spawn", 0.2f);
    s->invokeRepeating("tick", 0.0f, 0.25f);
    s->setEnabled(false);  // delayed calls run on while disabled
    h.stepSeconds(1.0);
    ASSERT_EQ(s->log.size(), 1u);
    EXPECT_EQ(s->log[0].rfind("spawn ", 0), 0u);
    // Repeats are due at 0, 0.25, 0.5 and 0.75 s, with one more near 1.0 s. Calls can only run on
    // 0.1 s frames, so the count may be off by one.
    EXPECT_NEAR(s->ticks, 4, 1);
    s->gameObject().setActive(false);  // deactivation ends them
    EXPECT_FALSE(s->isInvoking("tick"));
    // Taken after the deactivation, so any repeat that came back with the object would show as a
    // difference.
    int ticks = s->ticks;
    s->gameObject().setActive(true);
    h.stepSeconds(1.0);
    EXPECT_EQ(s->ticks, ticks);

    hv::testing::LogCapture log;
    s->invoke("nothing", 0.1f);
    EXPECT_TRUE(log.contains("nothing"));
    EXPECT_FALSE(s->isInvoking("nothing"));
}
