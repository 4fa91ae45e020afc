/*
 * Recomputes the camera's horizontal rectangle from the current screen size on enable and in every
 * LateUpdate, keeping no earlier result to compare with.
 */
#include "engine/render/camera_aspect_limit.h"

#include "engine/core/aspect_fit.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace facet::engine {

void CameraAspectLimit::OnEnable() {
    Apply();
}

void CameraAspectLimit::LateUpdate() {
    Apply();
}

void CameraAspectLimit::Apply() {
    Camera* camera = GetComponent<Camera>();
    const Vec2 screen{static_cast<float>(Graphics::screenWidth()),
                      static_cast<float>(Graphics::screenHeight())};
    // The width is the divisor below, so zero must leave here.
    if (camera == nullptr || camera->targetTexture || screen.x <= 0.0f)
        return;
    const Rect band = AspectFit(screen, widestAspect);
    // A band 600 pixels wide at x = 660 on a 1920-pixel screen gives x 0.34375 and width 0.3125.
    camera->rect = {band.x / screen.x, 0.0f, band.width / screen.x, 1.0f};
    const bool sides = band.width < screen.x;
    if (sidesCamera != nullptr && sidesCamera->enabled() != sides)
        sidesCamera->SetEnabled(sides);
}

}  // namespace facet::engine
