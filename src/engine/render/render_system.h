#pragma once
// The world's renderer: keeps the enabled cameras and mesh renderers and, in the world's render
// phase, draws them (each camera in depth order, draws grouped by material), then the interface
// draw list on top. The draws go to Graphics::backend(): the GL renderer in a window or
// offscreen, the null one headless.

#include <functional>
#include <vector>

#include "engine/render/frame_renderer.h"
#include "engine/scene/world.h"

namespace facet::engine {

class Camera;
class MeshRenderer;

class RenderSystem : public WorldService {
  public:
    explicit RenderSystem(World& world);

    // Where the interface's draw list comes from each frame (null or unset: no interface).
    void SetInterfaceSource(std::function<const UiDrawList*()> source) {
        interfaceSource_ = std::move(source);
    }

    // Draws the frame now (the world does it in its render phase).
    void Render();

    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);
    void Add(Camera* camera);
    void Remove(Camera* camera);
    size_t rendererCount() const { return renderers_.size(); }

  private:
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::function<const UiDrawList*()> interfaceSource_;
    FrameRenderer frame_;
    std::vector<RenderItem> items_;
    std::vector<CameraView> views_;
};

}  // namespace facet::engine
