#pragma once
// The process's renderer and screen size. The platform installs its backend at start (the GL one
// for a window or offscreen run) and removes it before the GL context goes; until then, and in
// headless runs, drawing goes to a null backend so code that renders or reads targets back works
// the same everywhere.

#include "engine/render/render_backend.h"

namespace facet::engine {

class Graphics {
  public:
    static RenderBackend& backend();
    // Null restores the headless backend. The caller keeps ownership.
    static void SetBackend(RenderBackend* backend);

    // Pixels of the screen (window drawable or offscreen surface) this frame.
    static int screenWidth() { return size().w; }
    static int screenHeight() { return size().h; }
    static void SetScreenSize(int width, int height);

  private:
    struct Size {
        int w = 540;
        int h = 960;
    };
    static Size& size();
};

}  // namespace facet::engine
