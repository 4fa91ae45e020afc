#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace facet::engine::test {
namespace {

using DrawListTest = UiTest;

// Art of two colours, so every pixel of an image showing it samples the texture (one of a
// single colour would be drawn plain, without it).
SpritePtr TwoToneSprite(int w, int h) {
    auto texture = std::make_shared<Texture>(w, h, Color32{255, 255, 255, 255});
    texture->SetPixel(0, 0, Color32{0, 0, 0, 255});
    return Sprite::FromTexture(std::move(texture));
}

// The colour of the first vertex of each command, to tell the elements apart.
std::vector<Color> CommandColours(const UiDrawList& list) {
    std::vector<Color> colours;
    for (const UiDrawCommand& c : list.commands)
        colours.push_back(list.vertices[list.indices[c.indexOffset]].color);
    return colours;
}

TEST_F(DrawListTest, SiblingOrderIsDrawingOrderAndSameTextureBatches) {
    const SpritePtr a = TwoToneSprite(4, 4);
    const SpritePtr b = TwoToneSprite(4, 4);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    Image* first = AddImage(canvasNode, "First", {100, 100}, {}, red);
    Image* second = AddImage(canvasNode, "Second", {100, 100}, {}, green);
    Image* third = AddImage(canvasNode, "Third", {100, 100}, {}, blue);
    first->SetSprite(a);
    second->SetSprite(b);
    third->SetSprite(b);  // same texture as the one before: one command

    const UiDrawList& list = ui().BuildDrawList();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, a->texture.get());
    EXPECT_EQ(list.commands[1].texture, b->texture.get());
    EXPECT_EQ(list.commands[1].indexCount, 12u);
    EXPECT_EQ(list.canvasSize, Vec2(1080, 1920));

    first->node()->SetAsLastSibling();
    const UiDrawList& reordered = ui().BuildDrawList();
    EXPECT_EQ(CommandColours(reordered), (std::vector<Color>{green, red}));
}

TEST_F(DrawListTest, VerticesArePlacedInScreenPixelsAndTurnWithTheNode) {
    Image* spinner = AddImage(canvasNode, "Loading", {100, 50}, {100, 0});
    const UiDrawList& list = ui().BuildDrawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_NEAR(list.vertices[0].position.x, 540 + 100 - 50, 0.01f);
    EXPECT_NEAR(list.vertices[0].position.y, 960 - 25, 0.01f);

    spinner->node()->SetLocalEulerAngles({0, 0, 90});  // a quarter turn about the screen's axis
    const UiDrawList& turned = ui().BuildDrawList();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const UiVertex& v : turned.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(maxX - minX, 50.0f, 0.01f);
    EXPECT_NEAR(maxY - minY, 100.0f, 0.01f);
    EXPECT_NEAR((minX + maxX) * 0.5f, 640.0f, 0.01f);
}

TEST_F(DrawListTest, MaskClipsItsSubtreeAndNestedMasksIntersect) {
    Node* outer = AddRect(canvasNode, "Outer", {400, 400});
    outer->AddComponent<RectMask2D>();
    Node* inner = AddRect(outer, "Inner", {400, 100}, {200, 0});
    inner->AddComponent<RectMask2D>();
    AddImage(inner, "Picture", {50, 50});
    AddImage(canvasNode, "After", {10, 10});
    const UiDrawList& list = ui().BuildDrawList();
    ASSERT_EQ(list.commands.size(), 2u);
    const Rect clip = list.commands[0].clip;
    EXPECT_NEAR(clip.x, 540.0f, 0.01f);  // inner starts at the centre, outer ends 200 on
    EXPECT_NEAR(clip.width, 200.0f, 0.01f);
    EXPECT_NEAR(clip.y, 910.0f, 0.01f);
    EXPECT_NEAR(clip.height, 100.0f, 0.01f);
    EXPECT_EQ(list.commands[1].clip.width, 0.0f);  // outside the masks: not clipped
}

TEST_F(DrawListTest, SteadyFrameRebuildsNothingAndKeepsItsBuffers) {
    Image* gauge = AddImage(canvasNode, "Progress", {300, 40});
    gauge->SetType(Image::Type::Filled);
    gauge->SetFillAmount(0.5f);
    Node* label = AddRect(canvasNode, "Money", {600, 100}, {0, 200});
    auto* text = label->AddComponent<Text>();
    text->SetText("金币:1,000");
    text->SetFontSize(40);

    ui().BuildDrawList();
    ui().BuildDrawList();
    const auto* vertexData = ui().drawList().vertices.data();
    const size_t capacity = ui().drawList().vertices.capacity();
    const uint64_t gaugeBuilds = gauge->meshBuildCount();
    const uint64_t textBuilds = text->meshBuildCount();
    for (int frame = 0; frame < 5; ++frame) {
        text->SetText("金币:1,000");  // the same text every frame costs nothing
        gauge->SetFillAmount(0.5f);
        ui().BuildDrawList();
    }
    EXPECT_EQ(gauge->meshBuildCount(), gaugeBuilds);
    EXPECT_EQ(text->meshBuildCount(), textBuilds);
    EXPECT_EQ(ui().drawList().vertices.data(), vertexData);
    EXPECT_EQ(ui().drawList().vertices.capacity(), capacity);

    text->SetText("金币:1,001");
    gauge->SetFillAmount(0.6f);
    ui().BuildDrawList();
    EXPECT_EQ(text->meshBuildCount(), textBuilds + 1);
    EXPECT_EQ(gauge->meshBuildCount(), gaugeBuilds + 1);

    label->GetComponent<RectTransform>()->SetSizeDelta({500, 100});  // layout changed
    ui().BuildDrawList();
    EXPECT_EQ(text->meshBuildCount(), textBuilds + 2);
}

TEST_F(DrawListTest, AnimationWritesColourFillAndPosition) {
    Image* image = AddImage(canvasNode, "Hand", {100, 100});
    const float fill[] = {0.25f};
    const float colour[] = {1, 1, 1, 0.5f};
    const float position[] = {10, 20};
    EXPECT_TRUE(image->SetAnimatedProperty("fillAmount", fill));
    EXPECT_TRUE(image->SetAnimatedProperty("color", colour));
    EXPECT_TRUE(image->rectTransform()->SetAnimatedProperty("anchoredPosition", position));
    EXPECT_FALSE(image->SetAnimatedProperty("nothing", fill));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(image->color(), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(image->rectTransform()->anchoredPosition(), Vec2(10, 20));
}

TEST_F(DrawListTest, CanvasGroupFadesBlocksAndLocksItsBranch) {
    Node* popup = AddRect(canvasNode, "Popup", {400, 400});
    auto* group = popup->AddComponent<CanvasGroup>();
    Image* panel = AddImage(popup, "Content", {300, 300}, {}, Color{1, 1, 1, 0.8f});
    auto* button = panel->node()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    group->alpha = 0.5f;
    EXPECT_FLOAT_EQ(ui().BuildDrawList().vertices[0].color.a, 0.4f);
    group->alpha = 0.0f;
    EXPECT_TRUE(ui().BuildDrawList().commands.empty());
    EXPECT_EQ(ui().Raycast({540, 960}), panel);  // invisible, it still catches the pointer

    group->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    group->blocksRaycasts = false;
    EXPECT_EQ(ui().Raycast({540, 960}), nullptr);
}

TEST_F(DrawListTest, RendererAsksForTheInterfaceEachFrame) {
    ConnectInterfaceToRenderer(world);
    AddImage(canvasNode, "Shown", {10, 10});
    EXPECT_TRUE(ui().drawList().commands.empty());
    Frame();
    EXPECT_EQ(ui().drawList().commands.size(), 1u);
}

TEST_F(DrawListTest, RawImageShowsPartOfItsTexture) {
    Node* n = AddRect(canvasNode, "EffectImage", {200, 100});
    auto* raw = n->AddComponent<RawImage>();
    const auto texture = std::make_shared<Texture>(16, 16);
    raw->SetTexture(texture);
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    const UiDrawList& list = ui().BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, texture.get());
    EXPECT_FLOAT_EQ(list.vertices[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices[2].uv.x, 1.0f);
}

TEST_F(DrawListTest, InactiveBranchesAndDisabledGraphicsDrawNothing) {
    Image* shown = AddImage(canvasNode, "Shown", {10, 10});
    Image* hidden = AddImage(canvasNode, "Hidden", {10, 10});
    Image* child = AddImage(hidden->node(), "Child", {10, 10});
    hidden->node()->SetActive(false);
    EXPECT_EQ(ui().BuildDrawList().indices.size(), 6u);
    shown->SetEnabled(false);
    hidden->node()->SetActive(true);
    hidden->SetEnabled(false);
    EXPECT_EQ(ui().BuildDrawList().indices.size(), 6u);  // only the child
    child->SetEnabled(false);
    EXPECT_TRUE(ui().BuildDrawList().commands.empty());
}

TEST_F(DrawListTest, HigherSortingOrderCanvasDrawsOnTopAndIsHitFirst) {
    Node* overlayNode = CreateCanvasNode(world, "Overlay");
    overlayNode->GetComponent<Canvas>()->sortingOrder = 5;
    Image* top = AddImage(overlayNode, "Top", {100, 100}, {}, Color{0, 0, 1, 1});
    AddImage(canvasNode, "Bottom", {100, 100}, {}, Color{1, 0, 0, 1});
    const UiDrawList& list = ui().BuildDrawList();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(list.vertices.back().color, Color(0, 0, 1, 1));
    EXPECT_EQ(ui().Raycast({540, 960}), top);
}

}  // namespace
}  // namespace facet::engine::test
