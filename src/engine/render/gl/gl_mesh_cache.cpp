#include "engine/render/gl/gl_mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/gl/gl_helpers.h"

namespace facet::engine {
namespace {

// Runs kept for a kept image that looks back; a frame sends a few, a picture filling in fast
// a few dozen.
constexpr size_t kRecentRuns = 256;

// Scratch space kept between sendings, in vertices or indices: what the pens and a frame's runs
// need. A whole picture's (megabytes for a big one) is sent once and would otherwise stay held
// here beside the driver's copy for good.
constexpr size_t kKeptScratchItems = 16384;

template <typename T>
void ReleaseIfLarge(std::vector<T>& scratch) {
    if (scratch.capacity() > kKeptScratchItems)
        std::vector<T>().swap(scratch);
}

void FreeEntry(GlMeshCache::Entry& e) {
    if (e.vao)
        glDeleteVertexArrays(1, &e.vao);
    if (e.vbo)
        glDeleteBuffers(1, &e.vbo);
    if (e.ibo)
        glDeleteBuffers(1, &e.ibo);
    e = {};
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : entries_)
        FreeEntry(e);
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, uint64_t frame, RenderStats& stats) {
    Entry& e = entries_[&mesh];
    e.lastUsedFrame = frame;
    if (e.vao == 0 || e.version != mesh.version()) {
        mesh.TakeChangedRuns();  // the whole mesh goes now
        Upload(mesh, e);
        e.version = mesh.version();
        e.runVersion = mesh.runVersion();
        e.wholeSent = ++sendCount_;
        e.recentRuns.clear();
        stats.CountMeshUpload();
    } else if (e.runVersion != mesh.runVersion()) {
        UploadRuns(mesh, e, stats);
        e.runVersion = mesh.runVersion();
    }
    return e;
}

void GlMeshCache::FillVertices(const Mesh& mesh, size_t begin, size_t end) {
    const auto& verts = mesh.vertices();
    const auto& normals = mesh.normals();
    scratch_.resize(end - begin);
    for (size_t i = begin; i < end; ++i) {
        Vertex& v = scratch_[i - begin];
        v.position[0] = verts[i].x;
        v.position[1] = verts[i].y;
        v.position[2] = verts[i].z;
        const Vec3 nr = i < normals.size() ? normals[i] : Vec3{0.0f, 0.0f, -1.0f};
        v.normal[0] = nr.x;
        v.normal[1] = nr.y;
        v.normal[2] = nr.z;
        SetGlVertexPaint(v, mesh, i);
    }
}

void GlMeshCache::UploadRuns(const Mesh& mesh, Entry& e, RenderStats& stats) {
    const size_t n = mesh.vertices().size();
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    for (const Mesh::Run& run : mesh.TakeChangedRuns()) {
        const size_t end = std::min(run.end, n);
        if (run.begin >= end)
            continue;
        FillVertices(mesh, run.begin, end);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(run.begin * sizeof(Vertex)),
                        static_cast<GLsizeiptr>((end - run.begin) * sizeof(Vertex)),
                        scratch_.data());
        stats.CountVertexRunUpload();
        if (e.recentRuns.size() >= kRecentRuns) {
            const auto dropped =
                e.recentRuns.begin() + static_cast<std::ptrdiff_t>(kRecentRuns / 2);
            e.forgottenSent = (dropped - 1)->sent;
            e.recentRuns.erase(e.recentRuns.begin(), dropped);
        }
        e.recentRuns.push_back({++sendCount_, {run.begin, end}});
    }
    ReleaseIfLarge(scratch_);
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    const auto& indices = mesh.indices();
    const size_t n = mesh.vertices().size();

    // A bad index would make the GPU read past the buffer: refuse the whole mesh instead.
    e.valid = true;
    indexScratch_.resize(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= n) {
            if (e.valid)
                Log::Error("mesh with {} vertices has index {} at position {}; not drawn", n,
                           indices[i], i);
            e.valid = false;
            break;
        }
        indexScratch_[i] = static_cast<uint32_t>(indices[i]);
    }

    FillVertices(mesh, 0, n);

    if (e.vao == 0) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        SetGlVertexLayout();
    } else {
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    }

    const GLenum usage = mesh.isDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const auto vboBytes = static_cast<GLsizeiptr>(n * sizeof(Vertex));
    const auto iboBytes = static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t));
    // Same size and static: rewrite in place. Otherwise (re)allocate, which for a stream buffer
    // also lets the driver hand out fresh memory instead of waiting on the last frame's draw.
    if (vboBytes == e.vboBytes && !mesh.isDynamic()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vboBytes, scratch_.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, vboBytes, scratch_.data(), usage);
        e.vboBytes = vboBytes;
    }
    if (iboBytes == e.iboBytes && !mesh.isDynamic()) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, iboBytes, indexScratch_.data());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, iboBytes, indexScratch_.data(), usage);
        e.iboBytes = iboBytes;
    }
    e.indexCount = e.valid ? static_cast<GLsizei>(indexScratch_.size()) : 0;
    glBindVertexArray(0);
    ReleaseIfLarge(scratch_);
    ReleaseIfLarge(indexScratch_);
}

bool GlMeshCache::RunsSince(const Entry& e, uint64_t since, std::vector<Mesh::Run>& runs) {
    runs.clear();
    if (e.wholeSent > since || e.forgottenSent > since)
        return false;
    for (const Entry::SentRun& r : e.recentRuns)
        if (r.sent > since)
            runs.push_back(r.run);
    return true;
}

void GlMeshCache::Evict(uint64_t frame, uint64_t maxIdleFrames) {
    gl::EvictIdle(entries_, frame, maxIdleFrames, FreeEntry);
}

}  // namespace facet::engine
