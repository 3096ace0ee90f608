/*
 * Tests the sound hub, its voice pools and the music player, and measures the generated clips
 * themselves. SetUp builds a small stage that survives scene loads: a camera with the listener at
 * a fixed point and a robot at the origin, which the hub finds through a hook. Sounds take one of
 * two routes: a fixed source for each id, or a pool that lends a voice to an emitter and gets it
 * back later. Time passes through stepped frames, so the order of play, step and check matters in
 * each test.
 */
#include "Fixture.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "core/GameObject.h"
#include "core/Template.h"
#include "foundation/scene/PlayMusicControl.h"
#include "foundation/scene/PlaySoundControl.h"
#include "foundation/scene/SoundPools.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "render/Camera.h"

using namespace hv;

namespace {
// The order is that of the SoundID values starting at 1, since the name for an id is read at id -
// 1. GunFire, for example, is id 9 at index 8. A new id needs its name at the same place.
const char* kSoundNames[] = {"UI_Button", "UI_Change", "UI_Getstar", "UI_Lose", "UI_Tag", "UI_Win", "BossMoveWheels",
                             "BossMoveFly", "GunFire", "GunFireShell", "LaserFire", "MissileFire", "RobotDeath", "RobotWalk",
                             "RobotFly", "RobotLand", "HitBullet", "HitLaser", "HitMissile", "HitFireMissile", "MineBoom",
                             "Pushway", "FireBurn", "EngineerWalk"};
}

class SoundTest : public Foundation2Test {
protected:
    hv::testing::HarnessOptions options() override {
        // Two empty scenes are enough: the music test needs their names, not their content.
        resources_ = makeResourceDir({{"Main", R"({"name": "Main", "objects": []})"},
                                      {"Arena", R"({"name": "Arena", "objects": []})"}});
        hv::testing::HarnessOptions o;
        o.resourceDir = resources_->path();
        return o;
    }
    void SetUp() override {
        Foundation2Test::SetUp();
        // The module is added before the listener and the hub's sources are made.
        h().engine().addModule(std::make_unique<AudioModule>(AudioBackend::Null));
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        cam->addComponent<AudioListener>();
        cam->transform().setPosition(kCamera);
        // The camera and the robot must outlive scene loads, as the music test changes scenes
        // while the hub stays in use.
        dontDestroyOnLoad(cam);
        robot = GameObject::create("Robot");
        dontDestroyOnLoad(robot);
        // Captures nothing, so it finds the test through current_. The cast holds because TearDown
        // removes the hook while this test is still the current one. The robot is looked up on
        // each call, so a destroyed robot gives null and not a stale transform.
        FoundationHooks::playerRobot = []() -> Transform* {
            auto* test = static_cast<SoundTest*>(current_);
            return test->robot ? &test->robot->transform() : nullptr;
        };
        GameObject* hub = instantiate(TemplateRef("services/PlaySoundControl"));
        ASSERT_NE(hub, nullptr);
        sound = hub->getComponent<PlaySoundControl>();
        // Gives the new hub one frame to start before a test uses it.
        h().stepFrames(1);
    }
    void TearDown() override {
        // Must come before the base TearDown, which clears current_; the hook reads through that
        // pointer.
        FoundationHooks::playerRobot = nullptr;
        Foundation2Test::TearDown();
    }
    GameObject* emitter(Vector3 at) {
        GameObject* g = GameObject::create("Emitter");
        g->transform().setPosition(at);
        return g;
    }

    static constexpr Vector3 kCamera{0, 10, -20};
    // A Ref and not a plain pointer, because a test destroys the robot and the hook then has to
    // see it as empty.
    Ref<GameObject> robot;
    PlaySoundControl* sound = nullptr;
};

TEST_F(SoundTest, EverySoundAndTrackHasAnAudibleClip) {
    for (const char* n : kSoundNames) {
        AudioClipPtr c = AudioClips::get(n);
        ASSERT_TRUE(c) << n;
        // The lower bound on loudness catches a silent clip, and the peak bound below catches
        // samples beyond full scale.
        EXPECT_GT(c->rms(), 0.01f) << n;
        EXPECT_LE(c->peak(), 1.0f) << n;
    }
    for (const char* n : {"music/Menu", "music/Battle"}) {
        AudioClipPtr c = AudioClips::get(n);
        ASSERT_TRUE(c) << n;
        EXPECT_GE(c->length(), 15.9f) << n;
        EXPECT_GT(c->rms(), 0.05f) << n;
    }
    // Every id but the engineer's walk (pitched through its pool) has a fixed source.
    for (int id = 1; id <= 24; ++id) {
        AudioSource* s = sound->source(static_cast<SoundID>(id));
        // Compares two truth values, so it fails both when a source is missing and when the
        // engineer's walk has one.
        EXPECT_EQ(s != nullptr, id != static_cast<int>(SoundID::EngineerWalk)) << id;
        if (s) {
            EXPECT_EQ(s->clip()->name(), kSoundNames[id - 1]);
        }
    }
    EXPECT_EQ(h().log().count(LogLevel::Error), 0) << h().log().text();
}

namespace {
// Zero crossings per second of the clip between t0 and t1 seconds: a rough pitch or noisiness.
float crossingRate(const AudioClip& c, float t0, float t1) {
    const std::vector<float>& d = c.data();
    // Seconds become sample indices. The end is cut to the clip's length while the division keeps
    // the full t1 - t0, so a window reaching past the end gives a lower rate.
    size_t a = static_cast<size_t>(t0 * static_cast<float>(c.frequency()));
    size_t b = std::min(d.size(), static_cast<size_t>(t1 * static_cast<float>(c.frequency())));
    int n = 0;
    // Counts sign changes between neighbouring samples, with zero taken as positive. A pure tone
    // crosses twice in each period, so 440 Hz gives about 880.
    for (size_t i = a + 1; i < b; ++i) n += (d[i] >= 0.0f) != (d[i - 1] >= 0.0f);
    return static_cast<float>(n) / (t1 - t0);
}
// Share of the clip's energy that passes a gentle 150 Hz low-pass.
float lowShare(const AudioClip& c) {
    // The factor of a one-pole filter; at 22050 Hz it is about 0.042, so y follows slow movement
    // and smooths out fast movement.
    double k = 1.0 - std::exp(-2.0 * 3.14159265 * 150.0 / c.frequency()), y = 0, low = 0, all = 0;
    for (float x : c.data()) {
        y += k * (x - y);
        low += y * y;
        all += static_cast<double>(x) * x;
    }
    // A silent clip gives 0 / 0, which is not a number, and the greater-than check on the result
    // then fails.
    return static_cast<float>(low / all);
}
}  // namespace

TEST_F(SoundTest, SoundsFitTheirNames) {
    // One second of zeros, used in place of a missing clip. The lookup records the failure and the
    // test goes on with its other clips without touching a null pointer.
    static const AudioClip silence("silence", 22050, 1, std::vector<float>(22050, 0.0f));
    auto clip = [](const char* n) -> const AudioClip* {
        AudioClipPtr c = AudioClips::get(n);
        if (!c) ADD_FAILURE() << "no clip " << n;
        return c ? c.get() : &silence;
    };
    // Interface clicks and shots are short; the gun is a noisy burst.
    for (const char* n : {"UI_Button", "UI_Tag", "UI_Change"}) EXPECT_LE(clip(n)->length(), 0.15f) << n;
    EXPECT_LE(clip("GunFire")->length(), 0.25f);
    // This rate equals a tone of 750 Hz; broadband noise changes sign far more often than a low
    // thud.
    EXPECT_GT(crossingRate(*clip("GunFire"), 0.0f, 0.05f), 1500.0f);
    // The laser zaps: its pitch falls steeply at the start of each shot.
    EXPECT_GT(crossingRate(*clip("LaserFire"), 0.0f, 0.05f), 2.5f * crossingRate(*clip("LaserFire"), 0.15f, 0.2f));
    // The missile launch is a rising whoosh.
    EXPECT_GT(crossingRate(*clip("MissileFire"), 0.35f, 0.6f), 1.5f * crossingRate(*clip("MissileFire"), 0.0f, 0.1f));
    // Explosions are long, low booms.
    for (const char* n : {"HitMissile", "MineBoom", "RobotDeath"}) {
        EXPECT_GE(clip(n)->length(), 0.8f) << n;
        // More than half of the energy has to get through the low-pass, which a hiss of the same
        // length would not manage.
        EXPECT_GT(lowShare(*clip(n)), 0.5f) << n;
    }
}

TEST_F(SoundTest, WorldSoundsArePlacedNextToTheCamera) {
    // The distance is measured from the robot at the origin, the offset from the camera. The
    // numbers fit a tenth of the distance held at 30: 150 gives 15, and 600 would give 60 but
    // gives 30.
    struct {
        SoundID id;
        float distance, offset;
    } cases[] = {{SoundID::RobotDeath, 600, 30}, {SoundID::RobotDeath, 150, 15}, {SoundID::MineBoom, 0, 0}};
    for (auto c : cases) {
        sound->PlaySound(c.id, Vector3(c.distance, 0, 0), false);
        AudioSource* s = sound->source(c.id);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(Vector3::Distance(s->transform().position(), kCamera), c.offset, 1e-3f) << c.distance;
    }
    // The pooled path: a gun 150 units away at 15, a missile hit at a tenth of that.
    GameObject* gun = emitter(Vector3(0, 0, 150));
    sound->PlaySound(SoundID::GunFire, &gun->transform());
    sound->PlaySound(SoundID::HitMissile, &gun->transform());
    // A voice that has just been lent out is at the end of the list.
    AudioSource* shot = sound->unGunFireSoundControl->usingList.back().get();
    AudioSource* hit = sound->hitMissileSoundControl->usingList.back().get();
    EXPECT_TRUE(shot->isPlaying());
    // The direction from robot to gun is kept: straight along z, the voice ends up at (0, 10, -5).
    EXPECT_EQ(shot->transform().position(), kCamera + Vector3(0, 0, 15));
    EXPECT_EQ(hit->transform().position(), kCamera + Vector3(0, 0, 1.5f));

    // Interface sounds sit on the hub; without a robot world sounds do nothing.
    sound->PlaySound(SoundID::UI_Button, Vector3(500, 0, 0), true);
    // With the last argument true the position is ignored, so the 500 has no effect.
    EXPECT_EQ(sound->source(SoundID::UI_Button)->transform().localPosition(), Vector3::zero);
    robot->transform().setPosition(Vector3(1, 1, 1));
    destroy(robot.get());
    // The frame completes the destruction, after which the hook returns null.
    h().stepFrames(1);
    sound->StopPlaySound(SoundID::RobotLand);
    sound->PlaySound(SoundID::RobotLand, Vector3(10, 0, 0), false);
    EXPECT_FALSE(sound->source(SoundID::RobotLand)->isPlaying());
}

TEST_F(SoundTest, FullPoolsDropRequests) {
    LoopSoundControl& walk = *sound->engineerWalkSoundControl;
    // The rest of the test counts on exactly two voices, with three emitters asking for them.
    ASSERT_EQ(walk.usenableList.size(), 2u);
    GameObject* a = emitter({10, 0, 0});
    GameObject* b = emitter({20, 0, 0});
    GameObject* c = emitter({30, 0, 0});
    // Requests are served in order: a and b get the two voices and c gets none. No voice is taken
    // away from an earlier emitter.
    for (GameObject* e : {a, b, c}) sound->PlaySound(SoundID::EngineerWalk, &e->transform());
    EXPECT_EQ(walk.usingList.size(), 2u);
    EXPECT_TRUE(walk.usenableList.empty());
    EXPECT_EQ(walk.usingList[1]->soundOrigin.get(), &b->transform());

    // One-shots: the pool's voices are busy until they come back after recycleTime.
    UnLoopSoundControl& gun = *sound->unGunFireSoundControl;
    size_t voices = gun.usenableList.size();
    // The loop runs voices + 1 times, so the last request meets an empty pool. They all name the
    // same emitter, which shows that one emitter can hold several voices.
    for (size_t i = 0; i <= voices; ++i) sound->PlaySound(SoundID::GunFire, &a->transform());
    EXPECT_EQ(gun.usingList.size(), voices);
    EXPECT_TRUE(gun.usenableList.empty());
    // The extra 0.05 seconds is a margin of three frames, so the check does not fall on the very
    // frame of the return.
    h().stepSeconds(gun.recycleTime + 0.05);
    EXPECT_EQ(gun.usenableList.size(), voices);
    EXPECT_TRUE(gun.usingList.empty());

    // A destroyed emitter frees its voice within a frame; a stopped one at once.
    destroy(a);
    h().stepFrames(2);
    EXPECT_EQ(walk.usingList.size(), 1u);
    EXPECT_EQ(walk.usenableList.size(), 1u);
    // Stopping goes by emitter: the voice lent to b is the one returned.
    sound->StopPlaySound(SoundID::EngineerWalk, &b->transform());
    EXPECT_TRUE(walk.usingList.empty());
    EXPECT_EQ(walk.usenableList.size(), 2u);
    sound->StopPlaySound(SoundID::EngineerWalk, &b->transform());  // not in use: nothing
    EXPECT_EQ(walk.usenableList.size(), 2u);
}

TEST_F(SoundTest, SoundOffPlaysNothingButStillStops) {
    GameObject* e = emitter({40, 0, 0});
    sound->PlaySound(SoundID::LaserFire, &e->transform());
    ASSERT_EQ(sound->laserFireSoundControl->usingList.size(), 1u);
    // The pointer stays usable after the voice leaves the list, because a returned voice is
    // deactivated and not destroyed.
    SingleSound* voice = sound->laserFireSoundControl->usingList[0].get();
    EXPECT_TRUE(voice->thisAudioSource->isPlaying());

    GameData::isSoundOpen = false;
    // The three calls take the three ways in: an interface sound, a world sound by position and a
    // pooled sound by emitter. Each must check the setting.
    sound->PlaySound(SoundID::UI_Win, true);
    sound->PlaySound(SoundID::RobotFly, Vector3(5, 0, 0), false);
    sound->PlaySound(SoundID::FireBurn, &e->transform());
    EXPECT_FALSE(sound->source(SoundID::UI_Win)->isPlaying());
    EXPECT_FALSE(sound->source(SoundID::RobotFly)->isPlaying());
    EXPECT_TRUE(sound->fireBurnSoundControl->usingList.empty());
    // Stopping must work with sound off, or a voice started earlier would go on playing and stay
    // out of its pool.
    sound->StopPlaySound(SoundID::LaserFire, &e->transform());
    EXPECT_TRUE(sound->laserFireSoundControl->usingList.empty());
    EXPECT_FALSE(voice->gameObject().activeSelf());

    // Pitch is set with sound off too; the engineer's walk pitches its free voices.
    sound->SetSoundSpeed(SoundID::RobotWalk, 0.6f);
    // This id has no fixed source, so the pitch goes to the voices in its pool, which are all free
    // here.
    sound->SetSoundSpeed(SoundID::EngineerWalk, 1.4f);
    EXPECT_FLOAT_EQ(sound->source(SoundID::RobotWalk)->pitch(), 0.6f);
    for (auto& v : sound->engineerWalkSoundControl->usenableList) EXPECT_FLOAT_EQ(v->thisAudioSource->pitch(), 1.4f);
}

TEST_F(SoundTest, StarSoundsHalfASecondApart) {
    AudioSource* star = sound->source(SoundID::UI_Getstar);
    // The clip has to end before the next one starts at 0.5 seconds; otherwise there would be no
    // silent gap to observe.
    ASSERT_LT(star->clip()->length(), 0.45f);
    // Whether the star sound plays at these times (seconds after the call, frames of 1/60 s).
    auto playingAt = [&](std::vector<double> times) {
        std::vector<bool> seen;
        int frame = 0;
        for (double t : times) {
            // Rounds to the nearest frame: 0.45 seconds is frame 27 and 0.55 is frame 33. The
            // steps are differences from the previous time, so the times must ascend.
            int target = static_cast<int>(t * 60.0 + 0.5);
            h().stepFrames(target - frame);
            frame = target;
            seen.push_back(star->isPlaying());
        }
        return seen;
    };
    sound->UIStarsPlaySound(5);
    // Five stars still give three sounds, at 0, 0.5 and 1 second. The last sample at 1.6 shows
    // that no fourth one starts at 1.5.
    EXPECT_EQ(playingAt({0.05, 0.45, 0.55, 0.95, 1.05, 1.45, 1.6}),
              (std::vector<bool>{true, false, true, false, true, false, false}));
    sound->UIStarsPlaySound(0);
    // Zero stars still play the first sound, and nothing follows.
    EXPECT_EQ(playingAt({0.05, 0.55, 1.05}), (std::vector<bool>{true, false, false}));
}

TEST_F(SoundTest, MusicByScene) {
    GameObject* m = instantiate(TemplateRef("services/PlayMusicControl"));
    ASSERT_NE(m, nullptr);
    h().stepFrames(1);
    PlayMusicControl* music = PlayMusicControl::Instance();
    ASSERT_EQ(music, m->getComponent<PlayMusicControl>());
    // The player picks its track by the current scene, so the scene is loaded before the music is
    // started.
    ASSERT_TRUE(h().engine().loadSceneNow("Main"));
    GameData::OpenMusic();  // plays through the music player
    EXPECT_TRUE(music->uiMusic->isPlaying());
    // The track not in use has its source disabled, not merely stopped.
    EXPECT_FALSE(music->senceMusic->enabled());
    // One second past the end of the clip; a track that did not loop would be silent by then.
    h().stepSeconds(music->uiMusic->clip()->length() + 1.0);  // both tracks loop
    EXPECT_TRUE(music->uiMusic->isPlaying());
    ASSERT_TRUE(h().engine().loadSceneNow("Arena"));
    // The player has to survive the scene change, or the pointers used below would be stale.
    ASSERT_EQ(PlayMusicControl::Instance(), music);
    // Asked again after the load; in this scene it switches to the other source and disables the
    // first.
    music->PlayMusic();
    EXPECT_TRUE(music->senceMusic->isPlaying());
    EXPECT_FALSE(music->uiMusic->enabled());
    h().stepSeconds(music->senceMusic->clip()->length() + 1.0);
    EXPECT_TRUE(music->senceMusic->isPlaying());
    GameData::CloseMusic();
    EXPECT_FALSE(music->senceMusic->isPlaying());
    music->PlayMusic();  // music off: nothing
    EXPECT_FALSE(music->senceMusic->isPlaying());
}
