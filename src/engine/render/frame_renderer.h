#pragma once
// One frame of drawing, independent of where the draws come from: the cameras in ascending
// depth, each drawing the items on its culling layers (opaque ones grouped by material so the
// backend switches materials as rarely as possible, a mesh kept as an image first of its queue
// so that its image can stand for the view's clear, transparent ones back to front), then the
// interface on top of everything, in its own command order. A camera that creeps by fractions of
// a pixel is drawn as it was last drawn (steady_views.h).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/mat4.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/render/steady_views.h"

namespace facet::engine {

struct RenderItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 objectToWorld;
    int layer = 0;  // 0..31, tested against the camera's culling mask
    // Drawn instead of `mesh` where one unit of the mesh spans fewer than this many pixels
    // (MeshFilter::SetCoarse); null: `mesh` at every size.
    const Mesh* coarse = nullptr;
    float coarseBelowPixelsPerUnit = 0.0f;
};

class FrameRenderer {
  public:
    // `interface` may be null. Items with no mesh, no material or an empty mesh are skipped.
    void Render(RenderBackend& backend, std::span<const CameraView> cameras,
                std::span<const RenderItem> items, const UiDrawList* interface, int screenWidth,
                int screenHeight);

  private:
    struct Keyed {
        int queue;
        uint64_t shader;
        uint64_t material;
        float depth;  // camera-space z, for transparent items
        bool keptAsImage;
        uint32_t index;
        const Mesh* mesh;  // the item's mesh or its coarse form, as this camera sees it
    };
    // The item's mesh or its coarse form, for a view where a world unit spans this many pixels.
    static const Mesh* MeshAtSize(const RenderItem& item, float pixelsPerWorldUnit);
    std::vector<const CameraView*> cameraOrder_;
    std::vector<Keyed> visible_;
    SteadyViews steadyViews_;
};

}  // namespace facet::engine
