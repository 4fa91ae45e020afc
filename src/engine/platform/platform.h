#pragma once
// The three ways the game runs, behind one interface: a window (SDL2 with an OpenGL ES 3.0
// context), offscreen GL (an EGL context without any display, for screenshots in tests), and
// headless (no GL at all: the null renderer, blank render targets). The main loop only talks to
// this interface.

#include <memory>
#include <string>

#include "engine/platform/input_state.h"
#include "engine/render/render_backend.h"

namespace facet::engine {

// What happened to the application during one event pump.
struct PlatformEvents {
    bool quitRequested = false;  // the window was closed (or the process was asked to stop)
    bool paused = false;         // went to the background (minimised)
    bool resumed = false;        // came back
};

class Platform {
  public:
    virtual ~Platform() = default;
    virtual const char* name() const = 0;
    // The renderer drawing onto this platform's screen (installed as Graphics::backend()).
    virtual RenderBackend& renderer() = 0;
    // Reads pending events into `input` (which the caller has begun the frame on).
    virtual PlatformEvents PumpEvents(InputState& input) = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // True when frames should follow the wall clock (a window); offscreen and headless runs step
    // time by a fixed amount and never sleep.
    virtual bool realTime() const = 0;
};

struct WindowOptions {
    std::string title = "Facet";
    int width = 540;  // portrait 9:16
    int height = 960;
    bool resizable = true;
    bool vsync = true;
};

// Each returns null and sets `error` when the platform cannot start.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, std::string& error);
std::unique_ptr<Platform> CreateOffscreenPlatform(int width, int height, std::string& error);
std::unique_ptr<Platform> CreateHeadlessPlatform(int width, int height);

}  // namespace facet::engine
