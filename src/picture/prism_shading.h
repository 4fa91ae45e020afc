#pragma once
// Normals, flatness and bounds of a picture triangle's prism, worked out from its known layout
// instead of the mesh's general pass over any index list. A large picture rewrites two thousand
// prisms as it loads, and the general pass spent most of its time on bookkeeping a prism does not
// need: which faces meet at each vertex is fixed. The results are those of
// Mesh::RecalculateNormals and Mesh::RecalculateBounds to the bit: the same sums in the same
// order, each distinct one normalised once.

#include <span>

#include "engine/core/vec3.h"
#include "engine/render/mesh.h"

namespace facet {

class PrismShading {
  public:
    PrismShading() = delete;

    static constexpr size_t kVertices = 18;

    // Sets the normals, flatness and bounds of `mesh`, whose vertices are `vertices` in the
    // prism layout of MeshUtils (front, back, then three side quads of four vertices).
    static void Apply(engine::Mesh& mesh, std::span<const engine::Vec3, kVertices> vertices);
};

}  // namespace facet
