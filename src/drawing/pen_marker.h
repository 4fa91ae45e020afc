#pragma once
// The visible tip of a pen for one pen type. A pen carries one per type (the child named after
// the type's icon name) and a copy turned to face the back; only the current type's two show.
// A marker's animation restarts at a random point whenever it appears, so pens never move in
// step, and runs twice as fast in the speed-up state.

#include "engine/scene/component.h"

namespace facet::engine {
class Animator;
}

namespace facet {

class PenMarker : public engine::Component {
  public:
    PenMarker() = default;
    PenMarker(const PenMarker& other) : Component(other), animator(other.animator) {}
    void RemapReferences(const engine::CloneMap& map) override;

    // On the marker or below it (inactive ones included); found when the marker is created.
    engine::Animator* animator = nullptr;

    // Shows this marker when it is one of the two current ones, hides it otherwise.
    void UpdateActiveState(const PenMarker* current1, const PenMarker* current2);

  protected:
    void Awake() override;

  private:
    bool animatorLooked_ = false;
};

}  // namespace facet
