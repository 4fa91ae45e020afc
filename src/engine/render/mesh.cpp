/*
 * Stores vertex data and records its changes in two ways. The whole-array setters take a new
 * version_, which makes an uploaded copy stale, while SetVertexRun writes in place, raises
 * runVersion_ and queues the range in changedRuns_ until TakeChangedRuns empties it. Bounds and
 * normals are not derived by the setters: RecalculateBounds needs the positions in place, and
 * RecalculateNormals the indices as well. layeredVertices_ follows layerAlphas_ so that asking
 * whether the layer shows needs no scan.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace facet::engine {
namespace {

// Past this many separate runs a frame's changes are sent as one span (fewer, larger copies).
constexpr size_t kMaxChangedRuns = 64;

size_t CountLayered(std::span<const float> alphas) {
    return static_cast<size_t>(
        std::count_if(alphas.begin(), alphas.end(), [](float a) { return a > 0.0f; }));
}

}  // namespace

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    version_ = NextContentVersion();
}

void Mesh::SetUVs(std::span<const Vec2> uvs) {
    uvs_.assign(uvs.begin(), uvs.end());
    version_ = NextContentVersion();
}

void Mesh::SetColors(std::span<const Color> colors) {
    colors_.assign(colors.begin(), colors.end());
    version_ = NextContentVersion();
}

void Mesh::SetIndices(std::span<const int32_t> indices) {
    indices_.assign(indices.begin(), indices.end());
    version_ = NextContentVersion();
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
    normals_.assign(normals.begin(), normals.end());
    version_ = NextContentVersion();
}

void Mesh::SetLayerAlphas(std::span<const float> alphas) {
    layerAlphas_.assign(alphas.begin(), alphas.end());
    layeredVertices_ = CountLayered(alphas);
    version_ = NextContentVersion();
}

void Mesh::SetVertexRun(size_t first, const VertexRun& run) {
    const size_t count = run.positions.size();
    // An empty run, or one whose arrays differ in length, is ignored as a whole: no data is
    // written and no version moves.
    if (count == 0 || run.normals.size() != count || run.colors.size() != count ||
        run.uvs.size() != count || run.layerAlphas.size() != count)
        return;
    const size_t end = first + count;
    // Each array must already reach the end of the run, because the copies below overwrite
    // elements and do not grow storage.
    if (end > vertices_.size() || end > normals_.size() || end > colors_.size() ||
        end > uvs_.size() || end > layerAlphas_.size())
        return;
    std::copy(run.positions.begin(), run.positions.end(), vertices_.begin() + first);
    std::copy(run.normals.begin(), run.normals.end(), normals_.begin() + first);
    std::copy(run.colors.begin(), run.colors.end(), colors_.begin() + first);
    std::copy(run.uvs.begin(), run.uvs.end(), uvs_.begin() + first);
    const auto old = std::span<const float>(layerAlphas_).subspan(first, count);
    // The old strengths are counted before the copy because `old` views the storage about to be
    // overwritten. Replacing {0, 1, 1} by {0, 0, 1} takes 2 off the total and adds 1 back.
    layeredVertices_ -= CountLayered(old);
    std::copy(run.layerAlphas.begin(), run.layerAlphas.end(), layerAlphas_.begin() + first);
    layeredVertices_ += CountLayered(run.layerAlphas);
    ++runVersion_;
    // Most frames change a few neighbouring objects: extend the last run when this one follows it.
    if (!changedRuns_.empty() && changedRuns_.back().end == first) {
        // A run [4, 8) sent right after [0, 4) leaves the single entry [0, 8).
        changedRuns_.back().end = end;
        return;
    }
    if (changedRuns_.size() >= kMaxChangedRuns) {
        Run all{changedRuns_.front().begin, changedRuns_.front().end};
        // Runs are queued in call order, not by position, so the span needs the lowest begin and
        // highest end of them all. It may also cover untouched vertices, which are then just sent
        // again.
        for (const Run& r : changedRuns_) {
            all.begin = std::min(all.begin, r.begin);
            all.end = std::max(all.end, r.end);
        }
        changedRuns_.assign(1, all);
    }
    changedRuns_.push_back({first, end});
}

std::vector<Mesh::Run> Mesh::TakeChangedRuns() const {
    std::vector<Run> runs;
    // The swap empties the mesh's own list, so each run is handed out once; changedRuns_ is
    // mutable to allow this in a const method.
    runs.swap(changedRuns_);
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.begin < b.begin; });
    size_t kept = 0;
    for (const Run& r : runs) {
        // Sorted by begin, a run can only join the last one kept. [8, 12), [0, 4), [4, 6) come out
        // as [0, 6), [8, 12). The larger end is taken because a run may lie wholly inside the one
        // before, as [2, 5) does in [0, 10).
        if (kept > 0 && r.begin <= runs[kept - 1].end)
            runs[kept - 1].end = std::max(runs[kept - 1].end, r.end);
        else
            runs[kept++] = r;
    }
    runs.resize(kept);
    return runs;
}

void Mesh::Clear() {
    vertices_.clear();
    layerAlphas_.clear();
    layeredVertices_ = 0;
    // Waiting runs refer to vertices that no longer exist.
    changedRuns_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    normals_.clear();
    bounds_ = {};
    version_ = NextContentVersion();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vec3 mn = vertices_.front();
    Vec3 mx = mn;
    for (const Vec3& v : vertices_) {
        mn = Vec3::Min(mn, v);
        mx = Vec3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vec3{});
    const size_t n = vertices_.size();
    // The first face seen at each vertex, to tell whether faces turned other ways share it.
    thread_local std::vector<Vec3> firstFace;
    // The buffer outlives the call on its thread, so what an earlier mesh left must be wiped.
    firstFace.assign(n, Vec3{});
    bool flat = true;
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const auto ia = static_cast<size_t>(indices_[i]);
        const auto ib = static_cast<size_t>(indices_[i + 1]);
        const auto ic = static_cast<size_t>(indices_[i + 2]);
        // A negative index becomes a huge size_t, so this one comparison skips faces with indices
        // out of range at either end.
        if (ia >= n || ib >= n || ic >= n)
            continue;
        // Normalised before it is summed, so a large triangle weighs no more at a shared vertex
        // than a small one.
        const Vec3 face =
            Vec3::Cross(vertices_[ib] - vertices_[ia], vertices_[ic] - vertices_[ia]).Normalized();
        normals_[ia] += face;
        normals_[ib] += face;
        normals_[ic] += face;
        if (face.SqrMagnitude() == 0.0f)
            continue;  // a collapsed face has no direction to disagree with
        // A zero vector in firstFace means no face seen yet, which is why collapsed faces must be
        // skipped before this. Later faces are compared with the first only; a dot product under
        // 0.9999, about 0.8 degrees apart, makes the mesh not flat.
        for (const size_t v : {ia, ib, ic}) {
            if (firstFace[v].SqrMagnitude() == 0.0f)
                firstFace[v] = face;
            else if (Vec3::Dot(firstFace[v], face) < kSameFaceDirection)
                flat = false;
        }
    }
    flatShaded_ = flat;
    for (Vec3& nrm : normals_)
        nrm = nrm.Normalized();
    version_ = NextContentVersion();
}

}  // namespace facet::engine
