#pragma once
// One pigment's icon, used in the tools panel's pigments grid and in the sell screen's strip: its
// picture, a lock overlay filled in proportion to the pieces still missing, an optional caption
// and an optional crystal price plate. Every showing re-reads the pigment, so pieces gained
// meanwhile show at once.

#include "engine/scene/component.h"

namespace facet {

namespace engine {
class Image;
class LocalizedLabel;
class Text;
}  // namespace engine

class PigmentDecorator;

class PigmentIcon : public engine::Component {
  public:
    PigmentIcon() = default;
    PigmentIcon(const PigmentIcon&) = default;

    engine::LocalizedLabel* info = nullptr;  // optional caption
    engine::Image* unlockIcon = nullptr;
    engine::Image* lockIcon = nullptr;       // filled by the missing share of pieces
    engine::Image* crystalsPrice = nullptr;  // optional price plate
    engine::Image* crystalIcon = nullptr;
    engine::Image* crystalIconLocked = nullptr;
    engine::Text* crystalsPriceValue = nullptr;

    void InitWithPigment(PigmentDecorator* pigment);
    // The sell screen's tap: applies the pigment to the finished picture.
    void OnUseInSellScreen();
    // The grid's price tap: buys the pigment with crystals, or sends the player to the shop.
    void OnUnlockWithCrystals();

    PigmentDecorator* pigment() const { return _pigment; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;

  private:
    PigmentDecorator* _pigment = nullptr;
};

}  // namespace facet
