#pragma once
// Everything the renderer needs to know about one camera, as plain data: where it is, what it
// sees and where its picture goes. Cameras are orthographic and look along their local +z (the
// game treats negative z as towards the viewer). The Camera component fills one of these from its
// node; tests and tools can build one directly.

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/mat4.h"
#include "engine/core/rect.h"
#include "engine/core/vec3.h"

namespace facet::engine {

class RenderTexture;

enum class CameraClear { SolidColor, DepthOnly, Nothing };

struct CameraView {
    Mat4 cameraToWorld;             // the camera node's world transform (scale is ignored)
    float orthographicSize = 5.0f;  // half the visible height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};  // part of the target, 0..1
    CameraClear clear = CameraClear::SolidColor;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;  // bit n: draw nodes on layer n
    float depth = 0.0f;                  // cameras draw in ascending depth
    const RenderTexture* target = nullptr;
    // Names the camera from frame to frame, so that its view may be drawn steady while it
    // creeps by fractions of a pixel (steady_views.h); 0: always drawn exact.
    uint64_t steadyKey = 0;

    // Pixel size of what the camera draws into: its target, or the screen.
    int targetWidth(int screenWidth) const;
    int targetHeight(int screenHeight) const;

    // World to camera space with +z forward, from cameraToWorld without its scale.
    Mat4 WorldToCamera() const;
    // Camera space to clip space for a viewport of this aspect (width / height).
    Mat4 Projection(float aspect) const;
    Mat4 ViewProjection(float aspect) const { return Projection(aspect) * WorldToCamera(); }

    // Viewport coordinates: (0, 0) bottom left, (1, 1) top right of the camera's own viewport
    // rectangle; z is the distance in front of the camera in world units.
    Vec3 WorldToViewportPoint(Vec3 world, float aspect) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint, float aspect) const;
    // The camera's viewport rectangle in pixels of a target of this size.
    Rect PixelRect(int targetWidth, int targetHeight) const;
    // Pixels (origin bottom left of the target) to viewport coordinates and back.
    Vec3 ScreenToViewportPoint(Vec3 screen, int targetWidth, int targetHeight) const;
    Vec3 ViewportToScreenPoint(Vec3 viewportPoint, int targetWidth, int targetHeight) const;
};

}  // namespace facet::engine
