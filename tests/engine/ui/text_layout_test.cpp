/*
 * Lays out short texts with the default font and checks line counts, measured sizes and the quads
 * written to a mesh. Settings supplies a rectangle and font size, tests change single fields, and
 * Build returns the measurements; with a null mesh it only measures. Expected values are mostly
 * ratios to a measured word, character or line, so they do not depend on the font's exact metrics.
 * The font's glyph atlas is also checked directly, since the quads draw from it.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace facet::engine {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so tests can dereference font_
        // without checking it.
        font_ = Font::Default();
        if (!font_)
            GTEST_SKIP() << "the interface font (fonts-wqy-microhei) is not installed";
    }

    TextLayoutSettings Settings(Rect rect, float size = 40.0f) const {
        TextLayoutSettings s;
        s.rect = rect;
        s.fontSize = size;
        return s;
    }

    // Bounds of the quads (y range) of each glyph, in glyph order.
    static std::vector<Rect> Quads(const UiMesh& mesh) {
        std::vector<Rect> quads;
        // Each glyph has four vertices, and the first and third are opposite corners, lower-left
        // and upper-right, which makes yMax the top. An empty mesh gives no quads, as 3 < 0 fails
        // at once.
        for (size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
            const Vec2 a = mesh.vertices[i].position;
            const Vec2 c = mesh.vertices[i + 2].position;
            quads.emplace_back(a.x, a.y, c.x - a.x, c.y - a.y);
        }
        return quads;
    }

    FontPtr font_;
    // Reused for several builds within a test, so one result must not depend on the build before
    // it. Tests keep each result by value for later comparison.
    TextLayout layout_;
};

TEST_F(TextLayoutTest, AtlasHoldsLatinAndChineseGlyphs) {
    for (char32_t cp : {U'A', U'g', U'9', U'金', U'币', U'画'}) {
        EXPECT_TRUE(font_->HasCharacter(cp)) << static_cast<uint32_t>(cp);
        const Font::Glyph g = font_->GetGlyph(cp, 32, false);
        ASSERT_GT(g.width, 0);
        ASSERT_GT(g.height, 0);
        EXPECT_GT(g.advance, 0.0f);
        // The coverage really landed in the atlas.
        int inked = 0;
        for (int y = g.atlasY; y < g.atlasY + g.height; ++y)
            for (int x = g.atlasX; x < g.atlasX + g.width; ++x)
                inked += font_->atlas().texture()->GetPixel(x, y).a > 128 ? 1 : 0;
        EXPECT_GT(inked, 0);
    }
    // The same glyph twice is placed once.
    const Font::Glyph a = font_->GetGlyph(U'金', 32, false);
    // Asking again must return the same atlas place, not a second copy of the glyph.
    const Font::Glyph b = font_->GetGlyph(U'金', 32, false);
    EXPECT_EQ(a.atlasX, b.atlasX);
    EXPECT_EQ(a.atlasY, b.atlasY);
    EXPECT_NE(font_->GetGlyph(U'金', 32, true).atlasX, a.atlasX);  // bold is its own glyph
}

TEST_F(TextLayoutTest, SizeRunMakesItsGlyphsSmaller) {
    UiMesh mesh;
    const auto r =
        layout_.Build("<size=35>x</size>x", Settings({0, 0, 500, 200}, 70.0f), *font_, &mesh);
    EXPECT_EQ(r.lineCount, 1);
    const auto quads = Quads(mesh);
    ASSERT_EQ(quads.size(), 2u);
    // 35 over 70 is one half; the tolerance leaves room for glyph heights that are whole pixels.
    EXPECT_NEAR(quads[0].height / quads[1].height, 0.5f, 0.1f);
    EXPECT_LT(quads[0].xMax(), quads[1].xMin() + 1.0f);
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndBetweenChineseCharacters) {
    const auto measure = [&](const char* text, float width, HorizontalWrapMode mode) {
        TextLayoutSettings s = Settings({0, 0, width, 1000});
        s.horizontalOverflow = mode;
        return layout_.Build(text, s, *font_, nullptr);
    };
    const auto one = measure("hello", 1000, HorizontalWrapMode::Wrap);
    // One and a half words wide: a second hello never fits beside the first, so each of the three
    // gets its own line.
    const auto words = measure("hello hello hello", one.width * 1.5f, HorizontalWrapMode::Wrap);
    EXPECT_EQ(words.lineCount, 3);
    EXPECT_LE(words.width, one.width + 1.0f);  // trailing spaces do not count
    EXPECT_EQ(measure("hello hello hello", 100, HorizontalWrapMode::Overflow).lineCount, 1);

    const auto han = measure("金", 1000, HorizontalWrapMode::Wrap);
    // Two and a half characters wide, so the six split into three lines of two, with no spaces
    // needed to break at.
    const auto hanLines = measure("金币金币金币", han.width * 2.5f, HorizontalWrapMode::Wrap);
    EXPECT_EQ(hanLines.lineCount, 3);
    // Closing punctuation stays with the character before it.
    const auto punct = measure("金币，金币", han.width * 2.2f, HorizontalWrapMode::Wrap);
    EXPECT_EQ(punct.lineCount, 3);
    // A word longer than the line is cut rather than running out of it.
    const auto longWord = measure("abcdefghij", one.width * 0.5f, HorizontalWrapMode::Wrap);
    EXPECT_GE(longWord.lineCount, 2);
    // Half the width of hello is too narrow for ten letters, so the cut has to fall inside the
    // word, and the widest piece must still keep to the limit.
    EXPECT_LE(longWord.width, one.width * 0.5f + 0.5f);
}

TEST_F(TextLayoutTest, LineBreaksAndSpacingSetTheHeight) {
    const auto one = layout_.Build("A", Settings({0, 0, 500, 1000}), *font_, nullptr);
    const auto three = layout_.Build("A\nB\n", Settings({0, 0, 500, 1000}), *font_, nullptr);
    EXPECT_EQ(three.lineCount, 3);  // a closing break starts an empty line
    EXPECT_NEAR(three.height, 3 * one.height, 0.01f);
    TextLayoutSettings spaced = Settings({0, 0, 500, 1000});
    spaced.lineSpacing = 2.0f;
    const auto two = layout_.Build("A\nB", spaced, *font_, nullptr);
    // Spacing scales the step from one line to the next but not the first line: 1 + 2 = 3 single
    // heights for two lines.
    EXPECT_NEAR(two.height, 3 * one.height, 0.01f);
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFit) {
    const auto one = layout_.Build("A", Settings({0, 0, 500, 1000}), *font_, nullptr);
    UiMesh mesh;
    // Room for two and a half lines: A and B fit, while C would need three full heights and is
    // dropped whole.
    TextLayoutSettings s = Settings({0, 0, 500, one.height * 2.5f});
    const auto r = layout_.Build("A\nB\nC", s, *font_, &mesh);
    EXPECT_EQ(r.visibleLineCount, 2);
    EXPECT_FALSE(r.fits);
    EXPECT_EQ(Quads(mesh).size(), 2u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // Emptied so that the three quads counted next come from the second build alone.
    mesh.Clear();
    EXPECT_TRUE(layout_.Build("A\nB\nC", s, *font_, &mesh).fits);
    EXPECT_EQ(Quads(mesh).size(), 3u);

    // A label exactly as high as its font size shows its line; a lower one shows nothing.
    EXPECT_EQ(layout_.Build("A", Settings({0, 0, 500, 40}), *font_, nullptr).visibleLineCount, 1);
    EXPECT_EQ(layout_.Build("A", Settings({0, 0, 500, 30}), *font_, nullptr).visibleLineCount, 0);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsRectangle) {
    // Centred on the origin, so the centred cases can be compared with 0. It spans -100 to 100
    // across and -50 to 50 up.
    const Rect rect{-100, -50, 200, 100};
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                          {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2},
                          {TextAnchor::UpperRight, 2, 0},
                          {TextAnchor::LowerLeft, 0, 2}};
    for (const Case& c : cases) {
        TextLayoutSettings s = Settings(rect);
        s.alignment = c.anchor;
        UiMesh mesh;
        layout_.Build("HH", s, *font_, &mesh);
        const auto quads = Quads(mesh);
        ASSERT_EQ(quads.size(), 2u);
        const float left = quads[0].xMin();
        const float right = quads[1].xMax();
        // y grows upward here, so the top of the text is the largest yMax and the bottom the
        // smallest yMin.
        const float top = std::max(quads[0].yMax(), quads[1].yMax());
        const float bottom = std::min(quads[0].yMin(), quads[1].yMin());
        if (c.column == 0) {
            // The tolerances here and below allow for the blank margin between a glyph's ink and
            // the edges of its advance and line.
            EXPECT_NEAR(left, rect.xMin(), 6.0f);
        }
        if (c.column == 1) {
            EXPECT_NEAR((left + right) * 0.5f, 0.0f, 3.0f);
        }
        if (c.column == 2) {
            EXPECT_NEAR(right, rect.xMax(), 6.0f);
        }
        if (c.row == 0) {
            EXPECT_GT(top, rect.yMax() - 20.0f);
        }
        if (c.row == 1) {
            EXPECT_NEAR((top + bottom) * 0.5f, 0.0f, 8.0f);
        }
        if (c.row == 2) {
            EXPECT_LT(bottom, rect.yMin() + 20.0f);
        }
        // Whatever the anchor, the ink must stay inside the rectangle, give or take half a unit.
        EXPECT_LE(top, rect.yMax() + 0.5f);
        EXPECT_GE(bottom, rect.yMin() - 0.5f);
    }
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedAtTheirScreenSize) {
    // At two screen pixels per unit a 20-unit text uses 40-pixel glyphs, drawn at 20 units.
    TextLayoutSettings s = Settings({0, 0, 500, 200}, 20.0f);
    // The glyph is fetched at 20 × 2 = 40 pixels and its quad scaled back by the same factor, so
    // the quad is half as high in units as the bitmap is in pixels.
    s.pixelsPerUnit = 2.0f;
    UiMesh mesh;
    layout_.Build("H", s, *font_, &mesh);
    const auto quads = Quads(mesh);
    ASSERT_EQ(quads.size(), 1u);
    const Font::Glyph big = font_->GetGlyph(U'H', 40, false);
    EXPECT_NEAR(quads[0].height, static_cast<float>(big.height) * 0.5f, 0.01f);
}

}  // namespace
}  // namespace facet::engine
