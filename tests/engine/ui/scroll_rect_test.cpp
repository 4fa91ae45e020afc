/*
 * Drives a ScrollRect with scripted drags and wheel steps, frame by frame, and reads back where
 * its content ends up. The fixture builds the view, viewport and content anew for each test, and
 * the content can travel from 0 to -1200, the 800 of the view less its own 2000. Tests then adjust
 * inertia, movement type or the enabled axes on that setup. Wheel input is fed first and acted on
 * by the next Frame, so positions are read only after a frame has run.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace facet::engine::test {
namespace {

// Also the centre of the view: its clip starts at x = 140, which is 540 less half of 800.
constexpr Vec2 kCentre{540, 960};

// A horizontal strip: an 800 × 400 view whose 2000-wide content starts at the view's left edge.
class ScrollRectTest : public UiTest {
  protected:
    ScrollRectTest() {
        Image* view = AddImage(canvasNode, "Scroll", {800, 400});
        scroll = view->node()->AddComponent<ScrollRect>();
        Node* viewport = view->node()->CreateChild("Viewport");
        auto* vrt = viewport->AddComponent<RectTransform>();
        vrt->Stretch();
        Node* contentNode = viewport->CreateChild("Content");
        content = contentNode->AddComponent<RectTransform>();
        // Anchored to the viewport's left edge over its full height, with the pivot on the
        // content's own left edge. So anchoredPosition().x is the distance between the two left
        // edges, and the 2000 of the size delta is the whole width.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({2000, 0});
        content->SetAnchoredPosition({0, 0});
        scroll->viewport = vrt;
        scroll->content = content;
        scroll->vertical = false;
    }

    // Presses at the centre, moves there in steps and lets go. The step that starts the drag does
    // not move the content, so it follows by less than the full distance.
    void Drag(Vec2 by, int frames) {
        ScriptedPointer p;
        p.Press(kCentre).MoveTo(kCentre + by, frames).Release();
        Play(p);
    }
    // Runs frames without feeding new input, so that gliding or springing back can play out.
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    float x() const { return content->anchoredPosition().x; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointer) {
    scroll->inertia = false;
    ScriptedPointer p;
    p.Press(kCentre).MoveTo(kCentre + Vec2{-300, 0}, 5);
    Play(p);
    // The first step (60 pixels, past the threshold) only starts the drag; from there the
    // content follows the pointer exactly.
    EXPECT_NEAR(x(), -240.0f, 0.01f);
    const float during = x();
    // The pointer is still held, so this carries on the same drag: there is no second threshold to
    // cross, and all 100 units reach the content.
    p.MoveTo(kCentre + Vec2{-400, 0}, 2);
    Play(p);
    EXPECT_NEAR(x() - during, -100.0f, 0.01f);
    p.Release();
    Play(p);
    Settle(10);
    EXPECT_NEAR(x() - during, -100.0f, 0.01f);  // no inertia: it stays
}

TEST_F(ScrollRectTest, FlingGlidesOnAndSlowsDown) {
    Drag({-300, 0}, 5);
    const float released = x();
    Frame();
    // Distance covered in one frame, taken as old minus new because the content moves toward
    // negative x.
    const float speed1 = released - x();
    Settle(30);
    const float before = x();
    Frame();
    const float speed2 = before - x();
    EXPECT_GT(speed1, 0.0f);
    EXPECT_GT(speed2, 0.0f);
    EXPECT_LT(speed2, speed1);
    Settle(600);
    EXPECT_FLOAT_EQ(scroll->velocity().x, 0.0f);
    EXPECT_GE(x(), -1200.0f - 0.01f);  // never further than the content's end
}

TEST_F(ScrollRectTest, ElasticEdgeGivesWayThenSpringsBack) {
    scroll->inertia = false;
    ScriptedPointer p;
    // Four steps of 50, the first of which only starts the drag. Following the other three exactly
    // would put the content at 150, the bound checked below.
    p.Press(kCentre).MoveTo(kCentre + Vec2{200, 0}, 4);
    Play(p);
    EXPECT_GT(x(), 0.0f);
    EXPECT_LT(x(), 150.0f);  // follows less than the pointer past the edge
    p.Release();
    Play(p);
    // The spring back to the edge must work although inertia is off.
    Settle(60);
    EXPECT_NEAR(x(), 0.0f, 0.05f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({300, 0}, 4);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // Each drag moves the content by at most 750, three steps of 250 after the starting one, so
    // two are made to reach -1200. The frames after them let any glide end at the limit.
    Drag({-1000, 0}, 4);
    Drag({-1000, 0}, 4);
    Settle(300);
    EXPECT_FLOAT_EQ(x(), -1200.0f);
}

TEST_F(ScrollRectTest, SwitchedOffAxisFreezesTheContentWhereItIs) {
    // A position well inside the range from 0 to -1200, so no edge correction can move the content
    // and hide a fault in the locked axis.
    content->SetAnchoredPosition({-198, 0});
    scroll->horizontal = false;
    Drag({-300, 0}, 5);
    Settle(30);
    EXPECT_FLOAT_EQ(x(), -198.0f);
    scroll->horizontal = true;
    Drag({-100, 0}, 5);
    EXPECT_LT(x(), -198.0f);
}

TEST_F(ScrollRectTest, DraggingFromAButtonScrollsInsteadOfClicking) {
    Node* buttonNode = AddRect(content->node(), "Button", {200, 200}, {400, 0}, {0, 0.5f});
    buttonNode->AddComponent<Image>();
    auto* button = buttonNode->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ui().RefreshLayout();
    const auto corners = buttonNode->GetComponent<RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are opposite each other, so their average is the button's centre.
    const Vec2 on{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};

    Tap(on);
    EXPECT_EQ(clicks, 1);
    ScriptedPointer p;
    // The pointer returns to the button before the release, so its final position alone would
    // allow a click. Only the drag in between rules it out.
    p.Press(on).MoveTo(on + Vec2{-100, 0}, 4).MoveTo(on, 4).Release();
    Play(p);
    EXPECT_EQ(clicks, 1);  // the drag took the press over
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ScrollRectTest, ContentOutsideTheViewportIsClippedAndNotHit) {
    Node* far = AddRect(content->node(), "Far", {100, 100}, {1500, 0}, {0, 0.5f});
    Image* farImage = far->AddComponent<Image>();
    Node* near = AddRect(content->node(), "Near", {100, 100}, {100, 0}, {0, 0.5f});
    Image* nearImage = near->AddComponent<Image>();
    const UiDrawList& list = ui().BuildDrawList();
    // The view's own image (unclipped), then the one visible cell inside the viewport's clip.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].clip.width, 0.0f);
    const Rect clip = list.commands[1].clip;
    EXPECT_NEAR(clip.x, 140.0f, 0.01f);
    EXPECT_NEAR(clip.width, 800.0f, 0.01f);
    EXPECT_NEAR(clip.height, 400.0f, 0.01f);
    // Six indices are the two triangles of a single quad: Near is drawn and Far, starting 1500
    // along an 800-wide view, is left out.
    EXPECT_EQ(list.commands[1].indexCount, 6u);

    const auto farCorners = far->GetComponent<RectTransform>()->GetWorldCorners();
    const Vec2 farPoint{farCorners[0].x + 50, farCorners[0].y + 50};
    EXPECT_NE(ui().Raycast(farPoint), farImage);
    const auto nearCorners = near->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_EQ(ui().Raycast({nearCorners[0].x + 50, nearCorners[0].y + 50}), nearImage);
}

// The mouse wheel, one step at a time, with the pointer at `at`.
void Wheel(float steps, Vec2 at) {
    // The move comes first so that the wheel step finds the pointer at the wanted place.
    Input::Feed(PointerEvent{PointerEvent::Type::Move, PointerEvent::kMouseId, at, 0});
    Input::FeedScroll(steps);
}

TEST_F(ScrollRectTest, WheelMovesAStripSidewaysStepByStepAndNeverPastItsEnds) {
    Wheel(-1.0f, kCentre);  // toward the player: on through the strip
    Frame();
    EXPECT_FLOAT_EQ(x(), -scroll->scrollSensitivity);
    Frame();
    EXPECT_FLOAT_EQ(x(), -scroll->scrollSensitivity) << "a step counts in one frame only";
    Wheel(3.0f, kCentre);  // back past the start
    Frame();
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // Far more steps than the strip needs. The movement type is left at its default, which lets
    // drags go past the edge, yet the wheel must stop at -1200.
    Wheel(-40.0f, kCentre);
    Frame();
    Settle(60);
    EXPECT_FLOAT_EQ(x(), -1200.0f);
}

TEST_F(ScrollRectTest, WheelAwayFromTheViewOrWithScrollingLockedLeavesTheContent) {
    // The view reaches 200 above and below its centre, so 600 away is well outside.
    Wheel(-1.0f, {kCentre.x, kCentre.y + 600.0f});
    Frame();
    EXPECT_FLOAT_EQ(x(), 0.0f);
    scroll->horizontal = false;
    Wheel(-1.0f, kCentre);
    Frame();
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(ScrollRectTest, WheelScrollsAListDownWhenTurnedTowardThePlayer) {
    // The same view as a list: 1000 high content hanging from the view's top.
    content->SetAnchors({0, 1}, {1, 1});
    // With the pivot at the top, y is 0 at the start of the list and grows as the content moves
    // up. Its end is at 600, the 1000 of content less the 400 of view.
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Wheel(-2.0f, kCentre);
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2.0f * scroll->scrollSensitivity);
    Wheel(-10.0f, kCentre);
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);
    // One step back must show at once: the surplus of the clamped turn before it is not stored.
    Wheel(1.0f, kCentre);
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f - scroll->scrollSensitivity);
}

}  // namespace
}  // namespace facet::engine::test
