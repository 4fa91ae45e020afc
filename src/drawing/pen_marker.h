#pragma once
// The visible tip of a pen for one pen type. A pen carries one per type (the child named after
// the type's icon name) and a copy turned to face the back; only the current type's two show.

#include "engine/scene/component.h"

namespace facet {

class PenMarker : public engine::Component {
  public:
    PenMarker() = default;
    PenMarker(const PenMarker& other) : Component(other) {}

    // Shows this marker when it is one of the two current ones, hides it otherwise.
    void UpdateActiveState(const PenMarker* current1, const PenMarker* current2);
};

}  // namespace facet
