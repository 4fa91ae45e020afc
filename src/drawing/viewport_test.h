#pragma once
// Where world points fall in a camera's viewport, for many points a frame: the camera's inverse
// transform and aspect are worked out once while the camera stays where it is, instead of for
// every point. The answers are those of Camera::WorldToViewportPoint to the bit.

#include <cstdint>

#include "engine/core/mat4.h"
#include "engine/core/vec3.h"

namespace facet::engine {
class Camera;
class Node;
}  // namespace facet::engine

namespace facet {

class ViewportTest {
  public:
    engine::Vec3 ViewportPoint(const engine::Camera& camera, engine::Vec3 world);

  private:
    const engine::Camera* camera_ = nullptr;
    const engine::Node* cameraNode_ = nullptr;
    int frame_ = -1;
    uint64_t placed_ = 0;
    float orthographicSize_ = 0.0f;
    float aspect_ = 1.0f;
    engine::Mat4 worldToCamera_;
};

}  // namespace facet
