// The prism's own shading against the mesh's general pass, on prisms the catalogue never holds:
// slivers, collapsed faces, no depth, signed zeros, huge and tiny coordinates, no numbers.

#include "picture/prism_shading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/random.h"
#include "picture/mesh_utils.h"

namespace facet {
namespace {

using engine::Mesh;
using engine::Vec3;

// Compares bytes instead of using ==, which would take 0.0 and -0.0 as equal and would never find
// two NaNs equal. The signed zero and NaN cases depend on this.
bool SameBits(const void* a, const void* b, size_t bytes) {
    return std::memcmp(a, b, bytes) == 0;
}

// Builds the prism a, b, c in front of a2, b2, c2 and checks it against the general pass.
void ExpectShadedAsTheGeneralPass(const char* what, Vec3 a, Vec3 b, Vec3 c, Vec3 a2, Vec3 b2,
                                  Vec3 c2) {
    Mesh prism = MeshUtils::CreateMeshForTriangle();
    MeshUtils::UpdateMeshForTriangle(prism, a, b, c, a2, b2, c2, engine::Color::White());
    // The copy is taken after the update, so both meshes hold the same vertices and differ only in
    // which code computes the bounds and normals.
    Mesh general = prism;
    general.RecalculateBounds();
    general.RecalculateNormals();
    // An assertion that ends this helper on a mismatch, so the byte comparison below cannot read
    // past the shorter array.
    ASSERT_EQ(prism.normals().size(), general.normals().size()) << what;
    EXPECT_TRUE(SameBits(prism.normals().data(), general.normals().data(),
                         general.normals().size() * sizeof(Vec3)))
        << what << ": normals";
    EXPECT_EQ(prism.flatShaded(), general.flatShaded()) << what << ": flatness";
    EXPECT_TRUE(SameBits(&prism.bounds(), &general.bounds(), sizeof(engine::Bounds)))
        << what << ": bounds";
}

TEST(PrismShading, OddPrismsAreShadedAsTheGeneralPassShadesThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vec3 depth{0, 0, 2};
    struct Case {
        const char* what;
        Vec3 a, b, c;
        // Added to all three front corners to get the back ones, so the two faces of a listed
        // prism have the same shape.
        Vec3 toBack;
    };
    // The extremes aim at the limits of float: a product of two coordinates near 3e37 overflows to
    // infinity, and one of two near 3e-30 underflows to zero.
    const Case cases[] = {
        {"clockwise", {0, 0, -1}, {0, 4, -1}, {3, 0, -1}, depth},
        {"counter-clockwise", {3, 0, -1}, {0, 4, -1}, {0, 0, -1}, depth},
        {"a sliver", {0, 0, -1}, {100, 0.001f, -1}, {50, 0.0005f, -1}, depth},
        {"corners on a line", {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, depth},
        {"all corners in one point", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, depth},
        {"no depth", {0, 0, 0}, {0, 4, 0}, {3, 0, 0}, {0, 0, 0}},
        {"signed zeros", {-0.0f, -0.0f, -0.0f}, {-0.0f, 4, -0.0f}, {3, -0.0f, -0.0f}, depth},
        {"a hair deep", {0, 0, 0}, {0, 4, 0}, {3, 0, 0}, {0, 0, 1e-7f}},
        {"a tilted back", {0, 0, -1}, {0, 4, -1}, {3, 0, -1}, {0.5f, -0.25f, 2}},
        {"huge", {-3e37f, 0, 0}, {0, 3e37f, 0}, {3e37f, 0, 0}, {0, 0, 3e37f}},
        {"tiny", {0, 0, 0}, {0, 4e-30f, 0}, {3e-30f, 0, 0}, {0, 0, 1e-30f}},
        {"no number", {nan, 0, 0}, {0, 4, 0}, {3, 0, 0}, depth},
        {"endless", {0, 0, 0}, {0, inf, 0}, {3, 0, 0}, depth},
    };
    for (const Case& k : cases)
        ExpectShadedAsTheGeneralPass(k.what, k.a, k.b, k.c, k.a + k.toBack, k.b + k.toBack,
                                     k.c + k.toBack);

    // And many ordinary prisms with their backs pushed about, where side quads bend.
    engine::Random random(11);
    const auto point = [&random] {
        return Vec3{random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f),
                    random.Range(-5.0f, 5.0f)};
    };
    // Each back corner gets its own shift, so the four corners of a side need not lie in one
    // plane. The z part is at least 1, which keeps every back corner behind its own front corner.
    const auto nudge = [&random] {
        return Vec3{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(1.0f, 3.0f)};
    };
    for (int i = 0; i < 2000; ++i) {
        const Vec3 a = point(), b = point(), c = point();
        // The order in which the three nudge() arguments are evaluated is up to the compiler, so
        // the corners may swap shifts between builds. The check still holds, since both meshes are
        // made from the same corners.
        ExpectShadedAsTheGeneralPass("random", a, b, c, a + nudge(), b + nudge(), c + nudge());
    }
}

}  // namespace
}  // namespace facet
