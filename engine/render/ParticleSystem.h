// Particle systems: particles emitted from a simple shape, moved by speed and gravity, drawn as
// camera-facing billboards whose colour and size blend from start to end over their life.
// Simulated once a frame by the render module with the frame's time × playbackSpeed.
#pragma once

#include <cstdint>
#include <vector>

#include "render/Renderer.h"

namespace hv {

enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Point = 4 };
enum class ParticleSpace { Local = 0, World = 1 };

struct ParticleBurst {
    float time = 0;
    int count = 10;
    void fields(Fields& f);
};

class ParticleSystem final : public Renderer {
public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    RendererKind kind() const override { return RendererKind::Particles; }
    Bounds bounds() const override { return bounds_; }

    // Starts (or restarts after stop) emitting; withChildren applies to systems below as well.
    void play(bool withChildren = true);
    // Stops emitting; live particles run out (clear removes them too).
    void stop(bool withChildren = true, bool clearParticles = false);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    // Emits count particles at once, playing or not.
    void emit(int count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_ && (looping_ || time_ < duration_); }
    // Playing or with particles left.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particle position in world space.
    Vector3 worldPosition(const Particle& p) const;

    float playbackSpeed() const { return playbackSpeed_; }
    void setPlaybackSpeed(float s) { playbackSpeed_ = s; }
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    bool loop() const { return looping_; }
    void setLoop(bool on) { looping_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    float startDelay() const { return startDelay_; }
    void setStartDelay(float d) { startDelay_ = d; }
    float startLifetime() const { return startLifetime_; }
    void setStartLifetime(float v) { startLifetime_ = v; }
    float startSpeed() const { return startSpeed_; }
    void setStartSpeed(float v) { startSpeed_ = v; }
    float startSize() const { return startSize_; }
    void setStartSize(float v) { startSize_ = v; }
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color c) { endColor_ = c; }
    float endSize() const { return endSizeScale_; }  // multiple of the start size at the end of life
    void setEndSize(float s) { endSizeScale_ = s; }
    float gravityModifier() const { return gravityModifier_; }
    void setGravityModifier(float g) { gravityModifier_ = g; }
    float emissionRate() const { return emissionRate_; }  // particles per second while emitting
    void setEmissionRate(float r) { emissionRate_ = r; }
    int maxParticles() const { return maxParticles_; }
    void setMaxParticles(int n) { maxParticles_ = n; }
    ParticleShape shape() const { return shape_; }
    void setShape(ParticleShape s) { shape_ = s; }
    float shapeRadius() const { return radius_; }
    void setShapeRadius(float r) { radius_ = r; }
    float shapeAngle() const { return angle_; }
    void setShapeAngle(float deg) { angle_ = deg; }
    ParticleSpace simulationSpace() const { return space_; }
    void setSimulationSpace(ParticleSpace s) { space_ = s; }
    // 0..1: how much lifetime, speed and size vary between particles.
    float randomness() const { return randomness_; }
    void setRandomness(float r) { randomness_ = r; }
    std::vector<ParticleBurst>& bursts() { return bursts_; }

    // Advances the simulation by dt seconds of game time (before playbackSpeed).
    void simulate(float dt);

    void fields(Fields& f) override;

protected:
    MaterialPtr fallbackMaterial() const override;
    void onLive() override;

private:
    void forEachSystem(bool withChildren, void (*fn)(ParticleSystem&));
    void spawn(int count);
    float rand01();
    void updateBounds();

    std::vector<Particle> particles_;
    std::vector<ParticleBurst> bursts_;
    float duration_ = 5.0f;
    bool looping_ = true;
    bool playOnAwake_ = true;
    float startDelay_ = 0.0f;
    float startLifetime_ = 5.0f;
    float startSpeed_ = 5.0f;
    float startSize_ = 1.0f;
    Color startColor_ = Color::white;
    Color endColor_ = Color(1, 1, 1, 0);
    float endSizeScale_ = 1.0f;
    float gravityModifier_ = 0.0f;
    float emissionRate_ = 10.0f;
    int maxParticles_ = 1000;
    ParticleShape shape_ = ParticleShape::Cone;
    float radius_ = 1.0f;
    float angle_ = 25.0f;
    ParticleSpace space_ = ParticleSpace::Local;
    float randomness_ = 0.0f;
    float playbackSpeed_ = 1.0f;

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;        // since play, after the start delay
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;   // fractional particles owed by the emission rate
    int nextBurst_ = 0;
    std::uint32_t rng_ = 0;
    Bounds bounds_;
};

}  // namespace hv
