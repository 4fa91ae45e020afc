// SDL events to the frame's input state: y flipped to point up, high-density scaling, presses
// and releases once per frame, touch phases from down to up.

#include "engine/platform/sdl_input.h"

#include <gtest/gtest.h>

namespace facet::engine {
namespace {

// A 270 × 480 point window drawn at 540 × 960 pixels.
const WindowPixels kRetina{270, 480, 540, 960};

// The empty braces zero the event, so its `which` is 0 and not SDL_TOUCH_MOUSEID: it counts as a
// real mouse until FromTouch marks it. Positions are in window points, not pixels.
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards. Touch
// device 1 keeps the event apart from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, PointerIsInPixelsWithYUpAndMotionAddsUp) {
    InputState in;
    ApplyPointerEvent(Motion(10, 0), kRetina, in);
    in.BeginFrame();
    ApplyPointerEvent(Motion(20, 40), kRetina, in);
    ApplyPointerEvent(Motion(30, 40), kRetina, in);
    // The window scale is 540 / 270 = 2, so x is 30 * 2 = 60 and y is 960 - 40 * 2 = 880. The
    // delta counts from the first motion at (20, 960), which gives (40, -80).
    EXPECT_EQ(in.pointerPosition, (Vec2{60, 880}));
    EXPECT_EQ(in.pointerDelta, (Vec2{40, -80}));
    EXPECT_TRUE(in.pointerInside);
    in.BeginFrame();
    EXPECT_EQ(in.pointerDelta, Vec2{});
    EXPECT_EQ(in.pointerPosition, (Vec2{60, 880}));
}

TEST(SdlInput, PressAndReleaseShowForOneFrameHoldLasts) {
    InputState in;
    ApplyPointerEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), kRetina, in);
    EXPECT_TRUE(in.buttonPressed[0]);
    EXPECT_TRUE(in.buttonHeld[0]);
    EXPECT_EQ(in.pointerPosition, (Vec2{10, 950}));
    in.BeginFrame();
    EXPECT_FALSE(in.buttonPressed[0]);
    EXPECT_TRUE(in.buttonHeld[0]);
    // A click inside one frame: both edges are seen, and the button ends up released.
    ApplyPointerEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5), kRetina, in);
    // The right button goes down and up with no BeginFrame between, and shares the frame with the
    // release of the left one, so edges must be kept for each button.
    ApplyPointerEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), kRetina, in);
    ApplyPointerEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5), kRetina, in);
    EXPECT_TRUE(in.buttonReleased[0]);
    EXPECT_TRUE(in.buttonPressed[1]);
    EXPECT_TRUE(in.buttonReleased[1]);
    EXPECT_FALSE(in.buttonHeld[1]);
    // Buttons beyond the three are ignored but still move the pointer.
    ApplyPointerEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 100, 0), kRetina, in);
    // Point (100, 0) is the top edge, which becomes y = 960 once y points up.
    EXPECT_EQ(in.pointerPosition, (Vec2{200, 960}));
}

TEST(SdlInput, TouchesGoFromBeganThroughMovedToEndedAndAreThenForgotten) {
    InputState in;
    ApplyPointerEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), kRetina, in);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    // Fractions go straight to pixels: 0.5 * 540 = 270, and (1 - 0.25) * 960 = 720.
    EXPECT_EQ(in.touches[0].position, (Vec2{270, 720}));
    in.BeginFrame();
    // BeginFrame keeps a live touch but sets its phase back, so Began and Moved describe one frame
    // only.
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Stationary);
    ApplyPointerEvent(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f), kRetina, in);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    // The move is 0.1 * 540 = 54 pixels; 0.6 has no exact float value, hence the tolerance.
    EXPECT_NEAR(in.touches[0].delta.x, 54.0f, 1e-3f);
    ApplyPointerEvent(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f), kRetina, in);  // never went down
    EXPECT_EQ(in.touches.size(), 1u);
    in.BeginFrame();
    ApplyPointerEvent(Finger(SDL_FINGERUP, 7, 0.6f, 0.25f), kRetina, in);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    // An ended touch is removed here and not on the finger-up event, so the game has one frame in
    // which to see Ended.
    in.BeginFrame();
    EXPECT_TRUE(in.touches.empty());
}

SDL_Event Wheel(float y, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    // The cast drops the fraction, so a 0.5 step has y = 0 and is visible only in preciseY. The
    // sum of 1.5 in the test depends on that field being read.
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    return e;
}

TEST(SdlInput, WheelStepsAddUpWithinAFrameAndAFlippedWheelCountsTheRightWayRound) {
    InputState in;
    ApplyPointerEvent(Wheel(1.0f, SDL_MOUSEWHEEL_NORMAL), kRetina, in);
    ApplyPointerEvent(Wheel(0.5f, SDL_MOUSEWHEEL_NORMAL), kRetina, in);
    EXPECT_FLOAT_EQ(in.scroll, 1.5f);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.scroll, 0.0f);
    // "Natural scrolling": SDL reports the turn away from the player as negative.
    ApplyPointerEvent(Wheel(-1.0f, SDL_MOUSEWHEEL_FLIPPED), kRetina, in);
    EXPECT_FLOAT_EQ(in.scroll, 1.0f);
}

// SDL's copy of a touch as mouse events, and of a click as a touch.
SDL_Event FromTouch(SDL_Event e) {
    e.button.which = SDL_TOUCH_MOUSEID;  // `which` sits at the same place in motion events
    return e;
}
// SDL marks touches it makes from mouse events with this touch id, the counterpart of
// SDL_TOUCH_MOUSEID above.
SDL_Event FromMouse(SDL_Event e) {
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;
    return e;
}

TEST(SdlInput, ATapIsOneClickOfTheLeftButtonEvenWithSdlsMouseCopyArrivingAFrameLater) {
    InputState in;
    ApplyPointerEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), kRetina, in);
    EXPECT_TRUE(in.buttonPressed[0]);
    EXPECT_EQ(in.pointerPosition, (Vec2{270, 480}));
    in.BeginFrame();
    // The copy names the same spot, (135, 240) * 2 = (270, 480), but comes after BeginFrame has
    // cleared the first press. Accepting it would give a second click.
    ApplyPointerEvent(FromTouch(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 240)), kRetina,
                      in);
    EXPECT_FALSE(in.buttonPressed[0]) << "the copy pressed a second time";
    ApplyPointerEvent(Finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f), kRetina, in);
    ApplyPointerEvent(FromTouch(Motion(162, 240)), kRetina, in);
    EXPECT_NEAR(in.pointerDelta.x, 54.0f, 1e-3f) << "the move counted once";
    in.BeginFrame();
    ApplyPointerEvent(Finger(SDL_FINGERUP, 3, 0.6f, 0.5f), kRetina, in);
    EXPECT_TRUE(in.buttonReleased[0]);
    EXPECT_FALSE(in.buttonHeld[0]);
    in.BeginFrame();
    // The finger is already gone from the touches by now, so the copy has to be recognised by its
    // own mark and not by a touch still being down.
    ApplyPointerEvent(FromTouch(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 162, 240)), kRetina, in);
    EXPECT_FALSE(in.buttonReleased[0]);
}

TEST(SdlInput, OnlyTheFirstFingerIsTheButtonAndAFingerIsTheButtonWithoutSdlsCopy) {
    InputState in;
    ApplyPointerEvent(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), kRetina, in);
    in.BeginFrame();
    ApplyPointerEvent(Finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f), kRetina, in);
    ApplyPointerEvent(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f), kRetina, in);
    EXPECT_FALSE(in.buttonPressed[0]);
    EXPECT_EQ(in.pointerPosition, (Vec2{135, 480})) << "the second finger moved the pointer";
    EXPECT_EQ(in.touches.size(), 2u);
    // The second finger never held the button, so lifting it must not release what the first
    // finger still presses.
    ApplyPointerEvent(Finger(SDL_FINGERUP, 2, 0.8f, 0.5f), kRetina, in);
    EXPECT_FALSE(in.buttonReleased[0]);
    EXPECT_TRUE(in.buttonHeld[0]);
    ApplyPointerEvent(Finger(SDL_FINGERUP, 1, 0.25f, 0.5f), kRetina, in);
    EXPECT_TRUE(in.buttonReleased[0]);
    in.BeginFrame();
    // With the first finger gone the next one down is the button again.
    ApplyPointerEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), kRetina, in);
    EXPECT_TRUE(in.buttonPressed[0]);
}

TEST(SdlInput, AClickWithSdlsTouchCopyIsOneClickAndNoTouch) {
    InputState in;
    ApplyPointerEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), kRetina, in);
    // 5 / 270 and 5 / 480 are the click's own position as fractions. The marked copy must leave no
    // entry in touches.
    ApplyPointerEvent(FromMouse(Finger(SDL_FINGERDOWN, 0, 5.0f / 270, 5.0f / 480)), kRetina, in);
    EXPECT_TRUE(in.buttonPressed[0]);
    EXPECT_TRUE(in.touches.empty());
    in.BeginFrame();
    ApplyPointerEvent(FromMouse(Finger(SDL_FINGERUP, 0, 5.0f / 270, 5.0f / 480)), kRetina, in);
    EXPECT_FALSE(in.buttonReleased[0]);
    // The copied release is ignored, so the button stays held until the mouse's own release
    // arrives.
    EXPECT_TRUE(in.buttonHeld[0]);
    ApplyPointerEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5), kRetina, in);
    EXPECT_TRUE(in.buttonReleased[0]);
}

TEST(SdlInput, OtherEventsAreNotPointerEvents) {
    InputState in;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // The return value tells the caller whether the event was a pointer event; a key press is not.
    EXPECT_FALSE(ApplyPointerEvent(e, kRetina, in));
}

}  // namespace
}  // namespace facet::engine
