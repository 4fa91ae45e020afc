#pragma once
// The OpenGL ES 3.0 renderer. It expects a current GL context (the window's or the offscreen
// one) for its whole life. Meshes and textures are sent to the GPU once and again only after they
// change; the interface goes through one stream buffer per frame.

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_kept_image_warm_up.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_small_mesh_runs.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/gl/gl_view_cache.h"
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
    // A mesh kept as an image is drawn through it from this many faces drawing something on
    // (gl_view_cache.h; tests keep small pictures too).
    void SetKeptImageMinimumFaces(size_t faces) { keptImage_.SetFacesWorthKeeping(faces); }

  private:
    // The shader's program in variant `bits` (shader_variant.h); null when it does not build.
    GlProgram* ProgramFor(const Shader& shader, uint32_t bits = 0);
    bool HasProgram(const Shader& shader, uint32_t bits) const;
    void ApplyState(const ShaderRenderState& state);
    // Makes `program` current with the bound material's values and the view's matrix.
    void UseMaterialOn(GlProgram& program);
    // UseMaterialOn unless `program` is current already.
    void UseProgram(GlProgram& program);
    // Draws the small meshes gathered so far, each run with its program; before anything that
    // changes the material, the state or the target, so the order of draws is kept.
    void FlushSmallMeshes();
    // Clears what BeginView asked to clear, unless a copy of a kept image replaced it.
    void FlushPendingClear();
    // The object's matrices for the current program, and the winding that keeps its outside
    // faces the front ones.
    void SetObjectTransform(const Mat4& objectToWorld);
    // Draws a mesh marked kept-as-image through the kept image, as the view's first draw;
    // false when it has to be drawn the plain way.
    bool DrawThroughKeptImage(const Mesh& mesh, const Mat4& objectToWorld);
    // A step of the kept image's first frame, done ahead (gl_kept_image_warm_up.h): for the
    // kept mesh drawn the plain way, and for a depth-tested draw after it in variant `bits`.
    void WarmKeptImage(const GlViewCache::Key& key);
    void WarmKeptDepthVariant(uint32_t bits);
    // Builds the programs the first frames draw with (gl_backend_warm_up.cpp).
    void WarmFirstFramePrograms();
    uint64_t MaterialTextureVersions() const;

    GLuint screenFramebuffer_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    uint64_t frame_ = 0;
    Mat4 viewProjection_;
    GlMeshCache meshes_;
    GlSmallMeshRuns smallMeshes_;
    GlTextureCache textures_;
    GlViewCache keptImage_;
    // The clear BeginView asked for, held back until something is drawn: a kept image copied
    // over the whole view makes it needless, and a later view clearing the same pixels too.
    struct PendingClear {
        GLbitfield mask = 0;
        Color color;
        GLuint framebuffer = 0;
        PixelRect rect;
    };
    PendingClear pendingClear_;
    GLuint viewFramebuffer_ = 0;
    PixelRect viewport_;
    // A kept image stands for the view's first draw: the depth-tested draws after it test
    // against its depth texture.
    bool keptDepthActive_ = false;
    GlKeptImageWarmUp warmUp_;
    bool warmKeptDepth_ = false;  // the draws after the kept mesh warm their kept-depth variant
    // Keyed by shader id and variant bits.
    std::unordered_map<uint64_t, std::unique_ptr<GlProgram>> programs_;
    std::unordered_map<uint64_t, uint32_t> variantsOfShader_;
    const Material* material_ = nullptr;  // bound last in this view; null: draws are skipped
    uint32_t materialVariants_ = 0;       // the variants its shader has
    bool materialShowsLayer_ = false;     // its "_TextureAlpha" is above 0
    bool materialKeepsOrder_ = true;      // its draws' order shows (gl_small_mesh_runs.h)
    GlProgram* program_ = nullptr;        // current, with the bound material's values
    bool frontFaceFlipped_ = false;
    GLuint uiVao_ = 0;
    GLuint uiVbo_ = 0;
    GLuint uiIbo_ = 0;
};

}  // namespace facet::engine
