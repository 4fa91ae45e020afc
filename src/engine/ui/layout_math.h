#pragma once
// How a layout group shares its rectangle among its children along one axis. Each child offers
// a minimum, a preferred and a flexible size; the group gives every child at least its minimum,
// moves towards the preferred sizes as room allows, and hands any room left over out in
// proportion to the flexible sizes. Positions are measured from the group's leading edge (left
// for x, top for y) and describe each child's slot: where it starts and how long it is.

#include <span>

namespace facet::engine {

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

struct LayoutSlot {
    float position = 0.0f;  // from the leading edge of the group's rectangle
    float size = 0.0f;
};

struct LayoutAxisSettings {
    float available = 0.0f;  // the group's length on this axis
    float paddingLead = 0.0f;
    float paddingTrail = 0.0f;
    float spacing = 0.0f;    // stacking axis only
    float alignment = 0.0f;  // 0 leading edge, 0.5 centre, 1 trailing edge
    bool controlSize = false;
    bool forceExpand = false;
};

// The group's own sizes along its stacking axis (what it asks of its parent).
LayoutSizes StackedSizes(std::span<const LayoutSizes> children, const LayoutAxisSettings& axis);
// The group's own sizes across its stacking axis.
LayoutSizes CrossSizes(std::span<const LayoutSizes> children, const LayoutAxisSettings& axis);

// Children one after another with `spacing` between them. For a child whose size the group does
// not control, pass its current length as min and preferred.
void StackAlongAxis(std::span<const LayoutSizes> children, const LayoutAxisSettings& axis,
                    std::span<LayoutSlot> out);
// Each child on its own across the stacking axis.
void FitAcrossAxis(std::span<const LayoutSizes> children, const LayoutAxisSettings& axis,
                   std::span<LayoutSlot> out);

}  // namespace facet::engine
