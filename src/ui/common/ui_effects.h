#pragma once
// Particle effects played over interface elements: confetti for rewards, coins for sales and
// collected money. `UIEffects` finds an effect by name (ignoring case) and plays it centred on
// an interface rectangle; each `UIEffect` owns a particle system whose particles its interface
// image draws (see UiParticles).

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace facet {

namespace engine {
class Node;
class ParticleSystem;
class RectTransform;
}  // namespace engine

class UiParticles;

class UIEffect : public engine::Component {
  public:
    UIEffect() = default;
    UIEffect(const UIEffect&) = default;

    // Half the height of the effect's view in particle units while it plays: the effect's
    // image shows that much of the particle space.
    float CameraOrthographicSize = 5.0f;
    engine::Node* effectUIImage = nullptr;  // the interface element that draws the particles
    engine::ParticleSystem* particles = nullptr;

    void PlayEffect(engine::RectTransform* centerOfEffect);
    void StopEffect();
    void PlaceUIEffectsTextureAtThisRectCenter(engine::RectTransform* centerOfEfect);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    UiParticles* Drawer() const;
};

class UIEffects : public engine::Component {
  public:
    UIEffects() = default;
    UIEffects(const UIEffects&) = default;

    std::vector<UIEffect*> effects;

    UIEffect* GetEffectByName(std::string_view name) const;
    void PlayEffect(std::string_view name, engine::RectTransform* centerOfEfect);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace facet
