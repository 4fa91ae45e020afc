#include "engine/render/gl/gl_image_copy.h"

#include "engine/render/gl/gl_program_build.h"

namespace facet::engine {
namespace {

// The quad's corners from the vertex's number (no vertex data), and the texture coordinates
// that put each pixel's centre on its texel's centre.
constexpr const char* kVertexSource = R"(#version 300 es
out highp vec2 facet_Uv;
void main() {
    highp vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    facet_Uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nothing but the texture read, nearest, at the pixel's centre: the texel as it is.
constexpr const char* kFragmentSource = R"(#version 300 es
precision highp float;
uniform highp sampler2D facet_Image;
in highp vec2 facet_Uv;
out highp vec4 facet_Color;
void main() {
    facet_Color = texture(facet_Image, facet_Uv);
}
)";

}  // namespace

GlImageCopy::~GlImageCopy() {
    if (program_)
        glDeleteProgram(program_);
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
}

bool GlImageCopy::Ready() {
    if (tried_)
        return program_ != 0;
    tried_ = true;
    const GLuint p = gl::BuildProgram(kVertexSource, kFragmentSource, "kept image copy");
    if (p == 0)
        return false;
    program_ = p;
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "facet_Image"), 0);
    glGenVertexArrays(1, &vao_);
    return true;
}

bool GlImageCopy::Draw(GLuint texture) {
    if (!Ready())
        return false;
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    return true;
}

}  // namespace facet::engine
