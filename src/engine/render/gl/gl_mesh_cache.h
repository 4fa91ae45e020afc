#pragma once
// GPU copies of meshes, keyed by the mesh and refreshed only when the mesh's version moved on;
// a merged mesh whose vertices were rewritten in runs gets only those runs. Meshes marked dynamic
// live in stream buffers that are orphaned on every rewrite; the others in static buffers. Copies
// nobody drew for a while are freed, which also drops those of meshes that no longer exist (their
// versions are never seen again, so a reused address cannot match).

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_vertex.h"
#include "engine/render/mesh.h"
#include "engine/render/render_stats.h"

namespace facet::engine {

class GlMeshCache {
  public:
    struct Entry {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizeiptr vboBytes = 0;
        GLsizeiptr iboBytes = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        uint64_t runVersion = 0;
        uint64_t lastUsedFrame = 0;
        bool valid = false;  // false: the mesh's indices point past its vertices
        // When the whole mesh went last, on the cache's count of sendings (sendCount()), and
        // the last runs sent, so that a kept image of the mesh (gl_view_cache.h) learns what
        // changed since it was made.
        uint64_t wholeSent = 0;
        uint64_t forgottenSent = 0;  // the newest run dropped from the record
        struct SentRun {
            uint64_t sent = 0;
            Mesh::Run run;
        };
        std::vector<SentRun> recentRuns;  // oldest first
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The current GPU copy of `mesh`, uploaded first if it changed.
    const Entry& Get(const Mesh& mesh, uint64_t frame, RenderStats& stats);
    // The runs of `e` sent after its count stood at `since`; false when the whole mesh went
    // since then or the record of runs does not reach back so far.
    static bool RunsSince(const Entry& e, uint64_t since, std::vector<Mesh::Run>& runs);
    // Sendings of whole meshes and runs so far: what a later RunsSince looks back to.
    uint64_t sendCount() const { return sendCount_; }
    // Frees copies unused for `maxIdleFrames`.
    void Evict(uint64_t frame, uint64_t maxIdleFrames);
    size_t size() const { return entries_.size(); }

  private:
    void Upload(const Mesh& mesh, Entry& e);
    void UploadRuns(const Mesh& mesh, Entry& e, RenderStats& stats);
    void FillVertices(const Mesh& mesh, size_t begin, size_t end);

    using Vertex = GlVertex;
    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<Vertex> scratch_;
    std::vector<uint32_t> indexScratch_;
    uint64_t sendCount_ = 0;
};

}  // namespace facet::engine
