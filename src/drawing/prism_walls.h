#pragma once
// The faces of a picture at rest that show from some side. Neighbouring prisms of a picture stand
// wall to wall along the edge their triangles share: those two walls lie inside the picture's
// solid, behind its front, back and outer walls from every side, so a picture that turns whole
// (the viewing turntable) need not have the software rasteriser set them up and shade them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vec3.h"

namespace facet {

class PrismWalls {
  public:
    // Where one prism's faces stand in a merged mesh.
    struct Run {
        size_t firstIndex = 0;
        size_t indexCount = 0;
    };
    // A prism's indices: its front and back face, then a wall of two faces for each edge.
    static constexpr size_t kPrismIndices = 24;
    static constexpr size_t kWallsFrom = 6;
    static constexpr size_t kWallIndices = 6;

    // `indices` without the walls that stand against a neighbour's prism on the edge their
    // triangles share, the order of the rest kept. Runs of another size than a prism's are kept
    // whole, and so are walls not standing upright; corners closer than kCornerGrid are one
    // (neighbours place a shared corner from their own centres).
    static void OuterFaces(std::span<const engine::Vec3> positions,
                           std::span<const int32_t> indices, std::span<const Run> prisms,
                           std::vector<int32_t>& out);

    static constexpr float kCornerGrid = 1.0f / 4096.0f;
};

}  // namespace facet
