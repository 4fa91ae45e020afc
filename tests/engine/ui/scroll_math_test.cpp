#include "engine/ui/scroll_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace facet::engine {
namespace {

TEST(ScrollMath, RubberBandFollowsLessTheFurtherItIsPulled) {
    EXPECT_FLOAT_EQ(RubberBand(0.0f, 500.0f), 0.0f);
    const float small = RubberBand(10.0f, 500.0f);
    const float large = RubberBand(1000.0f, 500.0f);
    EXPECT_NEAR(small / 10.0f, 0.55f, 0.02f);  // about half the pointer's way at first
    EXPECT_LT(RubberBand(100.0f, 500.0f) / 100.0f, small / 10.0f);
    EXPECT_LT(large, 500.0f);  // never further than the view is long
    EXPECT_FLOAT_EQ(RubberBand(-10.0f, 500.0f), -small);
    EXPECT_FLOAT_EQ(RubberBand(10.0f, 0.0f), 0.0f);
}

TEST(ScrollMath, SpringSettlesWithoutOvershoot) {
    float x = 100.0f;
    float v = 0.0f;
    float lowest = x;
    for (int frame = 0; frame < 60; ++frame) {
        x = SpringTowards(x, 0.0f, v, 0.1f, 1.0f / 60.0f);
        lowest = std::min(lowest, x);
    }
    EXPECT_NEAR(x, 0.0f, 0.5f);
    EXPECT_GE(lowest, 0.0f);
    float still = 5.0f;
    float sv = 0.0f;
    EXPECT_FLOAT_EQ(SpringTowards(still, 0.0f, sv, 0.1f, 0.0f), 5.0f);
}

TEST(ScrollMath, EdgeCorrectionPullsContentBackOverTheView) {
    struct Case {
        float cMin, cMax, vMin, vMax, pivot, expected;
    };
    const Case cases[] = {
        {0, 1000, 0, 300, 0, 0},      // covers the view
        {50, 1050, 0, 300, 0, -50},   // dragged past the leading edge
        {-900, 100, 0, 300, 0, 200},  // dragged past the trailing edge
        {20, 120, 0, 300, 0, -20},    // short content keeps to its leading edge
        {20, 120, 0, 300, 1, 180},    // or to its trailing edge, by its pivot
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EdgeCorrection(c.cMin, c.cMax, c.vMin, c.vMax, c.pivot), c.expected)
            << c.cMin << ".." << c.cMax;
}

}  // namespace
}  // namespace facet::engine
