#include "engine/render/builtin_shaders.h"

namespace facet::engine {
namespace {

// The light comes from the upper left, in front of the picture (negative z faces the viewer).
// Brightness is scaled so a face turned straight at the viewer gets exactly 1: the picture's
// colours stay true from the front and the sides darken towards the ambient level. A mesh whose
// faces have their own vertices gets its light per vertex (FACET_VERTEX_LIGHT), which is exact
// there and spares the per-pixel normalise; the others get it per pixel.
constexpr std::string_view kLight = R"(
const vec3 kToLight = vec3(-0.395, 0.543, -0.741);
const float kFrontLight = 0.741;
const float kAmbient = 0.55;
float LightFor(vec3 normal) {
    float diffuse = max(dot(normalize(normal), kToLight), 0.0) / kFrontLight;
    return kAmbient + (1.0 - kAmbient) * diffuse;
}
)";

constexpr std::string_view kMeshVertexHead = R"(#version 300 es
layout(location = 0) in vec3 facet_Position;
layout(location = 1) in vec3 facet_Normal;
layout(location = 2) in vec4 facet_Color;
layout(location = 3) in vec2 facet_UV;
layout(location = 4) in float facet_LayerAlpha;
uniform mat4 facet_ObjectToWorld;
uniform mat4 facet_MatrixVP;
uniform mat3 facet_NormalToWorld;
out vec4 v_color;
out vec3 v_normal;
out vec2 v_uv;
out float v_layerAlpha;
#ifdef FACET_VERTEX_LIGHT
out float v_light;
#endif
)";

constexpr std::string_view kMeshVertexMain = R"(
void main() {
    v_color = facet_Color;
    v_normal = facet_NormalToWorld * facet_Normal;
    v_uv = facet_UV;
    v_layerAlpha = facet_LayerAlpha;
#ifdef FACET_VERTEX_LIGHT
    v_light = LightFor(v_normal);
#endif
    gl_Position = facet_MatrixVP * (facet_ObjectToWorld * vec4(facet_Position, 1.0));
}
)";

// The texture layer over the colour shows at the stronger of the material's "_TextureAlpha" and
// the vertex's own strength (the completion sweep fades each triangle's). Where neither can show
// it (FACET_TEXTURE_LAYER undefined) the texture is not sampled at all.
constexpr std::string_view kLitFragmentHead = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec3 v_normal;
in vec2 v_uv;
in float v_layerAlpha;
#ifdef FACET_VERTEX_LIGHT
in float v_light;
#endif
out vec4 fragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _TextureAlpha;
uniform int _IsWhite;
uniform float _TargetHue;
uniform float _HueShift;
uniform vec4 _TargetColor;
vec3 WithTextureLayer(vec3 base, vec2 uv) {
#ifdef FACET_TEXTURE_LAYER
    vec4 layer = texture(_MainTex, uv);
    return mix(base, layer.rgb, clamp(layer.a * max(_TextureAlpha, v_layerAlpha), 0.0, 1.0));
#else
    return base;
#endif
}
)";

constexpr std::string_view kLitFragmentTail = R"(
void main() {
    vec4 surface = SurfaceColor(v_color, v_uv);
#ifdef FACET_VERTEX_LIGHT
    float light = v_light;
#else
    float light = LightFor(v_normal);
#endif
    fragColor = vec4(min(surface.rgb * light, vec3(1.0)), surface.a);
}
)";

constexpr std::string_view kPlainSurface = R"(
vec4 SurfaceColor(vec4 vertexColor, vec2 uv) {
    vec4 base = vertexColor * _Color;
    base.rgb = WithTextureLayer(base.rgb, uv);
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

// The interface's flat shapes (no texture: panels, bars, shades) are drawn by the form without
// FACET_TEXTURE_LAYER, which samples nothing; its images by the form with it.
constexpr std::string_view kInterfaceFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() {
#ifdef FACET_TEXTURE_LAYER
    fragColor = texture(_MainTex, v_uv) * v_color;
#else
    fragColor = v_color;
#endif
}
)";

}  // namespace

std::string LitVertexSource() {
    std::string s(kMeshVertexHead);
    s += kLight;
    s += kMeshVertexMain;
    return s;
}

std::string LitFragmentVariant(std::string_view colorFunction) {
    std::string s(kLitFragmentHead);
    s += kLight;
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
