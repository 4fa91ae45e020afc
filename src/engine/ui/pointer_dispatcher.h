#pragma once
// Turns one pointer's frames (position, press, release) and what lies under it into interface
// events, the way touch interfaces behave:
//   - a press goes to the nearest element (the hit one or an ancestor) that takes presses, or
//     else to the nearest that takes clicks; the nearest that takes drags is told a drag may
//     follow;
//   - once the pointer has moved `dragThreshold` pixels from where it was pressed, the drag
//     begins; if the drag goes to another element than the press, the press is let go (up) and
//     will not click; a drag that the pressed element takes itself still clicks;
//   - on release the pressed element gets up and, when the pointer is over it (or over a child
//     of it that passes clicks up to it), a click; a running drag ends.
// Elements are remembered between frames by the id of one of their components, so an element
// destroyed meanwhile simply drops out.

#include <cstdint>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/ui/pointer_event.h"

namespace facet::engine {

class Node;
class World;

struct PointerFrame {
    Vec2 position;
    Vec2 delta;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool present = true;    // over the screen (a finger: touching or just lifted)
    float scroll = 0.0f;    // wheel steps this frame, up positive
};

class PointerDispatcher {
  public:
    float dragThreshold = 10.0f;  // screen pixels

    // `hit` is the node of the topmost element under the pointer, or null.
    void Process(World& world, const PointerFrame& frame, Node* hit);
    // Forgets the pointer (hover, press, drag) without sending anything.
    void Reset();

    bool pressing() const { return pressRef_ != 0 || dragRef_ != 0; }
    bool dragging() const { return data_.dragging; }

    static bool TakesEvent(const Node& node, PointerEventKind kind);
    // The node itself or its nearest ancestor that takes `kind`.
    static Node* FindReceiver(Node* from, PointerEventKind kind);
    // Delivers to every component of `node` that takes `kind`.
    static void Send(Node& node, PointerEventKind kind, PointerEventData& data);

  private:
    void Press(World& world, Node* hit);
    void Move(World& world);
    void Release(World& world, Node* hit);
    void UpdateHover(World& world, Node* hit);
    void Send(World& world, Node* node, PointerEventKind kind);

    static uint64_t RefOf(const Node* node);
    static Node* Resolve(World& world, uint64_t ref);

    PointerEventData data_;
    uint64_t pressRef_ = 0;
    uint64_t dragRef_ = 0;
    std::vector<uint64_t> hover_;
    std::vector<uint64_t> nextHover_;
};

}  // namespace facet::engine
