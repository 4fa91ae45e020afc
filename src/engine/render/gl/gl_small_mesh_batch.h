#pragma once
// Small meshes drawn one after another with the same material and program (the pens' strokes
// and markers: a few hundred meshes of a few dozen vertices each) are gathered into one stream
// buffer, placed in world space on the CPU, and drawn with one call when the run ends. Each draw
// of a small mesh costs the software rasteriser far more in set-up than its vertices cost to
// transform here. Draw order is kept: the run is drawn before anything else is.

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/core/mat4.h"
#include "engine/render/gl/gl_vertex.h"
#include "engine/render/mesh.h"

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
    bool full() const { return vertices_.size() + kMaxMeshVertices > kMaxRunVertices; }

    // Adds `mesh` placed by `objectToWorld` (false, nothing added: an index points past the
    // mesh's vertices).
    bool Add(const Mesh& mesh, const Mat4& objectToWorld);
    // Sends the run and draws it with the program in use, whose object transform must be the
    // identity; then starts a new run. Returns whether anything was drawn.
    bool Draw();
    // Drops the run without drawing it.
    void Clear();

  private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    std::vector<GlVertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t meshes_ = 0;
};

}  // namespace facet::engine
