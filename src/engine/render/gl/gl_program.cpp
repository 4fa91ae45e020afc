#include "engine/render/gl/gl_program.h"

#include <string>

#include "engine/render/gl/gl_program_build.h"

namespace facet::engine {
namespace {

// The source with `defines` after its first line (GLSL wants #version before anything else).
std::string WithDefines(const std::string& source, std::string_view defines) {
    if (defines.empty())
        return source;
    const size_t eol = source.find('\n');
    if (eol == std::string::npos)
        return source;
    std::string s = source.substr(0, eol + 1);
    s += defines;
    s += source.substr(eol + 1);
    return s;
}

// The shader's own main() renamed and called after the test against the kept image's depth,
// which does what the depth buffer holding the kept picture would: a fragment behind it is
// hidden. Both depths are read at full precision, whatever the shader's default.
std::string WithKeptDepthTest(const std::string& source) {
    std::string s = WithDefines(source, "#define main facet_SurfaceMain\n");
    s += R"(
#undef main
uniform highp sampler2D facet_KeptDepth;
uniform highp ivec2 facet_KeptOrigin;
void main() {
    highp float kept = texelFetch(facet_KeptDepth, ivec2(gl_FragCoord.xy) - facet_KeptOrigin, 0).r;
    if (gl_FragCoord.z > kept)
        discard;
    facet_SurfaceMain();
}
)";
    return s;
}

}  // namespace

GlProgram::GlProgram(const Shader& shader, std::string_view defines, bool keptDepthTest) {
    propertyLocations_.assign(shader.properties().size(), -1);
    const std::string fragment = WithDefines(shader.fragmentSource(), defines);
    const GLuint p =
        gl::BuildProgram(WithDefines(shader.vertexSource(), defines),
                         keptDepthTest ? WithKeptDepthTest(fragment) : fragment, shader.name());
    if (p == 0)
        return;
    program_ = p;
    objectToWorld_ = glGetUniformLocation(p, "facet_ObjectToWorld");
    viewProjection_ = glGetUniformLocation(p, "facet_MatrixVP");
    normalToWorld_ = glGetUniformLocation(p, "facet_NormalToWorld");
    keptDepth_ = glGetUniformLocation(p, "facet_KeptDepth");
    keptOrigin_ = glGetUniformLocation(p, "facet_KeptOrigin");
    for (size_t i = 0; i < shader.properties().size(); ++i)
        propertyLocations_[i] = glGetUniformLocation(p, shader.properties()[i].name.c_str());
}

GlProgram::~GlProgram() {
    if (program_)
        glDeleteProgram(program_);
}

}  // namespace facet::engine
