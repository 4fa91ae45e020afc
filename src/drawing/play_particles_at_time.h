#pragma once
// Starts a particle effect once per animation cycle, in the frame in which the animator's
// current state passes `PlayTime` (a fraction of the cycle).

#include "engine/scene/component.h"

namespace facet::engine {
class Animator;
class ParticleSystem;
}  // namespace facet::engine

namespace facet {

class PlayParticlesAtTime : public engine::Component {
  public:
    PlayParticlesAtTime() = default;
    PlayParticlesAtTime(const PlayParticlesAtTime& other)
        : Component(other), PlayTime(other.PlayTime) {}

    engine::ParticleSystem* ps = nullptr;  // on the same object
    engine::Animator* animator = nullptr;  // among the object's parents
    float PlayTime = 0.5f;
    float lastTime = 0.0f;

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace facet
