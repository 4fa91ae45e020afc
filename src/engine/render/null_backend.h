#pragma once
// The headless renderer: no GPU, no window. It counts what it is asked to draw (so headless tests
// can still see the draw order) and reads every target back as transparent black.

#include "engine/render/render_backend.h"

namespace facet::engine {

class NullBackend final : public RenderBackend {
  public:
    const char* name() const override { return "headless"; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(int, int) override { stats_.BeginFrame(); }
    void BeginView(const RenderTexture*, PixelRect, const Mat4&, std::optional<Color>,
                   bool) override {}
    void BindMaterial(const Material&) override { stats_.CountMaterialBind(); }
    void DrawMesh(const Mesh&, const Mat4&) override { stats_.CountDraw(); }
    void DrawInterface(const UiDrawList& list) override;
    void EndFrame() override {}
    bool ReadPixels(const RenderTexture* source, Texture& dst, int dstX, int dstY) override;
    void ReleaseRenderTexture(const RenderTexture&) override {}
};

}  // namespace facet::engine
