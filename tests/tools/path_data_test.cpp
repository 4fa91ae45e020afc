#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "mesh/fill_rule.h"
#include "svg/path_data.h"
#include "svg/svg_error.h"

namespace facet::art {
namespace {

constexpr double kTol = 0.01;

std::vector<Ring> Flatten(const std::string& d) {
    return FlattenPathData(d, Affine{}, kTol);
}

double TotalArea(const std::vector<Ring>& rings) {
    double a = 0;
    for (const Ring& r : rings)
        a += std::fabs(SignedArea(r));
    return a;
}

struct AreaCase {
    const char* name;
    const char* d;
    double area;
    double tolerance;
};

class PathArea : public testing::TestWithParam<AreaCase> {};

// Each command in its absolute and relative spelling, implicit repeats and run-together numbers.
// A circle of radius 5 is 25π; the cubic "hump" 0,0 0,10 10,10 10,0 encloses 60 with its chord.
INSTANTIATE_TEST_SUITE_P(
    Commands, PathArea,
    testing::Values(
        AreaCase{"LineAbsolute", "M0 0 L10 0 L10 10 L0 10 Z", 100, 1e-9},
        AreaCase{"LineRelative", "m0 0 l10 0 l0 10 l-10 0 z", 100, 1e-9},
        AreaCase{"ImplicitLineAfterMove", "M0 0 10 0 10 10 0 10z", 100, 1e-9},
        AreaCase{"ImplicitRelativeLines", "m0 0 10 0 0 10 -10 0z", 100, 1e-9},
        AreaCase{"HorizontalVertical", "M0 0 H10 V10 H0 Z", 100, 1e-9},
        AreaCase{"HorizontalVerticalRelative", "m0 0h10v10h-10z", 100, 1e-9},
        AreaCase{"CommasAndSigns", "M0,0L10,0L10,10L0,10Z", 100, 1e-9},
        AreaCase{"Exponents", "M0 0L1e1 0L1e1 1E1L0 10Z", 100, 1e-9},
        AreaCase{"ArcAbsolute", "M0 0A5 5 0 0 1 10 0A5 5 0 0 1 0 0Z", 25 * std::numbers::pi, 0.5},
        AreaCase{"ArcRelative", "M0 0a5 5 0 0 1 10 0a5 5 0 0 1-10 0z", 25 * std::numbers::pi, 0.5},
        AreaCase{"ArcFlagsRunTogether", "M0 0a5 5 0 1110 0a5 5 0 11-10 0z", 25 * std::numbers::pi,
                 0.5},
        AreaCase{"ArcRadiusTooSmallIsScaledUp", "M0 0A1 1 0 0 1 10 0Z", 12.5 * std::numbers::pi,
                 0.3},
        AreaCase{"CubicAbsolute", "M0 0C0 10 10 10 10 0Z", 60, 0.2},
        AreaCase{"CubicRelative", "m0 0c0 10 10 10 10 0z", 60, 0.2},
        AreaCase{"QuadraticAbsolute", "M0 0Q5 10 10 0Z", 100.0 / 3, 0.2},
        AreaCase{"QuadraticRelative", "m0 0q5 10 10 0z", 100.0 / 3, 0.2}),
    [](const testing::TestParamInfo<AreaCase>& c) { return std::string(c.param.name); });

TEST_P(PathArea, EnclosesTheExpectedArea) {
    const auto rings = Flatten(GetParam().d);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(TotalArea(rings), GetParam().area, GetParam().tolerance);
}

// Smooth curves reflect the previous control point; written out, the curve is the same.
TEST(PathData, SmoothCurvesEqualTheirExplicitForms) {
    EXPECT_EQ(Flatten("M0 0C0 10 10 10 10 0S20 -10 20 0Z"),
              Flatten("M0 0C0 10 10 10 10 0C10 -10 20 -10 20 0Z"));
    EXPECT_EQ(Flatten("M0 0c0 10 10 10 10 0s10 -10 10 0z"),
              Flatten("M0 0C0 10 10 10 10 0C10 -10 20 -10 20 0Z"));
    EXPECT_EQ(Flatten("M0 0Q5 10 10 0T20 0Z"), Flatten("M0 0Q5 10 10 0Q15 -10 20 0Z"));
    EXPECT_EQ(Flatten("M0 0q5 10 10 0t10 0z"), Flatten("M0 0Q5 10 10 0Q15 -10 20 0Z"));
    // Without a previous curve the reflected point is the current point.
    EXPECT_EQ(Flatten("M0 0S10 10 10 0Z"), Flatten("M0 0C0 0 10 10 10 0Z"));
}

TEST(PathData, ArcPointsStayWithinToleranceOfTheCircle) {
    const auto rings = Flatten("M10 0A10 10 0 0 1 -10 0A10 10 0 0 1 10 0Z");
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_GT(rings[0].size(), 20u);
    for (Point p : rings[0]) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 10.0, 1e-9);
    }
    // Chords of a polyline within the tolerance: the sagitta of each is at most kTol.
    for (size_t i = 0; i < rings[0].size(); ++i) {
        const Point a = rings[0][i], b = rings[0][(i + 1) % rings[0].size()];
        const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        EXPECT_LE(10.0 - std::hypot(mid.x, mid.y), kTol + 1e-9);
    }
}

TEST(PathData, SubpathsAfterCloseStartAtTheCloseAndMovesStartNewRings) {
    // After z the current point is the subpath's start, so the relative move is from there.
    const auto rings = Flatten("M10 10h5v5h-5zm10 0h5v5h-5z");
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[1][0], (Point{20, 10}));
    // Without z the relative move counts from the last point drawn.
    const auto open = Flatten("M0 0h5v5h-5m10 0h5v5h-5");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1][0], (Point{10, 5}));
}

TEST(PathData, DegenerateSubpathsAreDropped) {
    EXPECT_TRUE(Flatten("M0 0L10 0").empty());
    EXPECT_TRUE(Flatten("M0 0Z M5 5").empty());
}

TEST(PathData, TransformIsAppliedBeforeFlattening) {
    const auto rings = FlattenPathData("M0 0h1v1h-1z", Affine::Scale(3, 2), kTol);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(TotalArea(rings), 6.0, 1e-9);
}

TEST(PathData, FaultsNameTheCommandOrPosition) {
    for (const char* bad :
         {"L10 10", "M0 0 X5 5", "M0 0 L10", "M0 0 A5 5 0 2 1 10 0", "M0 0 Z 5"}) {
        EXPECT_THROW(Flatten(bad), SvgError) << bad;
    }
    try {
        Flatten("M0 0 X5 5");
    } catch (const SvgError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown path command 'X'"), std::string::npos);
    }
}

}  // namespace
}  // namespace facet::art
