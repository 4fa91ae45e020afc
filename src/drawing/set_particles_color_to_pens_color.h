#pragma once
// Colours a particle effect under a pen with the colour of the triangle the pen is drawing.

#include "engine/scene/component.h"

namespace facet::engine {
class ParticleSystem;
}

namespace facet {

class Pen;

class SetParticlesColorToPensColor : public engine::Component {
  public:
    SetParticlesColorToPensColor() = default;
    SetParticlesColorToPensColor(const SetParticlesColorToPensColor& other) : Component(other) {}

    Pen* pen = nullptr;                           // among the object's parents
    engine::ParticleSystem* particles = nullptr;  // on the same object

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace facet
