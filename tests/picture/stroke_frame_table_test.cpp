/*
 * Checks that the time a frame table gives for pen strokes equals, to the last bit, the time found
 * by stepping the pen frame by frame. Both sides start from the same PenLine objects: the stepping
 * takes them whole, and the table takes the lengths read from them. The last test starts from
 * triangle corners instead and compares the direct fill time with that of the strokes generated
 * for the same triangle.
 */
#include "picture/stroke_frame_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "picture/pen_line.h"
#include "picture/triangle.h"

namespace facet::test {
namespace {

// Strokes along x of these lengths, and their lengths as the strokes measure them.
std::vector<PenLine> Strokes(const std::vector<float>& lengths) {
    std::vector<PenLine> strokes;
    for (const float l : lengths)
        strokes.emplace_back(engine::Vec2{0, 0}, engine::Vec2{l, 0}, engine::Vec2{0, 1}, -1.0f);
    return strokes;
}

// Takes the length each stroke measured for itself, not the one it was asked to have, so rounding
// in that measurement cannot make the two sides differ.
std::vector<float> LengthsOf(const std::vector<PenLine>& strokes) {
    std::vector<float> lengths;
    for (const PenLine& s : strokes)
        lengths.push_back(s.length);
    return lengths;
}

TEST(StrokeFrameTable, CountsAsThePenSteppingFrameByFrameDoes) {
    struct Case {
        const char* what;
        float speed;
        std::vector<float> lengths;
    };
    const float kHuge = 3e5f;  // more than 2^20 frames at speed 1: counted in one go
    // Short strokes follow the very long, endless and NaN ones to show that an extreme length does
    // not spoil the count of those after it.
    const std::vector<Case> cases = {
        {"nothing", 1.0f, {}},
        {"a stroke of no length", 1.0f, {0.0f, 0.0f, 0.0f}},
        {"one short stroke", 1.0f, {0.01f}},
        {"whole steps at speed 6", 6.0f, {0.1f, 0.2f, 0.3f, 1.0f}},
        {"a triangle's strokes", 2.5f, {3.1f, 4.7f, 2.2f, 0.4f, 0.9f, 1.3f, 1.8f, 2.1f}},
        {"long strokes where the float sum drifts", 0.37f, {97.3f, 180.05f, 250.0f}},
        {"a pen that does not move", 0.0f, {0.0f, 1.0f}},
        {"a stroke past the simulated frames, then short ones", 1.0f, {1.0f, kHuge, 0.5f, 2.0f}},
        // 700,000 frames: the table grows past the rows counted without a division.
        {"a stroke of many frames, then short ones", 1.0f, {0.5f, 11666.0f, 0.5f, 2.0f}},
        {"an endless stroke", 1.0f, {std::numeric_limits<float>::infinity(), 1.0f}},
        {"a stroke of no number", 1.0f, {std::numeric_limits<float>::quiet_NaN(), 1.0f}},
    };
    for (const Case& c : cases) {
        const std::vector<PenLine> strokes = Strokes(c.lengths);
        StrokeFrameTable table(c.speed);
        const float counted = table.StrokesSeconds(LengthsOf(strokes));
        const float stepped = Triangle::EstimateStrokesTime(strokes, c.speed);
        // Exact equality is meant, as a tolerance would hide a miscount of one frame in a long
        // stroke. It also demands a real number for the infinite and NaN lengths, because two NaNs
        // would compare unequal.
        EXPECT_EQ(counted, stepped) << c.what;
        // Asked again, from the table as it has grown.
        EXPECT_EQ(table.StrokesSeconds(LengthsOf(strokes)), stepped) << c.what << ", again";
    }
}

TEST(StrokeFrameTable, EveryLengthUpToAThousandStepsCountsTheSameFrames) {
    // Lengths on, just under and just over each multiple of the step, where rounding decides.
    const float speed = 1.3f;
    // One table serves all 3000 lengths, so it is asked at nearly every size as the lengths
    // increase.
    StrokeFrameTable table(speed);
    const float step = speed * StrokeFrameTable::kFrameTime;
    for (int k = 1; k <= 1000; ++k) {
        const float on = static_cast<float>(k) * step;
        // nextafter gives the neighbouring float on either side, the smallest change that can move
        // a stroke across a frame boundary.
        for (const float l : {std::nextafter(on, 0.0f), on, std::nextafter(on, 1e9f)}) {
            const std::vector<PenLine> strokes = Strokes({l});
            ASSERT_EQ(table.StrokesSeconds(LengthsOf(strokes)),
                      Triangle::EstimateStrokesTime(strokes, speed))
                << k << " steps, length " << l;
        }
    }
}

TEST(StrokeFrameTable, ATrianglesFillTimeIsThatOfItsStrokes) {
    struct Case {
        const char* what;
        engine::Vec2 a, b, c;
        float width, speed;
    };
    const Case cases[] = {
        {"edges only", {0, 0}, {0.3f, 0}, {0, 0.2f}, 0.25f, 1.0f},
        {"a zigzag", {0.3f, 0.1f}, {7.9f, 1.7f}, {2.2f, 5.3f}, 0.25f, 1.0f},
        {"wide fast pens", {-4, -3}, {11, 2.5f}, {1, 9}, 0.95f, 12.3f},
        {"all corners in one point", {1, 1}, {1, 1}, {1, 1}, 0.25f, 1.0f},
    };
    for (const Case& c : cases) {
        std::vector<PenLine> strokes;
        // Builds the strokes explicitly for the stepping side, while EstimateFillSeconds below
        // gets only the corners and the width. Both must therefore agree on which strokes fill the
        // triangle, including when all its corners coincide.
        Triangle::GetFillLines(strokes, c.a, c.b, c.c, c.width);
        StrokeFrameTable table(c.speed);
        EXPECT_EQ(Triangle::EstimateFillSeconds(table, c.a, c.b, c.c, c.width),
                  Triangle::EstimateStrokesTime(strokes, c.speed))
            << c.what;
    }
}

}  // namespace
}  // namespace facet::test
