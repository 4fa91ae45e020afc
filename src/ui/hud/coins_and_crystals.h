#pragma once
// The coins and crystals counters, kept up to date every frame.

#include "engine/scene/component.h"

namespace facet::engine {
class Text;
}

namespace facet {

class CoinsAndCrystals : public engine::Component {
  public:
    CoinsAndCrystals() = default;
    CoinsAndCrystals(const CoinsAndCrystals&) = default;

    engine::Text* coinsCount = nullptr;
    engine::Text* crystalsCount = nullptr;

  protected:
    void Update() override;
};

}  // namespace facet
