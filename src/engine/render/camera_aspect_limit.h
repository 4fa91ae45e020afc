#pragma once
// Keeps a screen camera to the part of the screen a portrait layout uses (see aspect_fit.h): on
// a screen wider than `widestAspect` it draws a centred band of the full height, so the world is
// framed as on a phone and stays lined up with an interface canvas of the same widest aspect.
// Checked every frame, so a window resized or made fullscreen follows at once.

#include "engine/scene/component.h"

namespace facet::engine {

class Camera;

class CameraAspectLimit : public Component {
  public:
    CameraAspectLimit() = default;
    CameraAspectLimit(const CameraAspectLimit&) = default;

    float widestAspect = 0.0f;  // width / height; 0: the whole screen
    // A camera that fills the sides (it only clears): on only while there are sides, so a
    // screen the band covers whole is not cleared twice.
    Camera* sidesCamera = nullptr;

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Apply();
};

}  // namespace facet::engine
