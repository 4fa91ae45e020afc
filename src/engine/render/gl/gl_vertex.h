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
