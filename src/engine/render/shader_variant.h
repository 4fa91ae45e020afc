#pragma once
// The compiled forms of one mesh shader. The lit shaders mark in their source which parts a
// variant leaves out; a draw picks the cheapest form that looks the same:
//  - without the texture layer when neither the material ("_TextureAlpha" 0) nor any vertex of
//    the mesh can show it, so no pixel samples the texture;
//  - with the light per vertex when the mesh is flat-shaded (every face has its own vertices),
//    where it equals the light per pixel.

#include <cstdint>
#include <string>
#include <string_view>

namespace facet::engine {

enum ShaderVariantBits : uint32_t {
    kVariantTextureLayer = 1u << 0,
    kVariantVertexLight = 1u << 1,
    // Hides fragments behind the kept image of a picture (gl_view_cache.h); any mesh shader
    // has it, the renderer adds it around the shader's own fragment stage.
    kVariantKeptDepth = 1u << 2,
};

// The variants a shader has: the bits whose switch its fragment stage mentions.
inline uint32_t SupportedVariantBits(std::string_view fragmentSource) {
    uint32_t bits = 0;
    if (fragmentSource.find("FACET_TEXTURE_LAYER") != std::string_view::npos)
        bits |= kVariantTextureLayer;
    if (fragmentSource.find("FACET_VERTEX_LIGHT") != std::string_view::npos)
        bits |= kVariantVertexLight;
    return bits;
}

// The #define lines that select a variant.
inline std::string VariantDefines(uint32_t bits) {
    std::string s;
    if (bits & kVariantTextureLayer)
        s += "#define FACET_TEXTURE_LAYER\n";
    if (bits & kVariantVertexLight)
        s += "#define FACET_VERTEX_LIGHT\n";
    return s;
}

}  // namespace facet::engine
