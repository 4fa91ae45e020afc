// The browser canvas's drawing-buffer size: the device pixel ratio up to its caps, and lowered
// step by step (never raised again) while frames keep running long.

#include "engine/platform/web_canvas_size.h"

#include <gtest/gtest.h>

namespace facet::engine {
namespace {

struct SizeCase {
    const char* name;
    double cssWidth, cssHeight, ratio;
    int width, height;
};

class WebCanvasSizeFor : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WebCanvasSizeFor, FollowsTheRatioUpToItsCaps) {
    const SizeCase& c = GetParam();
    const CanvasResolution r = WebCanvasSize{}.For(c.cssWidth, c.cssHeight, c.ratio);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, WebCanvasSizeFor,
    ::testing::Values(
        // A phone at ratio 1 draws every CSS pixel; at 2 every device pixel (under the cap).
        SizeCase{"phone_ratio_1", 390, 844, 1.0, 390, 844},
        SizeCase{"phone_ratio_2", 390, 844, 2.0, 780, 1688},
        // Ratio 3 is capped at 2: 1.3 million pixels instead of 3.
        SizeCase{"phone_ratio_3", 390, 844, 3.0, 780, 1688},
        // A laptop window at ratio 2 is held to 1.4 million pixels, in the same shape.
        SizeCase{"laptop_ratio_2", 1280, 800, 2.0, 1497, 935},
        // A 4K screen at ratio 1: the pixel count would go below half a pixel per CSS pixel,
        // and the floor holds.
        SizeCase{"desktop_4k", 3840, 2160, 1.0, 1920, 1080},
        // A canvas not laid out yet still gets one pixel.
        SizeCase{"empty", 0, 0, 1.0, 1, 1}),
    [](const ::testing::TestParamInfo<SizeCase>& param) { return std::string(param.param.name); });

TEST(WebCanvasSize, LowersTheResolutionWhileFramesRunLongAndNotBelowTheFloor) {
    WebCanvasSize size;
    const CanvasResolution full = size.For(390, 844, 1.0);
    // Quick frames change nothing.
    for (int i = 0; i < 3 * WebCanvasSize::kWindowFrames; ++i)
        EXPECT_FALSE(size.RecordFrame(1.0 / 60.0));
    EXPECT_EQ(size.lowerings(), 0);
    // A window of long frames lowers once, at its end.
    for (int i = 0; i < WebCanvasSize::kWindowFrames - 1; ++i)
        EXPECT_FALSE(size.RecordFrame(1.0 / 20.0));
    EXPECT_TRUE(size.RecordFrame(1.0 / 20.0));
    const CanvasResolution lowered = size.For(390, 844, 1.0);
    EXPECT_LT(lowered.width, full.width);
    EXPECT_LT(lowered.height, full.height);
    // Slow for ever: it stops at the floor, half a pixel per CSS pixel.
    for (int i = 0; i < 100 * WebCanvasSize::kWindowFrames; ++i)
        size.RecordFrame(1.0 / 20.0);
    EXPECT_FLOAT_EQ(size.scale(), WebCanvasSize::kMinScale);
    EXPECT_EQ(size.For(390, 844, 1.0).width, 195);
    // Quick again: it stays where it is rather than flicker between sharpnesses.
    const int lowerings = size.lowerings();
    for (int i = 0; i < 3 * WebCanvasSize::kWindowFrames; ++i)
        size.RecordFrame(1.0 / 60.0);
    EXPECT_EQ(size.lowerings(), lowerings);
}

TEST(WebCanvasSize, AHiddenPageOrAStallIsNotALongFrame) {
    WebCanvasSize size;
    for (int i = 0; i < 5 * WebCanvasSize::kWindowFrames; ++i)
        EXPECT_FALSE(size.RecordFrame(i % 2 == 0 ? 30.0 : 1.0 / 60.0));
    EXPECT_EQ(size.lowerings(), 0);
}

}  // namespace
}  // namespace facet::engine
