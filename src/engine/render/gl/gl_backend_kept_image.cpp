// The GL backend's way of drawing a mesh that is kept as an image (gl_view_cache.h).

#include <variant>

#include "engine/render/gl/gl_backend.h"
#include "engine/render/shader_variant.h"

namespace facet::engine {

uint64_t GlBackend::MaterialTextureVersions() const {
    uint64_t combined = 0;
    const auto& props = material_->shader()->properties();
    for (size_t i = 0; i < props.size(); ++i) {
        if (props[i].type != ShaderPropertyType::Texture)
            continue;
        const MaterialValue& v = material_->ValueForShaderProperty(i);
        const Texture* t =
            std::holds_alternative<TexturePtr>(v) ? std::get<TexturePtr>(v).get() : nullptr;
        combined = combined * 1000003u + (t ? t->version() : 0u);
    }
    return combined;
}

bool GlBackend::DrawThroughKeptImage(const Mesh& mesh, const Mat4& objectToWorld) {
    // Only as the view's first draw, over its cleared colour and depth: the image holds that
    // clear and the mesh, nothing else.
    const PendingClear& clear = pendingClear_;
    if (clear.mask != (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) ||
        clear.framebuffer != viewFramebuffer_ || clear.rect != viewport_ || !smallMeshes_.empty())
        return false;
    const GlMeshCache::Entry& e = meshes_.Get(mesh, frame_, stats_);
    if (e.indexCount == 0)
        return false;
    GlViewCache::Key key;
    key.framebuffer = viewFramebuffer_;
    key.viewport = viewport_;
    key.viewProjection = viewProjection_.m;
    key.objectToWorld = objectToWorld.m;
    key.clearColor = clear.color;
    key.mesh = &mesh;
    key.meshSent = e.wholeSent;
    key.program = program_;
    key.material = material_->id();
    key.materialVersion = material_->version();
    key.textures = MaterialTextureVersions();
    const GlViewCache::Plan plan = keptImage_.Decide(key, mesh, e, meshes_.sendCount());
    if (plan == GlViewCache::Plan::Plain) {
        if (keptImage_.nearlyWorthKeeping())
            WarmKeptImage(key);
        return false;
    }
    const bool remake = plan == GlViewCache::Plan::Remake;
    if (!keptImage_.Bind(key, remake)) {
        keptImage_.Forget();
        glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
        return false;
    }
    if (remake)
        glDepthMask(material_->shader()->state().depthWrite ? GL_TRUE : GL_FALSE);
    SetObjectTransform(objectToWorld);
    glBindVertexArray(e.vao);
    if (remake) {
        glDrawElements(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr);
        stats_.CountImageRemake();
    } else {
        for (const MeshGrowth::Faces& faces : keptImage_.additions())
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(faces.count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(faces.first * sizeof(uint32_t)));
        stats_.CountImageReuse();
    }
    keptImage_.Drawn();
    // Where the picture cannot reach, the view's own clear does for the copy (and costs less).
    const PixelRect& area = keptImage_.covered();
    const bool partial = area != viewport_;
    if (partial)
        FlushPendingClear();
    const bool copied = keptImage_.CopyOut(key, area);
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    // The copy's own state and program out, the material's back for the draws after it.
    ApplyState(material_->shader()->state());
    if (!copied) {
        UseMaterialOn(*program_);
        return false;
    }
    program_ = nullptr;
    // The copy replaced the view's colour; its depth is cleared for the draws after it, which
    // test against the image's depth themselves.
    if (!partial)
        pendingClear_.mask = GL_DEPTH_BUFFER_BIT;
    keptDepthActive_ = true;
    glActiveTexture(GL_TEXTURE0 + GlProgram::kKeptDepthUnit);
    glBindTexture(GL_TEXTURE_2D, keptImage_.depthTexture());
    glActiveTexture(GL_TEXTURE0);
    stats_.CountDraw();
    return true;
}

void GlBackend::WarmKeptImage(const GlViewCache::Key& key) {
    if (!keptImage_.madeFor(key))
        warmUp_.Restart();
    using Stage = GlKeptImageWarmUp::Stage;
    if (warmUp_.stage() == Stage::KeptDepth) {
        warmKeptDepth_ = true;
        return;
    }
    if (!warmUp_.stepFree())
        return;
    warmUp_.TakeStep();
    switch (warmUp_.stage()) {
        case Stage::MakeImage:
            if (keptImage_.Make(key))
                warmUp_.Advance();
            break;
        case Stage::DrawIntoImage:
            // With the picture's program and material in use, as the first kept frame has them.
            if (keptImage_.Bind(key, false)) {
                warmUp_.DrawNothing();
                warmUp_.Advance();
            }
            glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
            break;
        case Stage::CopyOut:
            // Into the view before its clear, which paints over it.
            if (keptImage_.CopyOut(key, viewport_))
                warmUp_.Advance();
            ApplyState(material_->shader()->state());
            UseMaterialOn(*program_);
            break;
        case Stage::KeptDepth:
            break;
    }
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
}

void GlBackend::WarmKeptDepthVariant(uint32_t bits) {
    const Shader& shader = *material_->shader();
    bits |= kVariantKeptDepth;
    if (!warmUp_.stepFree() || HasProgram(shader, bits))
        return;
    warmUp_.TakeStep();
    FlushSmallMeshes();
    GlProgram* program = ProgramFor(shader, bits);
    if (!program)
        return;
    UseMaterialOn(*program);
    glActiveTexture(GL_TEXTURE0 + GlProgram::kKeptDepthUnit);
    glBindTexture(GL_TEXTURE_2D, keptImage_.depthTexture());
    glActiveTexture(GL_TEXTURE0);
    warmUp_.DrawNothing();
    // The draw goes on with its own program.
    program_ = nullptr;
}

}  // namespace facet::engine
