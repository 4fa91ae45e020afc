#pragma once
// The upgrade hint of the second and third pictures (a hand at the track's value and a line
// above it). The game places the hint by the value it points at; this keeps the line inside the
// screen when that value sits near an edge, points the hand at the buy button from its side
// (clear of the value and the price), and on the third picture, whose speed hint asks for
// two purchases before the tutorial ends, says after the first that one more is wanted.

#include "engine/scene/component.h"

namespace facet::engine {
class LocalizedLabel;
class RectTransform;
}  // namespace facet::engine

namespace facet {

class UpgradeHint : public engine::Component {
  public:
    static constexpr float kEdgeMargin = 20.0f;  // canvas units between the line and the edge
    static constexpr float kNudge = 14.0f;       // how far the hand's push moves it
    static constexpr float kNudgePeriod = 0.8f;  // seconds

    UpgradeHint() = default;
    UpgradeHint(const UpgradeHint&) = default;

    engine::RectTransform* pill = nullptr;
    engine::RectTransform* hand = nullptr;  // turned to point left
    engine::LocalizedLabel* text = nullptr;
    float pillX = 0.0f;  // the line's own place over the hand

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void KeepPillOnScreen();
    void PointHandAtButton();
    float _time = 0.0f;
};

}  // namespace facet
