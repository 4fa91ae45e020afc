/*
 * Routes one pointer's state to components, frame by frame. Process settles hover first, then runs
 * a press, movement, scrolling and a release, so a tap that goes down and up within one frame
 * still gets Down before Up and Click. Receivers are found by walking up the parents, but what is
 * remembered between frames is component ids, turned back into nodes before use because a handler
 * may destroy what it likes. The event data lives as long as the dispatcher, so what the press
 * sets up still holds at the release.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>
#include <array>

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace facet::engine {
namespace {

PointerEventHandler* HandlerOf(Component* c, PointerEventKind kind) {
    if (c == nullptr || c->isDestroyed() || !c->isActiveAndEnabled())
        return nullptr;
    // PointerEventHandler is no base of Component, so only a dynamic_cast can find it; the result
    // is null for a component that does not implement it.
    auto* h = dynamic_cast<PointerEventHandler*>(c);
    return h != nullptr && h->TakesPointerEvent(kind) ? h : nullptr;
}

bool Contains(const std::vector<uint64_t>& refs, uint64_t ref) {
    return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

}  // namespace

bool PointerDispatcher::TakesEvent(const Node& node, PointerEventKind kind) {
    if (node.isDestroyed())
        return false;
    for (size_t i = 0; i < node.componentCount(); ++i) {
        if (HandlerOf(node.GetComponentAt(i), kind) != nullptr)
            return true;
    }
    return false;
}

Node* PointerDispatcher::FindReceiver(Node* from, PointerEventKind kind) {
    for (Node* n = from; n != nullptr; n = n->parent()) {
        if (TakesEvent(*n, kind))
            return n;
    }
    return nullptr;
}

void PointerDispatcher::Send(Node& node, PointerEventKind kind, PointerEventData& data) {
    // Gather first: a handler may add or remove components while it runs.
    std::array<uint64_t, 8> ids{};
    size_t count = 0;
    for (size_t i = 0; i < node.componentCount() && count < ids.size(); ++i) {
        Component* c = node.GetComponentAt(i);
        if (HandlerOf(c, kind) != nullptr)
            ids[count++] = c->instanceId();
    }
    World& world = node.world();
    // Each id is looked up and asked again, so a component that an earlier handler destroyed or
    // disabled is passed over.
    for (size_t i = 0; i < count; ++i) {
        if (PointerEventHandler* h = HandlerOf(world.ComponentById(ids[i]), kind))
            h->OnPointerEvent(kind, data);
    }
}

// The first living component stands for the whole node and need not be the one that takes the
// event. 0 means no node.
uint64_t PointerDispatcher::RefOf(const Node* node) {
    if (node == nullptr)
        return 0;
    for (size_t i = 0; i < node->componentCount(); ++i) {
        const Component* c = node->GetComponentAt(i);
        if (!c->isDestroyed())
            return c->instanceId();
    }
    return 0;
}

Node* PointerDispatcher::Resolve(World& world, uint64_t ref) {
    if (ref == 0)
        return nullptr;
    Component* c = world.ComponentById(ref);
    if (c == nullptr || c->isDestroyed() || c->node() == nullptr || c->node()->isDestroyed())
        return nullptr;
    return c->node();
}

void PointerDispatcher::Send(World& world, Node* node, PointerEventKind kind) {
    if (node == nullptr)
        return;
    // Looked up afresh for each delivery, so a handler sees null instead of a pointer to a
    // destroyed node.
    data_.pointerPress = Resolve(world, pressRef_);
    data_.pointerDrag = Resolve(world, dragRef_);
    Send(*node, kind, data_);
}

void PointerDispatcher::Reset() {
    data_ = {};
    pressRef_ = 0;
    dragRef_ = 0;
    hover_.clear();
}

void PointerDispatcher::Process(World& world, const PointerFrame& frame, Node* hit) {
    data_.position = frame.position;
    data_.delta = frame.delta;
    UpdateHover(world, frame.present ? hit : nullptr);
    if (frame.pressed)
        Press(world, hit);
    Move(world);
    if (frame.scroll != 0.0f && frame.present && hit != nullptr) {
        data_.scrollDelta = {0.0f, frame.scroll};
        Send(world, FindReceiver(hit, PointerEventKind::Scroll), PointerEventKind::Scroll);
        data_.scrollDelta = {};
    }
    if (frame.released) {
        Release(world, hit);
        if (!frame.present)
            UpdateHover(world, nullptr);
    }
}

void PointerDispatcher::Press(World& world, Node* hit) {
    data_.pressPosition = data_.position;
    // Movement that led up to the press must not count as dragging when Move runs later in the
    // same frame.
    data_.delta = {};
    data_.eligibleForClick = true;
    data_.dragging = false;
    // Restored before any handler runs, so clearing it in Down or InitializePotentialDrag lasts
    // for this press alone.
    data_.useDragThreshold = true;
    pressRef_ = 0;
    dragRef_ = 0;
    if (hit == nullptr)
        return;
    Node* down = FindReceiver(hit, PointerEventKind::Down);
    // A button that takes clicks but not presses gets no Down, yet is remembered here so that the
    // release can click it.
    Node* press = down != nullptr ? down : FindReceiver(hit, PointerEventKind::Click);
    pressRef_ = RefOf(press);
    dragRef_ = RefOf(FindReceiver(hit, PointerEventKind::Drag));
    Send(world, down, PointerEventKind::Down);
    if (Node* drag = Resolve(world, dragRef_))
        Send(world, drag, PointerEventKind::InitializePotentialDrag);
}

void PointerDispatcher::Move(World& world) {
    Node* drag = Resolve(world, dragRef_);
    if (drag == nullptr || data_.delta.SqrMagnitude() <= 0.0f)
        return;
    if (!data_.dragging) {
        // Squared lengths spare a square root: with a threshold of 10, a move of (6, 8) gives 36 +
        // 64 = 100 and just begins the drag.
        const float moved = (data_.position - data_.pressPosition).SqrMagnitude();
        if (!data_.useDragThreshold || moved >= dragThreshold * dragThreshold) {
            data_.dragging = true;
            Send(world, drag, PointerEventKind::BeginDrag);
        }
    }
    if (!data_.dragging)
        return;
    Node* press = Resolve(world, pressRef_);
    if (press != drag) {
        // Dragging something else lets go of the press: it will not click.
        if (press != nullptr)
            Send(world, press, PointerEventKind::Up);
        // With the reference gone, Release sends no second Up.
        pressRef_ = 0;
        data_.eligibleForClick = false;
    }
    if (Node* d = Resolve(world, dragRef_))
        Send(world, d, PointerEventKind::Drag);
}

void PointerDispatcher::Release(World& world, Node* hit) {
    Node* press = Resolve(world, pressRef_);
    if (press != nullptr)
        Send(world, press, PointerEventKind::Up);
    // Looked up again because the Up handler may have destroyed the element.
    press = Resolve(world, pressRef_);
    Node* clickReceiver = hit != nullptr ? FindReceiver(hit, PointerEventKind::Click) : nullptr;
    if (press != nullptr && press == clickReceiver && data_.eligibleForClick)
        Send(world, press, PointerEventKind::Click);
    Node* drag = Resolve(world, dragRef_);
    if (drag != nullptr && data_.dragging)
        Send(world, drag, PointerEventKind::EndDrag);
    // Cleared after the last event, so handlers of Up, Click and EndDrag can still read both
    // elements from the data.
    pressRef_ = 0;
    dragRef_ = 0;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void PointerDispatcher::UpdateHover(World& world, Node* hit) {
    nextHover_.clear();
    for (Node* n = hit; n != nullptr; n = n->parent()) {
        // An element that takes only one of the two is tracked as well; otherwise one that takes
        // just Exit would never get it.
        if (TakesEvent(*n, PointerEventKind::Enter) || TakesEvent(*n, PointerEventKind::Exit))
            nextHover_.push_back(RefOf(n));
    }
    // Elements in both lists hear nothing: going from a child to its parent, both tracked, sends
    // one Exit to the child. Exits go out before enters.
    for (uint64_t ref : hover_) {
        if (!Contains(nextHover_, ref))
            Send(world, Resolve(world, ref), PointerEventKind::Exit);
    }
    for (uint64_t ref : nextHover_) {
        if (!Contains(hover_, ref))
            Send(world, Resolve(world, ref), PointerEventKind::Enter);
    }
    std::swap(hover_, nextHover_);
}

}  // namespace facet::engine
