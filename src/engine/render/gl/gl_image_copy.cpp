#include "engine/render/gl/gl_image_copy.h"

#include "engine/core/log.h"
#include "engine/render/gl/gl_helpers.h"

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

GLuint CompileStage(GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("kept image copy: {} stage does not compile: {}",
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   gl::InfoLog(s, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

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
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, kFragmentSource);
    if (vs == 0 || fs == 0) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("kept image copy: does not link: {}",
                   gl::InfoLog(p, glGetProgramiv, glGetProgramInfoLog));
        glDeleteProgram(p);
        return false;
    }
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
