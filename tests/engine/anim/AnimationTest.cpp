/*
 * Checks clip playback on an object built from the Walker template, reading the results from its
 * clip states and from the Leg and Knee transforms that the clips move. Time advances only through
 * the harness, by frames or seconds, or is written straight into a state and applied with
 * sample(), which poses the object without a step. The clips' curves are simple, such as Walk
 * moving the knee's x by its own time, so expected poses can be worked out by hand. The last test
 * loads faulty templates and reads the error text instead.
 */
#include <gtest/gtest.h>

#include "anim/Animation.h"
#include "core/Template.h"
#include "core/Time.h"
#include "harness/Harness.h"

using namespace hv;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    // The harness is built first, with the resource folder that the template is loaded from, and
    // the module is added before the object is created. The pointers are borrowed from that
    // object.
    AnimationTest() : h(options()) {
        h.engine().addModule(std::make_unique<AnimationModule>());
        go = instantiate(TemplateRef("Walker"));
        anim = go->getComponent<Animation>();
        knee = go->transform().find("Leg/Knee");
        leg = go->transform().find("Leg");
    }
    // Static because it is called while the harness member is still being constructed, and so must
    // not touch the fixture.
    static hv::testing::HarnessOptions options() {
        hv::testing::HarnessOptions o;
        o.resourceDir = HV_ANIM_TEST_DATA;
        return o;
    }
    hv::testing::Harness h;
    GameObject* go = nullptr;
    Animation* anim = nullptr;
    Transform* knee = nullptr;
    Transform* leg = nullptr;
};

// Length of one harness step in seconds; the fade below counts on 30 of them making 0.5 s.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST_F(AnimationTest, DefaultClipPlaysAutomatically) {
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(knee, nullptr);
    EXPECT_EQ(anim->clipCount(), 5);
    // No frame has been stepped yet, so the default clip has to be playing at full weight from
    // creation.
    EXPECT_TRUE(anim->isPlaying("Stand"));
    EXPECT_EQ(anim->currentClip(), "Stand");
    EXPECT_FLOAT_EQ(anim->state("Stand").weight, 1.0f);
    EXPECT_FLOAT_EQ(anim->state("Stand").length(), 1.0f);  // from the last key
}

TEST_F(AnimationTest, CrossFadeMovesWeightsLinearlyAndStopsTheOldClip) {
    h.stepFrames(1);
    ASSERT_TRUE(anim->crossFade("Walk", 0.5f));
    EXPECT_EQ(anim->currentClip(), "Walk");
    EXPECT_FLOAT_EQ(anim->state("Walk").time, 0.0f);  // a clip that was not playing starts at 0
    for (int n = 1; n <= 30; ++n) {
        h.stepFrames(1);
        // The expected weight is n / 30, for example 0.5 at frame 15; min() keeps rounding on the
        // last frame from asking for more than 1.
        float w = std::min(1.0f, n * kFrame / 0.5f);
        ASSERT_NEAR(anim->state("Walk").weight, w, 1e-4) << "frame " << n;
        // Frame 30 is left out because Stand reaches zero weight and is stopped in that same step.
        if (n < 30) {
            ASSERT_NEAR(anim->state("Stand").weight, 1 - w, 1e-4) << "frame " << n;
            ASSERT_TRUE(anim->isPlaying("Stand"));
        }
        if (n == 15) {
            // Halfway: Walk (x = its time) and Stand (x = 0) share the knee equally.
            float walkX = anim->state("Walk").time;
            EXPECT_NEAR(knee->localPosition().x, 0.5f * walkX, 1e-4);
        }
    }
    EXPECT_FALSE(anim->isPlaying("Stand"));
    EXPECT_FLOAT_EQ(anim->state("Stand").time, 0.0f);  // rewound when it faded out
    EXPECT_FLOAT_EQ(anim->state("Walk").weight, 1.0f);
    EXPECT_TRUE(anim->isPlaying("Walk"));

    // Crossing back part-way reverses from the current weights.
    anim->crossFade("Stand", 0.2f);
    // Half of a 0.2 s fade that began with Walk at 1 and Stand at 0, so both stand at 0.5.
    h.stepFrames(6);  // 0.1 s
    EXPECT_NEAR(anim->state("Stand").weight, 0.5f, 1e-4);
    EXPECT_NEAR(anim->state("Walk").weight, 0.5f, 1e-4);
    // A zero-length fade is a play.
    anim->crossFade("Walk", 0);
    // Checked without stepping a frame: the switch has to be complete when crossFade() returns.
    EXPECT_FALSE(anim->isPlaying("Stand"));
    EXPECT_FLOAT_EQ(anim->state("Walk").weight, 1.0f);
}

TEST_F(AnimationTest, WrapModesAtTheEndOfTheClip) {
    struct Case {
        const char* clip;
        WrapMode mode;
        float after;      // seconds played
        bool playing;     // still playing after
        float kneeValue;  // the animated value then
    };
    // Wave lasts 1 s and raises the knee's y at 2 units a second. At 1.25 s Loop is back at 0.25 s
    // (0.5), PingPong is on its way down at 0.75 s (1.5), and the other two hold the end value 2.
    const Case cases[] = {
        {"Wave", WrapMode::Once, 1.25f, false, 2.0f},         // last pose kept, clip stopped
        {"Wave", WrapMode::Loop, 1.25f, true, 0.5f},
        {"Wave", WrapMode::PingPong, 1.25f, true, 1.5f},
        {"Wave", WrapMode::ClampForever, 1.25f, true, 2.0f},
    };
    for (const Case& c : cases) {
        // Stopping rewinds, so each case counts its 1.25 s from the start of the clip.
        anim->stop();
        anim->state(c.clip).wrapMode = c.mode;
        anim->play(c.clip);
        h.stepSeconds(c.after);
        EXPECT_EQ(anim->isPlaying(c.clip), c.playing) << wrapModeName(c.mode);
        // One frame moves the knee by 2 / 60, about 0.033, so the tolerance allows for being a
        // single frame out.
        EXPECT_NEAR(knee->localPosition().y, c.kneeValue, 0.04f) << wrapModeName(c.mode);
    }
    // The component's wrap mode applies to clips left at Default (Spin); Once is the default.
    anim->stop();
    anim->setWrapMode(WrapMode::Loop);
    anim->play("Spin");
    h.stepSeconds(2.5);
    EXPECT_TRUE(anim->isPlaying("Spin"));
    // Spin lasts 2 s, so 2.5 s played is 1.25 lengths; the value goes on counting past 1 in a loop
    // instead of wrapping.
    EXPECT_NEAR(anim->state("Spin").normalizedTime(), 1.25f, 0.01f);
}

TEST_F(AnimationTest, PlayStopSpeedAndDisabledPlayer) {
    anim->play("Walk");
    h.stepSeconds(0.25);
    float t = anim->state("Walk").time;
    EXPECT_NEAR(t, 0.25f, 1e-3);
    anim->play("Walk");  // already playing: not rewound
    EXPECT_FLOAT_EQ(anim->state("Walk").time, t);
    EXPECT_FALSE(anim->isPlaying("Stand"));

    anim->state("Walk").speed = 2;
    h.stepSeconds(0.25);
    // 0.25 s at normal speed plus 0.25 s at double speed gives 0.75.
    EXPECT_NEAR(anim->state("Walk").time, 0.75f, 1e-3);
    EXPECT_NEAR(knee->localPosition().x, 0.75f, 1e-3);

    anim->setEnabled(false);  // a disabled player holds its clips where they are
    h.stepSeconds(0.5);
    EXPECT_NEAR(anim->state("Walk").time, 0.75f, 1e-3);
    anim->setEnabled(true);
    Time::setTimeScale(0);  // a paused game freezes animation
    h.stepFrames(5);
    Time::setTimeScale(1);
    EXPECT_NEAR(anim->state("Walk").time, 0.75f, 1e-3);

    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentClip(), "");
    EXPECT_FLOAT_EQ(anim->state("Walk").time, 0.0f);
    // A stopped clip no longer drives the knee: game code may move it.
    knee->setLocalPosition({9, 9, 9});
    h.stepFrames(2);
    EXPECT_EQ(knee->localPosition(), Vector3(9, 9, 9));

    EXPECT_FALSE(anim->play("Missing"));
    anim->state("Missing").speed = 3;  // a scratch state: harmless
    EXPECT_TRUE(h.log().contains("no clip named 'Missing'"));
}

TEST_F(AnimationTest, EulerKeysSpinFullTurnsAndScaleAnimates) {
    anim->play("Spin");
    anim->state("Spin").time = 1.0f;  // half of 0 -> 360
    anim->sample();
    // The keys are blended as angles. As rotations, 0 and 360 degrees are the same, and blending
    // between them would not turn the leg at all. Quaternion::Angle compares orientations, so it
    // does not matter which of the two equal quaternions comes back.
    EXPECT_NEAR(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0, 180, 0)), 0.0f, 0.1f);
    anim->state("Spin").time = 0.5f;
    anim->sample();
    EXPECT_NEAR(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);

    anim->play("Nod");
    anim->state("Nod").time = 0.5f;
    anim->sample();
    EXPECT_NEAR(leg->localScale().y, 2.0f, 1e-4);
}

TEST_F(AnimationTest, PartialWeightFillsFromTheRestPoseAndAdditiveAddsOnTop) {
    // Stand has to go first, or it would take part in the blend in place of the rest pose.
    anim->stop();
    // With a fade of 0 the weight applies at once, so sample() can be used without stepping.
    anim->blend("Walk", 0.5f, 0);
    anim->state("Walk").time = 0.8f;
    anim->sample();
    EXPECT_NEAR(knee->localPosition().x, 0.4f, 1e-4);  // half of 0.8 blended with rest x = 0
    EXPECT_NEAR(knee->localPosition().y, 2.5f, 1e-4);  // Walk's y = 0 with the rest pose's 5

    // Playing raises Walk from half to full weight, so the rest pose no longer shows: x is the
    // whole 0.5 and y is 0 before Wave is added.
    anim->play("Walk");
    anim->state("Walk").time = 0.5f;
    anim->state("Wave").blendMode = AnimationBlendMode::Additive;
    anim->blend("Wave", 1.0f, 0);
    anim->state("Wave").time = 0.5f;
    anim->sample();
    EXPECT_NEAR(knee->localPosition().x, 0.5f, 1e-4);
    EXPECT_NEAR(knee->localPosition().y, 1.0f, 1e-4);  // Walk's y (0) plus Wave's change (+1)
}

TEST_F(AnimationTest, CopiesPlayIndependently) {
    // Copies the live object while its Stand clip is playing; the copy must drive its own knee and
    // leave the original's at x = 0.
    GameObject* other = instantiate(*go);
    Animation* a2 = other->getComponent<Animation>();
    a2->play("Walk");
    h.stepSeconds(0.5);
    EXPECT_TRUE(anim->isPlaying("Stand"));
    EXPECT_TRUE(a2->isPlaying("Walk"));
    EXPECT_NEAR(other->transform().find("Leg/Knee")->localPosition().x, 0.5f, 0.02f);
    EXPECT_NEAR(knee->localPosition().x, 0.0f, 1e-4);
}

TEST_F(AnimationTest, BadClipDataIsRefusedNamingTheField) {
    struct Case {
        const char* file;
        const char* part;
    };
    // Indexes count from 0, so a second clip with a used name is reported as clips[1]. Entries
    // giving just a path check where the fault was found and leave the wording open.
    const Case cases[] = {
        {"bad/WrapMode", "clips[0].wrapMode: unknown wrap mode 'Sometimes'"},
        {"bad/Length", "clips[0].length"},
        {"bad/Property", "clips[0].curves[0].property: unknown property 'colour'"},
        {"bad/Order", "clips[0].curves[0].keys[1]"},
        {"bad/Width", "clips[0].curves[0].keys[0]"},
        {"bad/NegativeTime", "clips[0].curves[0].keys[0]: time -1 is negative"},
        {"bad/Unknown", "unknown field 'loop'"},
        {"bad/Duplicate", "clips[1].name: a second clip named 'A'"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A single bad field refuses the whole template, and the error must name both the field
        // and the file.
        EXPECT_EQ(Templates::load(c.file, &error), nullptr) << c.file;
        EXPECT_NE(error.find(c.part), std::string::npos) << c.file << ": " << error;
        EXPECT_NE(error.find(std::string(c.file) + ".json"), std::string::npos) << c.file << ": " << error;
    }
}
