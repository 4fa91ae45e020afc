#pragma once
// The pointer state the game reads each frame: position, primary button held / pressed / released
// this frame, the motion axes "Mouse X" and "Mouse Y", and the touches. Events arrive at any time
// through Feed() and are applied together by BeginFrame(), which the main loop calls once per
// frame before the updates; until the next BeginFrame() every query answers for the same frame.
//
// The first finger down also drives the primary button and the position, so game code written for
// a mouse works unchanged with touch. Tests feed events (or use ScriptedPointer) and call
// BeginFrame() themselves; Reset() returns to a clean state.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/input/input_event.h"
#include "engine/platform/input_state.h"

namespace facet::engine {

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    Vec2 position;       // screen pixels, y up
    Vec2 deltaPosition;  // movement during this frame, pixels
    Phase phase = Phase::Began;
};

class Input {
  public:
    // Motion axes are pointer pixels scaled to the screen height: a movement across the whole
    // height gives this many units, so a 1920-pixel-high screen yields 0.1 unit per pixel and a
    // swipe feels the same on every screen.
    static constexpr float kAxisUnitsPerScreenHeight = 192.0f;
    static constexpr int kMouseButtons = 3;

    static void Feed(const PointerEvent& event);
    // Screen size in pixels, used to scale the motion axes (defaults to 1080 × 1920).
    static void SetScreenSize(int width, int height);
    // Applies the events fed since the previous call; the new frame's state starts here.
    static void BeginFrame();
    // For a backend that collects each frame itself (the window's event pump): takes over the
    // frame's pointer, button and touch state wholesale, together with the screen size. Call it
    // once per frame instead of Feed() and BeginFrame().
    static void ApplyFrame(const InputState& frame, int screenWidth, int screenHeight);
    static void Reset();

    static Vec2 mousePosition();
    // Pointer movement of this frame in pixels.
    static Vec2 mouseDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // "Mouse X" and "Mouse Y": this frame's movement in axis units (see above); other names
    // give 0.
    static float GetAxis(std::string_view name);

    // Wheel steps turned this frame, up (away from the player) positive. Headless runs and tests
    // turn it with FeedScroll, which counts from the next BeginFrame().
    static float mouseScrollDelta();
    static void FeedScroll(float steps);

    static int touchCount();
    // Touches of this frame, ended ones included once (phase Ended or Canceled).
    static std::span<const Touch> touches();
    static Touch GetTouch(int index);

    // Function key n (1 = F1 ... 12 = F12) went down this frame. Headless runs and tests press
    // one with PressFunctionKey, which counts from the next BeginFrame().
    static bool GetFunctionKeyDown(int n);
    static void PressFunctionKey(int n);
};

}  // namespace facet::engine
