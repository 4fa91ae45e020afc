/*
 * Covers how a rectangle gets its size and place from its anchors, pivot and offsets, and how the
 * canvas scaler fits the canvas to a screen. The fixture's canvas is 1080 x 1920 units, and on a
 * screen of that size one unit is one pixel. Tests that change the screen or the scaler call
 * RefreshLayout before they measure. Changes to a rectangle itself, or to one above it, are read
 * back directly, with no layout pass between.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace facet::engine::test {
namespace {

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, CanvasFitsTheScreenByWidthOrHeight) {
    struct Case {
        int w, h;
        // 0 takes the scale from the width, 1 from the height, and values between blend the two.
        float match;
        float scale;
        // In canvas units: the screen size divided by the scale.
        Vec2 canvasSize;
    };
    // The two ratios compare the screen with 1080 x 1920. For 1080 x 1080 they are 1 and 0.5625;
    // halfway between their logarithms is the root of their product, 0.75, and 1080 / 0.75 gives
    // 1440 units each way.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f, {1080, 1920}},
        {1080, 1920, 1.0f, 1.0f, {1080, 1920}},
        {1080, 2160, 0.0f, 1.0f, {1080, 2160}},   // tall screen matched by width: taller
        {1080, 2160, 1.0f, 1.125f, {960, 1920}},  // matched by height: narrower
        {540, 960, 0.0f, 0.5f, {1080, 1920}},
        {1080, 1080, 0.5f, 0.75f, {1440, 1440}},  // halfway on a log scale
    };
    for (const Case& c : cases) {
        SetScreen(c.w, c.h);
        canvasNode->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        ui().RefreshLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        const Rect r = canvasNode->GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(r.width, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(r.height, c.canvasSize.y, 0.01f);
        // World space below the canvas is screen pixels.
        const auto corners = canvasNode->GetComponent<RectTransform>()->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 0.01f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 0.01f);
    }
}

// A canvas with a widest aspect keeps a portrait shape on a wide screen: full height, centred,
// and scaled as if the screen were only that wide; narrower screens are untouched.
TEST_F(RectTransformTest, AWideScreenGetsTheCanvasCentredAtItsWidestAspect) {
    struct Case {
        int w, h;
        float left, right;  // screen pixels the canvas covers
        Vec2 canvasSize;
    };
    // At 2560 x 1600 the widest canvas is 1600 x 0.75 = 1200 pixels, which leaves (2560 - 1200) /
    // 2 = 680 on each side. The scale is 1600 / 1920, so 1200 pixels are 1440 units. At 1920 x
    // 1080 the band is 810 pixels, from 555 to 1365, and again 1440 units.
    const Case cases[] = {
        {540, 960, 0, 540, {1080, 1920}},       // portrait: the whole screen
        {1440, 1920, 0, 1440, {1440, 1920}},    // exactly 3:4
        {2560, 1600, 680, 1880, {1440, 1920}},  // landscape: a 1200-pixel band
        {1920, 1080, 555, 1365, {1440, 1920}},  // full HD landscape
    };
    auto* scaler = canvasNode->GetComponent<CanvasScaler>();
    // Matching by height keeps the canvas 1920 units high in every case, so just its width varies.
    scaler->matchWidthOrHeight = 1.0f;
    scaler->widestAspect = 0.75f;
    for (const Case& c : cases) {
        SetScreen(c.w, c.h);
        ui().RefreshLayout();
        const Rect r = canvasNode->GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(r.width, c.canvasSize.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.height, c.canvasSize.y, 0.01f) << c.w << "x" << c.h;
        const auto corners = canvasNode->GetComponent<RectTransform>()->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.left, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(corners[2].x, c.right, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(corners[0].y, 0.0f, 0.01f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 0.01f);
    }
}

// The anchored position is measured from the anchor, so it stays at zero while the bar moves up by
// 240 pixels with the edge it hangs from.
TEST_F(RectTransformTest, TopAnchoredElementFollowsTheTopOfATallScreen) {
    // A top bar 100 high, anchored to the top edge and stretched across.
    Node* bar = canvasNode->CreateChild("TopPanel");
    auto* rt = bar->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 100});
    rt->SetAnchoredPosition({0, 0});
    ui().RefreshLayout();
    EXPECT_NEAR(rt->GetWorldCorners()[1].y, 1920.0f, 0.01f);

    SetScreen(1080, 2160);
    ui().RefreshLayout();
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 0));
    EXPECT_NEAR(rt->GetWorldCorners()[1].y, 2160.0f, 0.01f);
    EXPECT_NEAR(rt->rect().width, 1080.0f, 0.01f);

    // The tall-screen shift the HUD applies moves it by 70 units.
    rt->SetAnchoredPosition(rt->anchoredPosition() + Vec2{0, 70});
    // The scale is 1 here, so 70 units are 70 pixels, and the bar's top now lies above the
    // screen's edge at 2160.
    EXPECT_NEAR(rt->GetWorldCorners()[1].y, 2230.0f, 0.01f);
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsAgree) {
    Node* parent = AddRect(canvasNode, "Parent", {400, 200});
    Node* child = parent->CreateChild("Child");
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});  // stretch
    // With stretched anchors the offsets are the insets from the parent's corners, negative at the
    // upper right when the edge lies inside. The size delta is their difference, -30 - 10 = -40
    // across and -40 - 20 = -60 up, and is added to the parent's 400 x 200.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->rect().size(), Vec2(360, 140));
    EXPECT_EQ(rt->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vec2(-30, -40));
    EXPECT_EQ(rt->sizeDelta(), Vec2(-40, -60));
    // The rectangle's corners in the parent: 10 from the left, 30 from the right ...
    const Vec3 p = child->localPosition();
    // The rectangle is given relative to its pivot and the local position places that pivot in the
    // parent, so their sum is an edge in the parent's space. That space has its origin at the
    // parent's centre and runs from -200 to 200 across.
    EXPECT_FLOAT_EQ(p.x + rt->rect().xMin(), -200 + 10);
    EXPECT_FLOAT_EQ(p.x + rt->rect().xMax(), 200 - 30);
    EXPECT_FLOAT_EQ(p.y + rt->rect().yMin(), -100 + 20);
    EXPECT_FLOAT_EQ(p.y + rt->rect().yMax(), 100 - 40);

    // Both offsets to zero fill the parent.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    EXPECT_EQ(rt->rect().size(), Vec2(400, 200));

    // A point anchor at the lower-left corner with the pivot there too.
    auto* corner = parent->CreateChild("Corner")->AddComponent<RectTransform>();
    corner->SetAnchors({0, 0}, {0, 0});
    corner->SetPivot({0, 0});
    corner->SetSizeDelta({50, 60});
    corner->SetAnchoredPosition({5, 6});
    const auto corners = corner->GetWorldCorners();
    // Since one unit is one pixel here, the anchored position of 5 and 6 can be added to the
    // parent's screen corner as it stands; the right edge is 5 + 50 = 55 from it.
    const Rect parentScreen = parent->GetComponent<RectTransform>()->ToScreenSpace();
    EXPECT_NEAR(corners[0].x, parentScreen.xMin() + 5, 0.01f);
    EXPECT_NEAR(corners[0].y, parentScreen.yMin() + 6, 0.01f);
    EXPECT_NEAR(corners[2].x, parentScreen.xMin() + 55, 0.01f);
}

// Animations may move the node and not the rectangle, so the anchored position has to follow. The
// local position starts at the parent's pivot and the anchored one at the left edge, so their
// values differ, but a step of 198 is the same in both.
TEST_F(RectTransformTest, MovingTheNodeMovesTheAnchoredPosition) {
    Node* strip = AddRect(canvasNode, "Strip", {600, 100}, {0, 0}, {0, 0.5f});
    auto* rt = strip->GetComponent<RectTransform>();
    const Vec2 before = rt->anchoredPosition();
    Vec3 p = strip->localPosition();
    p.x -= 198;
    strip->SetLocalPosition(p);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, before.x - 198);
}

// Size takes both the node's own scale and the canvas scale. The offset from the canvas centre
// takes the canvas scale alone, since the node's scale works about its pivot: 40 x 0.5 = 20 and 30
// x 0.5 = 15.
TEST_F(RectTransformTest, ScreenRectangleUsesTheLossyScale) {
    Node* n = AddRect(canvasNode, "Icon", {100, 50}, {40, 30});
    n->SetLocalScale({2, 2, 1});
    SetScreen(540, 960);  // canvas scale 0.5
    ui().RefreshLayout();
    const Rect r = n->GetComponent<RectTransform>()->ToScreenSpace();
    EXPECT_NEAR(r.width, 100.0f, 0.01f);  // 100 × 2 × 0.5
    EXPECT_NEAR(r.height, 50.0f, 0.01f);
    EXPECT_NEAR(r.center().x, 270.0f + 20.0f, 0.01f);
    EXPECT_NEAR(r.center().y, 480.0f + 15.0f, 0.01f);
}

TEST_F(RectTransformTest, ScreenPointsMapOntoTheRectanglePlane) {
    Node* effect = AddRect(canvasNode, "Effect", {200, 200}, {100, -50});
    Vec3 p = effect->localPosition();
    // The depth sets the element off the canvas plane, so the mapped point must come back with z =
    // 30 and not 0.
    effect->SetLocalPosition({p.x, p.y, 30});
    auto* rt = effect->GetComponent<RectTransform>();
    ui().RefreshLayout();
    // The centre is 540 + 100 and 960 - 50, so the rectangle spans 540 to 740 across and 810 to
    // 1010 up; 760 lies past its right edge.
    EXPECT_EQ(rt->ScreenCenter(), Vec2(640, 910));
    const Vec3 w = rt->ScreenToWorldPoint({700, 900});
    EXPECT_NEAR(w.x, 700.0f, 1e-3f);
    EXPECT_NEAR(w.y, 900.0f, 1e-3f);
    EXPECT_NEAR(w.z, 30.0f, 1e-3f);
    EXPECT_TRUE(rt->ContainsScreenPoint({700, 900}));
    EXPECT_FALSE(rt->ContainsScreenPoint({760, 900}));
}

// Even with an anchor at a corner, the copy under the same parent takes over size and anchored
// position unchanged.
TEST_F(RectTransformTest, ClonedElementKeepsItsRectangle) {
    Node* cell = AddRect(canvasNode, "Cell", {120, 80}, {10, 20}, {0, 1});
    Node* copy = cell->Clone(canvasNode);
    auto* rt = copy->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta(), Vec2(120, 80));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(10, 20));
}

// A stretched rectangle's size is kept between calls; each change below must reach it, however
// far up the tree it was made.
TEST_F(RectTransformTest, SettingOneAxisOfThePositionMatchesSettingBoth) {
    // Two twins under two parents of the same shape; the parents are then resized, so the next
    // placement first catches up with the new parent rectangle.
    struct Case {
        RectTransform::Axis axis;
        Vec2 anchorMin, anchorMax, pivot;
        float value;
    };
    // Covers both axes, a point anchor at a corner and at the centre, and one anchor pair that
    // stretches across, each with a pivot that matters to the placement.
    const Case cases[] = {
        {RectTransform::Axis::Horizontal, {0, 1}, {0, 1}, {0.5f, 0.5f}, 37.25f},
        {RectTransform::Axis::Vertical, {0, 1}, {0, 1}, {0.5f, 0.5f}, -81.5f},
        {RectTransform::Axis::Horizontal, {0.2f, 0}, {0.8f, 1}, {0, 1}, -3.0f},
        {RectTransform::Axis::Vertical, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, 12.75f},
    };
    for (const Case& c : cases) {
        RectTransform* twins[2];
        RectTransform* parents[2];
        for (int i = 0; i < 2; ++i) {
            Node* parent = AddRect(canvasNode, "Parent", {300, 200});
            parents[i] = parent->GetComponent<RectTransform>();
            twins[i] = AddRect(parent, "Twin", {40, 30})->GetComponent<RectTransform>();
            twins[i]->SetAnchors(c.anchorMin, c.anchorMax);
            twins[i]->SetPivot(c.pivot);
            twins[i]->SetAnchoredPosition({11.5f, -7.25f});
            // Resized last, after the twin was placed, so the twin's local position still belongs
            // to the 300 x 200 parent when the next setter runs.
            parents[i]->SetSizeDelta({260, 230});
        }
        const Vec2 before = twins[0]->anchoredPosition();
        // The first twin is the reference: it sets both axes, passing its present value for the
        // one that should not change.
        twins[0]->SetAnchoredPosition(c.axis == RectTransform::Axis::Horizontal
                                          ? Vec2{c.value, before.y}
                                          : Vec2{before.x, c.value});
        twins[1]->SetAnchoredPositionOn(c.axis, c.value);
        // Compared exactly and not within a tolerance, so both ways must arrive at the same
        // floats, on the untouched axis too.
        EXPECT_EQ(twins[1]->node()->localPosition(), twins[0]->node()->localPosition());
        EXPECT_EQ(twins[1]->anchoredPosition(), twins[0]->anchoredPosition());
    }
}

// The leaf is read after each change without a layout pass, so a size kept from an earlier call
// must be dropped whenever anything it depends on changes. It is always the parent's size less 10
// across and 20 up, until its own anchors change.
TEST_F(RectTransformTest, AStretchedRectangleFollowsEveryChangeAboveIt) {
    Node* outer = AddRect(canvasNode, "Outer", {400, 300});
    Node* inner = AddRect(outer, "Inner", {0, 0});
    auto* innerRect = inner->GetComponent<RectTransform>();
    innerRect->Stretch();
    Node* leaf = AddRect(inner, "Leaf", {0, 0});
    auto* leafRect = leaf->GetComponent<RectTransform>();
    leafRect->Stretch();
    leafRect->SetOffsetMax({-10, -20});
    EXPECT_EQ(leafRect->rect().size(), Vec2(390, 280));

    outer->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    EXPECT_EQ(leafRect->rect().size(), Vec2(190, 80)) << "the grandparent was resized";

    // The inner rectangle gets a width of 50 while its height still stretches to 100, which leaves
    // the leaf 50 - 10 = 40 by 80.
    innerRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_EQ(leafRect->rect().size(), Vec2(40, 80)) << "the parent was resized on one axis";

    Node* other = AddRect(canvasNode, "Other", {60, 70});
    inner->SetParent(other, false);
    // Stretching again clears the size delta of 50 - 200 = -150 left by the fixed width, so the
    // inner rectangle fills the new 60 x 70 parent.
    innerRect->Stretch();
    EXPECT_EQ(leafRect->rect().size(), Vec2(50, 50)) << "the parent moved under another";

    // Half of the parent's 60 is 30, less the 10 still held in the size delta.
    leafRect->SetAnchors({0, 0}, {0.5f, 1});
    EXPECT_EQ(leafRect->rect().size(), Vec2(20, 50)) << "the anchors changed";

    innerRect->SetPivot({0, 0});
    EXPECT_EQ(leafRect->rect().size(), Vec2(20, 50)) << "a pivot moves, it does not resize";
    // The rectangle's position is its lower-left corner seen from the pivot, so a pivot in that
    // corner gives zero.
    EXPECT_EQ(innerRect->rect().position(), Vec2(0, 0));

    // Without a rectangle the parent counts as having no size, so the size delta alone remains.
    // The result is negative and is not clamped to zero.
    world.Destroy(inner->GetComponent<RectTransform>());
    EXPECT_EQ(leafRect->rect().size(), Vec2(-10, -20)) << "the parent has no rectangle now";
}

}  // namespace
}  // namespace facet::engine::test
