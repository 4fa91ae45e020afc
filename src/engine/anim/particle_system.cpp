/*
 * Keeps a list of particles and moves it forward in steps. Simulate ages, moves and removes the
 * living ones first and then, while playing, calls Emit for the bursts and the rate; Emit seeds
 * the random source on its first call and passes to EmitOne, which drops requests beyond
 * maxParticles. Play and Stop switch the playing flag, so after a plain stop the remaining
 * particles still age out through Simulate.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"

namespace facet::engine {

void ParticleSystem::Start() {
    // At the first frame rather than at creation, so settings made right after AddComponent
    // count.
    if (playOnAwake && !startedOnce_)
        SelfPlay();
    startedOnce_ = true;
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Of(world()).Add(this);
}

void ParticleSystem::OnDisable() {
    AnimationSystem::Of(world()).Remove(this);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren)
        return {this};
    // Inactive ones included: playing a system under an inactive node arms it for later.
    return node()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        ps->SelfPlay();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* ps : Family(withChildren))
        ps->SelfStop(clear);
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        ps->particles_.clear();
}

void ParticleSystem::SelfPlay() {
    startedOnce_ = true;  // an explicit play before the first frame replaces the automatic one
    // Playing an already playing system changes nothing; a stopped one begins a fresh cycle,
    // because Stop leaves the clock and the carry where they were.
    if (playing_)
        return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    cycleStarted_ = false;
}

void ParticleSystem::SelfStop(bool clear) {
    playing_ = false;
    if (clear)
        particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        random_.Seed(randomSeed != 0 ? randomSeed : 0x9e3779b97f4a7c15ULL ^ instanceId());
        seeded_ = true;
    }
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    Particle p;
    Vec3 direction = Vec3::Up();
    Vec3 offset;
    switch (shape) {
        case Shape::Point:
            direction = random_.OnUnitSphere();
            break;
        case Shape::Sphere:
            direction = random_.OnUnitSphere();
            offset = random_.InsideUnitSphere() * shapeRadius;
            break;
        case Shape::Cone: {
            const float tilt = random_.Range(0.0f, coneAngle);
            const float turn = random_.Range(0.0f, 360.0f);
            // Tilts the up axis by at most coneAngle, then spins the result around up. The draws
            // run in a fixed order, and changing it changes what a given randomSeed produces.
            direction = Quat::AngleAxis(turn, Vec3::Up()) *
                        (Quat::AngleAxis(tilt, Vec3::Forward()) * Vec3::Up());
            const Vec3 disc = random_.InsideUnitSphere() * shapeRadius;
            offset = {disc.x, 0.0f, disc.z};
            break;
        }
    }
    p.lifetime = random_.Range(startLifetime.min, startLifetime.max);
    const float speed = random_.Range(startSpeed.min, startSpeed.max);
    p.size = random_.Range(startSize.min, startSize.max);
    p.color = startColor;
    p.position = offset;
    p.velocity = direction * speed;
    if (worldSpace) {
        p.position = node()->TransformPoint(offset);
        p.velocity = node()->TransformDirection(p.velocity);
    }
    particles_.push_back(p);
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : node()->TransformPoint(p.position);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f)
        return;
    // The living age first: a particle lives exactly its lifetime after its emission step.
    const Vec3 pull = gravity * gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position uses it: from rest, a pull of -10 over 0.1 s gives
        // velocity -1 and a drop of 0.1 in this same step.
        p.velocity += pull * dt;
        p.position += p.velocity * dt;
        if (endColor && p.lifetime > 0.0f)
            p.color = Color::Lerp(startColor, *endColor, p.age / p.lifetime);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-6f; });
    if (!playing_)
        return;

    const float from = cycleTime_;
    float to = cycleTime_ + dt;
    const bool firstStep = !cycleStarted_;
    cycleStarted_ = true;
    // The window excludes its start and includes its end, so a burst at 1.0 fires in the step from
    // 0.9 to 1.0 and not again in the next.
    for (const ParticleBurst& b : bursts)
        if ((firstStep && b.time <= 0.0f) || (b.time > from && b.time <= to))
            Emit(b.count);
    // The fraction waits for later steps: at 10 per second and 0.04 s the carry runs 0.4, 0.8,
    // 1.2, which emits one particle and keeps 0.2.
    emitCarry_ += rateOverTime * dt;
    const int due = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
    if (to >= duration) {
        if (looping) {
            // The overshoot carries on: 5.02 with a duration of 5 becomes 0.02. A zero duration
            // must not reach fmod, which would give NaN.
            to = duration > 0.0f ? std::fmod(to, duration) : 0.0f;
            cycleStarted_ = false;  // the next cycle's bursts at 0 fire again
        } else {
            playing_ = false;
            to = duration;
        }
    }
    cycleTime_ = to;
}

}  // namespace facet::engine
