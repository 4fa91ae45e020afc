/*
 * Checks how a triangle is broken into pen strokes and how long those strokes are estimated to
 * take. GetFillLines appends to a list and returns the origin vertex; entries 0 to 2 are the
 * outline, and entries from 3 on are the interior zigzag. Other tests go through a Triangle, whose
 * setVertecies takes three front and three back corners and must run before area, centre, strokes
 * or time are read. The flat PictureFileTriangle has to give the same time for the same corners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "picture/picture_file_triangle.h"
#include "picture/triangle.h"

namespace facet {
namespace {

using engine::Vec2;
using engine::Vec3;

// The tolerance is for points scaled by fractions such as 0.1f, which are inexact. Corners that
// are merely passed through are compared with EXPECT_EQ instead.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST(FillLines, OriginIsOppositeTheShortestSide) {
    struct Case {
        const char* name;
        Vec2 a, b, c;
        Vec2 p0, p1, p2;
    };
    // P1 is the vertex shared by the two longer sides. If no side is strictly the shortest, the
    // result is the same as for a shortest BC: P0 = b, P1 = a, P2 = c. The tie and equilateral
    // cases pin this down.
    const Case cases[] = {
        {"AC shortest", {0, 0}, {10, 0}, {0, 1}, {0, 0}, {10, 0}, {0, 1}},
        {"AB shortest", {0, 0}, {1, 0}, {0, 10}, {0, 0}, {0, 10}, {1, 0}},
        {"BC shortest", {0, 0}, {10, 0}, {10, 1}, {10, 0}, {0, 0}, {10, 1}},
        {"AB and AC tie", {0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 0}, {0, 1}},
        {"equilateral",
         {0, 0},
         {1, 0},
         {0.5f, std::sqrt(0.75f)},
         {1, 0},
         {0, 0},
         {0.5f, std::sqrt(0.75f)}},
    };
    for (const Case& c : cases) {
        std::vector<PenLine> lines;
        // A width of 100 against sides of about 10 gives a count of 0, so only the three outline
        // strokes remain.
        const Vec2 origin = Triangle::GetFillLines(lines, c.a, c.b, c.c, 100.0f);
        EXPECT_EQ(origin, c.p1) << c.name;
        ASSERT_EQ(lines.size(), 3u) << c.name;
        // The outline P1 -> P0 -> P2 -> P1, each edge widened toward the opposite vertex.
        const Vec2 expected[3][3] = {{c.p1, c.p0, c.p2}, {c.p0, c.p2, c.p1}, {c.p2, c.p1, c.p0}};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i].a, expected[i][0]) << c.name << " edge " << i;
            EXPECT_EQ(lines[i].b, expected[i][1]) << c.name << " edge " << i;
            EXPECT_EQ(lines[i].c, expected[i][2]) << c.name << " edge " << i;
            // Outline strokes carry -1 here, not the width of 100 that was passed in.
            EXPECT_EQ(lines[i].width, -1.0f);
        }
    }
}

// From count 2 on the total is 3 + (count - 1). For 9.5 widths, 9.5 / 0.9 = 10.55 gives count 10
// and 12 strokes; 1.7 widths gives count 1 and just the outline.
TEST(FillLines, StrokeCountFollowsTheLongerSideFromTheOrigin) {
    struct Case {
        float longSide;  // in stroke widths
        size_t strokes;
    };
    // count = longSide / 0.9 truncated; interior strokes only from count 2 on.
    const Case cases[] = {{0.5f, 3}, {1.7f, 3}, {1.85f, 4}, {2.8f, 5}, {9.5f, 12}, {90.5f, 102}};
    for (const Case& c : cases) {
        // BC is the shortest side, so P1 = a and the longer side from it is a-b.
        const Vec2 a{0, 0}, b{c.longSide * 2.0f, 0}, tip{c.longSide * 1.9f, 0.1f * c.longSide};
        std::vector<PenLine> lines;
        Triangle::GetFillLines(lines, a, b, tip, 2.0f);
        EXPECT_EQ(lines.size(), c.strokes) << c.longSide;
    }
}

// Entry i lies at the fraction (i - 2) / count along both sides, so entry 3 is at 0.1 and entry 11
// at 0.9. Odd entries run from c's side to b's, even ones back, which spares the pen a return
// trip.
TEST(FillLines, InteriorStrokesZigzagAwayFromTheOrigin) {
    // P1 = a; the longer side runs to b (9.5 widths), the shorter to c: count = 10.
    const Vec2 a{0, 0}, b{9.5f, 0}, c{9.0f, 1.0f};
    std::vector<PenLine> lines;
    const Vec2 origin = Triangle::GetFillLines(lines, a, b, c, 1.0f);
    EXPECT_EQ(origin, a);
    ASSERT_EQ(lines.size(), 12u);

    // The first interior stroke runs from the shorter side to the longer side, the next back.
    ExpectNear(lines[3].a, c * 0.1f, "first starts on the shorter side");
    ExpectNear(lines[3].b, b * 0.1f, "first ends on the longer side");
    ExpectNear(lines[4].a, b * 0.2f, "second starts where the first ended");
    ExpectNear(lines[4].b, c * 0.2f, "second ends on the shorter side");
    ExpectNear(lines[11].a, c * 0.9f, "last");
    for (size_t i = 3; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].c, origin) << i;
        ExpectNear(lines[i].dir, (lines[i].b - lines[i].a).Normalized(), "dir");
        EXPECT_NEAR(lines[i].length, Vec2::Distance(lines[i].a, lines[i].b), 1e-5f);
    }
    // an and bn are unit directions from the stroke's ends to its third point c, which for
    // interior strokes is the origin.
    ExpectNear(lines[3].an, (origin - lines[3].a).Normalized(), "an");
    ExpectNear(lines[3].bn, (origin - lines[3].b).Normalized(), "bn");
}

// All corners of a face coincide, so the directions have no length to normalise and must come out
// as zero vectors rather than NaN. The outline is still emitted.
TEST(FillLines, DegenerateTriangleGivesThreeStillStrokes) {
    Triangle t;
    t.setVertecies({3, 3, 1}, {3, 3, 1}, {3, 3, 1}, {3, 3, 2}, {3, 3, 2}, {3, 3, 2});
    const std::vector<PenLine> lines = t.GetAllFillLines(0.25f);
    ASSERT_EQ(lines.size(), 3u);
    for (const PenLine& line : lines) {
        EXPECT_EQ(line.length, 0.0f);
        EXPECT_EQ(line.dir, Vec2{});
        EXPECT_EQ(line.an, Vec2{});
        EXPECT_EQ(line.bn, Vec2{});
        EXPECT_EQ(line.movedDist, 0.0f);
        EXPECT_FALSE(line.done);
    }
    EXPECT_EQ(t.EstimateFillTime(0.25f, 1.0f), 0.0f);
    EXPECT_EQ(t.Area, 0.0f);
}

TEST(FillLines, ZeroLengthStrokeCostsNothing) {
    const PenLine still({1, 1}, {1, 1}, {2, 2}, -1.0f);
    const PenLine moving({0, 0}, {1, 0}, {0, 1}, -1.0f);
    EXPECT_EQ(Triangle::EstimateStrokesTime(std::vector<PenLine>{still}, 1.0f), 0.0f);
    EXPECT_EQ(Triangle::EstimateStrokesTime(std::vector<PenLine>{still, moving}, 1.0f),
              Triangle::EstimateStrokesTime(std::vector<PenLine>{moving}, 1.0f));
    // A pen that does not move never finishes a real stroke.
    EXPECT_TRUE(std::isinf(Triangle::EstimateStrokesTime(std::vector<PenLine>{moving}, 0.0f)));
}

TEST(FillLines, TriangleAndStoredTriangleEstimateAlike) {
    Triangle t;
    t.setVertecies({0, 0, -1}, {6, 1, -1}, {2, 5, -1}, {0, 0, 1}, {6, 1, 1}, {2, 5, 1});
    PictureFileTriangle stored;
    stored.a = {0, 0};
    stored.b = {6, 1};
    stored.c = {2, 5};
    EXPECT_GT(t.EstimateFillTime(0.5f, 1.5f), 0.0f);
    // Exact equality is intended: the depth given to the Triangle must not affect the time.
    EXPECT_EQ(t.EstimateFillTime(0.5f, 1.5f), stored.EstimateDrawTime(0.5f, 1.5f));
}

TEST(Triangles, SetVerteciesComputesAreaAndCentre) {
    Triangle t;
    t.setVertecies({0, 0, -2}, {0, 3, -2}, {4, 0, -2}, {0, 0, 2}, {0, 3, 2}, {4, 0, 2});
    EXPECT_FLOAT_EQ(t.Area, 6.0f);
    // The centre is the mean of the front corners only, hence z = -2 and not the 0 halfway through
    // the solid.
    EXPECT_EQ(t.Center, (Vec3{4.0f / 3.0f, 1.0f, -2.0f}));
    EXPECT_EQ(t._b2, (Vec3{0, 3, 2}));
    EXPECT_FALSE(t.IsDone);
    EXPECT_EQ(t.mesh->vertices().size(), 18u);
}

}  // namespace
}  // namespace facet
