// Offscreen GL: an EGL context on Mesa's surfaceless platform (no display server, no window),
// drawing into a framebuffer object that stands in for the screen. Falls back to a pbuffer on
// the default display where the surfaceless platform is missing.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <memory>

#include "engine/platform/platform.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/graphics.h"
#include "fmt/format.h"

namespace facet::engine {
namespace {

// Owns the EGL context, the framebuffer and the backend drawing into it. Start must succeed before
// the other methods are used; the destructor copes with a Start that stopped halfway, because each
// handle keeps its empty value until it is made.
class OffscreenPlatform final : public Platform {
  public:
    ~OffscreenPlatform() override {
        // After a failed Start backend_ is null and matches no installed backend, so the global
        // one is left alone.
        if (&Graphics::backend() == backend_.get())
            Graphics::SetBackend(nullptr);
        backend_.reset();
        // GL names are deleted through the current context, so this has to come before the context
        // is released below. Start generates the framebuffer and both renderbuffers without a
        // return between them, so one check covers all three.
        if (framebuffer_) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(1, &color_);
            glDeleteRenderbuffers(1, &depth_);
        }
        if (display_ != EGL_NO_DISPLAY) {
            // EGL puts off destroying a context or surface that is still current, so both are
            // released first.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context_ != EGL_NO_CONTEXT)
                eglDestroyContext(display_, context_);
            if (surface_ != EGL_NO_SURFACE)
                eglDestroySurface(display_, surface_);
            // The display stays initialised: EGL hands the same one to the next offscreen run,
            // and unloading the driver mid-process only hides its allocations from leak checks.
        }
    }

    // Each step needs the one before: display, configuration, context, current context,
    // framebuffer, backend. On failure it sets error and returns false, leaving what was already
    // made in the members for the destructor.
    bool Start(int width, int height, std::string& error) {
        width_ = width;
        height_ = height;
        if (!OpenDisplay(error))
            return false;
        eglBindAPI(EGL_OPENGL_ES_API);
        // The surface type is spelled out even when it is 0, because EGL otherwise asks for window
        // support, which a display without windows need not offer.
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                        surfaceless_ ? 0 : EGL_PBUFFER_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as
        // well.
        if (!eglChooseConfig(display_, configAttribs, &config, 1, &count) || count < 1) {
            error = "offscreen GL: no OpenGL ES 3 configuration";
            return false;
        }
        const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                         EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttribs);
        if (context_ == EGL_NO_CONTEXT) {
            error = fmt::format(
                "offscreen GL: cannot create an OpenGL ES 3 context (EGL error "
                "0x{:x})",
                eglGetError());
            return false;
        }
        // The pbuffer exists just to make the context current. Drawing goes to framebuffer_, so 1
        // x 1 is enough whatever the screen size. On the surfaceless path surface_ stays
        // EGL_NO_SURFACE and the context is made current without one.
        if (!surfaceless_) {
            const EGLint pb[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            surface_ = eglCreatePbufferSurface(display_, config, pb);
        }
        if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
            error = "offscreen GL: cannot make the context current";
            return false;
        }
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        // A size within the limits of CreateOffscreenPlatform can still be more than the driver
        // supports; the renderbuffers then get no storage and the framebuffer is incomplete.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error =
                fmt::format("offscreen GL: a {}x{} framebuffer is not supported", width_, height_);
            return false;
        }
        // Installed after the last step that can fail, so a failed Start never replaces the global
        // backend.
        backend_ = std::make_unique<GlBackend>(framebuffer_);
        Graphics::SetScreenSize(width_, height_);
        Graphics::SetBackend(backend_.get());
        return true;
    }

    const char* name() const override { return "offscreen"; }
    RenderBackend& renderer() override { return *backend_; }
    // No event ever asks to quit here, so a run ends through maxFrames or RequestQuit.
    PlatformEvents PumpEvents(InputState&) override { return {}; }
    // Nothing to show, but the frame is finished here: a flush alone lets the software
    // rasteriser queue frame after frame (hundreds of megabytes), and frame timings would
    // count the queueing instead of the drawing.
    void Present() override { glFinish(); }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool realTime() const override { return false; }

  private:
    // Tries the surfaceless platform, then the default display. surfaceless_ keeps which one
    // answered, and Start chooses the configuration and the pbuffer by it.
    bool OpenDisplay(std::string& error) {
        display_ =
            eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // Initialising a display that an earlier run left initialised is allowed and succeeds
        // again.
        surfaceless_ = display_ != EGL_NO_DISPLAY && eglInitialize(display_, nullptr, nullptr);
        if (surfaceless_)
            return true;
        display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            // Cleared so that the destructor makes no EGL calls on a display that did not
            // initialise.
            display_ = EGL_NO_DISPLAY;
            error =
                "offscreen GL: no EGL display (neither Mesa's surfaceless platform nor a "
                "default display)";
            return false;
        }
        return true;
    }

    int width_ = 0;
    int height_ = 0;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    bool surfaceless_ = false;
    // GL never hands out 0 as a generated name, so 0 means not made yet.
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    std::unique_ptr<GlBackend> backend_;
};

}  // namespace

std::unique_ptr<Platform> CreateOffscreenPlatform(int width, int height, std::string& error) {
    // Checked before any EGL call; 8192 itself is still accepted.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = fmt::format("offscreen GL: size {}x{} out of range", width, height);
        return nullptr;
    }
    auto p = std::make_unique<OffscreenPlatform>();
    // Returning destroys p, whose destructor frees whatever Start had made.
    if (!p->Start(width, height, error))
        return nullptr;
    return p;
}

}  // namespace facet::engine
