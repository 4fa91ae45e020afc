/*
 * Checks the plane geometry and dice helpers with small shapes whose answers can be worked out by
 * hand. The cases also fix what happens at the edges: shapes without area, empty lists, segments
 * without length, and chances of 0 and 100. The dice tests seed the global random generator first,
 * so each run repeats the same draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/random.h"
#include "picture/utils_geometry.h"

namespace facet {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST(UtilsWinding, ClockwiseWithYUpAndZIgnored) {
    EXPECT_TRUE(Utils::IsClockwise(Vec3{0, 0, 5}, Vec3{0, 1, -3}, Vec3{1, 0, 0}));
    EXPECT_FALSE(Utils::IsClockwise(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 0}));
    // Without any area there is no direction, and the answer is then "not clockwise".
    EXPECT_FALSE(Utils::IsClockwise(Vec3{2, 2, 0}, Vec3{2, 2, 0}, Vec3{2, 2, 0}));
    EXPECT_TRUE(Utils::IsClockwise(Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}));
    EXPECT_FALSE(Utils::IsClockwise(Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}, Vec2{0, 0}));
}

// All three corners lie on the line y = x, so the exact area is zero and rounding alone decides
// the answer.
TEST(UtilsWinding, SingleProductsAreSummedInDouble) {
    // The three products are 2^24, 8193 and -16785409 rounded to -16785408 in single precision.
    // Summed in double that leaves +1 (clockwise); summed in single precision it would leave 0.
    EXPECT_TRUE(Utils::IsClockwise(Vec3{0, 0, 0}, Vec3{4096, 4096, 0}, Vec3{4097, 4097, 0}));
}

TEST(UtilsWinding, EnsureClockwiseReversesOnlyWhenNeeded) {
    std::vector<Vec2> cw = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const std::vector<Vec2> cwBefore = cw;
    // The list is changed in place and the same object is returned, so callers can chain the call
    // without a copy.
    EXPECT_EQ(&Utils::EnsureClockwise(cw), &cw);
    EXPECT_EQ(cw, cwBefore);

    std::vector<Vec3> ccw = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    Utils::EnsureClockwise(ccw);
    EXPECT_EQ(ccw, (std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));

    // Two points enclose nothing and so do not count as clockwise, which means the list is
    // reversed. Callers cannot rely on a flat shape keeping its order.
    std::vector<Vec2> flat = {{0, 0}, {1, 1}};
    Utils::EnsureClockwise(flat);
    EXPECT_EQ(flat, (std::vector<Vec2>{{1, 1}, {0, 0}}));
}

TEST(UtilsArea, SameForBothWindings) {
    const std::vector<Vec2> triangle = {{0, 0}, {4, 0}, {0, 3}};
    const std::vector<Vec2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (auto [shape, area] : {std::pair{triangle, 6.0f}, std::pair{square, 4.0f}}) {
        EXPECT_FLOAT_EQ(Utils::CalcPolygonArea(shape), area);
        std::vector<Vec2> reversed(shape.rbegin(), shape.rend());
        EXPECT_FLOAT_EQ(Utils::CalcPolygonArea(reversed), area);
    }
    EXPECT_EQ(Utils::CalcPolygonArea(std::vector<Vec2>{}), 0.0f);
}

TEST(UtilsDistance, SegmentClampsLineDoesNot) {
    const Vec2 a{0, 0}, b{10, 0};
    struct Case {
        Vec2 p;
        Vec2 onSegment, onLine;
        float toSegment, toLine;
    };
    // The second point lies before the start: the segment's nearest point is the end (0,0), at
    // distance sqrt(16 + 9) = 5, while the line continues to (-4,0), at distance 3. The third
    // point does the same beyond the other end.
    const Case cases[] = {
        {{5, 3}, {5, 0}, {5, 0}, 3, 3},
        {{-4, 3}, {0, 0}, {-4, 0}, 5, 3},
        {{13, -4}, {10, 0}, {13, 0}, 5, 4},
        {{10, 0}, {10, 0}, {10, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::closestPointOnLineSegment(a, b, c.p), c.onSegment) << c.p.x;
        EXPECT_EQ(Utils::closestPointOnInfinityLine(a, b, c.p), c.onLine) << c.p.x;
        EXPECT_FLOAT_EQ(Utils::distanceBetweePointAndSegment(a, b, c.p), c.toSegment) << c.p.x;
        EXPECT_FLOAT_EQ(Utils::distanceBetweePointAndInfinityLine(a, b, c.p), c.toLine) << c.p.x;
    }
}

TEST(UtilsDistance, ZeroLengthSegmentIsNotANumber) {
    const Vec2 a{2, 2};
    for (const Vec2 p : {Vec2{2, 2}, Vec2{5, 6}}) {
        EXPECT_TRUE(std::isnan(Utils::closestPointOnLineSegment(a, a, p).x));
        const float toSegment = Utils::distanceBetweePointAndSegment(a, a, p);
        const float toLine = Utils::distanceBetweePointAndInfinityLine(a, a, p);
        for (const float d : {toSegment, toLine}) {
            // Both comparisons can be false only for NaN. A caller's threshold test on a segment
            // without length therefore takes its false branch, whichever way it is written.
            EXPECT_FALSE(d < 1.0f);
            EXPECT_FALSE(d >= 1.0f);
        }
    }
}

TEST(UtilsRotate, TurnsAboutTheAnchor) {
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    // The offset from the anchor is (1,0), and a positive quarter turn makes it (0,1), so the
    // point lands on (1,2). With y up that is counter-clockwise.
    const Vec2 r = Utils::rotateVector2({2, 1}, {1, 1}, quarter);
    EXPECT_NEAR(r.x, 1.0f, 1e-6f);
    EXPECT_NEAR(r.y, 2.0f, 1e-6f);
    EXPECT_EQ(Utils::rotateVector2({3, 4}, {0, 0}, 0.0f), (Vec2{3, 4}));
}

TEST(UtilsDice, ZeroNeverHundredAlways) {
    engine::Random::Global().Seed(1234);
    int zeroHits = 0, hundredHits = 0, halfHits = 0;
    for (int i = 0; i < 2000; ++i) {
        zeroHits += Utils::probability(0);
        hundredHits += Utils::probability(100);
        halfHits += Utils::probability(50);
    }
    EXPECT_EQ(zeroHits, 0);
    EXPECT_EQ(hundredHits, 2000);
    // About 1000 hits are expected with a standard deviation near 22, so these bounds are wide
    // enough to survive a change of seed.
    EXPECT_GT(halfHits, 800);
    EXPECT_LT(halfHits, 1200);
}

TEST(UtilsDice, ChooseFollowsTheWeights) {
    engine::Random::Global().Seed(99);
    const std::vector<float> onlyMiddle = {0, 3, 0};
    // The result is the index of the chosen weight, returned as a float. Only index 1 has any
    // weight here, and an empty list gives -1 below.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Utils::Choose(onlyMiddle), 1.0f);
    EXPECT_EQ(Utils::Choose(std::vector<float>{}), -1.0f);
}

}  // namespace
}  // namespace facet
