/*
 * Runs the engine on the page's canvas. Start creates the WebGL context, sizes the canvas,
 * installs the browser callbacks and sets up the renderer. After that the static callbacks queue
 * input or note whether the page is hidden, and the next PumpEvents works through it: it records
 * the frame time, refreshes the canvas size, applies the queued input at that size and reports a
 * pause or a resume. Callbacks find the object through their user pointer, while the free
 * functions at the end go through the globals gRunning and gVisibilityHandler.
 */
#include "engine/platform/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/platform/web_canvas_size.h"
#include "engine/platform/web_input.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/graphics.h"
#include "fmt/format.h"

namespace facet::engine {
namespace {

constexpr const char* kCanvas = "#canvas";
// A ready-made "page is hidden" event for OnLeaving, so that leaving takes the same path through
// OnVisibility as hiding does.
constexpr EmscriptenVisibilityChangeEvent kHiddenEvent{1, EMSCRIPTEN_VISIBILITY_HIDDEN};

class WebPlatform;
// Not owned. Set as the last step of a successful Start and cleared by the destructor, so it is
// null while no platform has started.
WebPlatform* gRunning = nullptr;
// Kept outside the platform so it can be set before one exists. It may be empty, which
// OnVisibility checks before calling it.
std::function<void(bool)> gVisibilityHandler;

class WebPlatform final : public Platform {
  public:
    // Also runs after a failed Start, when context_ is not positive and backend_ is null, so the
    // steps check what they release.
    ~WebPlatform() override {
        if (gRunning == this)
            gRunning = nullptr;
        // Graphics holds a plain reference to the backend, so it has to let go before the backend
        // is destroyed. The comparison leaves another platform's backend in place.
        if (backend_ && &Graphics::backend() == backend_.get())
            Graphics::SetBackend(nullptr);
        // The backend goes before the context, so that GL calls made while it shuts down still
        // have a context to act on.
        backend_.reset();
        if (context_ > 0)
            emscripten_webgl_destroy_context(context_);
    }

    // On failure returns false with `error` set, before any callback is installed or Graphics is
    // touched.
    bool Start(std::string& error) {
        EmscriptenWebGLContextAttributes a;
        emscripten_webgl_init_context_attributes(&a);
        // WebGL 2 corresponds to GL ES 3.0, which the built-in "#version 300 es" shaders need.
        a.majorVersion = 2;
        a.minorVersion = 0;
        // With no alpha channel the browser treats the canvas as opaque, so alpha values left by
        // blending cannot let the page show through.
        a.alpha = EM_FALSE;
        a.depth = EM_TRUE;
        a.stencil = EM_FALSE;
        a.antialias = EM_FALSE;
        a.premultipliedAlpha = EM_FALSE;
        a.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
        context_ = emscripten_webgl_create_context(kCanvas, &a);
        // Valid handles are positive; zero or a negative value is an error code, which goes into
        // the message.
        if (context_ <= 0) {
            error = fmt::format("web: the browser gives no WebGL 2 context (code {})",
                                static_cast<int>(context_));
            return false;
        }
        // The context must be current before GlBackend is constructed, since GL calls go to the
        // current context.
        emscripten_webgl_make_context_current(context_);
        RefreshSize();
        InstallCallbacks();
        backend_ = std::make_unique<GlBackend>(0);
        Graphics::SetBackend(backend_.get());
        gRunning = this;
        return true;
    }

    const char* name() const override { return "web"; }
    // Valid only after Start has succeeded, because backend_ is null until then.
    RenderBackend& renderer() override { return *backend_; }
    int width() const override { return pixels_.bufferWidth; }
    int height() const override { return pixels_.bufferHeight; }
    bool realTime() const override { return true; }
    void Present() override {}

    // The order matters: the frame time is recorded before RefreshSize asks size_ for a
    // resolution, and the size is refreshed before the events are mapped, so the input uses the
    // same pixels the frame draws with.
    PlatformEvents PumpEvents(InputState& input) override {
        const double now = emscripten_get_now();
        // The first call has no earlier frame to measure from. Later ones turn milliseconds into
        // seconds: 1016 after 1000 records 0.016.
        if (lastFrameAt_ > 0.0)
            size_.RecordFrame((now - lastFrameAt_) / 1000.0);
        lastFrameAt_ = now;
        RefreshSize();
        ApplyWebInput(events_, pixels_, input);
        events_.clear();
        PlatformEvents ev;
        // Compares the page's state with what was last reported, so each change is reported once.
        // Hidden for three pumps gives one `paused`, on the first; a page hidden and shown again
        // between two pumps reports nothing.
        if (hidden_ && !pausedSent_) {
            ev.paused = true;
            pausedSent_ = true;
        } else if (!hidden_ && pausedSent_) {
            ev.resumed = true;
            pausedSent_ = false;
        }
        return ev;
    }

    // The page went away or came back; the next frame reports it (and a hidden page still gets
    // the one frame that saves, from the visibility handler).
    void SetHidden(bool hidden) { hidden_ = hidden; }
    const WebCanvasSize& canvasSize() const { return size_; }

  private:
    // Asks the policy for a resolution from the CSS size and pixel ratio, resizes the drawing
    // buffer if needed and tells Graphics the result.
    void RefreshSize() {
        double cssWidth = 0.0;
        double cssHeight = 0.0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        const CanvasResolution r =
            size_.For(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
        // A canvas without layout measures 0; using 1 instead keeps any scale that divides by the
        // CSS size finite.
        pixels_.cssWidth = cssWidth > 0.0 ? cssWidth : 1.0;
        pixels_.cssHeight = cssHeight > 0.0 ? cssHeight : 1.0;
        // Setting a canvas's size reallocates and clears its drawing buffer even when the numbers
        // are the same, so it is done only on a change.
        if (r.width != pixels_.bufferWidth || r.height != pixels_.bufferHeight) {
            emscripten_set_canvas_element_size(kCanvas, r.width, r.height);
            pixels_.bufferWidth = r.width;
            pixels_.bufferHeight = r.height;
        }
        Graphics::SetScreenSize(pixels_.bufferWidth, pixels_.bufferHeight);
    }

    void Queue(WebInputEvent e) { events_.push_back(e); }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* m, void* self) {
        auto* p = static_cast<WebPlatform*>(self);
        WebInputEvent e;
        e.x = static_cast<float>(m->targetX);
        e.y = static_cast<float>(m->targetY);
        e.button = m->button;
        switch (type) {
            case EMSCRIPTEN_EVENT_MOUSEDOWN:
                e.kind = WebInputEvent::Kind::MouseDown;
                break;
            case EMSCRIPTEN_EVENT_MOUSEUP:
                e.kind = WebInputEvent::Kind::MouseUp;
                break;
            case EMSCRIPTEN_EVENT_MOUSELEAVE:
                e.kind = WebInputEvent::Kind::MouseLeave;
                break;
            default:
                e.kind = WebInputEvent::Kind::MouseMove;
                break;
        }
        p->Queue(e);
        return type != EMSCRIPTEN_EVENT_MOUSEMOVE;  // no text selection or context menu
    }

    static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* w, void* self) {
        // Lines as the desktop's wheel steps; pixel deltas (touch pads) at about 100 a step.
        double steps = -w->deltaY;
        // Browsers report scrolling down as positive, hence the minus sign above. A pixel delta of
        // 100 becomes -1 step, 3 lines become -1 step, and one page becomes -3 steps.
        if (w->deltaMode == DOM_DELTA_PIXEL)
            steps /= 100.0;
        else if (w->deltaMode == DOM_DELTA_PAGE)
            steps *= 3.0;
        else
            steps /= 3.0;
        WebInputEvent e;
        e.kind = WebInputEvent::Kind::Wheel;
        e.wheel = static_cast<float>(steps);
        static_cast<WebPlatform*>(self)->Queue(e);
        return EM_TRUE;  // the page itself never scrolls
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* t, void* self) {
        auto* p = static_cast<WebPlatform*>(self);
        for (int i = 0; i < t->numTouches; ++i) {
            const EmscriptenTouchPoint& point = t->touches[i];
            // The list also holds fingers that are down but had no part in this event; without
            // this check one finger lifting would queue a FingerUp for the others too.
            if (!point.isChanged)
                continue;
            WebInputEvent e;
            e.x = static_cast<float>(point.targetX);
            e.y = static_cast<float>(point.targetY);
            e.finger = point.identifier + 1;  // 0 must never be a finger
            switch (type) {
                case EMSCRIPTEN_EVENT_TOUCHSTART:
                    e.kind = WebInputEvent::Kind::FingerDown;
                    break;
                case EMSCRIPTEN_EVENT_TOUCHEND:
                    e.kind = WebInputEvent::Kind::FingerUp;
                    break;
                case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                    e.kind = WebInputEvent::Kind::FingerCancel;
                    break;
                default:
                    e.kind = WebInputEvent::Kind::FingerMove;
                    break;
            }
            p->Queue(e);
        }
        // Taken here: no scrolling, zooming or the mouse events browsers make up from touches.
        return EM_TRUE;
    }

    // Returning true stops the browser's own action for the key; other keys and repeats are left
    // to the page.
    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* k, void* self) {
        if (k->repeat)
            return EM_FALSE;
        const std::string code = k->code;
        // F1..F12; the browser keeps F5 (reload), F11 (full screen) and F12 (its tools).
        if (code.size() >= 2 && code[0] == 'F' &&
            code.find_first_not_of("0123456789", 1) == std::string::npos) {
            // The checks above leave at least one character after the F, all digits, so stoi has a
            // number to read. "F3" gives n = 3 and is queued as index 2.
            const int n = std::stoi(code.substr(1));
            if (n >= 1 && n <= InputState::kFunctionKeys) {
                WebInputEvent e;
                e.kind = WebInputEvent::Kind::FunctionKey;
                e.button = n - 1;
                static_cast<WebPlatform*>(self)->Queue(e);
                return n != 5 && n != 11 && n != 12;
            }
        }
        return EM_FALSE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* v, void* self) {
        // The state is set before the handler runs, because the frame the handler starts calls
        // PumpEvents, which reads it to report the pause or resume.
        static_cast<WebPlatform*>(self)->SetHidden(v->hidden != 0);
        if (gVisibilityHandler)
            gVisibilityHandler(v->hidden != 0);
        return EM_FALSE;
    }

    // Leaving the page (reload, closing the tab) while it shows: the same pause and save as
    // hiding it, started before the page goes (its write to IndexedDB is under way by then).
    static const char* OnLeaving(int, const void*, void* self) {
        OnVisibility(0, &kHiddenEvent, self);
        return nullptr;  // no "leave this page?" question
    }

    // Returning false leaves the browser's default in place, under which a lost context is not
    // restored; hence the advice to reload.
    static EM_BOOL OnContextLost(int, const void*, void*) {
        Log::Error("web: the WebGL context was lost; reload the page to draw again");
        return EM_FALSE;
    }

    void InstallCallbacks() {
        emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
        // Releases and moves outside the canvas still end a drag that began on it.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
        emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
        emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, OnMouse);
        emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
        emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
        // Keys are listened for on the window, so they arrive without the canvas having the
        // keyboard focus.
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
        emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
        emscripten_set_beforeunload_callback(this, OnLeaving);
        emscripten_set_webglcontextlost_callback(
            kCanvas, this, EM_TRUE, [](int type, const void* reserved, void* user) -> EM_BOOL {
                return OnContextLost(type, reserved, user);
            });
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<GlBackend> backend_;
    // Starts as a 1x1 buffer, so the first RefreshSize resizes the canvas unless the policy itself
    // gives 1x1.
    WebCanvasPixels pixels_;
    WebCanvasSize size_;
    // Filled by the callbacks in order of arrival, emptied by each PumpEvents.
    std::vector<WebInputEvent> events_;
    // In milliseconds, from emscripten_get_now; 0 until the first PumpEvents.
    double lastFrameAt_ = 0.0;
    bool hidden_ = false;
    // True from the pump that reported a pause until the one that reports the resume.
    bool pausedSent_ = false;
};

}  // namespace

std::unique_ptr<Platform> CreateWebPlatform(std::string& error) {
    auto p = std::make_unique<WebPlatform>();
    if (!p->Start(error))
        return nullptr;
    return p;
}

void SetWebVisibilityHandler(std::function<void(bool hidden)> handler) {
    // Replaces any earlier handler; an empty function turns the calls off.
    gVisibilityHandler = std::move(handler);
}

// The browser has one surface, the page's canvas: no windows and no offscreen GL of their own.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions&, std::string& error) {
    error = "the browser has no windows; the game draws on the page's canvas";
    return nullptr;
}

std::unique_ptr<Platform> CreateOffscreenPlatform(int, int, std::string& error) {
    error = "the browser has no offscreen GL; the game draws on the page's canvas";
    return nullptr;
}

// The pointer is into the platform object, so it must not be kept beyond that platform's life.
const WebCanvasSize* WebPlatformCanvasSize() {
    return gRunning != nullptr ? &gRunning->canvasSize() : nullptr;
}

}  // namespace facet::engine
