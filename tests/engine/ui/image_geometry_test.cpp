#include "engine/ui/image_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace facet::engine {
namespace {

const Rect kFullUv{0, 0, 1, 1};

// Area covered by the mesh's triangles (they never overlap).
float CoveredArea(const UiMesh& mesh) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.vertices[mesh.indices[i]].position;
        const Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

TEST(ImageGeometry, BarFillGrowsFromItsOriginEdge) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        // Along the bar: the covered span of the rectangle and of the texture.
        float min, max, uvMin, uvMax;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, fill_origin::kLeft, 0.25f, 0, 50, 0, 0.25f},
        {FillMethod::Horizontal, fill_origin::kRight, 0.25f, 150, 200, 0.75f, 1},
        {FillMethod::Horizontal, fill_origin::kLeft, 1.5f, 0, 200, 0, 1},  // clamped
        {FillMethod::Vertical, fill_origin::kBottom, 0.25f, 0, 25, 0, 0.25f},
        {FillMethod::Vertical, fill_origin::kTop, 0.25f, 75, 100, 0.75f, 1},
    };
    for (const Case& c : cases) {
        UiMesh mesh;
        AppendFilledImage(mesh, {0, 0, 200, 100}, kFullUv, Color::White(),
                          {c.method, c.origin, c.amount, true});
        ASSERT_EQ(mesh.vertices.size(), 4u);
        const bool vertical = c.method == FillMethod::Vertical;
        float min = 1e9f, max = -1e9f, uvMin = 1e9f, uvMax = -1e9f;
        for (const UiVertex& v : mesh.vertices) {
            const float along = vertical ? v.position.y : v.position.x;
            const float uvAlong = vertical ? v.uv.y : v.uv.x;
            min = std::min(min, along);
            max = std::max(max, along);
            uvMin = std::min(uvMin, uvAlong);
            uvMax = std::max(uvMax, uvAlong);
        }
        EXPECT_FLOAT_EQ(min, c.min) << c.origin;
        EXPECT_FLOAT_EQ(max, c.max) << c.origin;
        EXPECT_FLOAT_EQ(uvMin, c.uvMin) << c.origin;
        EXPECT_FLOAT_EQ(uvMax, c.uvMax) << c.origin;
    }
}

TEST(ImageGeometry, EmptyFillDrawsNothing) {
    UiMesh mesh;
    AppendFilledImage(mesh, {0, 0, 10, 10}, kFullUv, Color::White(),
                      {FillMethod::Radial360, 0, 0.0f, true});
    EXPECT_TRUE(mesh.empty());
}

TEST(ImageGeometry, RadialFillCoversItsShareOfTheRectangle) {
    // A sweep through a whole quadrant of a square covers exactly that quarter; other amounts
    // are checked on the slice's area for a square, where angle and area are proportional only
    // at multiples of 1/8.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
        UiMesh mesh;
        AppendFilledImage(mesh, {10, 20, 100, 100}, kFullUv, Color::White(),
                          {FillMethod::Radial360, fill_origin::kRadialTop, amount, true});
        EXPECT_NEAR(CoveredArea(mesh), 10000.0f * amount, 1.0f) << amount;
    }
}

TEST(ImageGeometry, RadialFillSweepsClockwiseFromTheOrigin) {
    // From the top, clockwise, a quarter covers the upper-right quadrant of the square.
    UiMesh mesh;
    AppendFilledImage(mesh, {0, 0, 100, 100}, kFullUv, Color::White(),
                      {FillMethod::Radial360, fill_origin::kRadialTop, 0.25f, true});
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_GE(v.position.x, 50.0f - 1e-3f);
        EXPECT_GE(v.position.y, 50.0f - 1e-3f);
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x / 100.0f);  // the sprite does not slide
    }
    UiMesh ccw;
    AppendFilledImage(ccw, {0, 0, 100, 100}, kFullUv, Color::White(),
                      {FillMethod::Radial360, fill_origin::kRadialTop, 0.25f, false});
    for (const UiVertex& v : ccw.vertices)
        EXPECT_LE(v.position.x, 50.0f + 1e-3f);
}

TEST(ImageGeometry, PreserveAspectKeepsThePivotPoint) {
    const Rect fitted = FitPreservingAspect({0, 0, 200, 100}, 1.0f, {0.5f, 0.5f});
    EXPECT_EQ(fitted, Rect(50, 0, 100, 100));
    const Rect tall = FitPreservingAspect({0, 0, 100, 200}, 2.0f, {0.5f, 0.0f});
    EXPECT_EQ(tall, Rect(0, 0, 100, 50));
}

// Nine slices: the corner cells keep the border's size and show the texture's corners, and a
// rectangle too small for its borders shrinks both alike (the corners stay round, not cut).
TEST(ImageGeometry, SlicedCornersKeepTheirSize) {
    struct Case {
        Rect rect;
        float corner;  // expected size of the bottom-left cell
        int quads;
    };
    const Case cases[] = {
        {{0, 0, 300, 100}, 30, 9},  // roomy: every cell
        {{0, 0, 300, 60}, 30, 6},   // exactly two borders high: no middle row
        {{0, 0, 300, 30}, 15, 6},   // too low: both borders halved
    };
    const SpriteBorder uvBorder = SpriteBorder::All(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.height);
        UiMesh mesh;
        AppendSlicedImage(mesh, c.rect, kFullUv, uvBorder, SpriteBorder::All(30), Color{});
        ASSERT_EQ(mesh.vertices.size(), static_cast<size_t>(c.quads) * 4);
        EXPECT_NEAR(CoveredArea(mesh), c.rect.width * c.rect.height, 0.01f);
        // The first quad is the bottom-left corner: its far vertex sits at (corner, corner)
        // and shows the texture at (0.25, 0.25).
        const UiVertex& far = mesh.vertices[2];
        EXPECT_FLOAT_EQ(far.position.x, c.corner);
        EXPECT_FLOAT_EQ(far.position.y, c.corner);
        EXPECT_FLOAT_EQ(far.uv.x, 0.25f);
        EXPECT_FLOAT_EQ(far.uv.y, 0.25f);
        // The last quad is the top-right corner, the same size.
        const UiVertex& near = mesh.vertices[mesh.vertices.size() - 4];
        EXPECT_FLOAT_EQ(near.position.x, c.rect.width - c.corner);
        EXPECT_FLOAT_EQ(near.uv.x, 0.75f);
    }
}

}  // namespace
}  // namespace facet::engine
