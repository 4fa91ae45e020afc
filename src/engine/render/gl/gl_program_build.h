#pragma once
// Compiling and linking a GL program from its two stages' sources, for the shaders' programs
// and the renderer's own small ones.

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace facet::engine::gl {

// The linked program, or 0 after logging which stage of `name` failed and why.
GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    std::string_view name);

}  // namespace facet::engine::gl
