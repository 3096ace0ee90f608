// Sound sources, the listener and the audio module.
//
// AudioSource plays a clip from its object's position; AudioListener (on the main camera) hears
// them. AudioModule reads the clip library's recipes at start-up; with a device it makes their
// samples on a worker thread (a clip asked to play goes first; its voice waits for it), and once
// per frame hands every voice its gains: volume, mute, distance attenuation and stereo pan from the
// listener's position and orientation, blended by spatialBlend. Pitch resamples the clip.
//
// Backends: Sdl opens an SDL audio device (our own mixer in its callback); Null mixes nothing but
// moves every voice along with the frame clock (unscaled frame time), so playing state and time
// behave the same in tests. Auto tries SDL and falls back to Null when there is no device
// (logged). Audio time is not scaled by Time::timeScale; AudioListener::setPause pauses it all.
//
// Without an installed AudioModule, play() does nothing and isPlaying() is false.
#pragma once

#include <memory>
#include <string>

#include "audio/AudioClip.h"
#include "audio/Mixer.h"
#include "core/Component.h"
#include "core/Engine.h"
#include "core/Fields.h"

namespace hv {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource final : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    AudioClipPtr clip() const;
    void setClip(AudioClipPtr c);
    bool setClip(const std::string& name);  // from the library; false when there is none

    // Starts the clip from its beginning (or from a time set while stopped). Does nothing when
    // the source is disabled or inactive, has no clip, or there is no AudioModule.
    void play();
    // Plays a clip once over whatever this source plays, with this source's settings; stop()
    // ends it too.
    void playOneShot(AudioClipPtr c, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();
    // The main clip is playing (not paused, not finished). One-shots do not count.
    bool isPlaying() const;
    float time() const;  // seconds into the main clip
    void setTime(float seconds);

    float volume() const { return volume_; }
    void setVolume(float v);  // 0..1
    float pitch() const { return pitch_; }
    void setPitch(float p);  // 0..3; 1 is the clip's own speed
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    // 0: plain stereo (panStereo applies); 1: placed in the world (distance and direction).
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float b);
    float panStereo() const { return panStereo_; }
    void setPanStereo(float p);  // -1 left .. 1 right
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d);
    AudioRolloffMode rolloffMode() const { return rolloff_; }
    void setRolloffMode(AudioRolloffMode m) { rolloff_ = m; }

    // Fields: clip (a library name), volume, pitch, loop, mute, playOnAwake, spatialBlend,
    // panStereo, minDistance, maxDistance, rolloffMode ("Logarithmic" | "Linear").
    void fields(Fields& f) override;

protected:
    void onLive() override;
    void onUnlive() override;
    void onRemoved() override;

private:
    friend class AudioModule;
    void resolveClip();

    std::string clipName_;
    AudioClipPtr clip_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false, mute_ = false, playOnAwake_ = true;
    float spatialBlend_ = 0, panStereo_ = 0;
    float minDistance_ = 1, maxDistance_ = 500;
    AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;
    int voice_ = -1;     // mixer voice of the main clip
    bool paused_ = false;
    float startTime_ = 0;  // a time set while stopped: where the next play starts
};

class AudioListener final : public Component {
public:
    // Master volume 0..1 and pause of every source.
    static float volume();
    static void setVolume(float v);
    static bool pause();
    static void setPause(bool on);
    // The listener that hears the sources: the first live one; null when none.
    static AudioListener* active();

protected:
    void onLive() override;
    void onUnlive() override;
};

enum class AudioBackend { Auto, Sdl, Null };

class AudioModule : public EngineModule {
public:
    // recipeDir: where the clip recipes are ("": <resources>/audio).
    explicit AudioModule(AudioBackend backend = AudioBackend::Auto, std::string recipeDir = "");
    ~AudioModule() override;
    void afterLateUpdate() override;

    static AudioModule* instance();  // the installed module; null when none
    bool hasDevice() const { return device_ != 0; }
    AudioBackend backend() const { return hasDevice() ? AudioBackend::Sdl : AudioBackend::Null; }
    Mixer& mixer() { return mixer_; }
    int playingVoiceCount();

    // Source side (game thread).
    int startVoice(AudioSource& src, const AudioClipPtr& clip, bool loop, float startTime, float volumeScale,
                   bool oneShot);
    void stopVoices(AudioSource& src);
    void releaseVoice(int slot);

private:
    class ClipMaker;
    struct SlotInfo {
        AudioSource* owner = nullptr;
        bool oneShot = false;
        float volumeScale = 1;
    };
    void openDevice(bool required);
    void updateGains(int slot);

    Mixer mixer_;
    std::unique_ptr<ClipMaker> maker_;  // with a device only
    std::vector<SlotInfo> slots_;
    unsigned device_ = 0;
    bool sdlInit_ = false;
    bool warnedFull_ = false;
    bool warnedNoListener_ = false;
};

}  // namespace hv
