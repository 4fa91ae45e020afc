// The player's window: SDL2 with an OpenGL ES 3.0 context. Portrait 9:16 by default, resizable,
// F11 toggles fullscreen. Mouse and touch events become the frame's InputState; minimising the
// window is a pause, restoring it a resume, closing it a quit request.

#include <SDL.h>

#include <memory>

#include "engine/platform/platform.h"
#include "engine/render/gl_backend.h"
#include "engine/render/graphics.h"
#include "fmt/format.h"

namespace facet::engine {
namespace {

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

class WindowPlatform final : public Platform {
  public:
    ~WindowPlatform() override {
        if (backend_ && &Graphics::backend() == backend_.get())
            Graphics::SetBackend(nullptr);
        backend_.reset();
        if (context_)
            SDL_GL_DeleteContext(context_);
        if (window_)
            SDL_DestroyWindow(window_);
        if (initialised_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Start(const WindowOptions& o, std::string& error) {
        // EGL on X11 as well, so the window and the offscreen runs share one GL path.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = fmt::format("window: cannot start the video system: {}", SDL_GetError());
            return false;
        }
        initialised_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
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
        SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
        RefreshSize();
        backend_ = std::make_unique<GlBackend>(0);
        Graphics::SetBackend(backend_.get());
        return true;
    }

    const char* name() const override { return "window"; }
    RenderBackend& renderer() override { return *backend_; }
    int width() const override { return drawableW_; }
    int height() const override { return drawableH_; }
    bool realTime() const override { return true; }
    void Present() override { SDL_GL_SwapWindow(window_); }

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
                    break;
                case SDL_MOUSEMOTION: {
                    const Vec2 p =
                        ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                    input.pointerDelta += p - input.pointerPosition;
                    input.pointerPosition = p;
                    input.pointerInside = true;
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    const int b = ButtonIndex(e.button.button);
                    input.pointerPosition =
                        ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    if (b < 0)
                        break;
                    const auto i = static_cast<size_t>(b);
                    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    if (down && !input.buttonHeld[i])
                        input.buttonPressed[i] = true;
                    if (!down && input.buttonHeld[i])
                        input.buttonReleased[i] = true;
                    input.buttonHeld[i] = down;
                    break;
                }
                case SDL_MOUSEWHEEL:
                    input.scroll += e.wheel.preciseY;
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP:
                    OnFinger(e.tfinger, input);
                    break;
                default:
                    break;
            }
        }
        return ev;
    }

  private:
    void RefreshSize() {
        SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
        SDL_GetWindowSize(window_, &windowW_, &windowH_);
        Graphics::SetScreenSize(drawableW_, drawableH_);
    }

    // Window coordinates (points, y down) to drawable pixels with y up.
    Vec2 ToPixels(float x, float y) const {
        const float sx =
            windowW_ > 0 ? static_cast<float>(drawableW_) / static_cast<float>(windowW_) : 1.0f;
        const float sy =
            windowH_ > 0 ? static_cast<float>(drawableH_) / static_cast<float>(windowH_) : 1.0f;
        return {x * sx, static_cast<float>(drawableH_) - y * sy};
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
        if (ev.paused)
            minimisedPause_ = true;
        if (ev.resumed)
            minimisedPause_ = false;
    }

    void OnFinger(const SDL_TouchFingerEvent& f, InputState& input) {
        const Vec2 p{f.x * static_cast<float>(drawableW_),
                     (1.0f - f.y) * static_cast<float>(drawableH_)};
        TouchPoint* t = nullptr;
        for (TouchPoint& existing : input.touches) {
            if (existing.id == f.fingerId)
                t = &existing;
        }
        if (f.type == SDL_FINGERDOWN) {
            if (!t) {
                input.touches.push_back({f.fingerId, p, {}, TouchPhase::Began});
                return;
            }
            t->phase = TouchPhase::Began;
        }
        if (!t)
            return;
        t->delta += p - t->position;
        t->position = p;
        if (f.type == SDL_FINGERUP)
            t->phase = TouchPhase::Ended;
        else if (f.type == SDL_FINGERMOTION && t->phase != TouchPhase::Began)
            t->phase = TouchPhase::Moved;
    }

    void ToggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        RefreshSize();
    }

    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int drawableW_ = 0;
    int drawableH_ = 0;
    int windowW_ = 0;
    int windowH_ = 0;
    bool minimisedPause_ = false;
    std::unique_ptr<GlBackend> backend_;
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, std::string& error) {
    auto p = std::make_unique<WindowPlatform>();
    if (!p->Start(options, error))
        return nullptr;
    return p;
}

}  // namespace facet::engine
