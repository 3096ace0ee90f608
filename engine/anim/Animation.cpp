/*
 * Turns authored clip data into key curves and writes their weighted result to child transforms
 * each frame. compile() checks the data and gives every animated path and property a channel;
 * copied components share that compiled set, while states and channels belong to each component.
 * play, crossFade and blend only change states. The module then calls step(), which advances times
 * and fades, applies the pose and last of all stops what has ended. States are built lazily, so
 * methods go through ensureStates() or find() before they use them.
 */
#include "anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/SceneLoader.h"
#include "core/Time.h"

namespace hv {

HV_REGISTER_COMPONENT(Animation);

namespace {

enum class Prop { Position, Rotation, Scale };

// times and values run in parallel. compile() guarantees at least one key and times that never
// decrease, which sampleRaw() depends on. channel is an index into AnimationClipSet::channels.
struct CompiledCurve {
    int channel = 0;
    Prop prop = Prop::Position;
    bool euler = false;  // rotation keys as Euler angles
    std::vector<float> times;
    std::vector<Vector4> values;
};

struct CompiledClip {
    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::Default;
    std::vector<CompiledCurve> curves;
};

struct ChannelKey {
    std::string path;
    Prop prop;
};

bool parseWrap(const std::string& s, WrapMode& out) {
    static const std::pair<const char*, WrapMode> names[] = {{"Default", WrapMode::Default},
                                                             {"Once", WrapMode::Once},
                                                             {"Loop", WrapMode::Loop},
                                                             {"PingPong", WrapMode::PingPong},
                                                             {"ClampForever", WrapMode::ClampForever}};
    for (auto& [n, m] : names)
        if (s == n) {
            out = m;
            return true;
        }
    return false;
}

std::vector<Animation*>& liveList() {
    static std::vector<Animation*> v;
    return v;
}

Vector4 lerp4(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Quaternion quatOf(Vector4 v) { return Quaternion(v.x, v.y, v.z, v.w); }

// Value of a curve at local time t: xyz for position and scale, a rotation as a quaternion.
Vector4 sampleRaw(const CompiledCurve& c, float t) {
    const auto& ts = c.times;
    if (t <= ts.front()) return c.values.front();
    if (t >= ts.back()) return c.values.back();
    // upper_bound finds the first key later than t, so two inner keys sharing a time make a step,
    // with the second in force at that time. With keys at 0 and 0.5 and t = 0.2, hi is 1, lo is 0
    // and f is 0.4.
    size_t hi = static_cast<size_t>(std::upper_bound(ts.begin(), ts.end(), t) - ts.begin());
    size_t lo = hi - 1;
    float span = ts[hi] - ts[lo];
    float f = span > 0 ? (t - ts[lo]) / span : 1.0f;
    if (c.prop == Prop::Rotation && !c.euler) {
        Quaternion q = Quaternion::Slerp(quatOf(c.values[lo]), quatOf(c.values[hi]), f);
        return {q.x, q.y, q.z, q.w};
    }
    return lerp4(c.values[lo], c.values[hi], f);
}

// Euler keys are interpolated as angles and become a quaternion only here, so a key pair of 0 and
// 360 degrees passes through 180 halfway. A slerp between those two equal rotations would not move
// at all.
Quaternion rotationAt(const CompiledCurve& c, float t) {
    Vector4 v = sampleRaw(c, t);
    return c.euler ? Quaternion::Euler(v.x, v.y, v.z) : quatOf(v).normalized();
}

Vector3 xyz(Vector4 v) { return {v.x, v.y, v.z}; }

// Maps the unwrapped state time into the clip. For a clip of 1 second, time 2.25 gives 0.25 with
// Loop, and time 1.25 gives 0.75 with PingPong; the other modes hold the end. A clip of zero
// length stays at 0, so Repeat and PingPong are not called with a zero length.
float localTime(const AnimationState& s) {
    float len = s.length();
    if (len <= 0) return 0;
    switch (s.effectiveWrapMode()) {
        case WrapMode::Loop: return Mathf::Repeat(s.time, len);
        case WrapMode::PingPong: return Mathf::PingPong(s.time, len);
        default: return Mathf::Clamp(s.time, 0.0f, len);
    }
}

}  // namespace

// data is the authored form, clips and channels are what gets played. Copies of a component share
// one set and states hold indexes into it, so a set in use is replaced as a whole, not recompiled
// in place.
struct AnimationClipSet {
    std::vector<AnimationClipData> data;
    std::vector<CompiledClip> clips;
    std::vector<ChannelKey> channels;

    // Validates the authored data and builds the curves; throws DataError naming the field.
    void compile() {
        clips.clear();
        channels.clear();
        for (size_t ci = 0; ci < data.size(); ++ci) {
            const AnimationClipData& d = data[ci];
            std::string at = str("clips[", ci, "]");
            if (d.name.empty()) throw DataError(at + ".name: a clip needs a name");
            for (const CompiledClip& other : clips)
                if (other.name == d.name) throw DataError(str(at, ".name: a second clip named '", d.name, "'"));
            if (!std::isfinite(d.length) || d.length < 0)
                throw DataError(str(at, ".length: ", d.length, " is not a length (seconds, 0 or more)"));
            CompiledClip c;
            c.name = d.name;
            if (!parseWrap(d.wrapMode, c.wrap))
                throw DataError(str(at, ".wrapMode: unknown wrap mode '", d.wrapMode,
                                    "' (Default, Once, Loop, PingPong, ClampForever)"));
            float lastKey = 0;
            for (size_t k = 0; k < d.curves.size(); ++k) {
                const AnimationCurveData& cd = d.curves[k];
                std::string cat = str(at, ".curves[", k, "]");
                CompiledCurve cc;
                if (cd.property == "position") cc.prop = Prop::Position;
                else if (cd.property == "rotation") cc.prop = Prop::Rotation;
                else if (cd.property == "scale") cc.prop = Prop::Scale;
                else
                    throw DataError(str(cat, ".property: unknown property '", cd.property,
                                        "' (position, rotation, scale)"));
                if (cd.keys.empty()) throw DataError(cat + ".keys: a curve needs at least one key");
                size_t width = cd.keys[0].size();
                bool quat = cc.prop == Prop::Rotation && width == 5;
                if (width != 4 && !quat)
                    throw DataError(str(cat, ".keys[0]: expected [time, x, y, z]",
                                        cc.prop == Prop::Rotation ? " or [time, x, y, z, w]" : ""));
                cc.euler = cc.prop == Prop::Rotation && !quat;
                for (size_t i = 0; i < cd.keys.size(); ++i) {
                    const auto& key = cd.keys[i];
                    std::string kat = str(cat, ".keys[", i, "]");
                    if (key.size() != width) throw DataError(str(kat, ": expected ", width, " numbers like the first key"));
                    for (float v : key)
                        if (!std::isfinite(v)) throw DataError(kat + ": a value is not a finite number");
                    if (key[0] < 0) throw DataError(str(kat, ": time ", key[0], " is negative"));
                    if (!cc.times.empty() && key[0] < cc.times.back())
                        throw DataError(str(kat, ": time ", key[0], " comes before the previous key's"));
                    cc.times.push_back(key[0]);
                    Vector4 v{key[1], key[2], key[3], quat ? key[4] : 0.0f};
                    if (quat) {
                        Quaternion q = quatOf(v).normalized();
                        v = {q.x, q.y, q.z, q.w};
                    }
                    cc.values.push_back(v);
                }
                lastKey = std::max(lastKey, cc.times.back());
                // Reuses the channel of an earlier curve, from this clip or another, that drives
                // the same path and property.
                int ch = -1;
                for (size_t i = 0; i < channels.size(); ++i)
                    if (channels[i].path == cd.path && channels[i].prop == cc.prop) ch = static_cast<int>(i);
                if (ch < 0) {
                    ch = static_cast<int>(channels.size());
                    channels.push_back({cd.path, cc.prop});
                }
                cc.channel = ch;
                c.curves.push_back(std::move(cc));
            }
            // With keys up to 1.0 and no length, the clip lasts 1.0 seconds. A longer authored
            // length holds the last key; a shorter one cuts the curve off.
            c.length = d.length > 0 ? d.length : lastKey;
            clips.push_back(std::move(c));
        }
    }
};

// The link between one channel key and the real transform, made by bind(). bindV and bindQ keep
// the pose found at that moment, and apply() uses it to fill up missing weight. The accumulators
// are reset on each apply().
struct Animation::Channel {
    Ref<Transform> target;
    Prop prop = Prop::Position;
    bool missing = false;
    Vector3 bindV;
    Quaternion bindQ;
    // Per-frame accumulation.
    float weight = 0;
    Vector3 accV;
    Vector4 accQ;
    bool additive = false;
    Vector3 addV;
    Quaternion addQ;
};

const char* wrapModeName(WrapMode m) {
    switch (m) {
        case WrapMode::Default: return "Default";
        case WrapMode::Once: return "Once";
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        case WrapMode::ClampForever: return "ClampForever";
    }
    return "Default";
}

void AnimationCurveData::fields(Fields& f) {
    f("path", path);
    f("property", property);
    f("keys", keys);
}

void AnimationClipData::fields(Fields& f) {
    f("name", name);
    f("length", length);
    f("wrapMode", wrapMode);
    f("curves", curves);
}

// The clip's own mode wins, then the component's, then Once. It is worked out on each call, so
// setWrapMode() also takes effect on playing clips left at Default.
WrapMode AnimationState::effectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (owner_ && owner_->wrapMode() != WrapMode::Default) return owner_->wrapMode();
    return WrapMode::Once;
}

// ---- Animation

Animation::Animation() : clips_(std::make_shared<AnimationClipSet>()) {}

// The compiled set is shared, but states and channels are left out, since they point to the
// original and its children. The copy builds its own on first use and does not inherit a clip that
// is playing.
Animation::Animation(const Animation& o)
    : Component(o),
      playAutomatically(o.playAutomatically),
      clips_(o.clips_),
      clip_(o.clip_),
      wrapModeName_(o.wrapModeName_),
      wrapMode_(o.wrapMode_) {}

Animation::~Animation() = default;

void Animation::fields(Fields& f) {
    if (f.mode() == Fields::Mode::Load) {
        // Other components may share clips_, so the load goes into a new set. Because clips_ is
        // assigned only after compile() returns, bad clip data leaves the present set in place.
        // The new pointer is also what tells ensureStates() to rebuild.
        auto fresh = std::make_shared<AnimationClipSet>();
        fresh->data = clips_->data;
        f("clips", fresh->data);
        fresh->compile();
        clips_ = std::move(fresh);
        f("clip", clip_);
        f("playAutomatically", playAutomatically);
        f("wrapMode", wrapModeName_);
        if (!parseWrap(wrapModeName_, wrapMode_))
            throw DataError(str("wrapMode: unknown wrap mode '", wrapModeName_,
                                "' (Default, Once, Loop, PingPong, ClampForever)"));
        if (!clip_.empty() && !std::any_of(clips_->clips.begin(), clips_->clips.end(),
                                           [&](const CompiledClip& c) { return c.name == clip_; }))
            throw DataError(str("clip: no clip named '", clip_, "' in clips"));
        return;
    }
    f("clips", clips_->data);
    f("clip", clip_);
    f("playAutomatically", playAutomatically);
    // setWrapMode() changes only the enum, so the name is brought up to date before it is written.
    wrapModeName_ = wrapModeName(wrapMode_);
    f("wrapMode", wrapModeName_);
}

// Rebuilds the states when the clip set has been replaced, which ends all playback and invalidates
// references returned by state(). statesFor_ owns the old set, so a new one cannot reuse its
// address and fool the pointer comparison.
void Animation::ensureStates() {
    if (statesFor_ == clips_) return;
    statesFor_ = clips_;
    states_.clear();
    states_.reserve(clips_->clips.size());
    for (size_t i = 0; i < clips_->clips.size(); ++i) {
        const CompiledClip& c = clips_->clips[i];
        AnimationState s;
        s.name_ = c.name;
        s.length_ = c.length;
        s.clip_ = static_cast<int>(i);
        s.owner_ = this;
        s.wrapMode = c.wrap;
        states_.push_back(std::move(s));
    }
    bound_ = false;
    current_.clear();
}

// Finds each channel's transform once and records its local pose as it stands, to serve as the
// base for blending. So it has to come before the first write: onLive() calls it ahead of play(),
// and apply() calls it at its start.
void Animation::bind() {
    ensureStates();
    if (bound_) return;
    bound_ = true;
    channels_.clear();
    channels_.resize(clips_->channels.size());
    for (size_t i = 0; i < channels_.size(); ++i) {
        const ChannelKey& k = clips_->channels[i];
        Channel& ch = channels_[i];
        ch.prop = k.prop;
        Transform* t = k.path.empty() ? &transform() : transform().find(k.path);
        if (!t) {
            ch.missing = true;
            Log::warning(str("Animation on ", transform().path(), ": no child '", k.path, "' to animate"));
            continue;
        }
        ch.target = t;
        ch.bindV = k.prop == Prop::Position ? t->localPosition() : t->localScale();
        ch.bindQ = t->localRotation();
    }
}

AnimationState* Animation::find(const std::string& name) {
    ensureStates();
    for (AnimationState& s : states_)
        if (s.name_ == name) return &s;
    return nullptr;
}

const AnimationState* Animation::find(const std::string& name) const {
    return const_cast<Animation*>(this)->find(name);
}

void Animation::warnUnknown(const std::string& name) const {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.push_back(name);
    Log::warning(str("Animation on ", gameObject().name(), ": no clip named '", name, "'"));
}

bool Animation::hasClip(const std::string& name) const { return find(name) != nullptr; }

AnimationState& Animation::state(const std::string& name) {
    if (AnimationState* s = find(name)) return *s;
    warnUnknown(name);
    // The scratch state is not in states_, so setting its fields moves nothing. The next unknown
    // name overwrites it, so a reference to it should not be kept.
    scratch_ = AnimationState();
    scratch_.name_ = name;
    return scratch_;
}

int Animation::clipCount() const { return static_cast<int>(clips_->clips.size()); }

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> out;
    for (const CompiledClip& c : clips_->clips) out.push_back(c.name);
    return out;
}

// Clears the fade flags as well, since a leftover fadedOut_ would make the next step() stop a clip
// that had just been restarted.
void Animation::stopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.fading_ = false;
    s.fadedOut_ = false;
}

bool Animation::play() {
    if (clip_.empty()) return false;
    return play(clip_);
}

bool Animation::play(const std::string& name) {
    AnimationState* s = find(name);
    if (!s) {
        warnUnknown(name);
        return false;
    }
    for (AnimationState& o : states_)
        if (&o != s) stopState(o);
    s->enabled = true;
    // time is left alone: a stopped clip was already rewound by stopState(), and a playing one
    // carries on.
    s->weight = 1;
    s->fading_ = false;
    current_ = name;
    return true;
}

bool Animation::crossFade(const std::string& name, float fadeLength) {
    if (!(fadeLength > 0)) return play(name);
    AnimationState* s = find(name);
    if (!s) {
        warnUnknown(name);
        return false;
    }
    if (!s->enabled) {
        s->enabled = true;
        s->weight = 0;
    }
    // The rate comes from the weight still to gain, so the fade takes fadeLength from any starting
    // point: from 0.25 over 0.3 seconds it is 0.75 / 0.3 = 2.5 per second.
    if (s->weight < 1) {
        s->fadeTarget_ = 1;
        s->fadeRate_ = (1 - s->weight) / fadeLength;
        s->fading_ = true;
    } else {
        s->weight = 1;
        s->fading_ = false;
    }
    for (AnimationState& o : states_) {
        if (&o == s || !o.enabled) continue;
        if (o.weight <= 0) {
            stopState(o);
            continue;
        }
        // Each clip gets its own rate, so clips at weights 1 and 0.4 reach 0 together.
        o.fadeTarget_ = 0;
        o.fadeRate_ = o.weight / fadeLength;
        o.fading_ = true;
    }
    current_ = name;
    return true;
}

bool Animation::blend(const std::string& name, float targetWeight, float fadeLength) {
    AnimationState* s = find(name);
    if (!s) {
        warnUnknown(name);
        return false;
    }
    targetWeight = std::max(0.0f, targetWeight);
    if (!s->enabled) {
        s->enabled = true;
        s->weight = 0;
    }
    if (!(fadeLength > 0)) {
        s->weight = targetWeight;
        s->fading_ = false;
        if (targetWeight == 0) stopState(*s);
        return true;
    }
    s->fadeTarget_ = targetWeight;
    s->fadeRate_ = std::fabs(targetWeight - s->weight) / fadeLength;
    // A weight already at the target gives rate 0, and then there is no fade to run.
    s->fading_ = s->fadeRate_ > 0;
    return true;
}

void Animation::stop() {
    ensureStates();
    for (AnimationState& s : states_) stopState(s);
}

void Animation::stop(const std::string& name) {
    if (AnimationState* s = find(name)) stopState(*s);
    else warnUnknown(name);
}

void Animation::rewind() {
    ensureStates();
    for (AnimationState& s : states_) s.time = 0;
}

void Animation::rewind(const std::string& name) {
    if (AnimationState* s = find(name)) s->time = 0;
    else warnUnknown(name);
}

bool Animation::isPlaying() const {
    const_cast<Animation*>(this)->ensureStates();
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::isPlaying(const std::string& name) const {
    const AnimationState* s = find(name);
    return s && s->enabled;
}

const std::string& Animation::currentClip() const {
    static const std::string none;
    const AnimationState* s = current_.empty() ? nullptr : find(current_);
    return s && s->enabled ? current_ : none;
}

void Animation::advance(float dt) {
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        if (s.fading_) {
            s.weight = Mathf::MoveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * dt);
            // The exact comparison relies on MoveTowards returning the target itself once it is
            // within reach. A fade to 0 only sets fadedOut_ here; step() does the stopping after
            // the pose is written.
            if (s.weight == s.fadeTarget_) {
                s.fading_ = false;
                s.fadedOut_ = s.fadeTarget_ == 0;
            }
        }
    }
}

// Works in two passes: playing states add their weighted values to the channels, then each channel
// is written once. Additive rotations are multiplied in clip order, so for them the order matters.
// A channel that nothing contributes to is not written, so a stopped clip leaves its last pose
// behind instead of returning to the bind pose.
void Animation::apply() {
    bind();
    for (Channel& ch : channels_) {
        ch.weight = 0;
        ch.accV = Vector3();
        ch.accQ = Vector4();
        ch.additive = false;
        ch.addV = Vector3();
        ch.addQ = Quaternion::identity;
    }
    const auto& clips = clips_->clips;
    for (const AnimationState& s : states_) {
        if (!s.enabled || s.weight <= 0) continue;
        const CompiledClip& clip = clips[static_cast<size_t>(s.clip_)];
        float t = localTime(s);
        float w = s.weight;
        for (const CompiledCurve& c : clip.curves) {
            Channel& ch = channels_[static_cast<size_t>(c.channel)];
            if (ch.missing) continue;
            if (s.blendMode == AnimationBlendMode::Blend) {
                ch.weight += w;
                if (c.prop == Prop::Rotation) {
                    Quaternion q = rotationAt(c, t);
                    // q and -q are the same rotation, but opposite signs would cancel in the sum.
                    // Each one is flipped to the side of the bind rotation before it is added.
                    float sign = Quaternion::Dot(q, ch.bindQ) < 0 ? -w : w;
                    ch.accQ = {ch.accQ.x + q.x * sign, ch.accQ.y + q.y * sign, ch.accQ.z + q.z * sign,
                               ch.accQ.w + q.w * sign};
                } else {
                    ch.accV += xyz(sampleRaw(c, t)) * w;
                }
            } else {
                ch.additive = true;
                if (c.prop == Prop::Rotation) {
                    // The change since the first key, scaled by a slerp from no rotation towards
                    // it: a 40 degree change at weight 0.5 adds 20 degrees.
                    Quaternion delta = Quaternion::Inverse(rotationAt(c, c.times.front())) * rotationAt(c, t);
                    ch.addQ = ch.addQ * Quaternion::Slerp(Quaternion::identity, delta, w);
                } else {
                    ch.addV += (xyz(sampleRaw(c, t)) - xyz(c.values.front())) * w;
                }
            }
        }
    }
    for (Channel& ch : channels_) {
        if (ch.missing || (ch.weight <= 0 && !ch.additive)) continue;
        Transform* t = ch.target.get();
        if (!t) continue;
        if (ch.prop == Prop::Rotation) {
            Quaternion q = ch.bindQ;
            if (ch.weight > 0) {
                Vector4 a = ch.accQ;
                if (ch.weight < 1) {
                    float r = 1 - ch.weight;
                    a = {a.x + ch.bindQ.x * r, a.y + ch.bindQ.y * r, a.z + ch.bindQ.z * r, a.w + ch.bindQ.w * r};
                }
                // Normalising also takes care of weights that add up to more than 1, so rotations
                // need no division.
                q = quatOf(a).normalized();
            }
            if (ch.additive) q = (q * ch.addQ).normalized();
            t->setLocalRotation(q);
        } else {
            Vector3 v = ch.bindV;
            if (ch.weight > 0) {
                // Below 1 the bind pose supplies the rest: weight 0.25 with value 8 and bind value
                // 4 gives 2 + 3 = 5. Otherwise the sum is averaged: two clips at weight 1 with
                // values 8 and 4 give 12 / 2 = 6.
                v = ch.weight < 1 ? ch.accV + ch.bindV * (1 - ch.weight) : ch.accV / ch.weight;
            }
            v += ch.addV;
            if (ch.prop == Prop::Position) t->setLocalPosition(v);
            else t->setLocalScale(v);
        }
    }
}

void Animation::step(float dt) {
    ensureStates();
    advance(dt);
    apply();
    // Faded-out clips and finished Once clips stop after their last pose is written.
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        if (s.fadedOut_) {
            stopState(s);
            continue;
        }
        // A clip of 1.0 seconds at 0.98 with dt 0.05 reaches 1.03; apply() has clamped that to 1.0
        // and written the last key, so the clip can stop now. With negative speed the end is 0, so
        // such a clip has to start from a later time.
        if (s.effectiveWrapMode() == WrapMode::Once &&
            ((s.speed >= 0 && s.time >= s.length()) || (s.speed < 0 && s.time <= 0)))
            stopState(s);
    }
}

void Animation::sample() {
    ensureStates();
    apply();
}

void Animation::onLive() {
    auto& live = liveList();
    liveIndex_ = static_cast<int>(live.size());
    live.push_back(this);
    bind();
    // The isPlaying() test keeps a clip that was started earlier from being replaced by the
    // default one.
    if (playAutomatically && !clip_.empty() && !isPlaying()) play(clip_);
}

// Removes in constant time by moving the last entry into the gap, so the order of the list is not
// stable and the moved entry needs its new liveIndex_. The checks make a call without a matching
// onLive() leave the list alone.
void Animation::onUnlive() {
    auto& live = liveList();
    if (liveIndex_ >= 0 && liveIndex_ < static_cast<int>(live.size()) && live[static_cast<size_t>(liveIndex_)] == this) {
        live[static_cast<size_t>(liveIndex_)] = live.back();
        live[static_cast<size_t>(liveIndex_)]->liveIndex_ = liveIndex_;
        live.pop_back();
    }
    liveIndex_ = -1;
}

// ---- module

AnimationModule::AnimationModule() { order = -200; }  // before visibility (RenderModule, -100)

void AnimationModule::afterLateUpdate() {
    float dt = Time::deltaTime();
    auto& live = liveList();
    for (size_t i = 0; i < live.size(); ++i) live[i]->step(dt);
}

int AnimationModule::liveCount() { return static_cast<int>(liveList().size()); }

}  // namespace hv
