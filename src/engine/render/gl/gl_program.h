#pragma once
// One shader compiled and linked for OpenGL ES 3.0, with the locations of the engine's per-draw
// uniforms and of every material property the compiler kept. `defines` ("#define NAME\n" lines)
// go right after the #version line of both stages: how one shader is compiled in variants. A shader
// that fails to compile logs the compiler's message once, names the shader, and draws nothing.
// With `keptDepthTest` the fragment stage also hides what lies behind a kept image's depth
// (gl_view_cache.h), read from the texture on keptDepthUnit at the pixel less the view's origin.

#include <GLES3/gl3.h>

#include <string_view>
#include <vector>

#include "engine/render/shader.h"

namespace facet::engine {

class GlProgram {
  public:
    static constexpr GLint kKeptDepthUnit = 7;

    explicit GlProgram(const Shader& shader, std::string_view defines = {},
                       bool keptDepthTest = false);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return program_ != 0; }
    GLuint id() const { return program_; }
    GLint objectToWorld() const { return objectToWorld_; }
    GLint viewProjection() const { return viewProjection_; }
    GLint normalToWorld() const { return normalToWorld_; }
    GLint keptDepth() const { return keptDepth_; }
    GLint keptOrigin() const { return keptOrigin_; }
    // Location of the shader's property `index`, -1 when the compiler dropped it.
    GLint propertyLocation(size_t index) const { return propertyLocations_[index]; }

  private:
    GLuint program_ = 0;
    GLint objectToWorld_ = -1;
    GLint viewProjection_ = -1;
    GLint normalToWorld_ = -1;
    GLint keptDepth_ = -1;
    GLint keptOrigin_ = -1;
    std::vector<GLint> propertyLocations_;
};

}  // namespace facet::engine
