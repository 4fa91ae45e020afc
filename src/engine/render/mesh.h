#pragma once
// Plain CPU mesh data: vertices, texture coordinates, vertex colours, one triangle index list,
// bounds and normals. Setting data copies it into storage the mesh keeps, so rewriting a mesh of
// the same size allocates nothing. Every change bumps `version()`, which is how a renderer knows
// that the copy it uploaded is stale.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/render/content_version.h"

namespace facet::engine {

class Mesh {
  public:
    void SetVertices(std::span<const Vec3> vertices);
    void SetUVs(std::span<const Vec2> uvs);
    void SetColors(std::span<const Color> colors);
    void SetIndices(std::span<const int32_t> indices);
    void Clear();

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int32_t>& indices() const { return indices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const Bounds& bounds() const { return bounds_; }

    // Box around the vertices (all zero for an empty mesh).
    void RecalculateBounds();
    // Per-vertex normals: the normalised sum of the normals of the triangles that use the vertex.
    // Meshes that give every face its own vertices (prisms, boxes) therefore shade flat.
    void RecalculateNormals();

    // A hint that the mesh is rewritten often (pen strokes): the renderer keeps it in a
    // stream buffer instead of a static one.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    uint64_t version() const { return version_; }

  private:
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<int32_t> indices_;
    std::vector<Vec3> normals_;
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t version_ = NextContentVersion();
};

}  // namespace facet::engine
