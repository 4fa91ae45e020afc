#pragma once
// Draws the particles of a particle system (and of its child systems) as interface quads, so an
// effect shows over the interface at the place of this element without a camera of its own.
// One particle-system unit is `unitsPerParticle` interface units; particles are placed from the
// element's centre in the system's own space. Confetti gets its colours from a palette and its
// spin from each particle's own random lifetime, so each flake keeps its look while it falls.

#include <vector>

#include "engine/core/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace facet {

namespace engine {
class ParticleSystem;
}

class UiParticles : public engine::Graphic {
  public:
    UiParticles() = default;
    UiParticles(const UiParticles&) = default;

    std::vector<engine::ParticleSystem*> sources;
    engine::SpritePtr sprite;            // null: plain quads
    std::vector<engine::Color> palette;  // empty: the particles' own colours
    float unitsPerParticle = 100.0f;
    float spinDegreesPerSecond = 0.0f;  // at most; each particle turns at its own pace
    float aspect = 1.0f;                // width ÷ height of a quad

    const engine::Texture* mainTexture() const override;
    size_t drawnQuads() const { return drawn_; }

  protected:
    void OnPopulateMesh(engine::UiMesh& mesh, const engine::Rect& rect) override;
    bool NeedsRebuild() const override;

  private:
    size_t drawn_ = 0;
};

}  // namespace facet
