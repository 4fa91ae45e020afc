/*
 * Feeds pointer and wheel events into the static Input class and checks what its queries answer
 * frame by frame. A test hands over events, calls BeginFrame to open the frame that covers them,
 * then reads buttons, position, axes and touches; ApplyFrame is the other way in and takes a
 * finished InputState in one call. All of this state is global, so the fixture resets it before
 * and after each test. The 1080 by 1920 screen set there matters, because the axis values depend
 * on its height.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/scripted_pointer.h"

namespace facet::engine {
namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(1080, 1920);
    }
    void TearDown() override { Input::Reset(); }

    static void Mouse(PointerEvent::Type type, Vec2 at) {
        Input::Feed({type, PointerEvent::kMouseId, at, 0});
    }
    static void Finger(PointerEvent::Type type, int id, Vec2 at) { Input::Feed({type, id, at, 0}); }
};

// Walks one click over four frames: the down and up edges each show for a single frame, while the
// held state lasts from the press until the release.
TEST_F(InputTest, ButtonEdgesLastOneFrame) {
    Mouse(PointerEvent::Type::Down, {10, 20});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Mouse(PointerEvent::Type::Up, {10, 20});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseInOneFrameReportBothEdges) {
    Mouse(PointerEvent::Type::Down, {1, 1});
    Mouse(PointerEvent::Type::Up, {1, 1});
    // Both events fall before this BeginFrame, so the press must be remembered although the button
    // is already up again. The held state follows the last event and is false.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MotionAxesScaleWithScreenHeight) {
    Mouse(PointerEvent::Type::Move, {100, 100});
    Input::BeginFrame();
    Mouse(PointerEvent::Type::Move, {110, 80});
    Mouse(PointerEvent::Type::Move, {120, 60});
    Input::BeginFrame();
    // The delta runs from where the last frame ended to the newest position: 100 to 120 in x and
    // 100 to 60 in y. The two moves add up, so neither is lost.
    EXPECT_EQ(Input::mouseDelta(), Vec2(20, -40));
    // The axis is the pixel delta scaled by the screen height. The cases here fit delta times 192
    // divided by height: 20 * 192 / 1920 = 2, and below, 10 * 192 / 960 = 2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    Input::SetScreenSize(540, 960);  // half the pixels for the same swipe: same units
    Mouse(PointerEvent::Type::Move, {130, 60});
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);

    Input::BeginFrame();  // no movement this frame
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, FirstFingerDrivesThePrimaryButtonWithoutAJump) {
    // Puts the pointer in a known place far from the finger, so a landing counted as movement
    // would show up as a 500 pixel delta.
    Mouse(PointerEvent::Type::Move, {0, 0});
    Input::BeginFrame();
    Finger(PointerEvent::Type::Down, 3, {500, 500});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(500, 500));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // landing is not a swipe
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Began);

    Finger(PointerEvent::Type::Down, 4, {900, 900});  // a second finger leaves the pointer alone
    Finger(PointerEvent::Type::Move, 3, {510, 500});
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), Vec2(510, 500));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, Touch::Phase::Began);

    Finger(PointerEvent::Type::Up, 3, {510, 500});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A lifted finger stays in the list for the frame of its release, so index 0 is still finger 3
    // here and the untouched finger 4 keeps index 1.
    EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, Touch::Phase::Stationary);

    Input::BeginFrame();  // the ended touch is gone; the second finger does not take over
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, OutOfRangeQueriesAnswerNothing) {
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    // The last field is the button. Button 9 does not exist, and the press must be dropped instead
    // of landing on button 0.
    Input::Feed({PointerEvent::Type::Down, PointerEvent::kMouseId, {1, 1}, 9});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ScriptedPointerPlaysOneStepPerFrame) {
    ScriptedPointer pointer;
    // The script takes 1 frame for the press, 4 for the move at 40 / 4 = 10 pixels each, and 1 for
    // the release, 6 in all.
    pointer.Press({0, 0}).MoveTo({40, 0}, 4).Release();
    int frames = 0;
    float movedX = 0.0f;
    while (pointer.FeedFrame()) {
        Input::BeginFrame();
        ++frames;
        movedX += Input::mouseDelta().x;
        if (frames == 1) {
            EXPECT_TRUE(Input::GetMouseButtonDown(0));
        }
        if (frames > 1 && frames < 6) {
            EXPECT_FLOAT_EQ(Input::mouseDelta().x, 10.0f);
        }
    }
    EXPECT_EQ(frames, 6);
    // FeedFrame returned false without a further BeginFrame, so Input still answers for the sixth
    // frame, the one with the release.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(movedX, 40.0f);
}

TEST_F(InputTest, AppliesAFrameCollectedByTheWindow) {
    InputState frame;
    frame.pointerPosition = {300, 400};
    frame.pointerDelta = {0, 96};
    frame.buttonHeld[0] = true;
    frame.buttonPressed[0] = true;
    frame.touches.push_back({7, {300, 400}, {0, 96}, TouchPhase::Moved});
    frame.scroll = -1.5f;
    // The size passed here replaces the fixture's 1920 pixel height, so the 96 pixel delta gives
    // 96 * 192 / 960 = 19.2 on the axis.
    Input::ApplyFrame(frame, 1080, 960);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -1.5f);
    EXPECT_EQ(Input::mousePosition(), Vec2(300, 400));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 19.2f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Moved);
    Input::ApplyFrame(InputState{}, 1080, 960);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f) << "the wheel belongs to its frame";
}

TEST_F(InputTest, FedWheelStepsCountFromTheNextFrameForOneFrame) {
    Input::FeedScroll(1.0f);
    Input::FeedScroll(2.0f);
    // Fed steps stay invisible until BeginFrame, which then publishes their sum, 1 + 2 = 3, and
    // the frame after starts from zero again.
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 3.0f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f);
}

}  // namespace
}  // namespace facet::engine
