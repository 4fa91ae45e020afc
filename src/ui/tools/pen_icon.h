#pragma once
// One pen on a page of the pens tab: its picture, caption, lock and the frame that marks the
// pen in use. Tapping an unlocked pen makes it the pen every pen of the picture draws with.

#include "engine/scene/component.h"

namespace facet::engine {
class Image;
class LocalizedLabel;
}  // namespace facet::engine

namespace facet {

class PenDecorator;

class PenIcon : public engine::Component {
  public:
    PenIcon() = default;
    PenIcon(const PenIcon&) = default;

    engine::LocalizedLabel* info = nullptr;
    engine::Image* locked = nullptr;
    engine::Image* unlockedFrame = nullptr;
    engine::Image* selectedFrame = nullptr;
    engine::Image* unlockedIcon = nullptr;

    void InitWithPen(PenDecorator& pen);
    void OnClick();
    PenDecorator* pen() const { return _pen; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    PenDecorator* _pen = nullptr;
};

}  // namespace facet
