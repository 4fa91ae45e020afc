/*
 * Runs the one-axis layout arithmetic on plain numbers, with no nodes or canvas. Each test fills a
 * list of child sizes (minimum, preferred, flexible) and one axis setting, then passes in a slot
 * list already sized to the children. StackAlongAxis and FitAcrossAxis write positions and sizes
 * into those slots.
 */
#include "engine/ui/layout_math.h"

#include <gtest/gtest.h>

#include <vector>

namespace facet::engine {
namespace {

// Each position is the one before plus its size and the spacing: 5, then 5 + 150 + 10 = 165, then
// 165 + 410 + 10 = 585. The 278 units left over go to no child, since no child is flexible.
TEST(LayoutMath, StacksPreferredSizesWithSpacingAndPadding) {
    const std::vector<LayoutSizes> children{{0, 150, 0}, {0, 410, 0}, {0, 150, 0}};
    LayoutAxisSettings axis;
    axis.available = 1000;
    axis.paddingLead = 5;
    axis.paddingTrail = 7;
    axis.spacing = 10;
    axis.controlSize = true;
    std::vector<LayoutSlot> slots(children.size());
    StackAlongAxis(children, axis, slots);
    EXPECT_FLOAT_EQ(slots[0].position, 5);
    EXPECT_FLOAT_EQ(slots[1].position, 165);
    EXPECT_FLOAT_EQ(slots[1].size, 410);
    EXPECT_FLOAT_EQ(slots[2].position, 585);
    EXPECT_FLOAT_EQ(StackedSizes(children, axis).preferred, 5 + 150 + 410 + 150 + 20 + 7);
}

// The run is 100 + 50 + 100 = 250 long, so 250 of the 500 stay free, and the alignment is the
// share of that put before the first child.
TEST(LayoutMath, AlignsARunThatDoesNotFillTheGroup) {
    const std::vector<LayoutSizes> children{{0, 100, 0}, {0, 100, 0}};
    LayoutAxisSettings axis;
    axis.available = 500;
    axis.spacing = 50;
    std::vector<LayoutSlot> slots(2);
    for (const auto& [alignment, first] :
         std::vector<std::pair<float, float>>{{0.0f, 0.0f}, {0.5f, 125.0f}, {1.0f, 250.0f}}) {
        axis.alignment = alignment;
        StackAlongAxis(children, axis, slots);
        EXPECT_FLOAT_EQ(slots[0].position, first) << alignment;
        EXPECT_FLOAT_EQ(slots[1].position, first + 150) << alignment;
    }
}

// At 250 each child gets its minimum plus half the way to its preferred size: 50 + 25 and 50 +
// 125.
TEST(LayoutMath, ShrinksTowardsMinimumsThenSharesSurplusByFlexibility) {
    const std::vector<LayoutSizes> children{{50, 100, 1}, {50, 300, 3}};
    LayoutAxisSettings axis;
    axis.controlSize = true;
    std::vector<LayoutSlot> slots(2);

    axis.available = 250;  // halfway between the minimums (100) and the preferred sizes (400)
    StackAlongAxis(children, axis, slots);
    EXPECT_FLOAT_EQ(slots[0].size, 75);
    EXPECT_FLOAT_EQ(slots[1].size, 175);

    axis.available = 800;  // 400 to spare, shared 1 : 3
    StackAlongAxis(children, axis, slots);
    EXPECT_FLOAT_EQ(slots[0].size, 200);
    EXPECT_FLOAT_EQ(slots[1].size, 600);
    EXPECT_FLOAT_EQ(slots[1].position, 200);
}

// The padding leaves 580. The first child keeps its 100 and is centred at 10 + (580 - 100) / 2 =
// 250.
TEST(LayoutMath, CrossAxisStretchesFlexibleChildrenOnly) {
    const std::vector<LayoutSizes> children{{0, 100, 0}, {0, 100, 1}, {0, 2000, 0}};
    LayoutAxisSettings axis;
    axis.available = 600;
    axis.paddingLead = 10;
    axis.paddingTrail = 10;
    axis.alignment = 0.5f;
    axis.controlSize = true;
    std::vector<LayoutSlot> slots(3);
    FitAcrossAxis(children, axis, slots);
    EXPECT_FLOAT_EQ(slots[0].size, 100);
    EXPECT_FLOAT_EQ(slots[0].position, 250);
    EXPECT_FLOAT_EQ(slots[1].size, 580);
    EXPECT_FLOAT_EQ(slots[1].position, 10);
    EXPECT_FLOAT_EQ(slots[2].size, 580);  // never wider than the group
}

}  // namespace
}  // namespace facet::engine
