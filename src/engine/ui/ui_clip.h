#pragma once
// Clipping while walking an interface tree: a node with a RectMask2D, or the viewport of a
// scroll view, limits everything at and under it to its rectangle on screen.

#include <cstdint>

#include "engine/core/rect.h"

namespace facet::engine {

class Node;

struct UiClip {
    bool active = false;
    bool empty = false;  // nothing under it can show or be hit
    Rect rect;           // screen pixels, when active

    bool Contains(Vec2 p) const {
        return !active || (p.x >= rect.xMin() && p.x <= rect.xMax() && p.y >= rect.yMin() &&
                           p.y <= rect.yMax());
    }
    bool Overlaps(const Rect& r) const {
        return !active || (r.xMax() >= rect.xMin() && r.xMin() <= rect.xMax() &&
                           r.yMax() >= rect.yMin() && r.yMin() <= rect.yMax());
    }
};

// The clip for `node` and its subtree, inside `parent`.
UiClip ClipFor(const Node& node, const UiClip& parent);
// The same, told the roles the node's and its parent's components play (UiKindsOfNode).
UiClip ClipFor(const Node& node, const UiClip& parent, uint32_t kinds, uint32_t parentKinds);

}  // namespace facet::engine
