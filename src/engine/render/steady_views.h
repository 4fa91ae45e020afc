#pragma once
// The matrix each camera's view was last drawn with, kept while the camera moves by less than a
// quarter of a pixel. A camera gliding onto its target by a share of the way each frame creeps
// for seconds by fractions of a pixel; drawing each of those frames with its exact matrix makes a
// kept image of the view stale every frame (the picture is then drawn afresh) although nothing
// visibly moves. What the game works out from its cameras (touches, what is on screen) stays
// exact: only the drawing may lag the camera, and never by a quarter of a pixel or more.

#include <cstdint>
#include <vector>

#include "engine/core/mat4.h"
#include "engine/render/render_backend.h"

namespace facet::engine {

class RenderTexture;

class SteadyViews {
  public:
    static constexpr float kPixels = 0.25f;

    // The matrix to draw the view of camera `key` with this frame: `exact`, or the one it was
    // last drawn with if that shows every point of the view within kPixels of where `exact`
    // does. Key 0 is always drawn exact and not remembered.
    Mat4 For(uint64_t key, const RenderTexture* target, PixelRect viewport, const Mat4& exact);
    // Forgets the views not drawn since the last call: a camera that stops drawing starts
    // exact when it draws again.
    void EndFrame();

    // The largest distance in pixels of `viewport` between where `drawn` and `exact` show a
    // point inside `exact`'s view volume (both affine, as the cameras' orthographic ones are).
    static float LargestShift(const Mat4& drawn, const Mat4& exact, PixelRect viewport);

  private:
    struct View {
        uint64_t key = 0;
        const RenderTexture* target = nullptr;
        PixelRect viewport;
        Mat4 drawn;
        bool usedThisFrame = false;
    };
    std::vector<View> views_;
};

}  // namespace facet::engine
