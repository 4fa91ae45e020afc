#pragma once
// A full-screen overlay that fades to black and back.

#include "engine/scene/component.h"

namespace facet::engine {
class Image;
class Node;
}  // namespace facet::engine

namespace facet {

class AdPlayOverlay : public engine::Component {
  public:
    AdPlayOverlay() = default;
    AdPlayOverlay(const AdPlayOverlay&) = default;

    engine::Image* image = nullptr;  // the overlay's own, taken at start when left empty
    engine::Node* content = nullptr;

    void Show(float duration);
    void Hide(float duration);
    void OnTap();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
};

}  // namespace facet
