#pragma once
// An orthographic camera on a scene node, looking along the node's +z. While enabled and active
// it draws, every frame, the mesh renderers on its culling layers into its target texture (or the
// screen), after cameras of lower depth. It also converts between world, viewport (0..1 of its
// own rectangle, z = distance in front) and screen (pixels of its target, y up) coordinates.

#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"

namespace facet::engine {

class Camera : public Component {
  public:
    Camera() = default;
    Camera(const Camera& other);

    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClear clearFlags = CameraClear::SolidColor;
    uint32_t cullingMask = 0xffffffffu;  // bit n: draw nodes whose layer is n
    float depth = 0.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // part of the target drawn into, 0..1
    RenderTexturePtr targetTexture;     // null: the screen

    // Pixels of what the camera draws into (its rectangle of the target).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // This camera as the renderer sees it, from its node's current transform.
    CameraView view() const;

    // The enabled camera whose node is tagged "MainCamera" (the first such one); failing that
    // the first enabled camera drawing to the screen; null when there is none.
    static Camera* main();
    // Every enabled, active camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int targetWidth() const;
    int targetHeight() const;
};

}  // namespace facet::engine
