#pragma once
// A particle effect simulated into a plain list (position, velocity, colour, size, age) that a
// renderer draws; nothing is drawn here. Particles are emitted at a rate and in bursts while
// the system plays, live for their lifetime, fall under gravity and may fade to an end colour.
// Play and Stop reach the particle systems of the child nodes too, unless told otherwise.
// Each system draws from its own seeded random source, so effects never disturb the game's.

#include <optional>
#include <vector>

#include "engine/anim/animated.h"
#include "engine/core/color.h"
#include "engine/core/random.h"
#include "engine/core/vec3.h"
#include "engine/scene/component.h"

namespace facet::engine {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a fixed value reads naturally
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 0;
};

struct Particle {
    Vec3 position;  // in world space or the node's space, see ParticleSystem::worldSpace
    Vec3 velocity;
    Color color;
    float size = 1.0f;
    float lifetime = 1.0f;
    float age = 0.0f;
};

class ParticleSystem : public Component, public Animated {
  public:
    enum class Shape { Point, Sphere, Cone };

    // ---- settings ----
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // plays by itself in its first frame
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    Color startColor = Color::White();
    std::optional<Color> endColor;  // colour reached at the end of a particle's life
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    Shape shape = Shape::Cone;
    float shapeRadius = 1.0f;
    float coneAngle = 25.0f;  // degrees from the node's up axis
    bool worldSpace = false;
    uint64_t randomSeed = 0;  // 0: derived from the component's id

    // ---- control ----
    void Play(bool withChildren = true);
    // Stops emitting; the living particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Emitting (playing and within its cycle).
    bool IsPlaying() const { return playing_; }
    // Playing or with particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return cycleTime_; }

    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    // A particle's position in world space, whatever the simulation space.
    Vec3 WorldPosition(const Particle& p) const;

    // Advances the simulation (the frame's animation step does this by itself).
    void Simulate(float deltaTime);
    void Animate(float deltaTime) override { Simulate(deltaTime); }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void EmitOne();
    void SelfPlay();
    void SelfStop(bool clear);
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;  // on the first emission, so a seed set after creation counts
    bool startedOnce_ = false;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool cycleStarted_ = false;  // bursts at time 0 fire on the cycle's first step
};

}  // namespace facet::engine
