// Telling a merged mesh's runs that only add faces (a triangle appearing where its vertices
// were collapsed to a point) from runs that change what was drawn, and finding the faces of a
// run, which a renderer keeping an image of the mesh draws onto it.

#include "engine/render/mesh_growth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace facet::engine {
namespace {

constexpr size_t kRuns = 4;
constexpr size_t kVerticesPerPiece = 3;

// Four one-face pieces, each with its own three vertices; those not shown sit at the origin.
void Build(Mesh& mesh, const std::vector<bool>& shown, float lift = 0.0f) {
    std::vector<Vec3> v;
    std::vector<int32_t> indices;
    for (size_t i = 0; i < kRuns; ++i) {
        const auto x = static_cast<float>(i);
        const bool on = shown[i];
        v.push_back(on ? Vec3{x, lift, 0} : Vec3::Zero());
        v.push_back(on ? Vec3{x, 1 + lift, 0} : Vec3::Zero());
        v.push_back(on ? Vec3{x + 1, lift, 0} : Vec3::Zero());
        for (int32_t k = 0; k < 3; ++k)
            indices.push_back(static_cast<int32_t>(i * kVerticesPerPiece) + k);
    }
    mesh.SetVertices(v);
    mesh.SetIndices(indices);
}

Mesh::Run PieceRun(size_t piece) {
    return {piece * kVerticesPerPiece, (piece + 1) * kVerticesPerPiece};
}

TEST(MeshGrowthTest, RunsThatOnlyAddFacesAreToldFromRunsThatChangeDrawnOnes) {
    struct Case {
        std::string name;
        std::vector<bool> before;
        std::vector<bool> after;
        float lift;  // the shown pieces moved up by this much
        std::vector<size_t> rewritten;
        bool grew;
    } cases[] = {
        {"a hidden piece appears",
         {true, false, false, true},
         {true, true, false, true},
         0,
         {1},
         true},
        {"two appear at once",
         {false, false, false, false},
         {true, false, true, false},
         0,
         {0, 2},
         true},
        {"a hidden piece is rewritten, still hidden",
         {true, false, true, true},
         {true, false, true, true},
         0,
         {1},
         true},
        {"a shown piece moves",
         {true, true, false, false},
         {true, true, false, false},
         0.5f,
         {1},
         false},
        {"a shown piece hides",
         {true, true, false, false},
         {true, false, false, false},
         0,
         {1},
         false},
        {"one appears while a shown one moves",
         {true, false, false, false},
         {true, true, false, false},
         0.5f,
         {0, 1},
         false},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        Build(mesh, c.before);
        MeshGrowth growth;
        ASSERT_TRUE(growth.Reset(mesh)) << c.name;
        Build(mesh, c.after, c.lift);
        std::vector<Mesh::Run> runs;
        for (size_t piece : c.rewritten)
            runs.push_back(PieceRun(piece));
        EXPECT_EQ(growth.Grow(mesh, runs), c.grew) << c.name;
        EXPECT_EQ(growth.drawingFaces(),
                  static_cast<size_t>(std::count(c.after.begin(), c.after.end(), true)))
            << c.name;
        // What was just drawn counts as drawn from now on: rewriting it again is a change.
        if (c.grew && !c.rewritten.empty() && c.after[c.rewritten.front()]) {
            EXPECT_FALSE(growth.Grow(mesh, std::vector{PieceRun(c.rewritten.front())})) << c.name;
        }
    }
}

TEST(MeshGrowthTest, FindsTheFacesOfARun) {
    Mesh mesh;
    Build(mesh, {true, true, true, true});
    MeshGrowth growth;
    ASSERT_TRUE(growth.Reset(mesh));
    struct Case {
        Mesh::Run run;
        size_t first;
        size_t count;
    } cases[] = {
        {{3, 6}, 3, 3}, {{0, 12}, 0, 12}, {{4, 5}, 3, 3}, {{5, 7}, 3, 6}, {{12, 15}, 0, 0}};
    for (const Case& c : cases) {
        const MeshGrowth::Faces faces = growth.FacesOf(c.run);
        EXPECT_EQ(faces.first, c.first) << c.run.begin << ".." << c.run.end;
        EXPECT_EQ(faces.count, c.count) << c.run.begin << ".." << c.run.end;
    }
}

TEST(MeshGrowthTest, RefusesFacesOutOfVertexOrderAndIndicesPastTheVertices) {
    const Vec3 v[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 0, 0}};
    struct Case {
        std::string name;
        std::vector<int32_t> indices;
        bool ready;
    } cases[] = {
        {"in order", {0, 1, 2, 3, 4, 5}, true},
        {"the later face first", {3, 4, 5, 0, 1, 2}, false},
        {"an index past the vertices", {0, 1, 2, 3, 4, 9}, false},
        {"a negative index", {0, 1, -1}, false},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.SetVertices(v);
        mesh.SetIndices(c.indices);
        MeshGrowth growth;
        EXPECT_EQ(growth.Reset(mesh), c.ready) << c.name;
        EXPECT_EQ(growth.ready(), c.ready) << c.name;
    }
}

}  // namespace
}  // namespace facet::engine
