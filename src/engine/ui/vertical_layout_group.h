#pragma once
// Stacks the node's active children from the top down, `spacing` apart inside `padding`. With
// childControlHeight the group sets each child's height from its layout sizes (so a child's
// LayoutElement.preferredHeight is its height); otherwise children keep their own heights. An
// inactive child takes no room. Across, children are aligned by childAlignment and, with
// childControlWidth, sized (flexible or force-expanded ones stretch to the inner width).

#include <vector>
#include "engine/scene/component.h"

#include "engine/ui/layout_math.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text_layout.h"

namespace facet::engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class VerticalLayoutGroup : public Component {
  public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;

    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    // The group's own sizes (what it asks of its parent) on an axis.
    LayoutSizes ComputeSizes(LayoutAxis axis);
    // Places the children in the node's rectangle.
    void ApplyLayout();

  private:
    void CollectChildren();
    LayoutAxisSettings AxisSettings(LayoutAxis axis, float available) const;

    std::vector<Node*> children_;
    std::vector<LayoutSizes> sizes_;
    std::vector<LayoutSlot> slots_;
};

}  // namespace facet::engine
