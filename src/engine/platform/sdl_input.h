#pragma once
// Turns SDL's mouse and touch events into the frame's InputState: window points (y down) become
// drawable pixels with y up, presses and releases are remembered for the frame, fingers keep
// their phase from down through moved to up. The first finger down is also the left button, so
// a tap is a click; the mouse events SDL makes up from touches (and the touches it makes up from
// the mouse) are dropped, so one tap or click never counts twice.

#include <SDL.h>

#include "engine/platform/input_state.h"

namespace facet::engine {

// How window coordinates map to drawable pixels (they differ on high-density screens).
struct WindowPixels {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

// Applies one event; returns false when it is not a pointer or touch event.
bool ApplyPointerEvent(const SDL_Event& e, const WindowPixels& pixels, InputState& input);

}  // namespace facet::engine
