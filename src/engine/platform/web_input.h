#pragma once
// The page's mouse, touch, wheel and key events, queued as they arrive between animation frames
// and applied to the frame's InputState at its start, the way the window applies SDL's events:
// CSS pixels with y down become drawing-buffer pixels with y up, the first finger down is also
// the left button (a tap is a click), and further fingers are touches only.

#include <cstdint>
#include <vector>

#include "engine/platform/input_state.h"

namespace facet::engine {

struct WebInputEvent {
    enum class Kind {
        MouseMove,
        MouseDown,
        MouseUp,
        MouseLeave,
        Wheel,
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        FunctionKey
    };
    Kind kind = Kind::MouseMove;
    float x = 0.0f;  // CSS pixels from the canvas's top left
    float y = 0.0f;
    int64_t finger = 0;
    int button = 0;      // 0 left, 1 right, 2 middle; the function key's index (F1 = 0)
    float wheel = 0.0f;  // steps, up positive
};

// How CSS pixels of the canvas map to its drawing buffer.
struct WebCanvasPixels {
    double cssWidth = 1.0;
    double cssHeight = 1.0;
    int bufferWidth = 1;
    int bufferHeight = 1;
};

void ApplyWebInput(const std::vector<WebInputEvent>& events, const WebCanvasPixels& pixels,
                   InputState& input);

}  // namespace facet::engine
