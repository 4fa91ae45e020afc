#pragma once
// Clips everything under the node to the node's rectangle, for drawing and for the pointer.

#include "engine/scene/component.h"

namespace facet::engine {

class RectMask2D : public Component {
  public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
};

}  // namespace facet::engine
