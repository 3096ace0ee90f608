// Keyframed animation of an object's child transforms.
//
// Clips are authored in templates on the Animation component:
//   { "type": "Animation", "clip": "ZhanLi", "playAutomatically": true,
//     "clips": [ { "name": "Zou", "length": 1.0, "wrapMode": "Loop",
//                  "curves": [ { "path": "Leg/Knee", "property": "rotation",
//                                "keys": [[0, 0,0,0], [0.5, 30,0,0], [1, 0,0,0]] } ] } ] }
//  - path: child path below the animated object ("" the object itself).
//  - property: "position" | "rotation" | "scale" (local values). Keys are [time, x, y, z];
//    rotation keys are Euler degrees interpolated per angle (so 0 -> 360 spins a full turn), or
//    [time, x, y, z, w] quaternions interpolated by slerp. Values are linear between keys and
//    held before the first and after the last key.
//  - length: seconds (omitted or 0: the last key's time). wrapMode: "Default" (the component's
//    wrapMode), "Once", "Loop", "PingPong", "ClampForever".
// Bad clip data (unknown property or wrap mode, negative or non-finite times, keys out of order,
// keys of the wrong size) makes the template fail to load with a message naming the field.
//
// Evaluation: AnimationModule::afterLateUpdate, before every other module of that phase (so
// visibility and drawing see the animated pose): each playing state's time advances by
// Time::deltaTime() * speed, fades advance, then the pose is written. A clip overwrites only the
// properties it has curves for; game code that moves a transform a playing clip also animates
// loses its change (drive such parts from a parent). Blend states share a property by weight
// (normalised when their weights add up to more than 1, filled from the pose the object had when
// it first played otherwise); additive states add their change from their first key on top.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Engine.h"
#include "core/Fields.h"
#include "core/Transform.h"

namespace hv {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
enum class AnimationBlendMode { Blend, Additive };

const char* wrapModeName(WrapMode m);

// Authored data of one curve and one clip (the JSON shapes above).
struct AnimationCurveData {
    std::string path;
    std::string property;
    std::vector<std::vector<float>> keys;
    void fields(Fields& f);
};

struct AnimationClipData {
    std::string name;
    float length = 0;
    std::string wrapMode = "Default";
    std::vector<AnimationCurveData> curves;
    void fields(Fields& f);
};

class Animation;

// The playback state of one clip on one Animation.
class AnimationState {
public:
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    float normalizedTime() const { return length_ > 0 ? time / length_ : 0.0f; }
    void setNormalizedTime(float t) { time = t * length_; }
    // The wrap mode in effect (a clip's Default resolved to the component's).
    WrapMode effectiveWrapMode() const;

    float speed = 1;
    float time = 0;    // seconds, unwrapped (a looping clip's time keeps growing)
    float weight = 0;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Default;
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;

private:
    friend class Animation;
    std::string name_;
    float length_ = 0;
    int clip_ = -1;
    const Animation* owner_ = nullptr;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;  // weight per second; 0: no fade running
    bool fading_ = false;
    bool fadedOut_ = false;  // reached weight 0 by a fade: stops after this frame's pose
};

struct AnimationClipSet;

class Animation final : public Component {
public:
    Animation();
    Animation(const Animation& o);
    ~Animation() override;

    // Plays the clip at full weight and stops every other clip. A clip that is already playing
    // goes on from where it is. False (logged once per name) for an unknown clip.
    bool play();  // the default clip
    bool play(const std::string& name);
    // Fades the clip in to weight 1 and every other playing clip out to 0 over fadeLength
    // seconds; faded-out clips stop. A clip that was not playing starts from its beginning.
    bool crossFade(const std::string& name, float fadeLength = 0.3f);
    // Fades only this clip toward targetWeight (others untouched).
    bool blend(const std::string& name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    void stop();                         // every clip: not playing, rewound
    void stop(const std::string& name);
    void rewind();
    void rewind(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    // The clip last started by play/crossFade while it is still playing; "" otherwise.
    const std::string& currentClip() const;

    bool hasClip(const std::string& name) const;
    // The state of a clip. An unknown name gives a scratch state (logged once) that affects
    // nothing, so a caller never holds a null.
    AnimationState& state(const std::string& name);
    AnimationState& operator[](const std::string& name) { return state(name); }
    int clipCount() const;
    std::vector<std::string> clipNames() const;

    // Advances by dt and writes the pose now (the module calls this each frame).
    void step(float dt);
    // Writes the pose of the current times without advancing.
    void sample();

    // Component settings.
    const std::string& defaultClip() const { return clip_; }
    void setDefaultClip(const std::string& name) { clip_ = name; }
    bool playAutomatically = true;
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode m) { wrapMode_ = m; }

    void fields(Fields& f) override;

protected:
    void onLive() override;
    void onUnlive() override;

private:
    friend class AnimationModule;
    struct Channel;
    void ensureStates();
    AnimationState* find(const std::string& name);
    const AnimationState* find(const std::string& name) const;
    void warnUnknown(const std::string& name) const;
    void advance(float dt);
    void apply();
    void stopState(AnimationState& s);
    void bind();

    std::shared_ptr<AnimationClipSet> clips_;
    std::string clip_;
    std::string wrapModeName_ = "Once";
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<AnimationState> states_;
    std::vector<Channel> channels_;
    bool bound_ = false;
    std::shared_ptr<const AnimationClipSet> statesFor_;
    std::string current_;
    AnimationState scratch_;
    mutable std::vector<std::string> warned_;
    int liveIndex_ = -1;
};

// Evaluates every live Animation each frame (afterLateUpdate, order -200: before visibility and
// every other module of that phase).
class AnimationModule : public EngineModule {
public:
    AnimationModule();
    void afterLateUpdate() override;
    static int liveCount();
};

}  // namespace hv
