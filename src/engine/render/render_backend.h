#pragma once
// The one interface between what is drawn and how: the OpenGL ES backend (window or offscreen)
// and the null backend (headless: nothing is drawn, render targets read back blank). The frame
// renderer (render_pass.h) decides what to draw in which order; a backend only executes.

#include <optional>

#include "engine/core/color.h"
#include "engine/core/mat4.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_stats.h"
#include "engine/render/render_texture.h"

namespace facet::engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // True when something is really drawn (a GPU is behind it).
    virtual bool drawsPixels() const = 0;

    // A new frame onto a screen of this many pixels.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Starts drawing into `target` (null: the screen) within `viewport`, clearing the colour to
    // `clearColor` when given and the depth when `clearDepth`.
    virtual void BeginView(const RenderTexture* target, PixelRect viewport,
                           const Mat4& viewProjection, std::optional<Color> clearColor,
                           bool clearDepth) = 0;
    virtual void BindMaterial(const Material& material) = 0;
    // Draws with the material bound last.
    virtual void DrawMesh(const Mesh& mesh, const Mat4& objectToWorld) = 0;
    // The interface over the whole screen, in command order.
    virtual void DrawInterface(const UiDrawList& list) = 0;
    virtual void EndFrame() = 0;

    // Copies `source` (null: the screen as drawn this frame) into `dst` at (dstX, dstY).
    virtual bool ReadPixels(const RenderTexture* source, Texture& dst, int dstX, int dstY) = 0;
    // The target is going away: free what stands for it.
    virtual void ReleaseRenderTexture(const RenderTexture& target) = 0;

    RenderStats& stats() { return stats_; }
    const RenderStats& stats() const { return stats_; }

  protected:
    RenderStats stats_;
};

}  // namespace facet::engine
