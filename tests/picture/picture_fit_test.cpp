/*
 * Checks the drawing time estimated for whole pictures and the scaling that brings it close to a
 * target. Most pictures are stacks of equal right triangles, so a total follows from a single
 * triangle. ScaleToFitTime returns an estimate and may change the picture, so the fit tests look
 * at both. It must leave the picture alone inside a window of 5 seconds around the target, when
 * there is nothing to draw, or when the target is not positive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "picture/picture_file.h"

namespace facet {
namespace {

PictureFileTriangle Tri(facet::Vec2 a, facet::Vec2 b, facet::Vec2 c) {
    PictureFileTriangle t;
    t.a = a;
    t.b = b;
    t.c = c;
    // The box is a separate field that does not follow the corners by itself, so it is computed
    // once they are set.
    t.calcBB();
    return t;
}

// A count of 0 gives a picture with a size but no triangles.
PictureFile RightTriangles(int count, float size) {
    PictureFile pic;
    pic.Width = size;
    pic.Height = size;
    for (int i = 0; i < count; ++i)
        pic.triangles.push_back(Tri({0, 0}, {size, 0}, {0, size}));
    return pic;
}

TEST(PictureDrawTime, SumOverTrianglesSharedByThePens) {
    const PictureFile pic = RightTriangles(3, 4.0f);
    const float one = pic.triangles[0].EstimateDrawTime(0.5f, 2.0f);
    EXPECT_GT(one, 0.0f);
    EXPECT_FLOAT_EQ(pic.EstimateDrawTime(1, 0.5f, 2.0f), 3 * one);
    EXPECT_FLOAT_EQ(pic.EstimateDrawTime(2, 0.5f, 2.0f), 1.5f * one);
}

TEST(PictureDrawTime, StrokeCostsWholeFramesAtSixtyPerSecond) {
    // Width 10 leaves only the three edges: 3, 4 and 5 units at 1 unit per second.
    const PictureFileTriangle t = Tri({0, 0}, {3, 0}, {0, 4});
    // The edges add up to 12 units. Each of the three strokes may be off by up to one frame, hence
    // the tolerance of 3 / 60.
    EXPECT_NEAR(t.EstimateDrawTime(10.0f, 1.0f), 12.0f, 3.0f / 60.0f);
    EXPECT_NEAR(t.EstimateDrawTime(10.0f, 4.0f), 3.0f, 3.0f / 60.0f);
}

TEST(PictureDrawTime, FarTooLargePictureStillGetsAnEstimate) {
    // Frame by frame this would take hours, and in single precision one frame's step stops
    // moving a pen this far along.
    const PictureFileTriangle t = Tri({0, 0}, {3e7f, 0}, {0, 4e7f});
    const float seconds = t.EstimateDrawTime(1e9f, 1.0f);
    // The edges are 3e7, 4e7 and 5e7 units long, 1.2e8 seconds at speed 1. The huge width rules
    // out interior strokes.
    EXPECT_NEAR(seconds, 1.2e8f, 1.2e8f * 1e-3f);
}

TEST(PictureScale, ScalesCoordinatesSizeAndBoxes) {
    PictureFile pic = RightTriangles(1, 4.0f);
    pic.Scale(2.5f);
    EXPECT_EQ(pic.Width, 10.0f);
    EXPECT_EQ(pic.Height, 10.0f);
    EXPECT_EQ(pic.triangles[0].b, (facet::Vec2{10, 0}));
    // Width and height grow to 4 * 2.5 = 10, while the depth of the box is expected to be 1.
    EXPECT_EQ(pic.triangles[0].bb.size(), (engine::Vec3{10, 10, 1}));
}

TEST(PictureFit, WithinTheWindowNothingIsScaled) {
    PictureFile pic = RightTriangles(5, 4.0f);
    const PictureFile before = pic;
    const float estimate = pic.EstimateDrawTime(1, 0.5f, 1.0f);
    for (float target : {estimate - 4.9f, estimate, estimate + 4.9f}) {
        EXPECT_EQ(pic.ScaleToFitTime(target, 1, 0.5f, 1.0f), estimate);
        EXPECT_EQ(pic, before);
    }
}

TEST(PictureFit, ReachesTheWindowFromEitherSide) {
    // The starting estimate lies between the two targets, so one run has to shrink the picture and
    // the other to enlarge it.
    for (float target : {30.0f, 2000.0f}) {
        PictureFile pic = RightTriangles(5, 4.0f);
        const float estimate = pic.ScaleToFitTime(target, 2, 0.5f, 1.0f);
        EXPECT_LT(std::fabs(estimate - target), 5.0f) << target;
        // The returned value must describe the picture as it was left, not as it was before the
        // last scaling.
        EXPECT_NEAR(estimate, pic.EstimateDrawTime(2, 0.5f, 1.0f), 1e-3f);
    }
}

TEST(PictureFit, StopsAfterFiveRescalings) {
    // A pen this wide and fast spends one frame per edge whatever the size, so the estimate
    // never moves and every round multiplies the size by the same factor.
    PictureFile pic = RightTriangles(1, 1.0f);
    const float pens = 1, width = 1e12f, speed = 1e12f;
    const float estimate = pic.EstimateDrawTime(pens, width, speed);
    EXPECT_NEAR(estimate, 3.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(pic.ScaleToFitTime(100.0f, pens, width, speed), estimate, 1e-6f);
    // With a fixed pen width the time grows roughly with the area, so lengths scale by the square
    // root of the time ratio. Here that is sqrt(100 / 0.05), about 44.7, and five rounds multiply
    // the width by its fifth power.
    const double factor = std::sqrt(100.0 / static_cast<double>(estimate));
    EXPECT_NEAR(static_cast<double>(pic.Width) / std::pow(factor, 5.0), 1.0, 1e-3);
}

TEST(PictureFit, NothingToDrawScalesNothing) {
    PictureFile empty = RightTriangles(0, 4.0f);
    PictureFile points = RightTriangles(0, 4.0f);
    // A triangle shrunk to a point has an estimate of 0, just like an empty picture, and no finite
    // factor leads from 0 to the target.
    points.triangles.push_back(Tri({1, 1}, {1, 1}, {1, 1}));
    for (PictureFile* pic : {&empty, &points}) {
        const PictureFile before = *pic;
        EXPECT_EQ(pic->ScaleToFitTime(120.0f, 1, 0.25f, 1.0f), 0.0f);
        EXPECT_EQ(*pic, before);
    }
}

TEST(PictureFit, TargetOfZeroOrLessScalesNothing) {
    // The edges alone take about 27 seconds, so the picture is well outside the window and only
    // the sign of the target stops the scaling.
    for (float target : {0.0f, -30.0f}) {
        PictureFile pic = RightTriangles(2, 4.0f);
        const PictureFile before = pic;
        pic.ScaleToFitTime(target, 1, 0.5f, 1.0f);
        EXPECT_EQ(pic, before) << target;
    }
}

}  // namespace
}  // namespace facet
