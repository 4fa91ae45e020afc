/*
 * Builds and rewrites the prism and box meshes from fixed corner tables. The Create functions set
 * the triangle indices once, over vertices that all lie at the origin; the Update functions
 * replace only vertex data, so they need a mesh made by the matching Create function. Each update
 * first brings its corners into clockwise order, then spreads them over the face vertices through
 * a table, in scratch arrays that both kinds of function overwrite.
 */
#include "picture/mesh_utils.h"

#include <array>
#include <cstdint>

#include "picture/prism_shading.h"
#include "picture/utils_geometry.h"

namespace facet {

using engine::Color;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace {

// Two triangles of 3 vertices and three side quads of 4 give 18; their 2 + 3 x 2 = 8 triangles
// give 24 indices. These sizes, the corner table and the index table must change together.
constexpr size_t kPrismVertices = 18;
constexpr size_t kPrismIndices = 24;
// Six quads of 4 vertices, each drawn as two triangles: 24 vertices and 36 indices. Corners are
// repeated per face so that each face can have normals of its own.
constexpr size_t kBoxVertices = 24;
constexpr size_t kBoxIndices = 36;

// Shared by every caller on the main thread; the mesh copies them when they are handed over.
std::array<Vec3, kPrismVertices> _tmpVertices;
std::array<Color, kPrismVertices> _tmpColors;
std::array<int32_t, kPrismIndices> _tmpTriangles;
std::array<Vec2, kPrismVertices> _tmpUVs;
std::array<Vec3, kBoxVertices> _tmpVertices2;
std::array<Color, kBoxVertices> _tmpColors2;
std::array<int32_t, kBoxIndices> _tmpTriangles2;

// Front P, Q, R; back R2, Q2, P2; then the side quads P-Q, Q-R, R-P.
constexpr std::array<int32_t, kPrismIndices> kPrismTriangles = {
    0, 1, 2, 5, 4, 3, 6, 7, 8, 8, 9, 6, 10, 11, 12, 12, 13, 10, 14, 15, 16, 16, 17, 14};

// Which of P, Q, R (0..2 front, 3..5 back) stands at each of the 18 prism vertices.
constexpr std::array<int, kPrismVertices> kPrismCorner = {0, 1, 2, 3, 4, 5, 0, 3, 4,
                                                          1, 2, 1, 4, 5, 0, 2, 5, 3};

// Which of F0..F3 (0..3) and B0..B3 (4..7) stands at each of the 24 box vertices.
constexpr std::array<int, kBoxVertices> kBoxCorner = {
    0, 1, 2, 3,  // front, at z
    0, 4, 5, 1,  // side C0-C1
    0, 3, 7, 4,  // side C3-C0
    3, 2, 6, 7,  // side C2-C3
    2, 1, 5, 6,  // side C1-C2
    7, 6, 5, 4,  // back, at z2
};

}  // namespace

Mesh MeshUtils::CreateMeshForTriangle() {
    _tmpVertices.fill(Vec3{});
    _tmpUVs.fill(Vec2{});
    _tmpColors.fill(Color::White());
    // The indices stay valid for both windings, because the update reorders the corners and not
    // the triangles.
    _tmpTriangles = kPrismTriangles;
    Mesh mesh;
    mesh.SetVertices(_tmpVertices);
    mesh.SetUVs(_tmpUVs);
    mesh.SetColors(_tmpColors);
    mesh.SetIndices(_tmpTriangles);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

void MeshUtils::UpdateMeshForTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 a2, Vec3 b2, Vec3 c2,
                                      Vec2 aUV, Vec2 bUV, Vec2 cUV, Vec2 a2UV, Vec2 b2UV, Vec2 c2UV,
                                      Color color) {
    const bool clockwise = Utils::IsClockwise(a, b, c);
    // Swapping a with c reverses the winding. The back vertices and the texture coordinates below
    // are swapped in the same way, so each front corner keeps its own partner and its own
    // coordinates.
    const std::array<Vec3, 6> corners = clockwise ? std::array<Vec3, 6>{a, b, c, a2, b2, c2}
                                                  : std::array<Vec3, 6>{c, b, a, c2, b2, a2};
    const std::array<Vec2, 6> uvs = clockwise
                                        ? std::array<Vec2, 6>{aUV, bUV, cUV, a2UV, b2UV, c2UV}
                                        : std::array<Vec2, 6>{cUV, bUV, aUV, c2UV, b2UV, a2UV};
    // For example, vertex 7 has corner 3: it receives a2 and a2UV when the face is clockwise, c2
    // and c2UV otherwise.
    for (size_t i = 0; i < kPrismVertices; ++i) {
        const auto corner = static_cast<size_t>(kPrismCorner[i]);
        _tmpVertices[i] = corners[corner];
        _tmpUVs[i] = uvs[corner];
        _tmpColors[i] = color;
    }
    mesh.SetVertices(_tmpVertices);
    mesh.SetUVs(_tmpUVs);
    mesh.SetColors(_tmpColors);
    // Comes after the loop and the vertex upload because it works from the positions just written
    // to the scratch array.
    PrismShading::Apply(mesh, _tmpVertices);
}

void MeshUtils::UpdateMeshForTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 a2, Vec3 b2, Vec3 c2,
                                      Color color) {
    // The zero coordinates are written too, so this overload overwrites texture coordinates set by
    // an earlier update.
    UpdateMeshForTriangle(mesh, a, b, c, a2, b2, c2, Vec2{}, Vec2{}, Vec2{}, Vec2{}, Vec2{}, Vec2{},
                          color);
}

Mesh MeshUtils::CreateMeshForRectangle() {
    _tmpVertices2.fill(Vec3{});
    _tmpColors2.fill(Color::White());
    // Each quad is split along the diagonal from its first to its third vertex. Quad 2 starts at
    // vertex 8 and index slot 12 and gets 8, 9, 10, 10, 11, 8.
    for (int32_t quad = 0; quad < 6; ++quad) {
        const int32_t first = quad * 4;
        const auto at = static_cast<size_t>(quad) * 6;
        _tmpTriangles2[at + 0] = first;
        _tmpTriangles2[at + 1] = first + 1;
        _tmpTriangles2[at + 2] = first + 2;
        _tmpTriangles2[at + 3] = first + 2;
        _tmpTriangles2[at + 4] = first + 3;
        _tmpTriangles2[at + 5] = first;
    }
    Mesh mesh;
    mesh.SetVertices(_tmpVertices2);
    mesh.SetColors(_tmpColors2);
    mesh.SetIndices(_tmpTriangles2);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.MarkDynamic();
    return mesh;
}

void MeshUtils::UpdateMeshForRectangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, float z,
                                       float z2, Color color) {
    // Reversing the whole order turns a counter-clockwise quad clockwise while neighbours stay
    // neighbours, which the side faces in the corner table rely on.
    const std::array<Vec2, 4> quad = Utils::IsClockwise(a, b, c, d)
                                         ? std::array<Vec2, 4>{a, b, c, d}
                                         : std::array<Vec2, 4>{d, c, b, a};
    // Entries 0 to 3 are the front corners and 4 to 7 the same corners at z2, so corner i + 4 lies
    // behind corner i. Box vertex 5 has corner 4 and so gets quad[0] at z2.
    const std::array<Vec3, 8> corners = {Vec3{quad[0], z},  Vec3{quad[1], z},  Vec3{quad[2], z},
                                         Vec3{quad[3], z},  Vec3{quad[0], z2}, Vec3{quad[1], z2},
                                         Vec3{quad[2], z2}, Vec3{quad[3], z2}};
    for (size_t i = 0; i < kBoxVertices; ++i) {
        _tmpVertices2[i] = corners[static_cast<size_t>(kBoxCorner[i])];
        _tmpColors2[i] = color;
    }
    mesh.SetVertices(_tmpVertices2);
    mesh.SetColors(_tmpColors2);
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
}

}  // namespace facet
