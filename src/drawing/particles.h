#pragma once
// A fixed pool of small coloured cubes that pens spray from the faces of the triangle they
// fill. Each cube flies under gravity, tumbles and returns to the pool when it leaves the
// screen. A spray that finds the pool empty is dropped: the pool never grows.

#include <array>
#include <cstdint>
#include <vector>

#include "drawing/viewport_test.h"
#include "engine/core/color.h"
#include "engine/core/vec3.h"
#include "engine/scene/component.h"

namespace facet::engine {
class Camera;
}

namespace facet {

class ParticleCube;

class Particles : public engine::Component {
  public:
    Particles() = default;
    // The pool is a scene singleton; it is never copied or cloned.
    Particles(const Particles&) = delete;

    int MaxParticles = 10;

    // One spray at a world position: a coloured cube, and in the speed-up state sometimes a
    // white spark. `speedUpgrades` is the speed upgrade's value minus 5: slow pens spray
    // gently, fast ones in the speed-up state spray upward.
    void AddParticles(engine::Vec3 pos, engine::Color color, float scale, bool speed2x,
                      float speedUpgrades);
    // Launches one cube if one is free.
    void AddParticle(engine::Color color, engine::Vec3 pos, engine::Vec3 speed, float scale);
    void ReturnCubeToPool(ParticleCube* cube);

    size_t availableCount() const { return _availablePartiles.size(); }
    // What every flying cube asks in every frame: whether a popup holds the spray still, and
    // the camera it is seen through. Asked of the game once per frame and change of the scene's
    // structure (a popup is up or not with its nodes' activity) instead of once per cube.
    struct FrameLook {
        bool frozen = false;
        const engine::Camera* camera = nullptr;
    };
    const FrameLook& LookThisFrame();
    // The cubes ask every frame whether they are still on screen, all against the same camera.
    ViewportTest& viewport() { return viewport_; }

  protected:
    void Start() override;

  private:
    std::vector<ParticleCube*> _availablePartiles;  // a stack: last in, first out
    std::vector<engine::Color> _tmpColors = std::vector<engine::Color>(24);
    ViewportTest viewport_;
    FrameLook look_;
    int lookFrame_ = -1;
    uint64_t lookStructure_ = 0;
};

}  // namespace facet
