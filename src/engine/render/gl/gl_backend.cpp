/*
 * Draws views, meshes and the interface through OpenGL, putting work off so that it can be merged
 * or dropped. BeginView only records its clear, which runs when a draw or a read needs it, unless
 * a later clear covers it. BindMaterial sets the fixed render state, but a program and its
 * uniforms wait until DrawMesh knows the variant. Small meshes gather in batches drawn with the
 * current material_ and viewProjection_, so both must stay unchanged until FlushSmallMeshes has
 * run. Calls go BeginFrame, BeginView, BindMaterial, DrawMesh, with EndFrame settling whatever is
 * left.
 */
#include "engine/render/gl/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/gl/gl_helpers.h"
#include "engine/render/shader_variant.h"

namespace facet::engine {
namespace {

// GPU copies unused for this many frames are freed (about ten seconds at 60 frames a second).
constexpr uint64_t kMaxIdleFrames = 600;

// The inverse transpose of the upper 3x3, which keeps normals perpendicular under non-uniform
// scale; column-major as glUniformMatrix3fv wants it. Also returns the determinant's sign.
std::array<float, 9> NormalMatrix(const Mat4& m, bool& mirrored) {
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    const float det = a * A + b * B + c * C;
    mirrored = det < 0.0f;
    // A scale of (2, 1, 1) has determinant 2 and gives a diagonal of 0.5, 1, 1. A transform
    // flattened to almost no volume gets all zeros instead of infinities.
    const float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // The inverse is the transposed cofactor matrix over det, so its transpose is the cofactor
    // matrix [A B C; D E F; G H I] itself over det; stored column by column.
    return {A * s, D * s, G * s, B * s, E * s, H * s, C * s, F * s, I * s};
}

}  // namespace

GlBackend::GlBackend(GLuint screenFramebuffer) : screenFramebuffer_(screenFramebuffer) {
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    // The vertex array remembers the index buffer and, for each attribute, its vertex buffer, but
    // not the GL_ARRAY_BUFFER binding itself. DrawInterface therefore rebinds only the latter
    // before uploading.
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl::VertexAttribute(kAttribPosition, 2, GL_FLOAT, false, stride, offsetof(UiVertex, position));
    gl::VertexAttribute(kAttribUV, 2, GL_FLOAT, false, stride, offsetof(UiVertex, uv));
    gl::VertexAttribute(kAttribColor, 4, GL_FLOAT, false, stride, offsetof(UiVertex, color));
    glBindVertexArray(0);
    WarmFirstFramePrograms();
}

GlBackend::~GlBackend() {
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
}

GlProgram* GlBackend::ProgramFor(const Shader& shader, uint32_t bits) {
    // The key packs both parts, so bits must stay below 8 or it would run into the next shader's
    // keys: shader 3 with bits 5 is 29.
    auto& slot = programs_[shader.id() * 8 + bits];
    if (!slot)
        slot = std::make_unique<GlProgram>(shader, VariantDefines(bits),
                                           (bits & kVariantKeptDepth) != 0);
    // A program that failed keeps its slot, so later draws get null at once instead of building it
    // again.
    return slot->ok() ? slot.get() : nullptr;
}

bool GlBackend::HasProgram(const Shader& shader, uint32_t bits) const {
    // Looks without creating a slot, and is true for a failed program as well.
    return programs_.count(shader.id() * 8 + bits) != 0;
}

void GlBackend::ApplyState(const ShaderRenderState& s) {
    if (s.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.blend) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that a target keeps its coverage: alpha 0.5 over an opaque
        // 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

void GlBackend::BeginFrame(int screenWidth, int screenHeight) {
    stats_.BeginFrame();
    warmUp_.BeginFrame();
    ++frame_;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    // The caches are searched only every 120th frame, so an idle copy can outlive the limit by
    // about that long.
    if (frame_ % 120 == 0) {
        meshes_.Evict(frame_, kMaxIdleFrames);
        textures_.Evict(frame_, kMaxIdleFrames);
    }
}

void GlBackend::BeginView(const RenderTexture* target, PixelRect viewport,
                          const Mat4& viewProjection, std::optional<Color> clearColor,
                          bool clearDepth) {
    // The waiting meshes belong to the view that is ending and need its framebuffer and viewport
    // still bound.
    FlushSmallMeshes();
    GLuint fbo = screenFramebuffer_;
    if (target)
        fbo = textures_.GetTarget(*target).framebuffer;
    GLbitfield mask =
        (clearColor ? GL_COLOR_BUFFER_BIT : 0u) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0u);
    // A clear that a later one of the same pixels covers is never seen.
    const PendingClear& old = pendingClear_;
    // The black full-screen clear that opens a frame is dropped when a full-screen camera then
    // clears colour and depth. If that camera clears depth alone, the mask test fails, because the
    // old colour would still show, and the old clear runs below.
    const bool covered = old.mask != 0 && old.framebuffer == fbo && (mask & old.mask) == old.mask &&
                         viewport.x <= old.rect.x && viewport.y <= old.rect.y &&
                         viewport.x + viewport.width >= old.rect.x + old.rect.width &&
                         viewport.y + viewport.height >= old.rect.y + old.rect.height;
    if (covered)
        pendingClear_.mask = 0;
    FlushPendingClear();
    // Bound after the flush, which may have switched to the previous view's framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    viewFramebuffer_ = fbo;
    viewport_ = viewport;
    keptDepthActive_ = false;
    warmKeptDepth_ = false;
    viewProjection_ = viewProjection;
    // DrawMesh draws nothing until a material is bound again, and the null program makes the next
    // use upload the new viewProjection_.
    material_ = nullptr;
    program_ = nullptr;
    pendingClear_ = {mask, clearColor.value_or(Color{}), fbo, viewport};
    glDisable(GL_SCISSOR_TEST);
    // Faces wound clockwise as the camera sees them are the front faces.
    glFrontFace(GL_CW);
    frontFaceFlipped_ = false;
}

void GlBackend::FlushPendingClear() {
    if (pendingClear_.mask == 0)
        return;
    const PendingClear& c = pendingClear_;
    glBindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
    if (c.mask & GL_COLOR_BUFFER_BIT) {
        glClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // glClear obeys the depth mask, so a material that left depth writing off would otherwise keep
    // the old depth values.
    if (c.mask & GL_DEPTH_BUFFER_BIT)
        glDepthMask(GL_TRUE);
    // Clear only this camera's part of the target.
    glEnable(GL_SCISSOR_TEST);
    // glClear takes no notice of the viewport; the scissor box is what bounds it.
    glScissor(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    glClear(c.mask);
    glDisable(GL_SCISSOR_TEST);
    pendingClear_.mask = 0;
    // The bound material's own depth writing again.
    if (material_)
        glDepthMask(material_->shader()->state().depthWrite ? GL_TRUE : GL_FALSE);
}

void GlBackend::BindMaterial(const Material& material) {
    FlushSmallMeshes();
    stats_.CountMaterialBind();
    const Shader& shader = *material.shader();
    // Only the address is kept, and its values are read at the first draw or at a flush, so the
    // material must stay alive until another is bound or the view changes.
    material_ = &material;
    program_ = nullptr;
    // The fragment source is examined once per shader and the answer kept under its id.
    auto [variants, fresh] = variantsOfShader_.try_emplace(shader.id(), 0u);
    if (fresh)
        variants->second = SupportedVariantBits(shader.fragmentSource());
    materialVariants_ = variants->second;
    // True makes every mesh of this material use the texture layer variant; otherwise DrawMesh
    // asks each mesh.
    materialShowsLayer_ = false;
    if ((materialVariants_ & kVariantTextureLayer) != 0) {
        const int index = shader.PropertyIndex("_TextureAlpha");
        if (index >= 0) {
            const MaterialValue& v = material.ValueForShaderProperty(static_cast<size_t>(index));
            materialShowsLayer_ = std::holds_alternative<float>(v) ? std::get<float>(v) > 0.0f
                                  : std::holds_alternative<int>(v) ? std::get<int>(v) > 0
                                                                   : false;
        }
    }
    const ShaderRenderState& state = shader.state();
    // With depth tested and written and no blending, the depth buffer settles what shows, ties
    // aside. Otherwise the picture depends on draw order, and DrawMesh passes this flag on when it
    // asks for a batch.
    materialKeepsOrder_ = !state.depthTest || !state.depthWrite || state.blend;
    ApplyState(state);
}

void GlBackend::UseMaterialOn(GlProgram& program) {
    const Material& material = *material_;
    const Shader& shader = *material.shader();
    glUseProgram(program.id());
    glUniformMatrix4fv(program.viewProjection(), 1, GL_FALSE, viewProjection_.m.data());
    if (program.keptDepth() >= 0) {
        glUniform1i(program.keptDepth(), GlProgram::kKeptDepthUnit);
        glUniform2i(program.keptOrigin(), viewport_.x, viewport_.y);
    }
    // Units are handed out in property order, and only to textures the program really uses: with
    // the first of three absent, the others get 0 and 1. The count must stay clear of
    // kKeptDepthUnit.
    GLint unit = 0;
    const auto& props = shader.properties();
    for (size_t i = 0; i < props.size(); ++i) {
        const GLint loc = program.propertyLocation(i);
        if (loc < 0)
            continue;
        const MaterialValue& v = material.ValueForShaderProperty(i);
        switch (props[i].type) {
            case ShaderPropertyType::Float:
                // Float and int stand in for each other; a value of any other type becomes 0.
                glUniform1f(loc, std::holds_alternative<float>(v) ? std::get<float>(v)
                                 : std::holds_alternative<int>(v)
                                     ? static_cast<float>(std::get<int>(v))
                                     : 0.0f);
                break;
            case ShaderPropertyType::Int:
                glUniform1i(loc, std::holds_alternative<int>(v) ? std::get<int>(v)
                                 : std::holds_alternative<float>(v)
                                     ? static_cast<int>(std::get<float>(v))
                                     : 0);
                break;
            case ShaderPropertyType::Color: {
                const Color c = std::holds_alternative<Color>(v) ? std::get<Color>(v) : Color{};
                glUniform4f(loc, c.r, c.g, c.b, c.a);
                break;
            }
            case ShaderPropertyType::Texture: {
                const Texture* t =
                    std::holds_alternative<TexturePtr>(v) ? std::get<TexturePtr>(v).get() : nullptr;
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                glBindTexture(GL_TEXTURE_2D, textures_.Get(t, frame_, stats_));
                glUniform1i(loc, unit);
                ++unit;
                break;
            }
        }
    }
}

void GlBackend::DrawMesh(const Mesh& mesh, const Mat4& objectToWorld) {
    if (!material_)
        return;
    uint32_t bits = 0;
    if ((materialVariants_ & kVariantTextureLayer) != 0 &&
        (materialShowsLayer_ || mesh.showsLayer()))
        bits |= kVariantTextureLayer;
    if ((materialVariants_ & kVariantVertexLight) != 0 && mesh.flatShaded())
        bits |= kVariantVertexLight;
    // Depth variants only matter to a material that tests depth. While the kept depth is merely
    // being warmed, the draw itself still uses the plain variant.
    if (keptDepthActive_ && material_->shader()->state().depthTest)
        bits |= kVariantKeptDepth;
    else if (warmKeptDepth_ && material_->shader()->state().depthTest)
        WarmKeptDepthVariant(bits);
    GlProgram* program = ProgramFor(*material_->shader(), bits);
    if (!program)
        return;
    // Tried before the pending clear is flushed, so that the image can take the clear's place. The
    // program has to be in use by then.
    if (mesh.keptAsImage()) {
        UseProgram(*program);
        if (DrawThroughKeptImage(mesh, objectToWorld))
            return;
    }
    FlushPendingClear();
    if (GlSmallMeshBatch::Accepts(mesh)) {
        // Placed on the CPU and drawn with its neighbours of the same program in one call when
        // the material ends (see FlushSmallMeshes). A mesh the batch refuses goes the cached
        // way, which reports it once and draws nothing.
        GlSmallMeshBatch* run = smallMeshes_.For(program, materialKeepsOrder_);
        // Flushing empties all the batches, so a second request can succeed where the first found
        // no room. If it still yields none, the mesh is drawn on its own below.
        if (!run || run->full()) {
            FlushSmallMeshes();
            run = smallMeshes_.For(program, materialKeepsOrder_);
        }
        if (run) {
            run->CullFaces(viewProjection_, material_->shader()->state().cull);
            if (run->Add(mesh, objectToWorld))
                return;
        }
    }
    // Meshes batched earlier must reach the target before this one. The flush can switch programs,
    // which is why UseProgram comes after it.
    FlushSmallMeshes();
    UseProgram(*program);
    const GlMeshCache::Entry& e = meshes_.Get(mesh, frame_, stats_);
    if (e.indexCount == 0)
        return;
    SetObjectTransform(objectToWorld);
    glBindVertexArray(e.vao);
    glDrawElements(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr);
    stats_.CountDraw();
}

void GlBackend::UseProgram(GlProgram& program) {
    // An unchanged program keeps its uniforms, so whatever alters the material or view must null
    // program_ first, even when the same program will serve again.
    if (&program == program_)
        return;
    UseMaterialOn(program);
    program_ = &program;
}

// Needs UseProgram first: the uniforms go to the program in use, at locations read from program_.
void GlBackend::SetObjectTransform(const Mat4& objectToWorld) {
    bool mirrored = false;
    const std::array<float, 9> normal = NormalMatrix(objectToWorld, mirrored);
    if (mirrored != frontFaceFlipped_) {
        // A mirrored transform turns the winding over; keep its outside faces the front ones.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        frontFaceFlipped_ = mirrored;
    }
    glUniformMatrix4fv(program_->objectToWorld(), 1, GL_FALSE, objectToWorld.m.data());
    glUniformMatrix3fv(program_->normalToWorld(), 1, GL_FALSE, normal.data());
}

void GlBackend::FlushSmallMeshes() {
    // Without a material there is nothing to draw the runs with, so they are discarded.
    if (smallMeshes_.empty() || !material_) {
        smallMeshes_.Clear();
        return;
    }
    // The runs' vertices are in world space already, wound for the camera as they are.
    static const Mat4 kIdentity;
    static constexpr std::array<float, 9> kIdentityNormal{1, 0, 0, 0, 1, 0, 0, 0, 1};
    // An earlier mirrored mesh may have left the winding reversed, which would cull the wrong side
    // of these vertices.
    if (frontFaceFlipped_) {
        glFrontFace(GL_CW);
        frontFaceFlipped_ = false;
    }
    smallMeshes_.ForEach([this](GlProgram& program, GlSmallMeshBatch& run) {
        UseProgram(program);
        glUniformMatrix4fv(program_->objectToWorld(), 1, GL_FALSE, kIdentity.m.data());
        glUniformMatrix3fv(program_->normalToWorld(), 1, GL_FALSE, kIdentityNormal.data());
        if (run.Draw())
            stats_.CountDraw();
    });
    smallMeshes_.Clear();
}

void GlBackend::DrawInterface(const UiDrawList& list) {
    FlushSmallMeshes();
    FlushPendingClear();
    const ShaderPtr shader = Shader::Find(kInterfaceShader);
    GlProgram* imaged = shader ? ProgramFor(*shader, kVariantTextureLayer) : nullptr;
    GlProgram* flat = shader ? ProgramFor(*shader, 0) : nullptr;
    if (!imaged || !flat || list.vertices.empty() || list.indices.empty())
        return;
    const float cw =
        list.canvasSize.x > 0.0f ? list.canvasSize.x : static_cast<float>(screenWidth_);
    const float ch =
        list.canvasSize.y > 0.0f ? list.canvasSize.y : static_cast<float>(screenHeight_);
    // Vertices reach the screen through the projection, but scissor boxes are in real pixels and
    // need this scale.
    const float sx = static_cast<float>(screenWidth_) / cw;
    const float sy = static_cast<float>(screenHeight_) / ch;

    ApplyState(shader->state());
    const Mat4 proj = Mat4::Ortho(0.0f, cw, 0.0f, ch, -1.0f, 1.0f);
    const int texIndex = shader->PropertyIndex("_MainTex");
    for (GlProgram* program : {flat, imaged}) {
        glUseProgram(program->id());
        glUniformMatrix4fv(program->viewProjection(), 1, GL_FALSE, proj.m.data());
        const GLint texLoc =
            texIndex >= 0 ? program->propertyLocation(static_cast<size_t>(texIndex)) : -1;
        // GL ignores a location of -1, so a program without the texture needs no test.
        glUniform1i(texLoc, 0);
    }
    // These two mirror the GL state: the loop above ends with imaged in use, and the shader's own
    // state is taken to have blending on.
    GlProgram* current = imaged;
    bool blending = true;
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    const size_t vertexCount = list.vertices.size();
    for (const UiDrawCommand& cmd : list.commands) {
        // Added as size_t, so on a 64-bit build a large offset and count cannot wrap round and
        // pass the test.
        const size_t end = static_cast<size_t>(cmd.indexOffset) + cmd.indexCount;
        if (cmd.indexCount == 0 || end > list.indices.size())
            continue;
        // An index past the vertices would read outside the buffer; skip that command.
        bool inRange = true;
        bool opaque = cmd.texture == nullptr;
        for (size_t i = cmd.indexOffset; i < end && inRange; ++i) {
            inRange = list.indices[i] < vertexCount;
            opaque = opaque && inRange && list.vertices[list.indices[i]].color.a >= 1.0f;
        }
        if (!inRange)
            continue;
        // A shape without an image is its vertex colours (the white texture would change
        // nothing), and one fully opaque covers what is under it: blending would too.
        GlProgram* program = cmd.texture ? imaged : flat;
        if (program != current) {
            glUseProgram(program->id());
            current = program;
        }
        // Equal flags mean the state is the wrong one, as opaque shapes want blending off and the
        // rest want it on.
        if (opaque == blending) {
            if (opaque)
                glDisable(GL_BLEND);
            else
                glEnable(GL_BLEND);
            blending = !opaque;
        }
        if (cmd.clip.width > 0.0f) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that no partly covered pixel is lost: at scale 0.5, a clip from
            // 101 to 201 becomes 50.5 to 100.5 and is widened to 50 to 101.
            const auto x0 = static_cast<GLint>(std::floor(cmd.clip.x * sx));
            const auto y0 = static_cast<GLint>(std::floor(cmd.clip.y * sy));
            const auto x1 = static_cast<GLint>(std::ceil(cmd.clip.xMax() * sx));
            const auto y1 = static_cast<GLint>(std::ceil(cmd.clip.yMax() * sy));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (cmd.texture)
            glBindTexture(GL_TEXTURE_2D, textures_.Get(cmd.texture, frame_, stats_));
        // With an index buffer bound, the pointer is a byte offset: index 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(cmd.indexOffset * sizeof(uint32_t)));
        stats_.CountUiDraw();
    }
    glDisable(GL_SCISSOR_TEST);
    if (!blending)
        glEnable(GL_BLEND);
    glBindVertexArray(0);
    // The interface has replaced the program and render state, so BindMaterial must set both up
    // again before any mesh is drawn.
    material_ = nullptr;
    program_ = nullptr;
}

void GlBackend::EndFrame() {
    FlushSmallMeshes();
    // A view in which nothing was drawn still has its clear waiting here.
    FlushPendingClear();
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
}

bool GlBackend::ReadPixels(const RenderTexture* source, Texture& dst, int dstX, int dstY) {
    // Work put off so far has to land first, or the read would miss it.
    FlushSmallMeshes();
    FlushPendingClear();
    GLuint fbo = screenFramebuffer_;
    int w = screenWidth_;
    int h = screenHeight_;
    if (source) {
        const GlTextureCache::Target& t = textures_.GetTarget(*source);
        fbo = t.framebuffer;
        w = t.width;
        h = t.height;
    }
    if (w <= 0 || h <= 0)
        return false;
    // Read into a copy made for this call: reads are rare (an icon, a screenshot) and a whole
    // screen's pixels would otherwise stay held after the first.
    std::vector<Color32> read(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Drains older errors, so the check after the read speaks for the read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Four-byte pixels fill every row to a multiple of 4, so rows arrive without padding, just as
    // the vector is laid out.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    // The screen stays bound, so drawing into a texture after a read needs a new BeginView.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    // Leaves before SetPixels, so a failed read does not touch dst.
    if (glGetError() != GL_NO_ERROR)
        return false;
    dst.SetPixels(dstX, dstY, w, h, read);
    return true;
}

void GlBackend::ReleaseRenderTexture(const RenderTexture& target) {
    textures_.ReleaseTarget(target);
}

}  // namespace facet::engine
