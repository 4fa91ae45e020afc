/*
 * Checks the path from SVG text to a shaded triangle picture, first in parts and then whole. The
 * early tests flatten outlines into shapes, mesh them and compare the triangles' area with what
 * the fill rule should leave. The later ones run Facetise on small inline SVGs and look at
 * triangle count, layer order, winding, centring, drawing order and background colour. Shading is
 * compared across runs and names, and also sampled directly. The tests share only constant art and
 * small helpers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/facetiser.h"
#include "art/shading.h"
#include "mesh/fill_rule.h"
#include "mesh/shape_mesher.h"
#include "svg/path_data.h"

namespace facet::art {
namespace {

// Sums half the absolute cross product of each triangle, so winding does not matter. Overlapping
// triangles count twice, which lets a comparison with the true area show overlaps as well as gaps.
double Area(const std::vector<Facet>& facets) {
    double a = 0;
    for (const Facet& f : facets) {
        a += std::fabs((f[1].x - f[0].x) * (f[2].y - f[0].y) -
                       (f[2].x - f[0].x) * (f[1].y - f[0].y)) /
             2;
    }
    return a;
}

// Two nested squares wound the same way: the inner one is a hole only under evenodd.
Shape Ring(FillRule rule) {
    return Shape{FlattenPathData("M0 0h20v20h-20z M5 5h10v10h-10z", Affine{}, 0.01),
                 Rgba{1, 0, 0, 1}, rule};
}

TEST(FillRules, EvenOddRingHasAHoleAndNonZeroDoesNot) {
    const Shape evenOdd = Ring(FillRule::EvenOdd);
    const Shape nonZero = Ring(FillRule::NonZero);
    // The centre is enclosed by both squares: two crossings are even, so outside, while a winding
    // of 2 is not zero, so inside.
    EXPECT_FALSE(IsInside(evenOdd.rings, evenOdd.rule, {10, 10}));
    EXPECT_TRUE(IsInside(nonZero.rings, nonZero.rule, {10, 10}));
    EXPECT_TRUE(IsInside(evenOdd.rings, evenOdd.rule, {2, 2}));
    for (double size : {0.0, 2.0}) {
        // The outer square is 20 x 20 = 400 and the inner 10 x 10 = 100, so the ring keeps 300.
        EXPECT_NEAR(Area(MeshShape(evenOdd, {size, 0})), 300, 1e-6) << size;
        EXPECT_NEAR(Area(MeshShape(nonZero, {size, 0})), 400, 1e-6) << size;
    }
    // Wound against each other, the inner square is a hole under either rule.
    const Shape opposite{FlattenPathData("M0 0h20v20h-20z M5 5v10h10v-10z", Affine{}, 0.01), Rgba{},
                         FillRule::NonZero};
    EXPECT_NEAR(Area(MeshShape(opposite, {2.0, 0})), 300, 1e-6);
}

TEST(Meshing, TrianglesCoverTheShapeAndNothingElse) {
    const Shape disc{{FlattenEllipse(0, 0, 10, 10, Affine{}, 0.01)}, Rgba{}, FillRule::NonZero};
    // The reference is the flattened polygon's own area, not 100π, so the error of flattening the
    // circle stays out of the comparison.
    const double area = std::fabs(SignedArea(disc.rings[0]));
    for (double size : {0.0, 5.0, 1.0}) {
        const auto facets = MeshShape(disc, {size, 0});
        // Outline points sit on a fine grid, which moves the area a little.
        EXPECT_NEAR(Area(facets), area, area * 1e-5) << size;
        for (const Facet& f : facets) {
            // A triangle's centroid lies strictly inside it, so the test avoids points on the
            // outline, where inside and outside are a matter of rounding.
            const Point c{(f[0].x + f[1].x + f[2].x) / 3, (f[0].y + f[1].y + f[2].y) / 3};
            EXPECT_TRUE(IsInside(disc.rings, disc.rule, c));
        }
    }
    // A smaller size bound gives more, smaller triangles.
    EXPECT_GT(MeshShape(disc, {1.0, 0}).size(), 3 * MeshShape(disc, {5.0, 0}).size());
}

TEST(Meshing, SelfTouchingOutlinesAreFilledToo) {
    // Two squares meeting at one corner, as one path: the refinement is not asked to cope.
    const Shape bow{FlattenPathData("M0 0h10v10h-10z M10 10h10v10h-10z", Affine{}, 0.01), Rgba{},
                    FillRule::NonZero};
    const auto facets = MeshShape(bow, {2.0, 0});
    EXPECT_NEAR(Area(facets), 200, 1e-6);
    // Four triangles would be enough to cover two squares, so more than 20 shows that the size
    // bound still splits them.
    EXPECT_GT(facets.size(), 20u);
}

// Four shapes in paint order give layers 0 to 3: face, two eyes, mouth. The face spans 32 of the
// frame's 36 units and is centred in it.
const char* kArt =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 36 36\">"
    "<circle cx=\"18\" cy=\"18\" r=\"16\" fill=\"#ffcc4d\"/>"
    "<ellipse cx=\"12\" cy=\"14\" rx=\"2\" ry=\"3\" fill=\"#664500\"/>"
    "<ellipse cx=\"24\" cy=\"14\" rx=\"2\" ry=\"3\" fill=\"#664500\"/>"
    "<path fill=\"#664500\" d=\"M10 22a8 8 0 0 0 16 0z\"/></svg>";

TEST(Facetise, HitsTheWantedTriangleCountRoughly) {
    for (int target : {40, 200, 800, 2000}) {
        const auto result = Facetise(kArt, "face", {target, 100});
        const double n = static_cast<double>(result.picture.triangles.size());
        // The count may miss by a quarter either way: for a target of 40, 31 to 49 triangles pass.
        EXPECT_GT(n, target * 0.75) << target;
        EXPECT_LT(n, target * 1.25) << target;
    }
}

TEST(Facetise, WritesYUpWholeUnitsInLayersOfPaintOrder) {
    const auto result = Facetise(kArt, "face", {300, 100});
    const FacetedPicture& p = result.picture;
    EXPECT_EQ(p.width, 100);
    EXPECT_EQ(p.height, 100);
    int layer = 0;
    for (const PictureTriangle& t : p.triangles) {
        // Each layer must be at least the one before, so together with the final check for 3 this
        // proves that the mouth's triangles come last.
        EXPECT_GE(t.layer, layer);
        layer = t.layer;
        for (Point v : t.v) {
            EXPECT_GE(v.x, -50 - 1e-9);
            EXPECT_LE(v.x, 50 + 1e-9);
        }
        // Twice the signed area: positive means anticlockwise with y up, and also rules out
        // triangles of no area.
        const double cross = (t.v[1].x - t.v[0].x) * (t.v[2].y - t.v[0].y) -
                             (t.v[2].x - t.v[0].x) * (t.v[1].y - t.v[0].y);
        EXPECT_GT(cross, 0);
    }
    EXPECT_EQ(layer, 3);
    // The mouth sits low in the SVG (y down), so it lies below the face's middle.
    for (const PictureTriangle& t : p.triangles) {
        if (t.layer == 3) {
            // The mouth's top edge is at y = 22 and the middle at 18, so after the flip it lies
            // near (18 - 22) * 100 / 36 = -11.
            EXPECT_LT(t.v[0].y, 0);
        }
    }
}

struct Extent {
    // The bounds start inside out so that the first point replaces both. Without points they stay
    // that way, so callers check for triangles first.
    Point lo{1e9, 1e9}, hi{-1e9, -1e9};
    Point Mid() const { return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}; }
};

Extent ExtentOf(const FacetedPicture& p) {
    Extent e;
    for (const PictureTriangle& t : p.triangles) {
        for (Point v : t.v) {
            e.lo = {std::min(e.lo.x, v.x), std::min(e.lo.y, v.y)};
            e.hi = {std::max(e.hi.x, v.x), std::max(e.hi.y, v.y)};
        }
    }
    return e;
}

// The game frames a finished picture on its origin, so the drawn part is centred there even
// where the art stands off the middle of its frame; the size stays the frame's.
TEST(Facetise, CentresTheDrawnPartOnTheOrigin) {
    struct Case {
        const char* what;
        const char* svg;
        int width, height;
        double spanX, spanY;
    };
    // The longer side of the frame becomes 100 units. In the last case 80 x 40 scales by 1.25 to
    // 100 x 50, and the 20-unit square to 25; the face spans 32 / 36 * 100 = 88.9.
    const Case cases[] = {
        {"a face filling its square", kArt, 100, 100, 88.9, 88.9},
        {"a bar at the foot of its frame",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 40\">"
         "<rect x=\"0\" y=\"30\" width=\"40\" height=\"10\" fill=\"#3b88c3\"/></svg>",
         100, 100, 100, 25},
        {"a square off to the upper left of a wide frame, whose origin is not zero",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"10 20 80 40\">"
         "<rect x=\"10\" y=\"20\" width=\"20\" height=\"20\" fill=\"#dd2e44\"/></svg>",
         100, 50, 25, 25},
    };
    for (const Case& c : cases) {
        const FacetedPicture p = Facetise(c.svg, "centre", {60, 100}).picture;
        ASSERT_FALSE(p.triangles.empty()) << c.what;
        EXPECT_EQ(p.width, c.width) << c.what;
        EXPECT_EQ(p.height, c.height) << c.what;
        const Extent e = ExtentOf(p);
        EXPECT_NEAR(e.Mid().x, 0, 1e-9) << c.what;
        EXPECT_NEAR(e.Mid().y, 0, 1e-9) << c.what;
        // Curves become facets a little inside the outline.
        EXPECT_NEAR(e.hi.x - e.lo.x, c.spanX, 1.0) << c.what;
        EXPECT_NEAR(e.hi.y - e.lo.y, c.spanY, 1.0) << c.what;
    }
}

// Pens take triangles in file order: each figure is drawn from its top down.
TEST(Facetise, EachFigureRunsFromTheTopDown) {
    const FacetedPicture p = Facetise(kArt, "face", {300, 100}).picture;
    for (size_t i = 1; i < p.triangles.size(); ++i) {
        const PictureTriangle &a = p.triangles[i - 1], &b = p.triangles[i];
        if (a.figure == b.figure) {
            // The sum of the three heights orders triangles as their centroids do, without
            // dividing by 3. The small slack lets equal heights differ by rounding.
            EXPECT_GE(a.v[0].y + a.v[1].y + a.v[2].y, b.v[0].y + b.v[1].y + b.v[2].y - 1e-9) << i;
        }
    }
}

TEST(Shading, IsFixedByTheNameAndStaysSubtle) {
    const auto a = Facetise(kArt, "face", {300, 100});
    const auto b = Facetise(kArt, "face", {300, 100});
    const auto c = Facetise(kArt, "other", {300, 100});
    ASSERT_EQ(a.picture.triangles.size(), b.picture.triangles.size());
    bool anyDifferent = false;
    for (size_t i = 0; i < a.picture.triangles.size(); ++i) {
        // Equality is exact: the same art and name must give the same picture each time, while
        // another name has to change at least one colour.
        EXPECT_EQ(a.picture.triangles[i].colour, b.picture.triangles[i].colour);
        EXPECT_EQ(a.picture.triangles[i].v, b.picture.triangles[i].v);
        anyDifferent =
            anyDifferent || !(a.picture.triangles[i].colour == c.picture.triangles[i].colour);
    }
    EXPECT_TRUE(anyDifferent);
    const Shading shading("face");
    double lo = 1, hi = -1;
    for (uint64_t i = 0; i < 1000; ++i) {
        // The position is fixed and only the index changes, so the spread measured here comes from
        // the index alone.
        const double l = shading.Lightness(0.5, 0.5, i);
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    EXPECT_LT(hi, 0.1);
    EXPECT_GT(lo, -0.1);
    EXPECT_GT(hi - lo, 0.05);
    // Light comes from the upper left.
    EXPECT_GT(shading.Lightness(0, 0, 7) - shading.Lightness(1, 1, 7), 0.1);
}

TEST(Background, IsATintOfTheArtsHueDeeperForPaleArtAndGreyForGreyArt) {
    // Draws a single disc in the given fill, so the background can depend on one art colour only.
    auto background = [](const char* fill) {
        const std::string svg =
            std::string(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"") +
            fill + "\"/></svg>";
        return Facetise(svg, "bg", {50, 100}).picture.background;
    };
    const Rgba red = background("#dd2e44");
    EXPECT_GT(red.r, red.b);
    // The channels add up to 3 for pure white, so a sum over 2.5 is a pale tint; nearly white art
    // must fall below that to stand out.
    EXPECT_GT(red.r + red.g + red.b, 2.5);
    const Rgba white = background("#f5f8fa");
    EXPECT_LT(white.r + white.g + white.b, 2.5);
    const Rgba grey = background("#333333");
    EXPECT_DOUBLE_EQ(grey.r, grey.g);
    EXPECT_GT(grey.r, 0.8);
}

}  // namespace
}  // namespace facet::art
