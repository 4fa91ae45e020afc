/*
 * Turns two GLSL sources into one linked program: each stage is compiled by itself, then both are
 * attached and linked. A failure logs the driver's message under the shader's name, deletes the GL
 * objects made so far and returns 0, so the caller owns a program only when the result is nonzero.
 */
#include "engine/render/gl/gl_program_build.h"

#include "engine/core/log.h"
#include "engine/render/gl/gl_helpers.h"

namespace facet::engine::gl {
namespace {

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader {}: {} stage does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   InfoLog(s, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    std::string_view name) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // Compiled even when the vertex stage failed, so one attempt logs the errors of both.
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs == 0 || fs == 0) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Still attached, the shaders are only marked for deletion here; GL frees them together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader {}: does not link: {}", name,
                   InfoLog(p, glGetProgramiv, glGetProgramInfoLog));
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace facet::engine::gl
