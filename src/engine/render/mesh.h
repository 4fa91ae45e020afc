#pragma once
// Plain CPU mesh data: vertices, texture coordinates, vertex colours, one triangle index list,
// bounds and normals, and for each vertex how strongly the material's texture layer shows there
// (0 unless set; the lit shaders show the layer at the stronger of this and "_TextureAlpha").
// Setting data copies it into storage the mesh keeps, so rewriting a mesh of the same size
// allocates nothing. Every change bumps `version()`, which is how a renderer knows that the copy
// it uploaded is stale; a mesh that merges many objects can instead rewrite runs of vertices in
// place (SetVertexRun), and the renderer then sends only those runs.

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
    // Faces meeting at a vertex count as turned the same way when their normals agree this
    // closely (flatShaded()).
    static constexpr float kSameFaceDirection = 0.9999f;

    void SetVertices(std::span<const Vec3> vertices);
    void SetUVs(std::span<const Vec2> uvs);
    void SetColors(std::span<const Color> colors);
    void SetIndices(std::span<const int32_t> indices);
    void SetNormals(std::span<const Vec3> normals);
    void SetLayerAlphas(std::span<const float> alphas);
    void Clear();

    // Rewrites the vertices from `first` on (positions, normals, colours, texture coordinates
    // and layer strengths, all of the same length, within the vertex count) without changing
    // version(): the change is kept as a run for the renderer to take with TakeChangedRuns().
    // Texture coordinates and layer strengths must have been set for every vertex before.
    struct VertexRun {
        std::span<const Vec3> positions;
        std::span<const Vec3> normals;
        std::span<const Color> colors;
        std::span<const Vec2> uvs;
        std::span<const float> layerAlphas;
    };
    void SetVertexRun(size_t first, const VertexRun& run);
    // Vertex runs [begin, end) rewritten since the last call, in ascending order, overlapping and
    // touching runs merged. The one renderer drawing the mesh takes them as it sends them.
    struct Run {
        size_t begin = 0;
        size_t end = 0;
    };
    std::vector<Run> TakeChangedRuns() const;
    // Bumped by each SetVertexRun (a renderer that missed runs re-sends the whole mesh).
    uint64_t runVersion() const { return runVersion_; }

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int32_t>& indices() const { return indices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<float>& layerAlphas() const { return layerAlphas_; }
    // True when some vertex shows the texture layer (a layer strength above 0).
    bool showsLayer() const { return layeredVertices_ > 0; }
    // True when no vertex is shared by faces turned different ways (prisms, boxes, flat quads):
    // light computed per vertex is then exact. Known after RecalculateNormals.
    bool flatShaded() const { return flatShaded_; }
    // Marks the mesh flat-shaded by construction (a merged mesh of flat-shaded parts).
    void MarkFlatShaded(bool flat) { flatShaded_ = flat; }
    const Bounds& bounds() const { return bounds_; }

    // Box around the vertices (all zero for an empty mesh).
    void RecalculateBounds();
    // A box the caller worked out from the vertices it set (a mesh of a known layout).
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    // Per-vertex normals: the normalised sum of the normals of the triangles that use the vertex.
    // Meshes that give every face its own vertices (prisms, boxes) therefore shade flat.
    void RecalculateNormals();

    // A hint that the mesh is rewritten often (pen strokes): the renderer keeps it in a
    // stream buffer instead of a static one.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    // A hint that the mesh mostly stands still and grows by runs of vertices that were
    // collapsed to a point (the picture filling in): the renderer may keep an image of what it
    // drew and, while nothing else changes, draw only the faces that appeared.
    void MarkKeptAsImage() { keptAsImage_ = true; }
    bool keptAsImage() const { return keptAsImage_; }

    uint64_t version() const { return version_; }

  private:
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<int32_t> indices_;
    std::vector<Vec3> normals_;
    std::vector<float> layerAlphas_;
    size_t layeredVertices_ = 0;
    mutable std::vector<Run> changedRuns_;
    uint64_t runVersion_ = 0;
    Bounds bounds_;
    bool flatShaded_ = false;
    bool dynamic_ = false;
    bool keptAsImage_ = false;
    uint64_t version_ = NextContentVersion();
};

}  // namespace facet::engine
