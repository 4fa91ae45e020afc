/*
 * Checks the text component by what it hands to the renderer and the layout: vertices, indices,
 * font size in use and height. Texts sit under the fixture's canvas, and results are read only
 * after BuildDrawList or RefreshLayout, which bring meshes and rectangles up to date.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout_group.h"
#include "ui_fixture.h"

namespace facet::engine::test {
namespace {

class TextTest : public UiTest {
  protected:
    // A skip raised in SetUp also keeps the test body from running, so nothing goes on to use a
    // missing font.
    void SetUp() override {
        if (!Font::Default())
            GTEST_SKIP() << "the interface font (fonts-wqy-microhei) is not installed";
    }
    Text* AddText(Node* parent, const char* name, Vec2 size, const char* s, int fontSize) {
        Node* n = AddRect(parent, name, size);
        auto* t = n->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        return t;
    }
};

TEST_F(TextTest, DrawsFromTheGlyphAtlasInItsColour) {
    Text* text = AddText(canvasNode, "Price", {400, 100}, "<size=35>x</size>12", 50);
    text->SetColor({1, 1, 0, 1});
    const UiDrawList& list = ui().BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, text->font()->atlas().texture().get());
    // The size tags produce no quads, leaving x, 1 and 2: three glyphs at six indices each, 18 in
    // all.
    EXPECT_EQ(list.commands[0].indexCount, 3u * 6u);
    EXPECT_EQ(list.vertices[0].color, Color(1, 1, 0, 1));
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* text = AddText(canvasNode, "Title", {300, 60}, "A long chapter title", 60);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(10);
    text->SetResizeTextMaxSize(60);
    // With overflow the line is not wrapped at the rectangle's edge, so only a smaller font can
    // meet the width.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    ui().BuildDrawList();
    EXPECT_LT(text->usedFontSize(), 60);
    EXPECT_GE(text->usedFontSize(), 10);
    float maxX = -1e9f;
    for (const UiVertex& v : ui().drawList().vertices)
        maxX = std::max(maxX, v.position.x);
    // The centred 300 wide rectangle ends at 540 + 150 = 690; one more pixel is tolerated.
    EXPECT_LE(maxX, 540.0f + 150.0f + 1.0f);
}

TEST_F(TextTest, GlyphsFollowTheScreenSizeOfTheCanvas) {
    Text* text = AddText(canvasNode, "Money", {600, 100}, "H", 40);
    ui().BuildDrawList();
    const uint64_t builds = text->meshBuildCount();
    SetScreen(540, 960);  // same layout at half the pixels: glyphs are rasterised smaller
    ui().BuildDrawList();
    EXPECT_EQ(text->meshBuildCount(), builds + 1);
    float minY = 1e9f, maxY = -1e9f;
    for (const UiVertex& v : ui().drawList().vertices) {
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // The canvas scale is now 0.5, so size 40 becomes a 20 pixel glyph, and the quad must have
    // exactly that height.
    const Font::Glyph g = text->font()->GetGlyph(U'H', 20, false);
    EXPECT_NEAR(maxY - minY, static_cast<float>(g.height), 0.01f);
}

TEST_F(TextTest, LayoutGroupSizesATextByItsWrappedHeight) {
    Node* list = AddRect(canvasNode, "List", {300, 1000});
    list->AddComponent<VerticalLayoutGroup>();
    Text* text = AddText(list, "Info", {50, 50}, "one two three four five six seven", 40);
    Node* after = AddRect(list, "After", {50, 50});
    after->AddComponent<LayoutElement>()->preferredHeight = 10;
    // The layout pass alone must settle the height, as no draw list is built here.
    ui().RefreshLayout();
    const float height = text->rectTransform()->rect().height;
    EXPECT_NEAR(height, text->preferredHeight(), 0.01f);
    EXPECT_GT(height, 2.0f * 40.0f);  // wrapped onto several lines at 300 wide
}

}  // namespace
}  // namespace facet::engine::test
