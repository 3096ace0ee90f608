#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "audio/Audio.h"
#include "core/Transform.h"
#include "engine/ScopedEnv.h"
#include "harness/Harness.h"

using namespace hv;

namespace {

const std::string kData = HV_AUDIO_TEST_DATA;

// A 0.5 s clip at 1 kHz sample rate: a constant level, so mixing is easy to check.
AudioClipPtr flatClip(const std::string& name, float seconds, float level = 0.5f) {
    return std::make_shared<AudioClip>(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), level));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto m = std::make_unique<AudioModule>(AudioBackend::Null, kData + "/audio");
        module = m.get();
        h.engine().addModule(std::move(m));
        go = GameObject::create("Speaker");
        src = go->addComponent<AudioSource>();
        src->setClip(flatClip("Flat", 0.5f));
    }
    hv::testing::Harness h;
    AudioModule* module = nullptr;
    GameObject* go = nullptr;
    AudioSource* src = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, StopsAfterItsClipUnlessLooped) {
    EXPECT_FALSE(module->hasDevice());
    src->play();
    EXPECT_TRUE(src->isPlaying());
    h.stepSeconds(0.4);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.4f, 0.02f);
    h.stepSeconds(0.2);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    EXPECT_EQ(module->playingVoiceCount(), 0);

    src->setLoop(true);
    src->play();
    h.stepSeconds(0.6);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.1f, 0.02f);  // wrapped
    src->stop();
    EXPECT_FALSE(src->isPlaying());

    // Pitch 2 plays the clip in half the time.
    src->setLoop(false);
    src->setPitch(2);
    src->play();
    h.stepSeconds(0.2);
    EXPECT_TRUE(src->isPlaying());
    h.stepSeconds(0.1);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PauseDisableAndOneShots) {
    src->play();
    h.stepSeconds(0.1);
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    h.stepSeconds(1.0);
    src->unPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.1f, 0.02f);

    go->setActive(false);  // deactivating stops it
    EXPECT_FALSE(src->isPlaying());
    go->setActive(true);   // playOnAwake plays again when it comes back
    EXPECT_TRUE(src->isPlaying());
    src->setEnabled(false);
    src->play();           // a disabled source does not play
    EXPECT_FALSE(src->isPlaying());
    src->setEnabled(true);
    src->stop();

    src->playOneShot(flatClip("Shot", 0.2f), 0.5f);
    EXPECT_FALSE(src->isPlaying());  // one-shots are not the main clip
    EXPECT_EQ(module->playingVoiceCount(), 1);
    h.stepSeconds(0.25);
    EXPECT_EQ(module->playingVoiceCount(), 0);

    // Settings are clamped to what a source can do.
    src->setVolume(2.0f);
    EXPECT_EQ(src->volume(), 1.0f);
    src->setPitch(-1);
    EXPECT_EQ(src->pitch(), 0.0f);
}

TEST_F(AudioSourceTest, WorldSoundsAreAttenuatedAndPanned) {
    GameObject* cam = GameObject::create("Camera");
    cam->addComponent<AudioListener>();
    cam->transform().setRotation(Quaternion::Euler(0, 90, 0));  // facing +X: +Z is on its left
    src->setSpatialBlend(1);
    src->setMinDistance(2);
    src->setLoop(true);
    go->transform().setPosition({0, 0, 8});
    src->play();
    h.stepFrames(1);
    {
        std::lock_guard<std::mutex> g(module->mixer().mutex());
        int playing = 0;
        for (int i = 0; i < module->mixer().capacity(); ++i) {
            const MixVoice& v = module->mixer().voice(i);
            if (!v.used) continue;
            ++playing;
            EXPECT_NEAR(v.gainL, 2.0f / 8.0f, 1e-4);  // logarithmic: min / distance
            EXPECT_NEAR(v.gainR, 0.0f, 1e-4);          // straight to the left
        }
        EXPECT_EQ(playing, 1);

        // The mix follows the gains: left at 0.5 * 0.25, right silent.
        std::vector<float> out(64);
        module->mixer().mixLocked(out.data(), 32);
        EXPECT_NEAR(out[20], 0.125f, 1e-4);
        EXPECT_NEAR(out[21], 0.0f, 1e-4);
    }
    // A plain source ignores positions; panStereo moves it.
    src->setSpatialBlend(0);
    src->setPanStereo(0.5f);
    src->setVolume(0.8f);
    h.stepFrames(1);
    std::lock_guard<std::mutex> g(module->mixer().mutex());
    for (int i = 0; i < module->mixer().capacity(); ++i) {
        const MixVoice& v = module->mixer().voice(i);
        if (!v.used) continue;
        EXPECT_NEAR(v.gainL, 0.4f, 1e-4);
        EXPECT_NEAR(v.gainR, 0.8f, 1e-4);
    }
}

TEST(MixerTest, PitchResamplesTheClip) {
    Mixer m(4, 1000);
    std::lock_guard<std::mutex> g(m.mutex());
    int i = m.allocate();
    std::vector<float> ramp(100);
    for (size_t k = 0; k < ramp.size(); ++k) ramp[k] = static_cast<float>(k) / 100.0f;
    MixVoice& v = m.voice(i);
    v.clip = std::make_shared<AudioClip>("Ramp", 1000, 1, ramp);
    v.rate = 2.0;  // twice as fast
    v.gainL = v.gainR = 1;
    v.playing = true;
    std::vector<float> out(200);
    m.mixLocked(out.data(), 100);
    EXPECT_NEAR(out[2 * 10], 0.20f, 1e-4);  // frame 10 reads clip frame 20
    EXPECT_TRUE(v.finished);                // 100 clip frames used up in 50 output frames
    EXPECT_EQ(out[2 * 60], 0.0f);
}

TEST(AudioDevice, SdlDummyDevicePlaysAndMissingDeviceFallsBack) {
    {
        hv::test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        hv::testing::Harness h;
        auto m = std::make_unique<AudioModule>(AudioBackend::Sdl, kData + "/audio");
        AudioModule* module = m.get();
        h.engine().addModule(std::move(m));
        ASSERT_TRUE(module->hasDevice()) << h.log().text();
        GameObject* go = GameObject::create("Speaker");
        auto* src = go->addComponent<AudioSource>();
        src->setClip(flatClip("Short", 0.05f));
        src->play();
        EXPECT_TRUE(src->isPlaying());
        // The device's own thread moves the voice on in real time.
        bool ended = false;
        for (int k = 0; k < 200 && !ended; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            h.stepFrames(1);
            ended = !src->isPlaying();
        }
        EXPECT_TRUE(ended);
    }
    {
        hv::test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        hv::testing::Harness h;
        auto m = std::make_unique<AudioModule>(AudioBackend::Auto, kData + "/audio");
        EXPECT_FALSE(m->hasDevice());
        EXPECT_TRUE(h.log().contains("sound is off (null audio)")) << h.log().text();
    }
}

// Headless, the library's recipes are read (their lengths known) but no sample is made: sources
// play on the null clock all the same. With a device, a worker makes every clip's samples.
TEST(AudioLibraryTest, SamplesAreMadeOnlyWhenADeviceOrAReaderNeedsThem) {
    AudioClips::clear();
    {
        hv::testing::Harness h;
        auto m = std::make_unique<AudioModule>(AudioBackend::Null, kData + "/audio");
        h.engine().addModule(std::move(m));
        AudioClipPtr beep = AudioClips::get("Beep");
        ASSERT_TRUE(beep);
        EXPECT_FALSE(beep->ready());
        EXPECT_NEAR(beep->length(), 0.5f, 1e-4);
        auto* src = GameObject::create("Speaker")->addComponent<AudioSource>();
        src->setClip(beep);
        src->play();
        h.stepSeconds(0.3);
        EXPECT_TRUE(src->isPlaying());
        h.stepSeconds(0.3);
        EXPECT_FALSE(src->isPlaying());
        EXPECT_FALSE(beep->ready());
        EXPECT_GT(beep->rms(), 0.05f);  // a reader makes them at once
        EXPECT_TRUE(beep->ready());
    }
    AudioClips::clear();
    hv::test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    hv::testing::Harness h;
    auto m = std::make_unique<AudioModule>(AudioBackend::Sdl, kData + "/audio");
    if (!m->hasDevice()) GTEST_SKIP() << "no SDL audio device";
    h.engine().addModule(std::move(m));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto allReady = [] {
        for (const std::string& n : AudioClips::names())
            if (!AudioClips::get(n)->ready()) return false;
        return true;
    };
    while (!allReady() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(allReady());
    EXPECT_EQ(AudioClips::names().size(), 2u);
}
