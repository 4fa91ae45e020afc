#pragma once
// What a window backend hands the input state: one pointer event as the platform reported it,
// already converted to screen pixels with the origin at the bottom left (flip a top-left window
// y with `y = windowHeight - windowY`). The mouse uses id kMouseId; each finger its own id >= 0.

#include "engine/core/vec2.h"

namespace facet::engine {

struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    static constexpr int kMouseId = -1;

    Type type = Type::Move;
    int id = kMouseId;  // kMouseId, or a finger id >= 0
    Vec2 position;      // screen pixels, y up
    int button = 0;     // mouse button for Down and Up: 0 left (primary), 1 right, 2 middle
};

}  // namespace facet::engine
