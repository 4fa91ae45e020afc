/*
 * Keeps a flag for each vertex and face that draws, to decide whether rewritten runs only add to
 * an image. A successful Reset must come first: it checks the layout and fills the two ascending
 * tables that FacesOf searches. Grow then looks at the old flags of the runs, clears them, and has
 * Mark set them again from the new positions. After a change in mesh size Grow refuses until the
 * next Reset.
 */
#include "engine/render/mesh_growth.h"

#include <algorithm>

namespace facet::engine {

bool MeshGrowth::Reset(const Mesh& mesh) {
    // Stays false through the early returns below, so Grow cannot use half-filled tables.
    ready_ = false;
    const auto& indices = mesh.indices();
    const size_t vertices = mesh.vertices().size();
    const size_t faces = indices.size() / 3;
    lowest_.resize(faces);
    highestSoFar_.resize(faces);
    uint32_t highest = 0;
    for (size_t f = 0; f < faces; ++f) {
        uint32_t low = UINT32_MAX;
        for (size_t k = 0; k < 3; ++k) {
            const int32_t i = indices[3 * f + k];
            if (i < 0 || static_cast<size_t>(i) >= vertices)
                return false;
            low = std::min(low, static_cast<uint32_t>(i));
            highest = std::max(highest, static_cast<uint32_t>(i));
        }
        // FacesOf searches lowest_ by halves, which needs ascending values; highestSoFar_ ascends
        // by itself, being a running maximum.
        if (f > 0 && low < lowest_[f - 1])
            return false;
        lowest_[f] = low;
        highestSoFar_[f] = highest;
    }
    draws_.assign(vertices, 0);
    faceDraws_.assign(faces, 0);
    drawingFaces_ = 0;
    Mark(mesh, {0, faces * 3});
    ready_ = true;
    return true;
}

MeshGrowth::Faces MeshGrowth::FacesOf(Mesh::Run run) const {
    // The first face reaching the run, and the first lying wholly past it.
    const auto first = std::lower_bound(highestSoFar_.begin(), highestSoFar_.end(),
                                        static_cast<uint32_t>(run.begin)) -
                       highestSoFar_.begin();
    // For faces (0,1,2), (2,3,4), (5,6,7), lowest_ is {0, 2, 5} and highestSoFar_ is {2, 4, 7}.
    // Run [3, 5) gives first 1 and end 2, so indices 3 to 5 are returned.
    const auto end =
        std::lower_bound(lowest_.begin(), lowest_.end(), static_cast<uint32_t>(run.end)) -
        lowest_.begin();
    if (end <= first)
        return {};
    return {static_cast<size_t>(first) * 3, static_cast<size_t>(end - first) * 3};
}

void MeshGrowth::Mark(const Mesh& mesh, Faces faces) {
    const auto& indices = mesh.indices();
    const auto& positions = mesh.vertices();
    const size_t end = std::min(faces.first + faces.count, indices.size());
    for (size_t i = faces.first; i + 3 <= end; i += 3) {
        // Corners are used unchecked, relying on Reset having tested the same indices.
        const auto a = static_cast<size_t>(indices[i]);
        const auto b = static_cast<size_t>(indices[i + 1]);
        const auto c = static_cast<size_t>(indices[i + 2]);
        if (positions[a] == positions[b] && positions[b] == positions[c])
            continue;  // collapsed: covers no pixel
        draws_[a] = draws_[b] = draws_[c] = 1;
        uint8_t& face = faceDraws_[i / 3];
        // Counts a face only when its flag turns on, so overlapping runs do not count it twice.
        drawingFaces_ += face == 0 ? 1 : 0;
        face = 1;
    }
}

bool MeshGrowth::Grow(const Mesh& mesh, std::span<const Mesh::Run> runs) {
    if (!ready_)
        return false;
    if (mesh.vertices().size() != draws_.size() || mesh.indices().size() / 3 != lowest_.size()) {
        ready_ = false;
        return false;
    }
    bool grew = true;
    for (const Mesh::Run& run : runs) {
        const size_t end = std::min(run.end, draws_.size());
        if (run.begin >= end)
            continue;
        const auto drew = draws_.begin() + static_cast<std::ptrdiff_t>(run.begin);
        const auto stop = draws_.begin() + static_cast<std::ptrdiff_t>(end);
        // Once grew is false the search is skipped, but the clearing below still runs for every
        // remaining run, keeping the flags current.
        grew = grew && std::find(drew, stop, uint8_t{1}) == stop;
        std::fill(drew, stop, uint8_t{0});
        const Faces faces = FacesOf(run);
        for (size_t f = faces.first / 3; f < (faces.first + faces.count) / 3; ++f) {
            // Subtracts 0 for a face that an earlier run already cleared.
            drawingFaces_ -= faceDraws_[f];
            faceDraws_[f] = 0;
        }
    }
    // Marked after all runs are cleared, so a face shared by two runs is seen whole.
    for (const Mesh::Run& run : runs)
        Mark(mesh, FacesOf(run));
    return grew;
}

}  // namespace facet::engine
