#pragma once
// Children in a grid of equal cells, row by row from the upper left: a fixed number of columns,
// a fixed number of rows, or as many columns as fit the width (flexible). The whole grid is
// aligned in the padded rectangle by childAlignment. An inactive child takes no cell.

#include "engine/core/vec2.h"
#include "engine/ui/layout_group.h"

namespace facet::engine {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes ComputeSizes(LayoutAxis axis) override;
    void ApplyLayout() override;

    // Columns the grid uses for `count` children in a rectangle `width` wide.
    int ColumnsFor(int count, float width) const;
};

}  // namespace facet::engine
