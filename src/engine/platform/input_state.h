#pragma once
// What the platform saw of the pointer and the touches this frame: the hand-over from the window's
// event pump to the input piece. Positions are in screen pixels with the origin at the bottom
// left (y up), as cameras and the interface count them. Headless runs and tests fill one by hand.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/vec2.h"

namespace facet::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int64_t id = 0;
    Vec2 position;  // pixels, y up
    Vec2 delta;     // pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    static constexpr int kButtons = 3;  // left, right, middle

    Vec2 pointerPosition;  // pixels, y up
    Vec2 pointerDelta;     // pixels moved this frame
    bool pointerInside = false;
    std::array<bool, kButtons> buttonHeld{};
    std::array<bool, kButtons> buttonPressed{};   // went down this frame
    std::array<bool, kButtons> buttonReleased{};  // went up this frame
    float scroll = 0.0f;                          // wheel steps this frame, up positive
    static constexpr int kFunctionKeys = 12;
    // F1..F12 went down this frame (development toggles such as the frame-rate line).
    std::array<bool, kFunctionKeys> functionKeyPressed{};
    // Fingers down this frame, plus those that ended this frame (phase Ended or Canceled).
    std::vector<TouchPoint> touches;
    // The finger that stands in for the left button, as the first finger down does.
    std::optional<int64_t> primaryFinger;

    // Forgets what belonged to the last frame: motion, presses and releases, ended touches.
    void BeginFrame() {
        pointerDelta = {};
        buttonPressed = {};
        buttonReleased = {};
        scroll = 0.0f;
        functionKeyPressed = {};
        std::erase_if(touches, [](const TouchPoint& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (TouchPoint& t : touches) {
            t.delta = {};
            t.phase = TouchPhase::Stationary;
        }
    }
};

}  // namespace facet::engine
