#include "drawing/viewport_test.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "engine/scene/node.h"

namespace facet {

engine::Vec3 ViewportTest::ViewportPoint(const engine::Camera& camera, engine::Vec3 world) {
    // The camera's place as its node's transform version (brought up to date first): comparing
    // a number instead of the whole matrix for every point.
    const engine::Node* node = camera.node();
    const uint64_t placed =
        node != nullptr ? (node->localToWorldMatrix(), node->transformVersion()) : 0;
    // The aspect follows the screen, which only changes between frames.
    const int frame = engine::Time::frameCount();
    if (&camera != camera_ || node != cameraNode_ || frame != frame_ || placed != placed_ ||
        camera.orthographicSize != orthographicSize_) {
        const engine::CameraView view = camera.view();
        camera_ = &camera;
        cameraNode_ = node;
        frame_ = frame;
        placed_ = placed;
        orthographicSize_ = camera.orthographicSize;
        aspect_ = camera.aspect();
        worldToCamera_ = view.WorldToCamera();
    }
    // The same arithmetic as CameraView::WorldToViewportPoint.
    const engine::Vec3 cam = worldToCamera_.MultiplyPoint(world);
    const float halfH = orthographicSize_;
    const float halfW = orthographicSize_ * (aspect_ > 0.0f ? aspect_ : 1.0f);
    const float nx = halfW != 0.0f ? cam.x / halfW : 0.0f;
    const float ny = halfH != 0.0f ? cam.y / halfH : 0.0f;
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, cam.z};
}

}  // namespace facet
