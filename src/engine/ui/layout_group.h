#pragma once
// Base of the components that place their node's children: which children take part (active,
// with a rectangle, not ignoring layout), the padding and alignment every group has, and how a
// child is put in its slot (anchored at the group's top-left corner).

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout_math.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text_layout.h"

namespace facet::engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The group's own sizes (what it asks of its parent) on an axis.
    virtual LayoutSizes ComputeSizes(LayoutAxis axis) = 0;
    // Places the children in the node's rectangle.
    virtual void ApplyLayout() = 0;

  protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other)
        : Component(other), padding(other.padding), childAlignment(other.childAlignment) {}

    void CollectChildren();
    // 0 leading edge, 0.5 centre, 1 trailing edge, from childAlignment.
    float Alignment(LayoutAxis axis) const;
    float PaddingLead(LayoutAxis axis) const;
    float PaddingTrail(LayoutAxis axis) const;
    // Puts a child's rectangle `position` from the group's leading edge (left or top); with a
    // size, makes it that long too.
    static void PlaceChild(RectTransform& child, LayoutAxis axis, float position,
                           const float* size);

    std::vector<Node*> children_;
};

}  // namespace facet::engine
