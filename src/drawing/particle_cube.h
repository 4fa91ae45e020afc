#pragma once
// One cube of the particle pool: it flies, tumbles and goes back to the pool once it leaves
// the screen. It stands still while the offline-earnings or level-up popup is shown.

#include <memory>

#include "engine/core/vec3.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace facet::engine {
class MeshRenderer;
}

namespace facet {

class Particles;

class ParticleCube : public engine::Component {
  public:
    ParticleCube() = default;
    ParticleCube(const ParticleCube& other) : Component(other) {}

    engine::Vec3 velocity;
    engine::Vec3 gravity;
    engine::Vec3 rotationVelocity;  // Euler degrees per second
    Particles* pool = nullptr;

    // Remembers the pool, the renderer and a mesh of the cube's own (so its colours are its
    // own); a cube object without a mesh gets a unit cube.
    void OnCreate(Particles* particles);
    engine::Mesh* mesh() const { return mesh_.get(); }

  protected:
    void Update() override;

  private:
    engine::MeshRenderer* _renderer = nullptr;
    std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace facet
