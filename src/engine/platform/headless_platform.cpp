/*
 * Runs the game without a window, events or a wall clock, on a screen whose size stays as created.
 * The platform owns its null backend and installs it globally while it lives, so nothing may draw
 * through Graphics with that backend after the platform is gone.
 */
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/render/null_backend.h"

namespace facet::engine {
namespace {

class HeadlessPlatform final : public Platform {
  public:
    HeadlessPlatform(int width, int height) : width_(width), height_(height) {
        Graphics::SetScreenSize(width_, height_);
        Graphics::SetBackend(&backend_);
    }
    ~HeadlessPlatform() override {
        // A backend installed by someone else since then stays in place.
        if (&Graphics::backend() == &backend_)
            Graphics::SetBackend(nullptr);
    }
    const char* name() const override { return "headless"; }
    RenderBackend& renderer() override { return backend_; }
    PlatformEvents PumpEvents(InputState&) override { return {}; }
    void Present() override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool realTime() const override { return false; }

  private:
    int width_;
    int height_;
    NullBackend backend_;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(int width, int height) {
    // Each side falls back by itself: 0 x 300 becomes 540 x 300.
    return std::make_unique<HeadlessPlatform>(width > 0 ? width : 540, height > 0 ? height : 960);
}

}  // namespace facet::engine
