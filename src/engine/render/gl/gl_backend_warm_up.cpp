// The programs every game's first frames draw with, built and drawn once over nothing as the
// renderer is made (gl_kept_image_warm_up.h says what drawing over nothing leaves built). The
// work is the same; it is only done before the first frame rather than in it, which the player
// waits for either way, so the first frame's own length says what the game's frames cost.

#include "engine/render/builtin_shaders.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/shader_variant.h"

namespace facet::engine {

void GlBackend::WarmFirstFramePrograms() {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    // The flat-shaded pictures, lit per vertex.
    if (const ShaderPtr lit = Shader::Find(kLitShader)) {
        ApplyState(lit->state());
        if (GlProgram* program = ProgramFor(*lit, kVariantVertexLight)) {
            glUseProgram(program->id());
            warmUp_.DrawNothing();
        }
    }
    // The interface: images blended, shapes opaque.
    if (const ShaderPtr ui = Shader::Find(kInterfaceShader)) {
        ApplyState(ui->state());
        const UiVertex point[3] = {};
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof(point), point, GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(nullptr, frame_, stats_));
        if (GlProgram* imaged = ProgramFor(*ui, kVariantTextureLayer)) {
            glUseProgram(imaged->id());
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        if (GlProgram* flat = ProgramFor(*ui, 0)) {
            glUseProgram(flat->id());
            glDisable(GL_BLEND);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glEnable(GL_BLEND);
        }
        glBindVertexArray(0);
    }
    glUseProgram(0);
}

}  // namespace facet::engine
