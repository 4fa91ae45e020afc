#pragma once
// The one vertex layout of every mesh sent to the GPU (cached meshes and the per-frame batch of
// small ones), and how a vertex array reads it.

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/render/builtin_shaders.h"
#include "engine/render/gl/gl_helpers.h"
#include "engine/render/mesh.h"

namespace facet::engine {

struct GlVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
    float layerAlpha;
};

inline uint8_t GlColorByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A vertex's colour, texture coordinates and layer strength from the mesh's vertex `i`; arrays
// shorter than the vertices give white, (0, 0) and no layer.
inline void SetGlVertexPaint(GlVertex& v, const Mesh& mesh, size_t i) {
    const auto& colors = mesh.colors();
    const auto& uvs = mesh.uvs();
    const auto& layers = mesh.layerAlphas();
    const Color c = i < colors.size() ? colors[i] : Color::White();
    v.color[0] = GlColorByte(c.r);
    v.color[1] = GlColorByte(c.g);
    v.color[2] = GlColorByte(c.b);
    v.color[3] = GlColorByte(c.a);
    const Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    v.layerAlpha = i < layers.size() ? layers[i] : 0.0f;
}

// Points the bound vertex array's inputs at GlVertex records in the bound GL_ARRAY_BUFFER.
inline void SetGlVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
    gl::VertexAttribute(kAttribPosition, 3, GL_FLOAT, false, stride, offsetof(GlVertex, position));
    gl::VertexAttribute(kAttribNormal, 3, GL_FLOAT, false, stride, offsetof(GlVertex, normal));
    gl::VertexAttribute(kAttribColor, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(GlVertex, color));
    gl::VertexAttribute(kAttribUV, 2, GL_FLOAT, false, stride, offsetof(GlVertex, uv));
    gl::VertexAttribute(kAttribLayerAlpha, 1, GL_FLOAT, false, stride,
                        offsetof(GlVertex, layerAlpha));
}

}  // namespace facet::engine
