/*
 * Checks the paging arithmetic of the pens strip with plain numbers and no scene: which pens a
 * page holds, where the strip rests, how it glides and which page a drag ends on.
 */
#include "ui/tools/pens_paging.h"

#include <gtest/gtest.h>

namespace facet::pens_paging {
namespace {

TEST(PensPaging, PagesHoldTenPensEachWithAShortLastPage) {
    EXPECT_EQ(PageCount(23, 10), 3);
    EXPECT_EQ(PageCount(20, 10), 2);
    EXPECT_EQ(PageCount(0, 10), 0);
    EXPECT_EQ(LastPenOnPage(0, 23, 10) - FirstPenOnPage(0, 10) + 1, 10);
    EXPECT_EQ(LastPenOnPage(1, 23, 10) - FirstPenOnPage(1, 10) + 1, 10);
    // Page 2 starts at pen 20 and stops at 22, the last of 23, so it holds 3.
    EXPECT_EQ(LastPenOnPage(2, 23, 10) - FirstPenOnPage(2, 10) + 1, 3);
}

TEST(PensPaging, PenTenIsOnTheSecondPageAndTheStripShowsIt) {
    EXPECT_EQ(PageOfPen(9, 10), 0);
    EXPECT_EQ(PageOfPen(10, 10), 1);
    EXPECT_FLOAT_EQ(StripXForPage(600.0f), 300.0f - 600.0f);
}

TEST(PensPaging, GlideClosesAQuarterPerFrameAndSnapsWhenClose) {
    GlideStepResult step = GlideStep(0.0f, -100.0f);
    EXPECT_FLOAT_EQ(step.x, -25.0f);
    EXPECT_FALSE(step.arrived);
    // Only 1 unit is left, so the step jumps to the target instead of covering a quarter of it.
    step = GlideStep(-99.0f, -100.0f);
    EXPECT_FLOAT_EQ(step.x, -100.0f);
    EXPECT_TRUE(step.arrived);
}

struct SwipeCase {
    const char* name;
    int current;
    float moved;  // strip x at start minus x at end
    double seconds;
    int expected;
};

class SwipeRule : public testing::TestWithParam<SwipeCase> {};

// Uses three pages and a drag starting at x 100. A positive `moved` means that the strip went
// left.
TEST_P(SwipeRule, PicksThePage) {
    const SwipeCase& c = GetParam();
    EXPECT_EQ(SwipeTarget(c.current, 3, 100.0f, 100.0f - c.moved, c.seconds), c.expected);
}

// A move of 11 turns the page and 10 does not; 1.2 seconds is too slow.
INSTANTIATE_TEST_SUITE_P(Drags, SwipeRule,
                         testing::Values(SwipeCase{"QuickLeftGoesToNext", 0, 11.0f, 0.5, 1},
                                         SwipeCase{"QuickRightGoesBack", 1, -11.0f, 0.5, 0},
                                         SwipeCase{"LastPageStays", 2, 11.0f, 0.5, 2},
                                         SwipeCase{"FirstPageStaysOnRightDrag", 0, -11.0f, 0.5, 0},
                                         SwipeCase{"SlowDragReturns", 0, 11.0f, 1.2, 0},
                                         SwipeCase{"ShortDragReturns", 0, 10.0f, 0.5, 0}),
                         [](const testing::TestParamInfo<SwipeCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace facet::pens_paging
