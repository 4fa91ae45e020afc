/*
 * Checks the SVG reader from its smallest pieces up to whole documents. Transform lists and
 * colours are parsed on their own first, then ReadSvg is run on short bodies wrapped by Doc. The
 * resulting shapes are judged by count, colour, fill rule, area and whether chosen points lie
 * inside them. Art the reader does not support must raise SvgError with a message that names the
 * cause.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "mesh/fill_rule.h"
#include "svg/affine.h"
#include "svg/svg_art.h"
#include "svg/svg_colour.h"
#include "svg/svg_error.h"

namespace facet::art {
namespace {

std::string Doc(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 36 36\">" + body + "</svg>";
}

struct TransformCase {
    const char* text;
    Point in;
    Point out;
};

// The parameterised cases register under the prefix Kinds, so the plain test of the same name
// further down is a separate suite.
class Transforms : public testing::TestWithParam<TransformCase> {};

// The matrix takes (1, 1) to (1 + 3 + 5, 2 + 4 + 6) = (9, 12). Turning (10, 5) about (5, 5) moves
// the offset (5, 0) to (0, 5), giving (5, 10). Order matters in lists: 1 * 2 + 10 = 12, but (1 +
// 10) * 2 = 22.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Transforms,
    testing::Values(TransformCase{"translate(3 4)", {1, 1}, {4, 5}},
                    TransformCase{"translate(3)", {1, 1}, {4, 1}},
                    TransformCase{"scale(2)", {1, 1}, {2, 2}},
                    TransformCase{"scale(2,3)", {1, 1}, {2, 3}},
                    TransformCase{"rotate(90)", {1, 0}, {0, 1}},
                    TransformCase{"rotate(90 5 5)", {10, 5}, {5, 10}},
                    TransformCase{"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
                    TransformCase{"matrix(1,0,0,1,-2.5,.5)", {0, 0}, {-2.5, 0.5}},
                    // A list nests: the rightmost applies first.
                    TransformCase{"translate(10,0) scale(2)", {1, 1}, {12, 2}},
                    TransformCase{"scale(2) translate(10,0)", {1, 1}, {22, 2}}));

TEST_P(Transforms, MapPointsAsSvgDoes) {
    const Point p = ParseTransform(GetParam().text).Apply(GetParam().in);
    EXPECT_NEAR(p.x, GetParam().out.x, 1e-9) << GetParam().text;
    EXPECT_NEAR(p.y, GetParam().out.y, 1e-9) << GetParam().text;
}

TEST(Transforms, UnknownOrMalformedAreRefused) {
    // In turn: an unknown name, a rotation with two numbers where one or three are allowed, a
    // missing bracket, a matrix short of six numbers, and no name.
    for (const char* bad : {"skew(3)", "rotate(1 2)", "translate(1 2", "matrix(1 2 3)", "(1)"}) {
        EXPECT_THROW(ParseTransform(bad), SvgError) << bad;
    }
}

TEST(SvgColours, ParseTheFormsTheArtUses) {
    EXPECT_EQ(*ParseSvgColour("#fff"), (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(*ParseSvgColour("#FF0000"), (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(*ParseSvgColour("navy"), (Rgba{0, 0, 128 / 255.0, 1}));
    EXPECT_EQ(*ParseSvgColour("rgb(0, 255, 0)"), (Rgba{0, 1, 0, 1}));
    // No paint is a valid answer and comes back as an empty optional; only text that is not a
    // colour throws.
    EXPECT_FALSE(ParseSvgColour("none").has_value());
    EXPECT_THROW(ParseSvgColour("#12"), SvgError);
    EXPECT_THROW(ParseSvgColour("blurple"), SvgError);
}

TEST(SvgArt, ReadsShapesInPaintOrderWithInheritedStyle) {
    const SvgArt art = ReadSvg(
        Doc("<rect width=\"36\" height=\"36\" fill=\"#269\"/>"
            "<g fill=\"red\" opacity=\".5\" transform=\"translate(10 0)\">"
            "<circle cx=\"5\" cy=\"5\" r=\"2\"/><ellipse cx=\"5\" cy=\"20\" rx=\"3\" ry=\"1\" "
            "fill-opacity=\".5\"/></g>"
            "<path d=\"M0 0h2v2h-2z\"/><polygon points=\"0,0 4,0 0,4\" fill=\"none\"/>"),
        0.01);
    // The polygon has no fill and so yields no shape, leaving four of the five elements.
    ASSERT_EQ(art.shapes.size(), 4u);
    EXPECT_DOUBLE_EQ(art.viewBox.width, 36);
    // Short hex doubles each digit, so #269 means #226699.
    EXPECT_EQ(art.shapes[0].colour, (Rgba{0x22 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1}));
    EXPECT_DOUBLE_EQ(art.shapes[1].colour.a, 0.5);
    // The group's opacity and the ellipse's own fill opacity multiply: 0.5 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(art.shapes[2].colour.a, 0.25);
    // No fill attribute: SVG's initial black.
    EXPECT_EQ(art.shapes[3].colour, (Rgba{0, 0, 0, 1}));
    // The group's shift of 10 moves the circle's centre from x = 5 to 15, leaving its old place
    // empty.
    EXPECT_TRUE(IsInside(art.shapes[1].rings, FillRule::NonZero, {15, 5}));
    EXPECT_FALSE(IsInside(art.shapes[1].rings, FillRule::NonZero, {5, 5}));
    EXPECT_NEAR(std::fabs(SignedArea(art.shapes[2].rings[0])), 3 * std::numbers::pi, 0.05);
}

TEST(SvgArt, UseDrawsItsTargetAtItsOffsetAndDefsDrawNothing) {
    const SvgArt art = ReadSvg(
        Doc("<defs><path id=\"sq\" d=\"M0 0h2v2h-2z\" fill=\"#0f0\"/></defs>"
            "<use href=\"#sq\" x=\"10\" y=\"1\"/><use xlink:href=\"#sq\" transform=\"scale(2)\"/>"),
        0.01);
    // Only the two uses count. The second is spelled with the xlink prefix, which Doc does not
    // declare, and must still resolve.
    ASSERT_EQ(art.shapes.size(), 2u);
    // The 2 x 2 square now covers x 10 to 12 and y 1 to 3.
    EXPECT_TRUE(IsInside(art.shapes[0].rings, FillRule::NonZero, {11, 2}));
    EXPECT_FALSE(IsInside(art.shapes[0].rings, FillRule::NonZero, {1, 1}));
    // Scaling by 2 doubles both sides, so the area is 4 * 4 = 16.
    EXPECT_NEAR(std::fabs(SignedArea(art.shapes[1].rings[0])), 16.0, 1e-9);
}

TEST(SvgArt, FillRuleIsReadAndInherited) {
    const SvgArt art = ReadSvg(Doc("<g fill-rule=\"evenodd\"><path d=\"M0 0h9v9h-9z\"/></g>"
                                   "<path fill-rule=\"nonzero\" d=\"M0 0h9v9h-9z\"/>"),
                               0.01);
    ASSERT_EQ(art.shapes.size(), 2u);
    EXPECT_EQ(art.shapes[0].rule, FillRule::EvenOdd);
    EXPECT_EQ(art.shapes[1].rule, FillRule::NonZero);
}

TEST(SvgArt, ArtOutsideTheFlatSubsetStopsWithTheReason) {
    struct Case {
        const char* body;
        const char* reason;
    };
    // Each body has one fault, so the reason found can only belong to it.
    for (const Case& c : {Case{"<path d=\"M0 0h9v9z\" stroke=\"#000\"/>", "stroke"},
                          Case{"<path d=\"M0 0h9v9z\" clip-path=\"url(#c)\"/>", "clipping"},
                          Case{"<path d=\"M0 0h9v9z\" fill=\"url(#g)\"/>", "paint server"},
                          Case{"<text>hi</text>", "unsupported element <text>"},
                          Case{"<use href=\"#nothing\"/>", "refers to nothing"},
                          Case{"<path d=\"M0 0h9v9z\" fill=\"blurple\"/>", "unknown colour"},
                          Case{"<path d=\"M0 0 Y\"/>", "unknown path command"}}) {
        try {
            ReadSvg(Doc(c.body), 0.01);
            // Reached only if nothing was thrown; without it, art accepted by mistake would pass
            // unnoticed.
            ADD_FAILURE() << c.body << " was read";
        } catch (const SvgError& e) {
            // Looks for a fragment, so the rest of the message may change freely.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.body << ": " << e.what();
        }
    }
    // Broken XML and a root without a viewBox are refused too.
    EXPECT_THROW(ReadSvg("<svg><path", 0.01), SvgError);
    EXPECT_THROW(ReadSvg("<svg xmlns=\"http://www.w3.org/2000/svg\"/>", 0.01), SvgError);
}

}  // namespace
}  // namespace facet::art
