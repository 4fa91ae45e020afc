// A camera's view is drawn as it was last drawn while the camera has moved less than a quarter
// of a pixel since, and exact as soon as anything would show a quarter of a pixel away.

#include "engine/render/steady_views.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/camera_view.h"

namespace facet::engine {
namespace {

constexpr PixelRect kScreen{0, 0, 720, 1280};
constexpr float kAspect = 720.0f / 1280.0f;
constexpr float kSize = 10.0f;  // 64 pixels a world unit on the 1280-pixel height
constexpr float kPixel = kSize / 640.0f;

Mat4 ViewAt(float x, float y, float size = kSize) {
    CameraView v;
    v.cameraToWorld = Mat4::Translate({x, y, -10.0f});
    v.orthographicSize = size;
    return v.ViewProjection(kAspect);
}

// Bit for bit, so that a matrix holding NaN equals itself.
bool Same(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m.data(), b.m.data(), sizeof(a.m)) == 0;
}

TEST(SteadyViews, KeepsTheDrawnViewOnlyWhileNothingWouldShowAQuarterPixelAway) {
    struct Case {
        std::string name;
        Mat4 exact;
        bool keptDrawn;
    };
    const Case cases[] = {
        {"a tenth of a pixel across", ViewAt(0.1f * kPixel, 0), true},
        {"a fifth of a pixel up", ViewAt(0, 0.2f * kPixel), true},
        {"a third of a pixel across", ViewAt(0.33f * kPixel, 0), false},
        {"a whole pixel down", ViewAt(0, -kPixel), false},
        // Growing the size by d moves the view's top and bottom edges by d.
        {"edges a fifth of a pixel out", ViewAt(0, 0, kSize + 0.2f * kPixel), true},
        {"edges a third of a pixel in", ViewAt(0, 0, kSize - 0.33f * kPixel), false},
        {"a camera of no size", ViewAt(0, 0, 0.0f), false},
    };
    for (const Case& c : cases) {
        SteadyViews views;
        const Mat4 first = ViewAt(0, 0);
        EXPECT_TRUE(Same(views.For(1, nullptr, kScreen, first), first)) << c.name;
        views.EndFrame();
        const Mat4 drawn = views.For(1, nullptr, kScreen, c.exact);
        EXPECT_TRUE(Same(drawn, c.keptDrawn ? first : c.exact)) << c.name;
    }
}

// Creeping a little each frame adds up: the view is compared with what was drawn, not with the
// frame before, so it never lags by a quarter of a pixel.
TEST(SteadyViews, ACreepingCameraIsRedrawnOnceItHasMovedAQuarterPixel) {
    SteadyViews views;
    Mat4 drawn = views.For(7, nullptr, kScreen, ViewAt(0, 0));
    int redrawn = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        views.EndFrame();
        const Mat4 exact = ViewAt(0.1f * kPixel * static_cast<float>(frame), 0);
        const Mat4 shown = views.For(7, nullptr, kScreen, exact);
        EXPECT_LT(SteadyViews::LargestShift(shown, exact, kScreen), SteadyViews::kPixels) << frame;
        if (!Same(shown, drawn)) {
            EXPECT_TRUE(Same(shown, exact)) << frame;
            ++redrawn;
        }
        drawn = shown;
    }
    EXPECT_EQ(redrawn, 4);  // at 0.3, 0.6, 0.9 and 1.2 pixels
}

TEST(SteadyViews, UnnamedNewAndForgottenViewsAreDrawnExact) {
    SteadyViews views;
    const Mat4 first = ViewAt(0, 0);
    const Mat4 nudged = ViewAt(0.1f * kPixel, 0);
    views.For(3, nullptr, kScreen, first);
    views.EndFrame();
    EXPECT_TRUE(Same(views.For(0, nullptr, kScreen, nudged), nudged)) << "a view with no name";
    EXPECT_TRUE(Same(views.For(3, nullptr, {0, 0, 360, 640}, nudged), nudged))
        << "the same camera at another size";
    EXPECT_TRUE(Same(views.For(3, nullptr, kScreen, nudged), first)) << "the same camera";
    views.EndFrame();
    views.EndFrame();  // a frame it did not draw
    EXPECT_TRUE(Same(views.For(3, nullptr, kScreen, nudged), nudged)) << "after a pause";
}

}  // namespace
}  // namespace facet::engine
