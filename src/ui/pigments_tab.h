#pragma once
// The pigments tab of the tools panel: a grid of every pigment with the pieces collected so far
// and its price in crystals, and the effect that marks a pigment just unlocked.

#include "engine/scene/component.h"

namespace facet::engine {
class Node;
class Text;
}  // namespace facet::engine

namespace facet {

class PigmentDecorator;

class PigmentsTab : public engine::Component {
  public:
    PigmentsTab() = default;
    PigmentsTab(const PigmentsTab&) = default;

    engine::Text* pigmentsCount = nullptr;
    engine::Node* PigmentsGrid = nullptr;  // child "Pigment": the icon template
    engine::Node* UnlockedPigmentEffect = nullptr;
    int totalUnlockedPigmentsCount = 0;

    void UpdatePigmentsInfo();
    void ShowPigmentUnlock(PigmentDecorator* pigment);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
    void ShowPigmentUnlock(PigmentDecorator& pigment, bool mayRetry);
    void OnEnable() override;
};

}  // namespace facet
