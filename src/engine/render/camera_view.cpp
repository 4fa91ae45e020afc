/*
 * Maps points between world, viewport and target pixels for one orthographic view, and builds the
 * matrices it is drawn with. World conversions use the camera's rigid transform and the half
 * extents of the view, pixel conversions use PixelRect, and the two meet in viewport coordinates.
 * The half width comes from the aspect the caller passes, so drawing and point conversion agree
 * only when both get the same one.
 */
#include "engine/render/camera_view.h"

#include <algorithm>

#include "engine/render/render_texture.h"

namespace facet::engine {
namespace {

// cameraToWorld with each axis normalised: a scaled camera node must not stretch what it sees.
Mat4 RigidPart(const Mat4& m) {
    Mat4 r = m;
    for (int c = 0; c < 3; ++c) {
        const Vec3 axis = Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.Normalized();
        r.at(0, c) = axis.x;
        r.at(1, c) = axis.y;
        r.at(2, c) = axis.z;
    }
    return r;
}

}  // namespace

int CameraView::targetWidth(int screenWidth) const {
    return target ? target->width() : screenWidth;
}

int CameraView::targetHeight(int screenHeight) const {
    return target ? target->height() : screenHeight;
}

Mat4 CameraView::WorldToCamera() const {
    return RigidPart(cameraToWorld).Inverse();
}

Mat4 CameraView::Projection(float aspect) const {
    const float halfH = orthographicSize;
    // Size 5 with aspect 0.5 shows 10 units of height and 5 of width; an aspect of zero or less
    // counts as 1.
    const float halfW = orthographicSize * (aspect > 0.0f ? aspect : 1.0f);
    // The standard projection looks along -z; mirroring z makes the camera look along +z and
    // keeps nearer points at smaller depth values.
    const float nearZ = nearClip;
    // Equal planes would leave the projection a depth range of zero to divide by.
    const float farZ = std::max(farClip, nearClip + 1e-3f);
    return Mat4::Ortho(-halfW, halfW, -halfH, halfH, nearZ, farZ) * Mat4::Scale({1, 1, -1});
}

Vec3 CameraView::WorldToViewportPoint(Vec3 world, float aspect) const {
    const Vec3 cam = WorldToCamera().MultiplyPoint(world);
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * (aspect > 0.0f ? aspect : 1.0f);
    const float nx = halfW != 0.0f ? cam.x / halfW : 0.0f;
    const float ny = halfH != 0.0f ? cam.y / halfH : 0.0f;
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, cam.z};
}

Vec3 CameraView::ViewportToWorldPoint(Vec3 v, float aspect) const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * (aspect > 0.0f ? aspect : 1.0f);
    const Vec3 cam{(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z};
    return RigidPart(cameraToWorld).MultiplyPoint(cam);
}

Rect CameraView::PixelRect(int targetWidth, int targetHeight) const {
    const auto w = static_cast<float>(targetWidth);
    const auto h = static_cast<float>(targetHeight);
    const float x0 = std::clamp(viewport.x, 0.0f, 1.0f) * w;
    const float y0 = std::clamp(viewport.y, 0.0f, 1.0f) * h;
    // Each edge is clamped before the subtraction, so a rectangle hanging off the target is cut,
    // not moved: x -0.25 and width 0.75 on 400 pixels cover 0 to 200.
    const float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f) * w;
    const float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f) * h;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vec3 CameraView::ScreenToViewportPoint(Vec3 screen, int targetWidth, int targetHeight) const {
    const Rect r = PixelRect(targetWidth, targetHeight);
    // An empty rectangle has no inverse mapping; its points become 0.
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vec3 CameraView::ViewportToScreenPoint(Vec3 v, int targetWidth, int targetHeight) const {
    const Rect r = PixelRect(targetWidth, targetHeight);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

}  // namespace facet::engine
