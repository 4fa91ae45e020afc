/*
 * Checks the vertex layout of two solid meshes, a prism of 18 vertices for a triangle and a box of
 * 24 for a rectangle. A Create call makes a white mesh with all its vertices at the origin and its
 * index list already final. An Update call then writes positions and colours into that mesh, and
 * for the prism UVs as well. Layout tables map each mesh vertex to the corner it must equal, and
 * corners are passed in both winding orders to show that the stored order does not depend on the
 * caller.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "picture/mesh_utils.h"
#include "picture/utils_geometry.h"

namespace facet {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

// Vertices 0 to 2 are the front and 3 to 5 the back, listed as 5, 4, 3 so that it faces the other
// way. Each following group of four (6, 10 and 14 onward) is a side quad k..k+3, cut into k, k+1,
// k+2 and k+2, k+3, k.
const std::vector<int32_t> kPrismIndices = {0,  1,  2,  5,  4,  3,  6,  7,  8,  8,  9,  6,
                                            10, 11, 12, 12, 13, 10, 14, 15, 16, 16, 17, 14};

// Which corner (P, Q, R front; 3, 4, 5 for P2, Q2, R2 behind) stands at each prism vertex.
const std::array<int, 18> kPrismLayout = {0, 1, 2, 3, 4, 5, 0, 3, 4, 1, 2, 1, 4, 5, 0, 2, 5, 3};

TEST(MeshUtilsPrism, NewPrismIsWhiteAtTheOrigin) {
    const Mesh mesh = MeshUtils::CreateMeshForTriangle();
    EXPECT_EQ(mesh.vertices(), std::vector<Vec3>(18));
    EXPECT_EQ(mesh.uvs(), std::vector<Vec2>(18));
    EXPECT_EQ(mesh.colors(), std::vector<Color>(18, Color::White()));
    EXPECT_EQ(mesh.indices(), kPrismIndices);
    EXPECT_EQ(mesh.normals().size(), 18u);
    EXPECT_FALSE(mesh.isDynamic());
}

TEST(MeshUtilsPrism, VerticesAndUVsFollowTheLayoutWithCounterClockwiseSwapped) {
    const Vec3 a{0, 0, -1}, b{0, 4, -1}, c{3, 0, -1};  // clockwise
    const Vec3 a2{0, 0, 1}, b2{0, 4, 1}, c2{3, 0, 1};
    const Vec2 uv[6] = {{0.1f, 0}, {0.2f, 0}, {0.3f, 0}, {0.4f, 0}, {0.5f, 0}, {0.6f, 0}};
    const Color color{0.2f, 0.4f, 0.6f, 1.0f};
    struct Case {
        const char* name;
        std::array<Vec3, 6> in;
        std::array<Vec2, 6> inUV;
        // The corners expected in the roles P, Q, R, P2, Q2, R2 once the update has settled the
        // winding. For counter-clockwise input the first and third corners change places on both
        // faces, and their UVs must move with them.
        std::array<Vec3, 6> pqr;
        std::array<Vec2, 6> pqrUV;
    };
    const Case cases[] = {
        {"clockwise",
         {a, b, c, a2, b2, c2},
         {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]},
         {a, b, c, a2, b2, c2},
         {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]}},
        {"counter-clockwise",
         {c, b, a, c2, b2, a2},
         {uv[2], uv[1], uv[0], uv[5], uv[4], uv[3]},
         {a, b, c, a2, b2, c2},
         {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]}},
        // Collinear points sum to exactly 0 and count as counter-clockwise.
        {"degenerate",
         {Vec3{0, 0, 0}, Vec3{1, 1, 0}, Vec3{2, 2, 0}, a2, b2, c2},
         {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]},
         {Vec3{2, 2, 0}, Vec3{1, 1, 0}, Vec3{0, 0, 0}, c2, b2, a2},
         {uv[2], uv[1], uv[0], uv[5], uv[4], uv[3]}},
    };
    for (const Case& k : cases) {
        Mesh mesh = MeshUtils::CreateMeshForTriangle();
        // Taken before the update, so that the last check can tell an in-place rewrite from a
        // reallocation.
        const Vec3* before = mesh.vertices().data();
        MeshUtils::UpdateMeshForTriangle(mesh, k.in[0], k.in[1], k.in[2], k.in[3], k.in[4], k.in[5],
                                         k.inUV[0], k.inUV[1], k.inUV[2], k.inUV[3], k.inUV[4],
                                         k.inUV[5], color);
        for (size_t i = 0; i < 18; ++i) {
            // For example, vertex 7 has layout entry 3 and must equal P2. Each corner appears
            // three times, once for each face that meets there, so faces need not share normals.
            const auto corner = static_cast<size_t>(kPrismLayout[i]);
            EXPECT_EQ(mesh.vertices()[i], k.pqr[corner]) << k.name << " vertex " << i;
            EXPECT_EQ(mesh.uvs()[i], k.pqrUV[corner]) << k.name << " uv " << i;
            EXPECT_EQ(mesh.colors()[i], color);
        }
        EXPECT_EQ(mesh.indices(), kPrismIndices) << "the index list is kept from creation";
        EXPECT_EQ(mesh.vertices().data(), before) << "rewriting reuses the mesh's storage";
    }
}

TEST(MeshUtilsPrism, FrontFaceWindsTheSameWhicheverWayItIsGiven) {
    const Vec3 a{1, 1, -1}, b{2, 5, -1}, c{6, 2, -1};
    std::vector<Vec3> normals;
    for (const bool reversed : {false, true}) {
        Mesh mesh = MeshUtils::CreateMeshForTriangle();
        // Moves the back face from z = -1 to z = 1, which is where the upper z bound below comes
        // from.
        const Vec3 d{0, 0, 2};
        if (reversed)
            MeshUtils::UpdateMeshForTriangle(mesh, c, b, a, c + d, b + d, a + d, Color::White());
        else
            MeshUtils::UpdateMeshForTriangle(mesh, a, b, c, a + d, b + d, c + d, Color::White());
        const auto& v = mesh.vertices();
        EXPECT_TRUE(Utils::IsClockwise(v[0], v[1], v[2]));
        // This call leaves out the UVs, and the mesh must then hold 18 zero UVs.
        EXPECT_EQ(mesh.uvs(), std::vector<Vec2>(18));
        normals.push_back(mesh.normals()[0]);
        EXPECT_EQ(mesh.bounds().min(), (Vec3{1, 1, -1}));
        EXPECT_EQ(mesh.bounds().max(), (Vec3{6, 5, 1}));
    }
    // The two passes give the same front normal, so the face does not turn away when the caller
    // reverses the corners.
    EXPECT_EQ(normals[0], normals[1]);
}

TEST(MeshUtilsBox, NewBoxIsDynamicWhiteWithoutUVs) {
    const Mesh mesh = MeshUtils::CreateMeshForRectangle();
    EXPECT_EQ(mesh.vertices(), std::vector<Vec3>(24));
    EXPECT_TRUE(mesh.uvs().empty());
    EXPECT_EQ(mesh.colors(), std::vector<Color>(24, Color::White()));
    EXPECT_TRUE(mesh.isDynamic());
    std::vector<int32_t> expected;
    // Six quads of four vertices each: quad 1 yields 4, 5, 6, 6, 7, 4.
    for (int32_t k = 0; k < 6; ++k) {
        for (int32_t i : {0, 1, 2, 2, 3, 0})
            expected.push_back(4 * k + i);
    }
    EXPECT_EQ(mesh.indices(), expected);
}

TEST(MeshUtilsBox, QuadsFollowTheLayoutWithCounterClockwiseReversed) {
    // Clockwise in the x-y plane with y up.
    const Vec2 p0{0, 0}, p1{0, 1}, p2{4, 1}, p3{4, 0};
    // F0..F3 are 0..3 at z, B0..B3 are 4..7 at z2.
    const std::array<int, 24> layout = {0, 1, 2, 3, 0, 4, 5, 1, 0, 3, 7, 4,
                                        3, 2, 6, 7, 2, 1, 5, 6, 7, 6, 5, 4};
    const Color color{1, 0, 0, 0.5f};
    for (const bool reversed : {false, true}) {
        Mesh mesh = MeshUtils::CreateMeshForRectangle();
        if (reversed)
            MeshUtils::UpdateMeshForRectangle(mesh, p3, p2, p1, p0, -0.5f, 0.25f, color);
        else
            MeshUtils::UpdateMeshForRectangle(mesh, p0, p1, p2, p3, -0.5f, 0.25f, color);
        const Vec2 corner[4] = {p0, p1, p2, p3};
        for (size_t i = 0; i < 24; ++i) {
            const auto k = static_cast<size_t>(layout[i]);
            // k % 4 picks the x-y corner and k < 4 the depth. Vertex 5 has layout entry 4, so it
            // is p0 at 0.25. Reversed input must land on the same corners, which takes a full
            // reversal of the four points and not a single swap.
            const Vec3 expected{corner[k % 4], k < 4 ? -0.5f : 0.25f};
            EXPECT_EQ(mesh.vertices()[i], expected) << "vertex " << i << " reversed " << reversed;
            EXPECT_EQ(mesh.colors()[i], color);
        }
        EXPECT_TRUE(mesh.uvs().empty());
        // The depth is 0.25 - (-0.5) = 0.75.
        EXPECT_EQ(mesh.bounds().size(), (Vec3{4, 1, 0.75f}));
    }
}

}  // namespace
}  // namespace facet
