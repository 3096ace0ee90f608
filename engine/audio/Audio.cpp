/*
 * Turns play requests on sources into mixer voices and keeps those voices in step with the game. A
 * source reaches the module through gModule; startVoice() claims a mixer voice and notes its owner
 * in the slot of the same index, and the source remembers its main voice in voice_. Once per frame
 * afterLateUpdate() frees finished voices and recomputes gains and rate for the rest. The mixer's
 * mutex guards the voices, so code that touches one takes it first. Sources and module drop their
 * references to each other on destruction, whichever goes first.
 */
#include "audio/Audio.h"
#include "audio/AlsaMessages.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <thread>

#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Registry.h"
#include "core/SceneLoader.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "platform/File.h"
#include "platform/Resources.h"
#include "platform/ThreadSignals.h"

namespace hv {

HV_REGISTER_COMPONENT(AudioSource);
HV_REGISTER_COMPONENT(AudioListener);

namespace {

AudioModule* gModule = nullptr;

// Kept apart from the module, so the live listeners, master volume and pause hold while no module
// exists; a new module copies paused into its mixer.
struct ListenerState {
    std::vector<AudioListener*> live;
    float volume = 1;
    bool paused = false;
};

ListenerState& listeners() {
    static ListenerState s;
    return s;
}

void audioCallback(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(userdata);
    // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    int frames = len / static_cast<int>(sizeof(float) * 2);
    mixer->mix(reinterpret_cast<float*>(stream), frames);
}

// With minDistance 1 and maxDistance 5, a source 3 away gets 1 - 2/4 = 0.5 in Linear mode and 1/3
// in Logarithmic. Past the maximum, Linear is silent while Logarithmic holds at 1/5. Raising mx to
// at least mn copes with a maximum set below the minimum, and equal bounds make Linear drop to 0
// instead of dividing by zero.
float rolloff(const AudioSource& s, float d) {
    float mn = s.minDistance(), mx = std::max(s.minDistance(), s.maxDistance());
    if (d <= mn) return 1.0f;
    if (s.rolloffMode() == AudioRolloffMode::Linear) return mx > mn ? Mathf::Clamp01(1.0f - (d - mn) / (mx - mn)) : 0.0f;
    return mn / std::min(d, mx);
}

}  // namespace

// ---- AudioSource

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clipName_(o.clipName_),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      loop_(o.loop_),
      mute_(o.mute_),
      playOnAwake_(o.playOnAwake_),
      spatialBlend_(o.spatialBlend_),
      panStereo_(o.panStereo_),
      minDistance_(o.minDistance_),
      maxDistance_(o.maxDistance_),
      rolloff_(o.rolloff_) {}

// Slots hold raw owner pointers that afterLateUpdate() dereferences, so a dying source has to give
// up its voices, one-shots included.
AudioSource::~AudioSource() {
    if (gModule) gModule->stopVoices(*this);
}

AudioClipPtr AudioSource::clip() const {
    // A name set by loading is looked up on first need, even from this const getter; the cast lets
    // the result be cached in clip_.
    const_cast<AudioSource*>(this)->resolveClip();
    return clip_;
}

void AudioSource::setClip(AudioClipPtr c) {
    clip_ = std::move(c);
    clipName_ = clip_ ? clip_->name() : std::string();
}

bool AudioSource::setClip(const std::string& name) {
    AudioClipPtr c = AudioClips::get(name);
    if (!c) return false;
    setClip(std::move(c));
    return true;
}

void AudioSource::resolveClip() {
    if (!clip_ && !clipName_.empty()) clip_ = AudioClips::get(clipName_);
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || !gModule) return;
    resolveClip();
    if (!clip_) return;
    // Only the main voice is replaced; one-shots of this source go on sounding. Freeing it first
    // gives its voice back to the mixer before a new one is claimed.
    if (voice_ >= 0) gModule->releaseVoice(voice_);
    voice_ = gModule->startVoice(*this, clip_, loop_, startTime_, 1.0f, false);
    // A start time serves one play only: the next play() begins at 0 unless setTime() is called
    // again while stopped.
    startTime_ = 0;
    paused_ = false;
}

void AudioSource::playOneShot(AudioClipPtr c, float volumeScale) {
    if (!isActiveAndEnabled() || !gModule || !c) return;
    // The index is not kept, so pause(), time() and isPlaying() do not reach one-shots; stop()
    // finds them by owner.
    gModule->startVoice(*this, c, false, 0, std::max(0.0f, volumeScale), true);
}

void AudioSource::stop() {
    if (gModule) gModule->stopVoices(*this);
    voice_ = -1;
    paused_ = false;
    startTime_ = 0;
}

void AudioSource::pause() {
    if (!gModule || voice_ < 0) return;
    std::lock_guard<std::mutex> g(gModule->mixer().mutex());
    gModule->mixer().voice(voice_).playing = false;
    paused_ = true;
}

void AudioSource::unPause() {
    if (!gModule || voice_ < 0 || !paused_) return;
    std::lock_guard<std::mutex> g(gModule->mixer().mutex());
    MixVoice& v = gModule->mixer().voice(voice_);
    // A voice that has run out stays stopped until afterLateUpdate() frees it.
    if (!v.finished) v.playing = true;
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (!gModule || voice_ < 0) return false;
    std::lock_guard<std::mutex> g(gModule->mixer().mutex());
    const MixVoice& v = gModule->mixer().voice(voice_);
    return v.used && v.playing;
}

float AudioSource::time() const {
    if (!gModule || voice_ < 0) return startTime_;
    std::lock_guard<std::mutex> g(gModule->mixer().mutex());
    const MixVoice& v = gModule->mixer().voice(voice_);
    if (!v.clip || v.finished) return 0;
    return static_cast<float>(v.cursor / v.clip->frequency());
}

void AudioSource::setTime(float seconds) {
    seconds = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    // With no main voice the time waits in startTime_ for the next play(). Otherwise the cursor
    // moves at once, counted in sample frames and held at the clip's end: in a 2-second clip at
    // 44100 Hz, 0.5 s gives frame 22050 and 5 s gives 88200.
    if (!gModule || voice_ < 0) {
        startTime_ = seconds;
        return;
    }
    std::lock_guard<std::mutex> g(gModule->mixer().mutex());
    MixVoice& v = gModule->mixer().voice(voice_);
    if (v.clip) v.cursor = std::min(static_cast<double>(seconds) * v.clip->frequency(), static_cast<double>(v.clip->samples()));
}

// These setters swap NaN and infinity for a fixed value before limiting the range, so neither
// reaches the arithmetic in updateGains().
void AudioSource::setVolume(float v) { volume_ = std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }
void AudioSource::setPitch(float p) { pitch_ = std::isfinite(p) ? Mathf::Clamp(p, 0.0f, 3.0f) : 1.0f; }
void AudioSource::setSpatialBlend(float b) { spatialBlend_ = std::isfinite(b) ? Mathf::Clamp01(b) : 0.0f; }
void AudioSource::setPanStereo(float p) { panStereo_ = std::isfinite(p) ? Mathf::Clamp(p, -1.0f, 1.0f) : 0.0f; }
void AudioSource::setMinDistance(float d) { minDistance_ = std::isfinite(d) ? std::max(0.0f, d) : 1.0f; }
void AudioSource::setMaxDistance(float d) { maxDistance_ = std::isfinite(d) ? std::max(0.0f, d) : 500.0f; }

void AudioSource::fields(Fields& f) {
    if (f.mode() != Fields::Mode::Load && clip_) clipName_ = clip_->name();
    f("clip", clipName_);
    f("volume", volume_);
    f("pitch", pitch_);
    f("loop", loop_);
    f("mute", mute_);
    f("playOnAwake", playOnAwake_);
    f("spatialBlend", spatialBlend_);
    f("panStereo", panStereo_);
    f("minDistance", minDistance_);
    f("maxDistance", maxDistance_);
    std::string rolloff = rolloff_ == AudioRolloffMode::Linear ? "Linear" : "Logarithmic";
    f("rolloffMode", rolloff);
    if (f.mode() == Fields::Mode::Load) {
        if (rolloff == "Linear") rolloff_ = AudioRolloffMode::Linear;
        else if (rolloff == "Logarithmic") rolloff_ = AudioRolloffMode::Logarithmic;
        else throw DataError(str("rolloffMode: unknown mode '", rolloff, "' (Logarithmic, Linear)"));
        // A clip named in scene or template data must have a recipe.
        if (!clipName_.empty() && !AudioClips::has(clipName_) && Resources::path("audio/" + clipName_).empty())
            throw DataError(str("clip: no sound recipe '", clipName_, "' in ", Resources::root(), "/audio"));
        // Drops the clip held so far, so that resolveClip() looks up the loaded name. The loaded
        // numbers went straight into the members; passing them through the setters applies the
        // ranges.
        clip_.reset();
        setVolume(volume_);
        setPitch(pitch_);
        setSpatialBlend(spatialBlend_);
        setPanStereo(panStereo_);
        setMinDistance(minDistance_);
        setMaxDistance(maxDistance_);
    }
}

void AudioSource::onLive() {
    if (playOnAwake_ && (clip_ || !clipName_.empty())) play();
}

void AudioSource::onUnlive() { stop(); }
void AudioSource::onRemoved() { stop(); }

// ---- AudioListener

float AudioListener::volume() { return listeners().volume; }
void AudioListener::setVolume(float v) { listeners().volume = std::isfinite(v) ? Mathf::Clamp01(v) : 1.0f; }
bool AudioListener::pause() { return listeners().paused; }
void AudioListener::setPause(bool on) {
    listeners().paused = on;
    if (gModule) {
        std::lock_guard<std::mutex> g(gModule->mixer().mutex());
        gModule->mixer().paused = on;
    }
}
AudioListener* AudioListener::active() {
    // Listeners stand in the order they went live, so when the first one leaves, the next oldest
    // takes over.
    auto& l = listeners().live;
    return l.empty() ? nullptr : l.front();
}
void AudioListener::onLive() { listeners().live.push_back(this); }
void AudioListener::onUnlive() { std::erase(listeners().live, this); }

// ---- AudioModule

// Makes the samples of every clip of the library off the game thread, clips asked to play first.
class AudioModule::ClipMaker {
public:
    ClipMaker() {
        for (const std::string& n : AudioClips::names())
            if (AudioClipPtr c = AudioClips::get(n)) todo_.push_back(std::move(c));
        const StopSignalsBlocked mainThreadsSignals;
        // Started last, once the queue is filled and the signals are blocked, because a thread
        // inherits the signal mask of its creator.
        thread_ = std::thread([this] { run(); });
    }
    ~ClipMaker() {
        {
            std::lock_guard<std::mutex> g(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // A render under way is finished before join() returns; clips still queued are left
        // unmade.
        thread_.join();
    }
    void hurry(const AudioClipPtr& clip) {
        if (clip->ready()) return;
        {
            std::lock_guard<std::mutex> g(mutex_);
            // The clip may now be queued twice; the second prepare() finds it ready and returns at
            // once.
            todo_.push_front(clip);
        }
        wake_.notify_all();
    }

private:
    void run() {
        for (;;) {
            AudioClipPtr next;
            {
                std::unique_lock<std::mutex> g(mutex_);
                wake_.wait(g, [&] { return stop_ || !todo_.empty(); });
                if (stop_) return;
                next = std::move(todo_.front());
                todo_.pop_front();
            }
            // Rendered with mutex_ released, so that hurry(), which startVoice() calls with the
            // mixer locked, does not wait for a long render.
            next->prepare();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<AudioClipPtr> todo_;
    bool stop_ = false;
    std::thread thread_;
};

// mixer_ is declared before slots_, so its capacity is known when the slots are sized; slot i
// describes mixer voice i. The recipes are read before ClipMaker is built, because it queues the
// clips the library holds at that moment.
AudioModule::AudioModule(AudioBackend backend, std::string recipeDir) : slots_(static_cast<size_t>(mixer_.capacity())) {
    order = 50;  // after animation and UI layout: sources are where they will be drawn
    gModule = this;
    mixer_.paused = listeners().paused;
    std::string dir = recipeDir.empty() ? File::join(Resources::root(), "audio") : recipeDir;
    AudioClips::loadDirectory(dir);
    if (backend != AudioBackend::Null) openDevice(backend == AudioBackend::Sdl);
    if (device_) maker_ = std::make_unique<ClipMaker>();
}

AudioModule::~AudioModule() {
    // Closing the device first ends the callbacks that use mixer_. The worker is joined next, and
    // then the remaining owners forget indices that would mean nothing to a later module.
    if (device_) SDL_CloseAudioDevice(device_);
    maker_.reset();
    if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (SlotInfo& s : slots_)
        if (s.owner && !s.oneShot) s.owner->voice_ = -1;
    if (gModule == this) gModule = nullptr;
}

AudioModule* AudioModule::instance() { return gModule; }

void AudioModule::openDevice(bool required) {
    // The threads of the audio system (SDL's, a sound server client's) start with our mask.
    const StopSignalsBlocked mainThreadsSignals;
    // Only logs: device_ stays 0 and the module runs as the null backend. Asking for Sdl by name
    // raises the message from warning to error.
    auto fallBack = [&](const std::string& what) {
        std::string msg = str("audio: ", what, " (", SDL_GetError(), "); sound is off (null audio)");
        if (required) Log::error(msg);
        else Log::warning(msg);
    };
    // Without a sound card libasound prints its own lines before the one below says why.
    silenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fallBack("no audio subsystem");
        return;
    }
    sdlInit_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audioCallback;
    want.userdata = &mixer_;
    // Only the rate may differ from the request; SDL converts format and channel count itself, so
    // audioCallback() can rely on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        fallBack("no audio output device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlInit_ = false;
        return;
    }
    // The device opens paused, so the real rate is set before the first callback can run.
    mixer_.setOutputFrequency(have.freq);
    Log::info(str("audio: ", SDL_GetCurrentAudioDriver(), " at ", have.freq, " Hz"));
    SDL_PauseAudioDevice(device_, 0);
}

int AudioModule::playingVoiceCount() {
    std::lock_guard<std::mutex> g(mixer_.mutex());
    return mixer_.playingCount();
}

// Returns the voice index, or -1 when none is free; clip must not be null. The lock is held until
// clip, cursor and gains are set, so no other holder of it meets a half-filled voice. The slot is
// filled before updateGains(), which reads the owner through it.
int AudioModule::startVoice(AudioSource& src, const AudioClipPtr& clip, bool loop, float startTime, float volumeScale,
                            bool oneShot) {
    std::lock_guard<std::mutex> g(mixer_.mutex());
    int i = mixer_.allocate();
    if (i < 0) {
        if (!warnedFull_) Log::warning(str("audio: all ", mixer_.capacity(), " voices are in use; sounds are dropped"));
        warnedFull_ = true;
        return -1;
    }
    slots_[static_cast<size_t>(i)] = {&src, oneShot, volumeScale};
    if (maker_) maker_->hurry(clip);
    MixVoice& v = mixer_.voice(i);
    v.clip = clip;
    v.loop = loop;
    v.cursor = std::min(static_cast<double>(startTime) * clip->frequency(), static_cast<double>(clip->samples()));
    v.playing = true;
    updateGains(i);
    return i;
}

void AudioModule::stopVoices(AudioSource& src) {
    std::lock_guard<std::mutex> g(mixer_.mutex());
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].owner == &src) {
            mixer_.release(static_cast<int>(i));
            slots_[i] = SlotInfo();
        }
}

void AudioModule::releaseVoice(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    std::lock_guard<std::mutex> g(mixer_.mutex());
    mixer_.release(slot);
    slots_[static_cast<size_t>(slot)] = SlotInfo();
}

// Gains and rate of one voice from its source and the listener (mixer lock held).
void AudioModule::updateGains(int slot) {
    const SlotInfo& info = slots_[static_cast<size_t>(slot)];
    MixVoice& v = mixer_.voice(slot);
    const AudioSource& s = *info.owner;
    float vol = s.volume_ * info.volumeScale * (s.mute_ ? 0.0f : 1.0f) * listeners().volume;
    float p = s.panStereo_;
    // Panning only lowers the far side: p = 0.5 gives l = 0.5 and r = 1, while p = 0 leaves both
    // at 1.
    float l = std::min(1.0f, 1.0f - p), r = std::min(1.0f, 1.0f + p);
    if (s.spatialBlend_ > 0) {
        float l3 = 1, r3 = 1;
        if (AudioListener* lis = AudioListener::active()) {
            Vector3 d = s.transform().position() - lis->transform().position();
            float dist = d.magnitude();
            float att = rolloff(s, dist);
            // Undoing the listener's rotation gives the offset in its own axes. At x = 1 the left
            // side is silent, at -1 the right. With the source on top of the listener there is no
            // direction, so x is 0 and both sides stay equal.
            Vector3 local = Quaternion::Inverse(lis->transform().rotation()) * d;
            float x = dist > 1e-4f ? Mathf::Clamp(local.x / dist, -1.0f, 1.0f) : 0.0f;
            l3 = std::min(1.0f, 1.0f - x) * att;
            r3 = std::min(1.0f, 1.0f + x) * att;
        } else if (!warnedNoListener_) {
            warnedNoListener_ = true;
            Log::warning("audio: no AudioListener; world sounds play unplaced");
        }
        // With no pan, a blend of 0.5 and a source at x = 1 attenuated to 0.4, l = 0.5 + 0 = 0.5
        // and r = 0.5 + 0.4 * 0.5 = 0.7.
        float b = s.spatialBlend_;
        l = l * (1 - b) + l3 * b;
        r = r * (1 - b) + r3 * b;
    }
    v.gainL = l * vol;
    v.gainR = r * vol;
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device gives 0.5 at pitch 1 and
    // 1.0 at pitch 2.
    v.rate = v.clip ? static_cast<double>(s.pitch_) * v.clip->frequency() / mixer_.outputFrequency() : 1.0;
}

void AudioModule::afterLateUpdate() {
    std::lock_guard<std::mutex> g(mixer_.mutex());
    // Without a device no callback moves the voices, so the frame clock does it here, before the
    // loop looks for finished ones.
    if (!device_ && !mixer_.paused) mixer_.advanceLocked(Time::unscaledDeltaTime());
    for (size_t i = 0; i < slots_.size(); ++i) {
        SlotInfo& info = slots_[i];
        if (!info.owner) continue;
        MixVoice& v = mixer_.voice(static_cast<int>(i));
        if (v.finished) {
            // One-shots never stored their index, so clearing voice_ for them would cut the source
            // off from its main clip.
            if (!info.oneShot) info.owner->voice_ = -1;
            mixer_.release(static_cast<int>(i));
            info = SlotInfo();
            continue;
        }
        updateGains(static_cast<int>(i));
    }
}

}  // namespace hv
