// The page's events to the frame's input state, as the window's SDL events: CSS pixels with y
// down to drawing-buffer pixels with y up, the first finger as the left button, further
// fingers as touches only.

#include "engine/platform/web_input.h"

#include <gtest/gtest.h>

namespace facet::engine {
namespace {

using Kind = WebInputEvent::Kind;

// A 390 × 844 CSS pixel canvas drawn at twice that.
const WebCanvasPixels kPhone{390, 844, 780, 1688};

WebInputEvent At(Kind kind, float x, float y, int64_t finger = 0, int button = 0) {
    WebInputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.finger = finger;
    e.button = button;
    return e;
}

TEST(WebInput, CssPixelsBecomeBufferPixelsWithYUp) {
    InputState input;
    ApplyWebInput({At(Kind::MouseMove, 100, 200)}, kPhone, input);
    EXPECT_FLOAT_EQ(input.pointerPosition.x, 200.0f);
    EXPECT_FLOAT_EQ(input.pointerPosition.y, 1688.0f - 400.0f);
    EXPECT_TRUE(input.pointerInside);
}

TEST(WebInput, TheFirstFingerIsTheButtonAndASecondIsATouchOnly) {
    InputState input;
    ApplyWebInput({At(Kind::FingerDown, 10, 10, 1), At(Kind::FingerDown, 300, 300, 2)}, kPhone,
                  input);
    EXPECT_TRUE(input.buttonPressed[0]);
    EXPECT_TRUE(input.buttonHeld[0]);
    ASSERT_EQ(input.touches.size(), 2u);
    EXPECT_EQ(input.primaryFinger, 1);
    EXPECT_FLOAT_EQ(input.pointerPosition.x, 20.0f);  // the first finger's place

    // Lifting the second finger leaves the button held; lifting the first releases it.
    input.BeginFrame();
    ApplyWebInput({At(Kind::FingerUp, 300, 300, 2)}, kPhone, input);
    EXPECT_TRUE(input.buttonHeld[0]);
    EXPECT_FALSE(input.buttonReleased[0]);
    input.BeginFrame();
    ApplyWebInput({At(Kind::FingerMove, 20, 10, 1), At(Kind::FingerUp, 20, 10, 1)}, kPhone, input);
    EXPECT_TRUE(input.buttonReleased[0]);
    EXPECT_FALSE(input.buttonHeld[0]);
    EXPECT_FALSE(input.primaryFinger.has_value());
    EXPECT_FLOAT_EQ(input.pointerDelta.x, 20.0f);
}

TEST(WebInput, ATapWithinOneFramePressesAndReleasesOnce) {
    InputState input;
    ApplyWebInput({At(Kind::FingerDown, 50, 50, 7), At(Kind::FingerUp, 50, 50, 7)}, kPhone, input);
    EXPECT_TRUE(input.buttonPressed[0]);
    EXPECT_TRUE(input.buttonReleased[0]);
    EXPECT_FALSE(input.buttonHeld[0]);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Ended);
}

TEST(WebInput, WheelKeysAndUnknownFingers) {
    InputState input;
    WebInputEvent wheel;
    wheel.kind = Kind::Wheel;
    wheel.wheel = 1.5f;
    ApplyWebInput(
        {wheel, wheel, At(Kind::FunctionKey, 0, 0, 0, 2), At(Kind::FunctionKey, 0, 0, 0, 40),
         At(Kind::FingerMove, 5, 5, 9), At(Kind::MouseDown, 0, 0, 0, 7)},
        kPhone, input);
    EXPECT_FLOAT_EQ(input.scroll, 3.0f);
    EXPECT_TRUE(input.functionKeyPressed[2]);  // F3; a key past F12 is dropped
    EXPECT_TRUE(input.touches.empty());        // a finger never seen going down moves nothing
    EXPECT_FALSE(input.buttonHeld[0]);         // a button the game does not know
}

}  // namespace
}  // namespace facet::engine
