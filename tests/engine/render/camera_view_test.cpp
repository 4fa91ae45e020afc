// Camera viewport conversion: world to viewport and back, for plain, moved, turned and
// part-screen cameras.

#include "engine/render/camera_view.h"

#include <gtest/gtest.h>

#include "engine/render/render_texture.h"

namespace facet::engine {
namespace {

// Each component is compared on its own with an absolute tolerance, and a miss does not stop the
// test, so one run shows every component that is off, labelled with its case.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(CameraView, WorldPointsMapToTheViewport) {
    CameraView cam;
    cam.cameraToWorld = Mat4::Translate({2, 1, -10});
    cam.orthographicSize = 5;
    const float aspect = 0.5f;  // 2.5 world units either side
    struct Case {
        const char* what;
        Vec3 world;
        Vec3 viewport;
    } cases[] = {
        {"centre", {2, 1, 0}, {0.5f, 0.5f, 10}},
        {"top right", {4.5f, 6, 0}, {1, 1, 10}},
        {"bottom left, nearer", {-0.5f, -4, -5}, {0, 0, 5}},
        {"beyond the right edge", {7, 1, 0}, {1.5f, 0.5f, 10}},
    };
    // For "top right" the point is 2.5 right of and 5 above the camera, the full half-width and
    // half-height, so it maps to (1, 1); z is the distance ahead, 0 - (-10) = 10.
    for (const Case& c : cases) {
        ExpectNear(cam.WorldToViewportPoint(c.world, aspect), c.viewport, c.what);
        // The way back needs that distance in z to find the plane the point came from.
        ExpectNear(cam.ViewportToWorldPoint(c.viewport, aspect), c.world, c.what);
    }
}

TEST(CameraView, TurnedCameraLooksAlongItsOwnForward) {
    CameraView cam;
    // Turned half round about y: it now looks along -z from +10, so +x appears on the left.
    cam.cameraToWorld = Mat4::TRS({0, 0, 10}, Quat::Euler(0, 180, 0), Vec3::One());
    cam.orthographicSize = 1;
    // World x 0.5 is -0.5 along the camera's own right, and (-0.5 / 1 + 1) / 2 = 0.25.
    const Vec3 v = cam.WorldToViewportPoint({0.5f, 0, 0}, 1.0f);
    ExpectNear(v, {0.25f, 0.5f, 10}, "turned");
}

TEST(CameraView, ScaledCameraNodeDoesNotStretchTheView) {
    CameraView cam;
    cam.cameraToWorld = Mat4::TRS({0, 0, -10}, Quat::Identity(), {3, 3, 3});
    cam.orthographicSize = 2;
    // If the node's scale of 3 counted, the offset of 2 would shrink to 2/3 and miss the corner.
    ExpectNear(cam.WorldToViewportPoint({2, 2, 0}, 1.0f), {1, 1, 10}, "scaled");
}

TEST(CameraView, ScreenPixelsGoThroughTheCamerasOwnRectangle) {
    CameraView cam;
    cam.viewport = {0.5f, 0.0f, 0.5f, 0.5f};  // the lower right quarter
    const Rect r = cam.PixelRect(200, 100);
    EXPECT_EQ(r, (Rect{100, 0, 100, 50}));
    // (150 - 100) / 100 and (25 - 0) / 50 both give 0.5, while z passes through unchanged.
    ExpectNear(cam.ScreenToViewportPoint({150, 25, 3}, 200, 100), {0.5f, 0.5f, 3}, "middle");
    ExpectNear(cam.ViewportToScreenPoint({1, 1, 0}, 200, 100), {200, 50, 0}, "corner");
}

TEST(CameraView, RenderTargetDecidesThePixelSize) {
    RenderTexture rt(64, 32);
    CameraView cam;
    EXPECT_EQ(cam.targetWidth(540), 540);
    cam.target = &rt;
    // A target's own size replaces the screen size passed in, which counts only without a target.
    EXPECT_EQ(cam.targetWidth(540), 64);
    EXPECT_EQ(cam.targetHeight(960), 32);
}

}  // namespace
}  // namespace facet::engine
