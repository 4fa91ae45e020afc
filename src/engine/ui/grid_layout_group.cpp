/*
 * Works out how many columns a grid has, what size it asks for on each axis and where each child
 * goes. ComputeSizes and ApplyLayout both collect the children afresh and take the column count
 * from ColumnsFor, so they agree on the wrapping as long as the width stays the same.
 */
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_kinds.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace facet::engine {
namespace {

// Rounds up, so a part-filled last row still counts: 7 children in 3 columns give (7 + 2) / 3 = 3
// rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

int GridLayoutGroup::ColumnsFor(int count, float width) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return fixed;
        case Constraint::FixedRowCount:
            return std::max(1, CeilDiv(count, fixed));
        case Constraint::Flexible:
            break;
    }
    const float inner = width - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // Cells without a positive step would divide by zero or count backwards, so all the children
    // share one row.
    if (step <= 0.0f)
        return std::max(1, count);
    // n cells have only n - 1 gaps, so one spacing is added before dividing: an inner width of 320
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from
    // losing a column that fits exactly.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)));
}

LayoutSizes GridLayoutGroup::ComputeSizes(LayoutAxis axis) {
    CollectChildren();
    const int count = static_cast<int>(children_.size());
    const RectTransform* own = GetComponent<RectTransform>();
    const float width = own != nullptr ? own->rect().width : 0.0f;
    LayoutSizes s;
    if (axis == LayoutAxis::Horizontal) {
        int columns = ColumnsFor(count, width);
        // The wished width must not follow from the current one, so it comes from the count alone:
        // 10 children ask for 4 columns.
        if (constraint == Constraint::Flexible)  // asks for a squarish grid
            columns =
                std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        const float w = padding.left + padding.right + static_cast<float>(columns) * cellSize.x +
                        static_cast<float>(std::max(0, columns - 1)) * spacing.x;
        s.min = s.preferred = w;
    } else {
        // The height depends on the width the rectangle has now, so the width has to be settled
        // before this axis is asked for.
        const int rows = CeilDiv(count, ColumnsFor(count, width));
        const float h = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                        static_cast<float>(std::max(0, rows - 1)) * spacing.y;
        s.min = s.preferred = h;
    }
    return s;
}

void GridLayoutGroup::ApplyLayout() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr)
        return;
    CollectChildren();
    const Rect area = own->rect();
    const int count = static_cast<int>(children_.size());
    // Capped at the child count so that alignment moves only the cells in use: 2 children under 5
    // fixed columns are centred as a block of two. At least 1, as the loop divides by it.
    const int columns = std::min(ColumnsFor(count, area.width), std::max(1, count));
    const int rows = CeilDiv(count, columns);
    const float usedW =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float usedH = static_cast<float>(rows) * cellSize.y +
                        static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    const float startX = padding.left + (area.width - padding.left - padding.right - usedW) *
                                            Alignment(LayoutAxis::Horizontal);
    const float startY = padding.top + (area.height - padding.top - padding.bottom - usedH) *
                                           Alignment(LayoutAxis::Vertical);
    for (int i = 0; i < count; ++i) {
        RectTransform* rt = FindUiComponent<RectTransform>(*children_[static_cast<size_t>(i)],
                                                           ui_kind::kRectTransform);
        const int column = i % columns;
        const int row = i / columns;
        PlaceChild(*rt, LayoutAxis::Horizontal,
                   startX + static_cast<float>(column) * (cellSize.x + spacing.x), &cellSize.x);
        PlaceChild(*rt, LayoutAxis::Vertical,
                   startY + static_cast<float>(row) * (cellSize.y + spacing.y), &cellSize.y);
    }
}

}  // namespace facet::engine
