/*
 * Builds a triangular prism from 18 vertices and 24 indices, after putting its corners in
 * clockwise order.
 */
#include "engine/render/primitives.h"

#include <array>
#include <utility>

namespace facet::engine {

void MakePrism(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, float depth, Color color) {
    // Positive: clockwise with x right and y up, as seen from negative z.
    const float s =
        (b.x - a.x) * (a.y + b.y) + (c.x - b.x) * (b.y + c.y) + (a.x - c.x) * (c.y + a.y);
    // Corners (0,0), (0,1), (1,0) give s = 1 and stay; in reverse they give -1 and are swapped.
    if (s <= 0.0f)
        std::swap(a, c);
    const Vec3 P{a, 0}, Q{b, 0}, R{c, 0}, P2{a, depth}, Q2{b, depth}, R2{c, depth};
    const std::array<Vec3, 18> v{P, Q, R, P2, Q2, R2, P, P2, Q2, Q, R, Q, Q2, R2, P, R, R2, P2};
    // Vertices 0-2 are the front, 3-5 the back, then four per side; the back runs 5, 4, 3 to face
    // outward.
    static constexpr std::array<int32_t, 24> kIndices{
        0, 1, 2, 5, 4, 3, 6, 7, 8, 8, 9, 6, 10, 11, 12, 12, 13, 10, 14, 15, 16, 16, 17, 14};
    std::array<Color, 18> colors;
    colors.fill(color);
    mesh.SetVertices(v);
    mesh.SetColors(colors);
    mesh.SetIndices(kIndices);
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
}

}  // namespace facet::engine
