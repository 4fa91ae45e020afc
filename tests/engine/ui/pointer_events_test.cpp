/*
 * Plays pointer scripts against a canvas and compares the events that elements receive, in order.
 * A raycast finds the topmost element under the pointer, and from there an event goes up the tree
 * to the nearest node listening for its kind. Most tests attach a trigger with Record, which
 * appends a word to a log for each event, then run Tap or Play and compare the log. Buttons are
 * checked through their click count, state and tint instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace facet::engine::test {
namespace {

// Screen centre of the 1080 × 1920 canvas.
constexpr Vec2 kCentre{540, 960};

// Adds an event recorder to the shared canvas fixture, which supplies the screen, the frames and
// the pointer scripts.
class PointerEventsTest : public UiTest {
  protected:
    // Records every event an element's trigger receives, as "kind" strings.
    EventTrigger* Record(Node* node, std::vector<std::string>& log,
                         std::initializer_list<PointerEventKind> kinds) {
        // The listeners hold a reference to the log, so the log must outlive any event the trigger
        // can still receive.
        auto* trigger = node->AddComponent<EventTrigger>();
        for (PointerEventKind kind : kinds) {
            trigger->AddListener(kind, [&log, kind](PointerEventData&) {
                // Indexed by the enumerator's value, so the words must stay in the order in which
                // PointerEventKind declares its kinds.
                static const char* const names[] = {"enter", "exit",  "down", "up", "click",
                                                    "init",  "begin", "drag", "end"};
                log.emplace_back(names[static_cast<int>(kind)]);
            });
        }
        return trigger;
    }
};

// The front image reaches 100 pixels from the centre and the back one 200, so a point 150 away
// hits the back alone. The third image covers 250 to 350 and touches neither. The canvas itself is
// no target, hence the null near the corner.
TEST_F(PointerEventsTest, TopmostElementInDrawingOrderIsHit) {
    Image* back = AddImage(canvasNode, "Back", {400, 400});
    Image* front = AddImage(canvasNode, "Front", {200, 200});
    Image* aside = AddImage(canvasNode, "Aside", {100, 100}, {300, 0});
    ui().RefreshLayout();
    EXPECT_EQ(ui().Raycast(kCentre), front);
    EXPECT_EQ(ui().Raycast(kCentre + Vec2{150, 0}), back);
    EXPECT_EQ(ui().Raycast(kCentre + Vec2{300, 0}), aside);
    EXPECT_EQ(ui().Raycast({5, 5}), nullptr);

    front->node()->SetAsFirstSibling();  // now drawn first, so under the back image
    EXPECT_EQ(ui().Raycast(kCentre), back);
    // An element that is no raycast target is passed over, and so is an inactive one, which leaves
    // nothing at the centre.
    front->raycastTarget = false;
    back->node()->SetActive(false);
    EXPECT_EQ(ui().Raycast(kCentre), nullptr);
}

// Full transparency keeps an image out of the draw list but not out of the raycast. The area comes
// later among the siblings, so it lies over the button and takes the tap until it is switched off.
TEST_F(PointerEventsTest, TransparentFullScreenAreaCatchesTaps) {
    std::vector<std::string> behind;
    Image* button = AddImage(canvasNode, "Button", {200, 100});
    Record(button->node(), behind, {PointerEventKind::Click});
    Node* area = canvasNode->CreateChild("TouchToCloseArea");
    area->AddComponent<RectTransform>()->Stretch();
    area->AddComponent<Image>()->SetColor(Color::Clear());
    std::vector<std::string> closer;
    Record(area, closer, {PointerEventKind::Click});

    Tap(kCentre);
    EXPECT_TRUE(behind.empty());
    EXPECT_EQ(closer, std::vector<std::string>{"click"});
    // Invisible, it is not drawn.
    EXPECT_EQ(ui().BuildDrawList().commands.size(), 1u);

    area->SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(behind, std::vector<std::string>{"click"});
}

// Switching touches off hides the whole canvas from the raycast, so not even the down event
// arrives. The same trigger works again once they are back on.
TEST_F(PointerEventsTest, SwitchedOffTouchesReachNothing) {
    std::vector<std::string> log;
    Image* image = AddImage(canvasNode, "Area", {400, 400});
    Record(image->node(), log, {PointerEventKind::Down, PointerEventKind::Click});
    canvas->SetTouchesEnabled(false);
    EXPECT_EQ(ui().Raycast(kCentre), nullptr);
    Tap(kCentre);
    EXPECT_TRUE(log.empty());
    canvas->SetTouchesEnabled(true);
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));
}

// The search for a receiver starts at the element that was hit and stops at the first node
// listening for that kind, so one click is never delivered to both icon and panel.
TEST_F(PointerEventsTest, EventsGoToTheNearestAncestorThatTakesThem) {
    Image* panel = AddImage(canvasNode, "Panel", {400, 400});
    Image* icon = AddImage(panel->node(), "Icon", {100, 100});
    std::vector<std::string> log;
    Record(panel->node(), log, {PointerEventKind::Click});
    Tap(kCentre);  // the icon is hit; its parent takes the click
    EXPECT_EQ(log, std::vector<std::string>{"click"});
    std::vector<std::string> iconLog;
    Record(icon->node(), iconLog, {PointerEventKind::Click});
    Tap(kCentre);
    EXPECT_EQ(iconLog, std::vector<std::string>{"click"});
    EXPECT_EQ(log.size(), 1u);  // the nearer receiver keeps it
}

// The up event goes to the element that was pressed, even though the pointer is then over the
// other one. There is no click, because press and release hit different elements, and the second
// image hears nothing, as the press was not its own.
TEST_F(PointerEventsTest, ClickNeedsReleaseOverThePressedElement) {
    Image* a = AddImage(canvasNode, "A", {200, 200}, {-300, 0});
    Image* b = AddImage(canvasNode, "B", {200, 200}, {300, 0});
    std::vector<std::string> logA;
    std::vector<std::string> logB;
    Record(a->node(), logA,
           {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click});
    Record(b->node(), logB,
           {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click});
    ScriptedPointer p;
    p.Press(kCentre + Vec2{-300, 0}).MoveTo(kCentre + Vec2{300, 0}, 3).Release();
    Play(p);
    EXPECT_EQ(logA, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(logB.empty());
}

// A drag does not cancel the click, as long as the release is still over the same element; the
// area fills the canvas, so it is. The swipe moves 50 pixels a frame for 4 frames and gives 4 drag
// events, then the click.
TEST_F(PointerEventsTest, DrawingAreaClicksWhetherOrNotTheTouchMoved) {
    // As the drawing area registers: drag and click on one trigger.
    Node* area = canvasNode->CreateChild("TouchControls");
    area->AddComponent<RectTransform>()->Stretch();
    area->AddComponent<Image>()->SetColor(Color::Clear());
    std::vector<std::string> log;
    Record(area, log, {PointerEventKind::Drag, PointerEventKind::Click});

    Tap(kCentre);
    EXPECT_EQ(log, std::vector<std::string>{"click"});

    log.clear();
    ScriptedPointer swipe;
    swipe.Press(kCentre).MoveTo(kCentre + Vec2{200, 0}, 4).Release();
    Play(swipe);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "drag");
    EXPECT_EQ(log.back(), "click");
    EXPECT_EQ(std::count(log.begin(), log.end(), "drag"), 4);
}

// The init event comes with the press, before it is known whether a drag will follow. A touch that
// stays under the threshold gets neither begin nor end.
TEST_F(PointerEventsTest, DragBeginsPastTheThresholdAndEnds) {
    Image* area = AddImage(canvasNode, "Strip", {800, 400});
    std::vector<std::string> log;
    Record(area->node(), log,
           {PointerEventKind::InitializePotentialDrag, PointerEventKind::BeginDrag,
            PointerEventKind::Drag, PointerEventKind::EndDrag});
    ScriptedPointer small;
    small.Press(kCentre).MoveTo(kCentre + Vec2{6, 0}, 2).Release();  // under 10 pixels
    Play(small);
    EXPECT_EQ(log, std::vector<std::string>{"init"});

    log.clear();
    ScriptedPointer big;
    big.Press(kCentre).MoveTo(kCentre + Vec2{30, 0}, 3).Release();
    // The frame that begins the drag also delivers its first drag event, so 3 moves give 3 drags.
    Play(big);
    // 10 pixels a frame: the first step reaches the threshold.
    EXPECT_EQ(log, (std::vector<std::string>{"init", "begin", "drag", "drag", "drag", "end"}));
}

TEST_F(PointerEventsTest, ButtonClicksOnlyWhileInteractableAndTints) {
    Image* image = AddImage(canvasNode, "Buy", {300, 120});
    auto* button = image->node()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    // The tint changes at once, with no frame in between.
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
    std::vector<std::string> behind;
    // The canvas node is the button's parent, so a click the disabled button let through would
    // climb up and land in this log.
    Record(canvasNode, behind, {PointerEventKind::Click});
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(behind.empty());  // a disabled button still blocks the tap

    button->SetInteractable(true);
    // The script stops after the press, so the held state can be looked at before the release
    // completes the second click.
    ScriptedPointer hold;
    hold.Press(kCentre);
    Play(hold);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    EXPECT_EQ(image->color(), Color::White());  // the tint does not touch the colour
    hold.Release();
    Play(hold);
    EXPECT_EQ(clicks, 2);
}

// A listener bound to a component and its method is carried over to the matching component on the
// copy. A tap on the copy must therefore count there and leave the original's count at 0.
TEST_F(PointerEventsTest, ClonedButtonCallsTheCloneOfItsBoundComponent) {
    struct Cell : Component {
        Cell() = default;
        // Copies the base alone, so the count of a clone starts at 0 whatever the original has
        // reached.
        Cell(const Cell& o) : Component(o) {}
        int taps = 0;
        void OnTap() { ++taps; }
    };
    Image* image = AddImage(canvasNode, "Cell", {200, 200}, {-300, 0});
    auto* cell = image->node()->AddComponent<Cell>();
    auto* button = image->node()->AddComponent<Button>();
    button->onClick.AddListener(cell, &Cell::OnTap);
    button->onClick.AddListener([] {});  // plain listeners stay with the original

    Node* copy = image->node()->Clone(canvasNode);
    // The copy starts at the original's place and is moved away, so that the tap can hit just one
    // of them.
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 1u);
    Tap(kCentre + Vec2{300, 0});
    EXPECT_EQ(cell->taps, 0);
    EXPECT_EQ(copy->GetComponent<Cell>()->taps, 1);
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic, nullptr);
}

// The press is remembered across frames, so the release has to cope with a pressed element that no
// longer exists: it gets neither up nor click.
TEST_F(PointerEventsTest, ElementDestroyedWhilePressedDropsOut) {
    Image* image = AddImage(canvasNode, "Popup", {300, 300});
    std::vector<std::string> log;
    Record(image->node(), log,
           {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click});
    ScriptedPointer p;
    p.Press(kCentre);
    Play(p);
    world.Destroy(image->node());
    Frame();
    p.Release();
    Play(p);
    EXPECT_EQ(log, std::vector<std::string>{"down"});
}

// The mouse moves without a press. The move is fed in first and takes effect in the frame after
// it; the second point lies outside the image, so the highlight and its tint go away again.
TEST_F(PointerEventsTest, HoverEntersAndExits) {
    Image* image = AddImage(canvasNode, "Button", {200, 200});
    auto* button = image->node()->AddComponent<Button>();
    Input::Feed({PointerEvent::Type::Move, PointerEvent::kMouseId, kCentre, 0});
    Frame();
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(image->tint(), button->colors.highlightedColor);
    Input::Feed({PointerEvent::Type::Move, PointerEvent::kMouseId, {5, 5}, 0});
    Frame();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(image->tint(), button->colors.normalColor);
}

}  // namespace
}  // namespace facet::engine::test
