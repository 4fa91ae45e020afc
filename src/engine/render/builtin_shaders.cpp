#include "engine/render/builtin_shaders.h"

namespace facet::engine {
namespace {

constexpr std::string_view kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 facet_Position;
layout(location = 1) in vec3 facet_Normal;
layout(location = 2) in vec4 facet_Color;
layout(location = 3) in vec2 facet_UV;
uniform mat4 facet_ObjectToWorld;
uniform mat4 facet_MatrixVP;
uniform mat3 facet_NormalToWorld;
out vec4 v_color;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    v_color = facet_Color;
    v_normal = facet_NormalToWorld * facet_Normal;
    v_uv = facet_UV;
    gl_Position = facet_MatrixVP * (facet_ObjectToWorld * vec4(facet_Position, 1.0));
}
)";

// The light comes from the upper left, in front of the picture (negative z faces the viewer).
// Brightness is scaled so a face turned straight at the viewer gets exactly 1: the picture's
// colours stay true from the front and the sides darken towards the ambient level.
constexpr std::string_view kLitFragmentHead = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec3 v_normal;
in vec2 v_uv;
out vec4 fragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _TextureAlpha;
uniform int _IsWhite;
uniform float _TargetHue;
uniform float _HueShift;
uniform vec4 _TargetColor;
const vec3 kToLight = vec3(-0.395, 0.543, -0.741);
const float kFrontLight = 0.741;
const float kAmbient = 0.55;
)";

constexpr std::string_view kLitFragmentTail = R"(
void main() {
    vec4 surface = SurfaceColor(v_color, v_uv);
    float diffuse = max(dot(normalize(v_normal), kToLight), 0.0) / kFrontLight;
    float light = kAmbient + (1.0 - kAmbient) * diffuse;
    fragColor = vec4(min(surface.rgb * light, vec3(1.0)), surface.a);
}
)";

constexpr std::string_view kPlainSurface = R"(
vec4 SurfaceColor(vec4 vertexColor, vec2 uv) {
    vec4 base = vertexColor * _Color;
    vec4 layer = texture(_MainTex, uv);
    base.rgb = mix(base.rgb, layer.rgb, clamp(layer.a * _TextureAlpha, 0.0, 1.0));
    return base;
}
)";

constexpr std::string_view kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec3 v_normal;
in vec2 v_uv;
out vec4 fragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    fragColor = v_color * _Color * texture(_MainTex, v_uv);
}
)";

constexpr std::string_view kInterfaceVertex = R"(#version 300 es
layout(location = 0) in vec2 facet_Position;
layout(location = 2) in vec4 facet_Color;
layout(location = 3) in vec2 facet_UV;
uniform mat4 facet_MatrixVP;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = facet_Color;
    v_uv = facet_UV;
    gl_Position = facet_MatrixVP * vec4(facet_Position, 0.0, 1.0);
}
)";

constexpr std::string_view kInterfaceFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
)";

}  // namespace

std::string LitVertexSource() {
    return std::string(kMeshVertex);
}

std::string LitFragmentVariant(std::string_view colorFunction) {
    std::string s(kLitFragmentHead);
    s += colorFunction;
    s += kLitFragmentTail;
    return s;
}

std::vector<ShaderSource> BuiltinShaderSources() {
    std::vector<ShaderSource> list;
    list.push_back({std::string(kLitShader),
                    LitVertexSource(),
                    LitFragmentVariant(kPlainSurface),
                    ShaderRenderState{},
                    {{"_Color", Color::White()}, {"_TargetColor", Color::White()}}});
    list.push_back({std::string(kUnlitShader),
                    LitVertexSource(),
                    std::string(kUnlitFragment),
                    ShaderRenderState{},
                    {{"_Color", Color::White()}}});
    ShaderRenderState ui;
    ui.depthTest = false;
    ui.depthWrite = false;
    ui.blend = true;
    ui.cull = CullMode::Off;
    ui.queue = 3000;
    list.push_back({std::string(kInterfaceShader),
                    std::string(kInterfaceVertex),
                    std::string(kInterfaceFragment),
                    ui,
                    {}});
    return list;
}

}  // namespace facet::engine
