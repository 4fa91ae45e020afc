#include "selling/pigment_materials.h"

#include <string>

#include "catalogue/decorators.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/shader.h"

namespace facet {
namespace {

// Shared helpers of every treatment: hue conversions and the texture layer the completion
// sweep fades out.
constexpr std::string_view kCommon = R"(
vec3 RgbToHsv(vec3 c) {
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}
vec3 HsvToRgb(vec3 c) {
    vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
    vec3 p = abs(fract(c.xxx + K.xyz) * 6.0 - K.www);
    return c.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), c.y);
}
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 WithLayer(vec3 base, vec2 uv) { return WithTextureLayer(base, uv); }
// A grey picture has no hue to turn: it takes the pigment's colour, shaded by its lightness.
vec3 TintGrey(vec3 c) { return _Color.rgb * (0.3 + 0.85 * Luma(c)); }
)";

// Each treatment: how one pixel of the picture is recoloured. `Shift` turns the hue by
// _HueShift and lets the treatment adjust saturation and value.
struct Treatment {
    std::string_view name;
    float targetHue;
    engine::Color targetColor;
    std::string_view body;  // GLSL body of SurfaceColor after `vec3 c` holds the vertex colour
};

constexpr std::string_view kHueShift = R"(
    if (_IsWhite == 1) return vec4(WithLayer(TintGrey(c), uv), a);
    vec3 hsv = RgbToHsv(c);
    hsv.x = fract(hsv.x + _HueShift);
    return vec4(WithLayer(HsvToRgb(hsv) * _Color.rgb, uv), a);
)";

const Treatment kTreatments[] = {
    {"no_pigment", 0.0f, {1, 1, 1, 1}, R"(
    return vec4(WithLayer(c * _Color.rgb, uv), a);
)"},
    // Bands of every colour sweep diagonally across the picture; each facet keeps its shading.
    {"rainbow", 0.0f, {1, 1, 1, 1}, R"(
    vec3 hsv = RgbToHsv(c);
    float band = (gl_FragCoord.x + gl_FragCoord.y) / 700.0;
    hsv.x = fract(band + hsv.x * 0.25);
    hsv.y = max(hsv.y, 0.65);
    hsv.z = max(hsv.z, 0.55);
    return vec4(WithLayer(HsvToRgb(hsv), uv), a);
)"},
    // Milky green stone: soft saturation, a pale glow in the light facets.
    {"jade_green", 0.40f, {0.35f, 0.72f, 0.52f, 1}, R"(
    if (_IsWhite == 1) return vec4(WithLayer(TintGrey(c), uv), a);
    vec3 hsv = RgbToHsv(c);
    hsv.x = fract(hsv.x + _HueShift);
    hsv.y = clamp(hsv.y * 0.7 + 0.15, 0.0, 0.75);
    vec3 stone = HsvToRgb(hsv) * _Color.rgb;
    stone = mix(stone, vec3(0.85, 0.97, 0.9), 0.18 * hsv.z);
    return vec4(WithLayer(stone, uv), a);
)"},
    // Deep, ripe purple: richer colour, darker shadows.
    {"grape_purple", 0.78f, {0.45f, 0.2f, 0.6f, 1}, R"(
    if (_IsWhite == 1) return vec4(WithLayer(TintGrey(c), uv), a);
    vec3 hsv = RgbToHsv(c);
    hsv.x = fract(hsv.x + _HueShift);
    hsv.y = clamp(hsv.y * 1.25 + 0.1, 0.0, 1.0);
    hsv.z = pow(hsv.z, 1.35);
    return vec4(WithLayer(HsvToRgb(hsv) * _Color.rgb, uv), a);
)"},
    {"ocean_blue", 0.57f, {0.15f, 0.45f, 0.85f, 1}, kHueShift},
    {"coral_red", 0.01f, {1.0f, 0.45f, 0.4f, 1}, kHueShift},
    // Old parchment and oak: warm browns with a faded, printed look.
    {"frankish", 0.08f, {0.78f, 0.58f, 0.36f, 1}, R"(
    float l = Luma(c);
    vec3 sepia = vec3(l * 1.07 + 0.05, l * 0.87 + 0.03, l * 0.62);
    if (_IsWhite == 0) {
        vec3 hsv = RgbToHsv(c);
        hsv.x = fract(hsv.x + _HueShift);
        sepia = mix(sepia, HsvToRgb(hsv), 0.25);
    }
    return vec4(WithLayer(clamp(sepia, 0.0, 1.0), uv), a);
)"},
    {"sunset_orange", 0.07f, {1.0f, 0.55f, 0.2f, 1}, R"(
    if (_IsWhite == 1) return vec4(WithLayer(TintGrey(c), uv), a);
    vec3 hsv = RgbToHsv(c);
    hsv.x = fract(hsv.x + _HueShift - 0.04 * (1.0 - hsv.z));
    hsv.y = clamp(hsv.y * 1.1, 0.0, 1.0);
    return vec4(WithLayer(HsvToRgb(hsv) * _Color.rgb, uv), a);
)"},
    // Pale pink crystal: pastel colour, lifted lights.
    {"rose_quartz", 0.95f, {0.97f, 0.7f, 0.78f, 1}, R"(
    if (_IsWhite == 1) return vec4(WithLayer(TintGrey(c), uv), a);
    vec3 hsv = RgbToHsv(c);
    hsv.x = fract(hsv.x + _HueShift);
    hsv.y *= 0.55;
    hsv.z = 0.45 + 0.55 * hsv.z;
    return vec4(WithLayer(HsvToRgb(hsv) * _Color.rgb, uv), a);
)"},
    // Night sky: the picture's light becomes deep blue to pale cyan, with a sparkle of stars.
    {"midnight", 0.66f, {0.15f, 0.18f, 0.45f, 1}, R"(
    float l = Luma(c);
    vec3 night = mix(vec3(0.04, 0.05, 0.16), vec3(0.55, 0.75, 1.0), pow(l, 1.3));
    vec2 cell = floor(gl_FragCoord.xy / 6.0);
    float star = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    night += vec3(step(0.995, star) * 0.6);
    return vec4(WithLayer(clamp(night, 0.0, 1.0), uv), a);
)"},
    // Polished gold: lightness mapped onto bronze, gold and a pale highlight, with a sheen.
    {"kingdom_gold", 0.12f, {1.0f, 0.8f, 0.3f, 1}, R"(
    float l = Luma(c);
    vec3 dark = vec3(0.36, 0.22, 0.05);
    vec3 gold = vec3(0.93, 0.72, 0.22);
    vec3 light = vec3(1.0, 0.95, 0.72);
    vec3 metal = l < 0.55 ? mix(dark, gold, l / 0.55) : mix(gold, light, (l - 0.55) / 0.45);
    float sheen = pow(max(sin((gl_FragCoord.x - gl_FragCoord.y) / 90.0), 0.0), 8.0);
    metal += vec3(0.25, 0.2, 0.1) * sheen;
    return vec4(WithLayer(clamp(metal, 0.0, 1.0), uv), a);
)"},
};

const Treatment& TreatmentFor(std::string_view name) {
    for (const Treatment& t : kTreatments)
        if (t.name == name)
            return t;
    static const Treatment generic{"", 0.5f, {0.6f, 0.6f, 0.9f, 1}, kHueShift};
    return generic;
}

std::string ShaderName(std::string_view pigment) {
    return "Facet/Pigment/" + std::string(pigment);
}

engine::ShaderPtr ShaderFor(std::string_view pigment) {
    const std::string name = ShaderName(pigment);
    if (engine::ShaderPtr found = engine::Shader::Find(name))
        return found;
    const Treatment& t = TreatmentFor(pigment);
    std::string function(kCommon);
    function += "vec4 SurfaceColor(vec4 vertexColor, vec2 uv) {\n";
    function += "    vec3 c = vertexColor.rgb;\n    float a = vertexColor.a;\n";
    function += t.body;
    function += "}\n";
    engine::ShaderSource source;
    source.name = name;
    source.vertex = engine::LitVertexSource();
    source.fragment = engine::LitFragmentVariant(function);
    source.defaults = {{"_Color", engine::Color::White()},
                       {"_TargetHue", t.targetHue},
                       {"_TargetColor", t.targetColor}};
    return engine::Shader::Register(std::move(source));
}

}  // namespace

engine::MaterialPtr MakePigmentMaterial(std::string_view pigmentName) {
    auto material =
        std::make_shared<engine::Material>(ShaderFor(pigmentName), std::string(pigmentName));
    const Treatment& t = TreatmentFor(pigmentName);
    material->SetColor("_Color", engine::Color::White());
    material->SetFloat("_TargetHue", t.targetHue);
    material->SetColor("_TargetColor", t.targetColor);
    return material;
}

std::vector<engine::MaterialPtr> MakePigmentMaterials(const Decorators& decorators) {
    std::vector<engine::MaterialPtr> materials;
    materials.push_back(MakePigmentMaterial(decorators.NoPigment.Name));
    for (const auto& pigment : decorators.Pigments)
        materials.push_back(MakePigmentMaterial(pigment->Name));
    return materials;
}

}  // namespace facet
