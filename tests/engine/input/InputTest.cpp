/*
 * Drives the input system with scripted or fed events and checks what game code reads in each
 * frame. Events wait until a frame is stepped, and that frame then shows the phase, button edge or
 * key edge. Two events of one finger or key are spread over two frames, so a quick press is never
 * lost. The platform decides how mouse and touch stand in for each other, so tests that depend on
 * it set it first. The last test runs without the input module.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "input/Input.h"
#include "platform/Application.h"

using namespace hv;

namespace {

// Sets the platform for one scope. The saved member is initialised before the constructor body
// runs, so it holds the old value, and the destructor restores it even when an ASSERT leaves the
// test early.
struct PlatformGuard {
    RuntimePlatform saved = Application::platform();
    explicit PlatformGuard(RuntimePlatform p) { Application::setPlatform(p); }
    ~PlatformGuard() { Application::setPlatform(saved); }
};

class InputTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the harness and its engine already exist when
    // the module is added.
    InputTest() { h.engine().addModule(std::make_unique<InputModule>()); }
    hv::testing::Harness h;
};

struct Seen {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

}  // namespace

TEST_F(InputTest, ScriptedDragGivesPhasesAndDeltas) {
    PlatformGuard android(RuntimePlatform::Android);
    // Three moves from (100,200) to (160,170) give (20,-10) each. With hold set the finger stays
    // down after the last one.
    ScriptedInput::drag({100, 200}, {160, 170}, 3, 4, /*hold=*/true);
    std::vector<Seen> seen;
    // Five frames cover one Began, three Moved and one Stationary.
    for (int f = 0; f < 5; ++f) {
        h.stepFrames(1);
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << f;
        Touch t = Input::getTouch(0);
        EXPECT_EQ(t.fingerId, 4);
        // The raw position stays where the finger went down, however far it is dragged.
        EXPECT_EQ(t.rawPosition, Vector2(100, 200));
        seen.push_back({t.phase, t.position, t.deltaPosition});
    }
    ScriptedInput::release({160, 170}, 4);
    h.stepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    seen.push_back({Input::getTouch(0).phase, Input::getTouch(0).position, Input::getTouch(0).deltaPosition});

    const std::vector<Seen> want = {
        {TouchPhase::Began, {100, 200}, {0, 0}},     {TouchPhase::Moved, {120, 190}, {20, -10}},
        {TouchPhase::Moved, {140, 180}, {20, -10}},  {TouchPhase::Moved, {160, 170}, {20, -10}},
        {TouchPhase::Stationary, {160, 170}, {0, 0}}, {TouchPhase::Ended, {160, 170}, {0, 0}},
    };
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].phase, want[i].phase) << "frame " << i;
        EXPECT_EQ(seen[i].position, want[i].position) << "frame " << i;
        EXPECT_EQ(seen[i].delta, want[i].delta) << "frame " << i;
    }
    h.stepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::getTouch(0).fingerId, -1);  // out of range reads empty
}

TEST_F(InputTest, TwoFingersKeepTheirOrderAndAQuickTapSpansTwoFrames) {
    // Both events of a tap fed within one frame: Began this frame, Ended the next.
    Input::feedTouch(1, TouchPhase::Began, {10, 10});
    Input::feedTouch(2, TouchPhase::Began, {500, 300});
    Input::feedTouch(1, TouchPhase::Ended, {10, 10});
    // Different fingers may begin in the same frame. Only the second event of finger 1 has to wait
    // for the next.
    h.stepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(1).fingerId, 2);
    h.stepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // An ended finger keeps its place for its last frame; finger 2 moves up to index 0 only in the
    // frame after.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Stationary);
    h.stepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 2);

    Input::setMultiTouchEnabled(false);
    Input::feedTouch(3, TouchPhase::Began, {50, 50});
    h.stepFrames(1);
    EXPECT_EQ(Input::touchCount(), 1);  // only the first finger
    EXPECT_EQ(Input::getTouch(0).fingerId, 2);
    Input::setMultiTouchEnabled(true);

    // Lost focus cancels the held fingers.
    Input::feedFocusLost();
    h.stepFrames(1);
    // Finger 3 went down while multi-touch was off. It was hidden, not dropped, so it is cancelled
    // here along with finger 2.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Canceled);
    h.stepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondQuickTapNearTheFirstCountsTwo) {
    ScriptedInput::tap({300, 300}, 0);
    // Three frames let the first tap begin, end and disappear before the second one starts.
    h.stepFrames(3);
    ScriptedInput::tap({305, 298}, 0);
    h.stepFrames(1);
    EXPECT_EQ(Input::getTouch(0).tapCount, 2);
    // After a second's pause a tap on the very same spot counts as one again, so time matters as
    // well as distance.
    h.stepSeconds(1.0);
    ScriptedInput::tap({305, 298}, 0);
    h.stepFrames(1);
    EXPECT_EQ(Input::getTouch(0).tapCount, 1);
}

TEST_F(InputTest, MouseActsAsFingerZeroOnTheDesktop) {
    PlatformGuard desktop(RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Input::touchSupported());
    // Two moves from x = 10 to x = 30, so the pointer is at 20 in the second frame.
    ScriptedInput::mouseDrag({10, 20}, {30, 20}, 2);
    std::vector<TouchPhase> phases;
    std::vector<bool> downs, helds, ups;
    for (int f = 0; f < 5; ++f) {
        h.stepFrames(1);
        // Canceled only marks a frame without a touch here; the drag itself never gives that
        // phase.
        phases.push_back(Input::touchCount() ? Input::getTouch(0).phase : TouchPhase::Canceled);
        if (Input::touchCount()) { EXPECT_EQ(Input::getTouch(0).fingerId, 0); }
        downs.push_back(Input::getMouseButtonDown(0));
        helds.push_back(Input::getMouseButton(0));
        ups.push_back(Input::getMouseButtonUp(0));
        if (f == 1) {
            EXPECT_EQ(Input::getTouch(0).deltaPosition, Vector2(10, 0));
            EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(20, 20));
        }
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Ended, TouchPhase::Canceled /* none */}));
    EXPECT_EQ(downs, (std::vector<bool>{true, false, false, false, false}));
    // In the release frame the button already reads as not held, while its up edge is true for
    // that frame alone.
    EXPECT_EQ(helds, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(ups, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(Input::touchCount(), 0);

    // Other buttons are not fingers.
    ScriptedInput::click({5, 5}, 1);
    h.stepFrames(1);
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FirstTouchDrivesMouseButtonZero) {
    PlatformGuard android(RuntimePlatform::Android);
    EXPECT_TRUE(Input::touchSupported());
    ScriptedInput::tap({40, 50}, 7);
    // On a touch platform the first finger also works button 0, whatever its id: here it is 7.
    h.stepFrames(1);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(40, 50));
    ASSERT_EQ(Input::touchCount(), 1);  // the simulated mouse is not reported again as a finger
    h.stepFrames(1);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    h.stepFrames(1);
    EXPECT_FALSE(Input::getMouseButtonUp(0));
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    // Held for two frames: down in the first, still held in the second, up in the third, nothing
    // in the fourth.
    ScriptedInput::keyPress(KeyCode::Escape, 2);
    struct F {
        bool down, held, up, any;
    };
    std::vector<F> want = {{true, true, false, true}, {false, true, false, true}, {false, false, true, false},
                           {false, false, false, false}};
    for (size_t i = 0; i < want.size(); ++i) {
        h.stepFrames(1);
        // The press was made with Escape and is read through BackKey, so both must answer alike.
        EXPECT_EQ(Input::getKeyDown(BackKey), want[i].down) << i;
        EXPECT_EQ(Input::getKey(KeyCode::Escape), want[i].held) << i;
        EXPECT_EQ(Input::getKeyUp(KeyCode::Escape), want[i].up) << i;
        EXPECT_EQ(Input::anyKey(), want[i].any) << i;
    }
    // Press and release within one frame: down now, up next frame; repeats are ignored.
    Input::feedKey(KeyCode::Space, true);
    // A second press without a release between is ignored, so it does not push the release back a
    // frame.
    Input::feedKey(KeyCode::Space, true);
    Input::feedKey(KeyCode::Space, false);
    h.stepFrames(1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Space));
    h.stepFrames(1);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
    h.stepFrames(1);
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Space));
}

// A press taken by a layer over the game (an advert's card) is gone for everyone after it in that
// frame; the key still reads held, and the next press is seen again.
TEST_F(InputTest, AKeyPressTakenInItsFrameReadsAsNotPressed) {
    ScriptedInput::keyPress(KeyCode::Escape, 2);
    h.stepFrames(1);
    EXPECT_FALSE(Input::takeKeyDown(KeyCode::Space)) << "not pressed";
    EXPECT_TRUE(Input::takeKeyDown(BackKey));
    EXPECT_FALSE(Input::takeKeyDown(BackKey)) << "taken once";
    EXPECT_FALSE(Input::getKeyDown(BackKey));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::getKey(BackKey));
    // The first frame was the press, so two more pass through the held frame to the release.
    // Taking the press does not hide the key's up edge.
    h.stepFrames(2);
    EXPECT_TRUE(Input::getKeyUp(BackKey));
    ScriptedInput::keyPress(KeyCode::Escape);
    h.stepFrames(1);
    EXPECT_TRUE(Input::getKeyDown(BackKey));
}

TEST_F(InputTest, AxesFromKeysWithSmoothing) {
    // 60 frames per second, 3 units per second: 0.05 per frame.
    ScriptedInput::keyDown(KeyCode::D);
    h.stepFrames(10);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-4);
    // Thirty frames of 0.05 would add up to 1.5; the value stops at 1.
    h.stepFrames(20);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    // Reversing snaps through zero.
    ScriptedInput::keyUp(KeyCode::D);
    ScriptedInput::keyDown(KeyCode::LeftArrow);
    h.stepFrames(1);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), -1.0f);
    // The value goes from 1 to -0.05 in one frame, because a reversal starts from zero and does
    // not ramp down through 0.95.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.05f, 1e-4);
    // Opposite keys cancel; release falls back toward zero.
    ScriptedInput::keyDown(KeyCode::RightArrow);
    h.stepFrames(1);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
    // One step of 0.05 brings -0.05 back to rest without overshooting.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.0f, 1e-4);

    ScriptedInput::keyDown(KeyCode::W);
    h.stepFrames(1);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), 1.0f);
    ScriptedInput::keyUp(KeyCode::W);
    ScriptedInput::keyDown(KeyCode::S);
    // W and S change within the same frame. The raw axis has no smoothing, so it goes from 1 to -1
    // at once.
    h.stepFrames(1);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), -1.0f);

    EXPECT_EQ(Input::getAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::getAxis("Jump"), 0.0f);
    // The count covers the whole harness log, so it also requires that nothing earlier in the test
    // has warned.
    EXPECT_EQ(h.log().count(LogLevel::Warning), 1);  // the unknown name is reported once
}

TEST(InputNoModule, QueriesReadNothing) {
    hv::testing::Harness h;
    // With no module added, feeding events must do no harm, and they are not kept for later: after
    // two frames each query still reads empty.
    Input::feedKey(KeyCode::A, true);
    Input::feedTouch(0, TouchPhase::Began, {1, 1});
    h.stepFrames(2);
    EXPECT_FALSE(Input::getKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
}
