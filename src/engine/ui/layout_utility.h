#pragma once
// The minimum, preferred and flexible size an element offers a layout group on one axis: what
// its content asks (a text its text's size, an image its sprite's pixels, a layout group its
// children's total), overridden by its LayoutElement where that sets a value.

#include "engine/ui/layout_math.h"

namespace facet::engine {

class Node;

enum class LayoutAxis { Horizontal = 0, Vertical = 1 };

LayoutSizes GetLayoutSizes(Node& node, LayoutAxis axis);
// Whether a group places this child: active, with a rectangle, and not ignoring layout.
bool TakesPartInLayout(const Node& node);

}  // namespace facet::engine
