#pragma once
// The OpenGL ES 3.0 renderer. It expects a current GL context (the window's or the offscreen
// one) for its whole life. Meshes and textures are sent to the GPU once and again only after they
// change; the interface goes through one stream buffer per frame.

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/render_backend.h"

namespace facet::engine {

class GlBackend final : public RenderBackend {
  public:
    // `screenFramebuffer`: where "the screen" is (0 for a window, an FBO when offscreen).
    explicit GlBackend(GLuint screenFramebuffer = 0);
    ~GlBackend() override;

    const char* name() const override { return "opengles3"; }
    bool drawsPixels() const override { return true; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void BeginView(const RenderTexture* target, PixelRect viewport, const Mat4& viewProjection,
                   std::optional<Color> clearColor, bool clearDepth) override;
    void BindMaterial(const Material& material) override;
    void DrawMesh(const Mesh& mesh, const Mat4& objectToWorld) override;
    void DrawInterface(const UiDrawList& list) override;
    void EndFrame() override;
    bool ReadPixels(const RenderTexture* source, Texture& dst, int dstX, int dstY) override;
    void ReleaseRenderTexture(const RenderTexture& target) override;

    size_t cachedMeshes() const { return meshes_.size(); }

  private:
    GlProgram* ProgramFor(const Shader& shader);
    void ApplyState(const ShaderRenderState& state);

    GLuint screenFramebuffer_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    uint64_t frame_ = 0;
    Mat4 viewProjection_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::unordered_map<uint64_t, std::unique_ptr<GlProgram>> programs_;
    GlProgram* program_ = nullptr;  // of the bound material; null: draws are skipped
    bool frontFaceFlipped_ = false;
    GLuint uiVao_ = 0;
    GLuint uiVbo_ = 0;
    GLuint uiIbo_ = 0;
    std::vector<Color32> readScratch_;
};

}  // namespace facet::engine
