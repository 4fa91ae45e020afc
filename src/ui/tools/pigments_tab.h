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
    // Frames a presentation waits for the tab to count its pigments.
    static constexpr int kUnlockRetries = 10;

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
    void ShowPigmentUnlock(PigmentDecorator& pigment, int retriesLeft);
    void OnEnable() override;

    // Set once the tab has been built. A showing before that (while the scene is still being
    // made) has nothing to refresh, and must not read the catalogue before the first picture
    // has given the level that decides which pens are unlocked.
    bool built_ = false;
};

}  // namespace facet
