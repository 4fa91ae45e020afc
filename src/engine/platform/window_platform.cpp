// The player's window: SDL2 with an OpenGL ES 3.0 context. Portrait 9:16 by default, resizable,
// F11 toggles fullscreen. Mouse and touch events become the frame's InputState; minimising the
// window is a pause, restoring it a resume, closing it a quit request.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/platform/sdl_input.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/graphics.h"
#include "fmt/format.h"

namespace facet::engine {
namespace {

// Owns the SDL video system, the window, its GL context and the renderer, acquired in that order
// by Start. PumpEvents drains SDL's queue into the frame's input and events, while pixels_ carries
// the window and drawable sizes from RefreshSize to the pointer mapping.
class WindowPlatform final : public Platform {
  public:
    // Releases in the reverse order of Start. Each step checks its own member, because a Start
    // that failed halfway leaves the later ones unset.
    ~WindowPlatform() override {
        // Graphics must drop its reference before the backend is destroyed, but only if it still
        // refers to this one.
        if (backend_ && &Graphics::backend() == backend_.get())
            Graphics::SetBackend(nullptr);
        // Done while the context still exists, for any GL calls the backend makes as it shuts
        // down.
        backend_.reset();
        if (context_)
            SDL_GL_DeleteContext(context_);
        if (window_)
            SDL_DestroyWindow(window_);
        if (initialised_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Returns false with `error` set at the first step that fails; what was acquired by then is
    // left to the destructor.
    bool Start(const WindowOptions& o, std::string& error) {
        // EGL on X11 as well, so the window and the offscreen runs share one GL path.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // Both hints are set before the video system starts, because SDL consults them while it
        // sets up video and GL.
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = fmt::format("window: cannot start the video system: {}", SDL_GetError());
            return false;
        }
        // Set only after SDL_InitSubSystem succeeds, so the destructor's quit balances it, and
        // before the driver check, whose failure must also shut the video system down.
        initialised_ = true;
        // With no display SDL falls back to drivers that show nothing; a player's window there
        // would run unseen forever. Only an explicit SDL_VIDEODRIVER asks for that on purpose.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // With no display and the variable unset, the "offscreen" driver ends here with an error;
        // with SDL_VIDEODRIVER=offscreen the start goes on.
        if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
            !SDL_getenv("SDL_VIDEODRIVER")) {
            error = fmt::format(
                "window: no display to open a window on (only SDL's {} driver "
                "is available)",
                driver);
            return false;
        }
        // These attributes have to be set before SDL_CreateWindow, as the window's pixel format is
        // chosen from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // High DPI lets the drawable have more pixels than the window has units: a 540x960 window
        // on a display scaled by 2 can have a 1080x1920 drawable. That is why pixels_ keeps both
        // sizes.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.resizable)
            flags |= SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.width, o.height, flags);
        if (!window_) {
            error = fmt::format("window: cannot open a {}x{} window: {}", o.width, o.height,
                                SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = fmt::format("window: no OpenGL ES 3.0 context: {}", SDL_GetError());
            return false;
        }
        // The swap interval belongs to the current context, which SDL_GL_CreateContext has just
        // made this one.
        SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
        RefreshSize();
        backend_ = std::make_unique<GlBackend>(0);
        Graphics::SetBackend(backend_.get());
        return true;
    }

    const char* name() const override { return "window"; }
    RenderBackend& renderer() override { return *backend_; }
    // Sizes are reported in drawable pixels, the unit rendering works in, not in window units.
    int width() const override { return pixels_.drawableWidth; }
    int height() const override { return pixels_.drawableHeight; }
    bool realTime() const override { return true; }
    void Present() override { SDL_GL_SwapWindow(window_); }

    // Handles everything waiting, in order, so several events can add to the same PlatformEvents.
    PlatformEvents PumpEvents(InputState& input) override {
        PlatformEvents ev;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    ev.quitRequested = true;
                    break;
                case SDL_WINDOWEVENT:
                    OnWindowEvent(e.window, ev, input);
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0)
                        ToggleFullscreen();
                    // SDL's key codes for F1 to F12 are consecutive, so the difference is the
                    // index: F1 gives 0 and F11 gives 10. F11 is therefore recorded as well as
                    // toggling fullscreen. Repeats are skipped, so a held key counts once.
                    if (e.key.keysym.sym >= SDLK_F1 && e.key.keysym.sym <= SDLK_F12 &&
                        e.key.repeat == 0)
                        input.functionKeyPressed[static_cast<size_t>(e.key.keysym.sym - SDLK_F1)] =
                            true;
                    break;
                default:
                    // Uses pixels_ as the events before this one left it, so pointer events queued
                    // after a resize are mapped with the new size.
                    ApplyPointerEvent(e, pixels_, input);
                    break;
            }
        }
        return ev;
    }

  private:
    // Must run after each size change, or pointer mapping and Graphics keep working with the old
    // size.
    void RefreshSize() {
        SDL_GL_GetDrawableSize(window_, &pixels_.drawableWidth, &pixels_.drawableHeight);
        SDL_GetWindowSize(window_, &pixels_.windowWidth, &pixels_.windowHeight);
        Graphics::SetScreenSize(pixels_.drawableWidth, pixels_.drawableHeight);
    }

    void OnWindowEvent(const SDL_WindowEvent& w, PlatformEvents& ev, InputState& input) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                RefreshSize();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                ev.paused = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
                // SDL also sends RESTORED when a maximised window returns to its normal size;
                // without a minimise before it, that is not a resume.
                if (minimisedPause_)
                    ev.resumed = true;
                break;
            case SDL_WINDOWEVENT_LEAVE:
                input.pointerInside = false;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                ev.quitRequested = true;
                break;
            default:
                break;
        }
        // Kept in a member because `ev` starts afresh with each pump, while the restore usually
        // comes many pumps after the minimise. Clearing comes second, so a minimise and restore
        // within one pump leave it false.
        if (ev.paused)
            minimisedPause_ = true;
        if (ev.resumed)
            minimisedPause_ = false;
    }

    void ToggleFullscreen() {
        // The desktop flag includes the plain fullscreen bit, so a nonzero result means fullscreen
        // of either kind.
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Refreshed at once rather than on the size event, so the rest of this pump already maps
        // with the new size.
        RefreshSize();
    }

    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    WindowPixels pixels_;
    // True while a reported minimise still waits for its restore.
    bool minimisedPause_ = false;
    std::unique_ptr<GlBackend> backend_;
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, std::string& error) {
    auto p = std::make_unique<WindowPlatform>();
    // On failure the half-started platform is destroyed on return, which releases whatever it had
    // acquired.
    if (!p->Start(options, error))
        return nullptr;
    return p;
}

}  // namespace facet::engine
