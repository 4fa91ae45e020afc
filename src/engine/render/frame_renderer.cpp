/*
 * Turns the cameras and items of one frame into an ordered series of calls on a RenderBackend. For
 * each camera it opens a view, gathers what that camera can draw into visible_, sorts it, then
 * binds and draws; the interface gets a last view of its own. cameraOrder_ and visible_ are
 * scratch lists whose pointers are meaningful only during the call, while steadyViews_ carries
 * state from frame to frame.
 */
#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_texture.h"

namespace facet::engine {
namespace {

bool OnLayer(uint32_t mask, int layer) {
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && ((mask >> static_cast<uint32_t>(layer)) & 1u) != 0;
}

}  // namespace

const Mesh* FrameRenderer::MeshAtSize(const RenderItem& item, float pixelsPerWorldUnit) {
    if (!item.coarse)
        return item.mesh;
    const Vec3 s = item.objectToWorld.LossyScale();
    // The largest axis decides, so a mesh stretched one way keeps its detail. Scale 2 at 30 pixels
    // per world unit spans 60 pixels: a limit of 64 picks the coarse form, a limit of 60 does not.
    const float unit = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return unit * pixelsPerWorldUnit < item.coarseBelowPixelsPerUnit ? item.coarse : item.mesh;
}

void FrameRenderer::Render(RenderBackend& backend, std::span<const CameraView> cameras,
                           std::span<const RenderItem> items, const UiDrawList* interface,
                           int screenWidth, int screenHeight) {
    backend.BeginFrame(screenWidth, screenHeight);
    // Whatever no camera covers stays black rather than keeping the last frame's pixels.
    backend.BeginView(nullptr, {0, 0, screenWidth, screenHeight}, Mat4{}, Color::Black(), true);

    cameraOrder_.clear();
    for (const CameraView& c : cameras)
        cameraOrder_.push_back(&c);
    // Stable, so cameras of equal depth draw in the order the caller gave them.
    std::stable_sort(cameraOrder_.begin(), cameraOrder_.end(),
                     [](const CameraView* a, const CameraView* b) { return a->depth < b->depth; });

    for (const CameraView* cam : cameraOrder_) {
        const int tw = cam->targetWidth(screenWidth);
        const int th = cam->targetHeight(screenHeight);
        const Rect px = cam->PixelRect(tw, th);
        const PixelRect viewport{
            static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)),
            static_cast<int>(std::lround(px.width)), static_cast<int>(std::lround(px.height))};
        if (viewport.width <= 0 || viewport.height <= 0)
            continue;
        // Taken from the rounded pixel size, so the projection fits the viewport really drawn
        // into.
        const float aspect =
            static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
        const Mat4 worldToCamera = cam->WorldToCamera();
        std::optional<Color> clearColor;
        if (cam->clear == CameraClear::SolidColor)
            clearColor = cam->background;
        const Mat4 viewProjection = steadyViews_.For(cam->steadyKey, cam->target, viewport,
                                                     cam->Projection(aspect) * worldToCamera);
        backend.BeginView(cam->target, viewport, viewProjection, clearColor,
                          cam->clear != CameraClear::Nothing);

        // A viewport 1000 pixels high with size 5 shows 10 units, so 100 pixels each.
        const float pixelsPerWorldUnit =
            cam->orthographicSize > 0.0f
                ? static_cast<float>(viewport.height) / (2.0f * cam->orthographicSize)
                : 0.0f;
        visible_.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            const RenderItem& it = items[i];
            if (!it.mesh || !it.material || !OnLayer(cam->cullingMask, it.layer))
                continue;
            const Mesh* mesh = MeshAtSize(it, pixelsPerWorldUnit);
            // Tested on the chosen form: an item whose coarse mesh is empty is skipped only where
            // that form applies.
            if (mesh->indices().empty())
                continue;
            const int queue = it.material->renderQueue();
            // Transparent items are ordered by their origin, not their nearest point. Opaque ones
            // get 0, since the comparison below never reads their depth.
            const float z = queue >= kTransparentQueue
                                ? worldToCamera.MultiplyPoint(it.objectToWorld.Translation()).z
                                : 0.0f;
            visible_.push_back({queue, it.material->shader()->id(), it.material->id(), z,
                                mesh->keptAsImage(), static_cast<uint32_t>(i), mesh});
        }
        std::sort(visible_.begin(), visible_.end(), [](const Keyed& a, const Keyed& b) {
            if (a.queue != b.queue)
                return a.queue < b.queue;
            if (a.queue >= kTransparentQueue) {
                if (a.depth != b.depth)
                    return a.depth > b.depth;  // far first
                return a.index < b.index;
            }
            if (a.keptAsImage != b.keptAsImage)
                return a.keptAsImage;
            if (a.shader != b.shader)
                return a.shader < b.shader;
            if (a.material != b.material)
                return a.material < b.material;
            // Falling back to the unique index leaves no ties, so the unstable sort gives the same
            // order every frame for the same input.
            return a.index < b.index;
        });

        // Starts empty for each view because a backend may drop its material in BeginView, as the
        // GL one does.
        const Material* bound = nullptr;
        for (const Keyed& k : visible_) {
            const RenderItem& it = items[k.index];
            if (it.material != bound) {
                backend.BindMaterial(*it.material);
                bound = it.material;
            }
            backend.DrawMesh(*k.mesh, it.objectToWorld);
        }
    }

    if (interface && !interface->commands.empty()) {
        // Neither colour nor depth is cleared, so the cameras' picture stays underneath.
        backend.BeginView(nullptr, {0, 0, screenWidth, screenHeight}, Mat4{}, std::nullopt, false);
        backend.DrawInterface(*interface);
    }
    steadyViews_.EndFrame();
    backend.EndFrame();
}

}  // namespace facet::engine
