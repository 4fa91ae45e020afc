#pragma once
// The pointer events the interface delivers, what each carries, and the interface a component
// implements to receive them. An event goes to the element under the pointer or, when that
// element takes no such event, to its nearest ancestor that does; every component of that node
// that takes the event receives it.

#include <cstdint>

#include "engine/core/vec2.h"

namespace facet::engine {

class Node;

enum class PointerEventKind : uint8_t {
    Enter,                    // the pointer came over the element (or a child of it)
    Exit,                     // the pointer left it
    Down,                     // pressed on it
    Up,                       // released, sent to the element that took the press
    Click,                    // pressed and released on the same element
    InitializePotentialDrag,  // pressed: a drag may follow
    BeginDrag,                // the pressed pointer moved past the drag threshold
    Drag,                     // each frame the dragging pointer moves
    EndDrag,                  // the dragging pointer was released
    Scroll,                   // the mouse wheel turned over it (scrollDelta)
    Count
};

struct PointerEventData {
    int pointerId = -1;
    Vec2 position;       // screen pixels, y up
    Vec2 delta;          // movement since the previous frame, pixels
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel steps during a Scroll event, up positive
    bool dragging = false;
    bool eligibleForClick = false;
    Node* pointerPress = nullptr;  // the element that took the press (valid during delivery)
    Node* pointerDrag = nullptr;   // the element that takes the drag (valid during delivery)
    // The pointer's press used a drag threshold; a handler clears it to start dragging at once.
    bool useDragThreshold = true;
};

class PointerEventHandler {
  public:
    virtual ~PointerEventHandler() = default;
    // Whether this component takes events of `kind`; a component that does not is passed over
    // when looking for the receiver.
    virtual bool TakesPointerEvent(PointerEventKind kind) const = 0;
    virtual void OnPointerEvent(PointerEventKind kind, PointerEventData& data) = 0;
};

}  // namespace facet::engine
