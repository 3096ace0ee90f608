/*
 * Emits, moves and retires particles and keeps world bounds around them. Each simulate step turns
 * elapsed time into particles owed by the emission rate plus the bursts that came due, has spawn
 * create them, then ages and moves the whole array and refits the bounds. play, stop and pause set
 * the flags and counters that the next simulate reads. Positions stay in the simulation space, so
 * code that needs world coordinates goes through worldPosition.
 */
#include "render/ParticleSystem.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "render/EnumField.h"

namespace hv {

HV_REGISTER_COMPONENT(ParticleSystem);

void ParticleBurst::fields(Fields& f) {
    f("time", time);
    f("count", count);
}

// Copies the settings and bursts alone. Particles, clock, play state and random state start at
// their defaults, so a copy begins empty and gets a seed of its own in onLive. A new setting has
// to be added here by hand or copies lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      bursts_(o.bursts_),
      duration_(o.duration_),
      looping_(o.looping_),
      playOnAwake_(o.playOnAwake_),
      startDelay_(o.startDelay_),
      startLifetime_(o.startLifetime_),
      startSpeed_(o.startSpeed_),
      startSize_(o.startSize_),
      startColor_(o.startColor_),
      endColor_(o.endColor_),
      endSizeScale_(o.endSizeScale_),
      gravityModifier_(o.gravityModifier_),
      emissionRate_(o.emissionRate_),
      maxParticles_(o.maxParticles_),
      shape_(o.shape_),
      radius_(o.radius_),
      angle_(o.angle_),
      space_(o.space_),
      randomness_(o.randomness_),
      playbackSpeed_(o.playbackSpeed_) {}

MaterialPtr ParticleSystem::fallbackMaterial() const {
    static MaterialPtr m = [] {
        auto p = Material::create("Default-Particle", "Particles/Alpha Blended");
        p->setMainTexture("Glow");
        return p;
    }();
    return m;
}

void ParticleSystem::fields(Fields& f) {
    Renderer::fields(f);
    f("duration", duration_);
    f("looping", looping_);
    f("playOnAwake", playOnAwake_);
    f("startDelay", startDelay_);
    f("startLifetime", startLifetime_);
    f("startSpeed", startSpeed_);
    f("startSize", startSize_);
    f("startColor", startColor_);
    f("endColor", endColor_);
    f("endSize", endSizeScale_);
    f("gravityModifier", gravityModifier_);
    f("emissionRate", emissionRate_);
    f("maxParticles", maxParticles_);
    enumField(f, "shape", shape_,
              {{ParticleShape::Sphere, "Sphere"}, {ParticleShape::Hemisphere, "Hemisphere"}, {ParticleShape::Cone, "Cone"},
               {ParticleShape::Box, "Box"}, {ParticleShape::Point, "Point"}},
              "ParticleSystem");
    f("shapeRadius", radius_);
    f("shapeAngle", angle_);
    enumField(f, "simulationSpace", space_, {{ParticleSpace::Local, "Local"}, {ParticleSpace::World, "World"}},
              "ParticleSystem");
    f("randomness", randomness_);
    f("playbackSpeed", playbackSpeed_);
    f("bursts", bursts_);
    if (f.mode() == Fields::Mode::Load) {
        // simulate walks the bursts with one index and stops at the first that is not due yet, so
        // a late burst placed ahead of an early one would hold it back.
        std::sort(bursts_.begin(), bursts_.end(),
                  [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
        // spawn casts the cap to size_t for reserve, where a negative value would become huge.
        if (maxParticles_ < 0) maxParticles_ = 0;
    }
}

void ParticleSystem::onLive() {
    Renderer::onLive();
    // xorshift never leaves a state of 0, so the +1 gives even id 0 a usable seed. A stream
    // already running is not reseeded.
    if (rng_ == 0) rng_ = static_cast<std::uint32_t>(instanceID()) * 2654435761u + 1u;
    bounds_ = Bounds(transform().position(), Vector3::zero);
    if (playOnAwake_) {
        // play ignores a system that is already playing; dropping the flag first lets it reset the
        // clock, delay and bursts. Children are left out because each has its own onLive and
        // setting.
        playing_ = false;
        play(false);
    }
}

float ParticleSystem::rand01() {
    // xorshift32: the particles' own stream, independent of the game's seeded random.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// fn is a plain function pointer, so the lambdas passed in cannot capture; stop therefore has one
// lambda per case instead of testing clearParticles inside.
void ParticleSystem::forEachSystem(bool withChildren, void (*fn)(ParticleSystem&)) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    static std::vector<ParticleSystem*> scratch;
    scratch.clear();
    gameObject().getComponentsInChildren(scratch, true);
    if (std::find(scratch.begin(), scratch.end(), this) == scratch.end()) fn(*this);
    // Copy out: a callback never re-enters, but keep the list stable while iterating.
    const size_t n = scratch.size();
    // Inactive children are skipped, but the system the call was made on is handled even when
    // inactive.
    for (size_t i = 0; i < n && i < scratch.size(); ++i)
        if (scratch[i]->gameObject().activeInHierarchy() || scratch[i] == this) fn(*scratch[i]);
}

// A paused system resumes where it was and one already playing is left alone. Otherwise the clock
// restarts at 0 with the full delay, and particles still in flight are kept.
void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (s.playing_) return;
        s.playing_ = true;
        s.time_ = 0.0f;
        s.delayLeft_ = s.startDelay_;
        s.emitCarry_ = 0.0f;
        s.nextBurst_ = 0;
    });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    if (clearParticles)
        forEachSystem(withChildren, [](ParticleSystem& s) {
            s.playing_ = false;
            s.paused_ = false;
            s.particles_.clear();
        });
    else
        forEachSystem(withChildren, [](ParticleSystem& s) {
            s.playing_ = false;
            s.paused_ = false;
        });
}

void ParticleSystem::pause(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::clear(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::emit(int count) {
    if (count > 0) spawn(count);
    updateBounds();
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    return space_ == ParticleSpace::World ? p.position : transform().transformPoint(p.position);
}

void ParticleSystem::spawn(int count) {
    if (particles_.capacity() < static_cast<size_t>(maxParticles_))
        particles_.reserve(static_cast<size_t>(std::min(maxParticles_, 4096)));
    const Transform& t = transform();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
        Vector3 pos, dir;
        auto randomDir = [&] {
            const float z = rand01() * 2.0f - 1.0f, a = rand01() * 2.0f * Mathf::PI;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            return Vector3(r * std::cos(a), r * std::sin(a), z);
        };
        switch (shape_) {
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                dir = randomDir();
                if (shape_ == ParticleShape::Hemisphere && dir.z < 0.0f) dir.z = -dir.z;
                // The cube root spreads points evenly through the volume: a draw of 0.125 gives
                // half the radius, which encloses an eighth of the sphere.
                pos = dir * (radius_ * std::cbrt(rand01()));
                break;
            }
            case ParticleShape::Cone: {
                const float a = rand01() * 2.0f * Mathf::PI, r = std::sqrt(rand01());
                const Vector3 disc(std::cos(a) * r, std::sin(a) * r, 0.0f);
                pos = disc * radius_;
                // The tilt grows with distance from the axis: the centre shoots straight ahead and
                // the rim leans by the full angle. The limit of 89 keeps the tangent from blowing
                // up near 90.
                const float spread = std::tan(Mathf::Clamp(angle_, 0.0f, 89.0f) * Mathf::Deg2Rad);
                dir = (Vector3::forward + disc * spread).normalized();
                break;
            }
            case ParticleShape::Box:
                pos = Vector3(rand01() - 0.5f, rand01() - 0.5f, rand01() - 0.5f) * (2.0f * radius_);
                dir = Vector3::forward;
                break;
            case ParticleShape::Point:
                pos = Vector3::zero;
                dir = randomDir();
                break;
        }
        // Variation only reduces: with randomness 0.5 a value of 4 ends up between 2 and 4.
        auto vary = [&](float v) { return v * (1.0f - Mathf::Clamp01(randomness_) * rand01()); };
        Particle p;
        p.lifetime = std::max(1e-3f, vary(startLifetime_));
        p.size = vary(startSize_);
        p.color = startColor_;
        p.velocity = dir * vary(startSpeed_);
        p.position = pos;
        if (space_ == ParticleSpace::World) {
            p.position = t.transformPoint(pos);
            p.velocity = t.transformDirection(p.velocity);
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    dt *= std::max(0.0f, playbackSpeed_);
    if (dt <= 0.0f) return;
    if (playing_) {
        // Only the part of the step past the delay emits: 0.01 s left and a step of 0.016 s give
        // 0.006 s.
        float emitDt = dt;
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= dt;
            emitDt = delayLeft_ < 0.0f ? -delayLeft_ : 0.0f;
            if (delayLeft_ < 0.0f) delayLeft_ = 0.0f;
        }
        if (emitDt > 0.0f) {
            const float before = time_;
            time_ += emitDt;
            const bool emitting = looping_ || before < duration_;
            if (emitting) {
                // A one-shot system emits no further than its duration: from 4.99 with duration 5,
                // a step of 0.02 counts as 0.01.
                const float span = looping_ ? emitDt : std::min(time_, duration_) - before;
                // The fraction is carried over so that slow rates add up: 10 per second at 60
                // steps per second owes about 0.17 a step, one particle every six steps.
                emitCarry_ += emissionRate_ * std::max(0.0f, span);
                const int n = static_cast<int>(emitCarry_);
                emitCarry_ -= static_cast<float>(n);
                if (n > 0) spawn(n);
                while (nextBurst_ < static_cast<int>(bursts_.size()) &&
                       bursts_[static_cast<size_t>(nextBurst_)].time <= std::min(time_, duration_)) {
                    spawn(bursts_[static_cast<size_t>(nextBurst_)].count);
                    ++nextBurst_;
                }
            }
            if (looping_ && duration_ > 0.0f && time_ >= duration_) {
                // Keeps the overshoot so the loop does not drift: 5.02 with duration 5 goes on
                // from 0.02.
                time_ = std::fmod(time_, duration_);
                nextBurst_ = 0;
            }
        }
    }
    Vector3 g = Vector3(0.0f, -9.81f, 0.0f) * gravityModifier_;
    // Local velocities are in the emitter's axes, so world gravity is turned into them; particles
    // then fall downwards even from a tilted emitter.
    if (space_ == ParticleSpace::Local && gravityModifier_ != 0.0f) g = transform().inverseTransformDirection(g);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still stepped
            // this time. The array's order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // A one-shot system counts as playing until its last particle is gone, so isPlaying can
    // outlast isEmitting.
    if (playing_ && !looping_ && time_ >= duration_ && particles_.empty()) playing_ = false;
    updateBounds();
}

void ParticleSystem::updateBounds() {
    if (particles_.empty()) {
        bounds_ = Bounds(transform().position(), Vector3::zero);
        return;
    }
    float maxSize = 0.0f;
    Vector3 lo = worldPosition(particles_[0]), hi = lo;
    for (const Particle& p : particles_) {
        const Vector3 w = worldPosition(p);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
        // Takes the larger end of the size blend: size 2 with end scale 3 counts as 6, with end
        // scale 0.5 as 2.
        maxSize = std::max(maxSize, p.size * std::max(1.0f, endSizeScale_));
    }
    bounds_.setMinMax(lo, hi);
    bounds_.expand(maxSize);
}

}  // namespace hv
