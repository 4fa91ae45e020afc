#pragma once
// The shaders the engine ships with, registered under these names from the start:
//  - kLitShader: vertex colours lit by one fixed directional light plus ambient, so the sides of
//    a prism read as 3D while its front face shows its colour unchanged; an optional texture
//    layer over the colour ("_MainTex", shown by "_TextureAlpha" 0..1), a tint "_Color", and the
//    recolouring inputs "_IsWhite", "_TargetHue", "_HueShift", "_TargetColor" that recolouring
//    variants of this shader read.
//  - kUnlitShader: vertex colour times "_Color" times "_MainTex", no light (particles, flat
//    overlays).
//  - kInterfaceShader: the interface draw list: texture times vertex colour, blended, no depth.
//
// Every mesh shader reads the same vertex inputs and per-draw uniforms (kMeshVertexInputs), so a
// variant only writes its fragment stage: see LitFragmentVariant().

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/shader.h"

namespace facet::engine {

inline constexpr std::string_view kLitShader = "Facet/Lit";
inline constexpr std::string_view kUnlitShader = "Facet/Unlit";
inline constexpr std::string_view kInterfaceShader = "Facet/Interface";

// Attribute locations shared by every shader and the GL backend's vertex layout.
inline constexpr unsigned kAttribPosition = 0;
inline constexpr unsigned kAttribNormal = 1;
inline constexpr unsigned kAttribColor = 2;
inline constexpr unsigned kAttribUV = 3;
inline constexpr unsigned kAttribLayerAlpha = 4;

// The vertex stage of the lit shader, for variants that change only how a fragment is coloured.
std::string LitVertexSource();
// A lit fragment stage whose colour before lighting is computed by `colorFunction`: GLSL that
// defines `vec4 SurfaceColor(vec4 vertexColor, vec2 uv)` and may declare more "_" uniforms. It
// may call `vec3 WithTextureLayer(vec3 base, vec2 uv)` for the "_MainTex" layer over a colour.
// Both stages compile in variants (shader_variant.h): with or without the texture layer, with
// the light per vertex or per pixel.
std::string LitFragmentVariant(std::string_view colorFunction);

std::vector<ShaderSource> BuiltinShaderSources();

}  // namespace facet::engine
