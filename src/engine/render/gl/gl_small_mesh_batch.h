#pragma once
// Small meshes drawn one after another with the same material and program (the pens' strokes
// and markers: a few hundred meshes of a few dozen vertices each) are gathered into one stream
// buffer, placed in world space on the CPU, and drawn with one call when the run ends. Each draw
// of a small mesh costs the software rasteriser far more in set-up than its vertices cost to
// transform here. Draw order is kept: the run is drawn before anything else is.
//
// Placed here, a mesh's faces can be checked against the camera too: those GL would cull are
// left out, and with them the vertices only they use, which spares the rasteriser's single
// vertex thread shading them (a pen's tip turns half its faces away). Only faces clearly turned
// away go, so what GL draws stays exactly what it drew before. The larger meshes' vertices are
// kept worked out for their last few turns and sizes, since the same few (the pens' tips) come
// again and again, only moved: what is left to do is the same sums on the same numbers.

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/mat4.h"
#include "engine/render/gl/gl_vertex.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"

namespace facet::engine {

class GlSmallMeshBatch {
  public:
    // Meshes up to this many vertices are gathered.
    static constexpr size_t kMaxMeshVertices = 512;
    // A run is drawn once it holds this many vertices.
    static constexpr size_t kMaxRunVertices = 32768;

    GlSmallMeshBatch();
    ~GlSmallMeshBatch();
    GlSmallMeshBatch(const GlSmallMeshBatch&) = delete;
    GlSmallMeshBatch& operator=(const GlSmallMeshBatch&) = delete;

    static bool Accepts(const Mesh& mesh) {
        return mesh.vertices().size() <= kMaxMeshVertices && !mesh.indices().empty();
    }
    bool empty() const { return indices_.empty(); }
    size_t meshes() const { return meshes_; }
    size_t faces() const { return indices_.size() / 3; }
    bool full() const { return vertices_.size() + kMaxMeshVertices > kMaxRunVertices; }

    // Meshes of fewer vertices keep all their faces.
    static constexpr size_t kCulledFrom = 64;

    // The meshes added from now on leave out the faces that a camera of `viewProjection` sees
    // from the side `cull` hides (front faces wind clockwise on the screen). CullMode::Off, the
    // start, keeps them all.
    void CullFaces(const Mat4& viewProjection, CullMode cull);
    // Adds `mesh` placed by `objectToWorld` (false, nothing added: an index points past the
    // mesh's vertices).
    bool Add(const Mesh& mesh, const Mat4& objectToWorld);
    // Sends the run and draws it with the program in use, whose object transform must be the
    // identity; then starts a new run. Returns whether anything was drawn.
    bool Draw();
    // Drops the run without drawing it.
    void Clear();

  private:
    // A mesh's vertices as sent for one turn and size (the upper 3x3 of its transform), less the
    // move: the forty pens' tips are one mesh in two turns, placed eighty times a frame.
    struct Shape {
        const Mesh* mesh = nullptr;
        uint64_t version = 0;
        uint64_t runVersion = 0;
        std::array<float, 9> linear{};
        std::vector<GlVertex> vertices;
    };
    // Meshes of fewer vertices are worked out every time.
    static constexpr size_t kShapeKeptFrom = 64;

    // The shape kept for `mesh` under `objectToWorld` (made when missing), or null for a small
    // mesh.
    const Shape* ShapeOf(const Mesh& mesh, const Mat4& objectToWorld);

    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    std::vector<GlVertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t meshes_ = 0;
    Mat4 viewProjection_;
    CullMode cull_ = CullMode::Off;
    // A mesh's vertices in the world and on the screen (x and y over w, and w), and where each
    // went in the run (-1: not yet, or used by no face left in).
    std::vector<Vec3> world_;
    std::vector<float> clip_;
    std::vector<int64_t> placed_;
    std::array<Shape, 4> shapes_;
    size_t nextShape_ = 0;  // the one made anew next
};

}  // namespace facet::engine
