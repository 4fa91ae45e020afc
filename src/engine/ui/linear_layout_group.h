#pragma once
// Children in a row (HorizontalLayoutGroup, left to right) or a column (VerticalLayoutGroup, top
// down), `spacing` apart inside the padding. With childControlWidth / childControlHeight the
// group sets the children's sizes on that axis from their layout sizes (so a LayoutElement's
// preferredHeight is a child's height in a column); otherwise children keep their own. Force
// expand lets children share the room left over. An inactive child takes no room.

#include <vector>

#include "engine/ui/layout_group.h"

namespace facet::engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    LayoutSizes ComputeSizes(LayoutAxis axis) override;
    void ApplyLayout() override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

  private:
    LayoutAxis StackAxis() const {
        return vertical_ ? LayoutAxis::Vertical : LayoutAxis::Horizontal;
    }
    bool Controls(LayoutAxis axis) const {
        return axis == LayoutAxis::Horizontal ? childControlWidth : childControlHeight;
    }
    LayoutAxisSettings Settings(LayoutAxis axis, float available) const;
    // `collect` false reuses the children found for the other axis of the same pass: placing
    // children changes none of what decides which of them take part.
    void ChildSizes(LayoutAxis axis, bool collect = true);
    void LayAxis(LayoutAxis axis, float available, bool collect = true);

    bool vertical_;
    std::vector<LayoutSizes> sizes_;
    std::vector<LayoutSlot> slots_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {
        childForceExpandWidth = false;
        childForceExpandHeight = true;
    }
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace facet::engine
