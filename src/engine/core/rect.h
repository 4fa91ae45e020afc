/*
 * Stores a corner and a size, and works out the centre and the far edges from them on each call,
 * so changing a field needs no other update. Sizes are kept as given, negative ones included.
 */
#pragma once
// A 2D rectangle: position of its lower-left corner and its size.

#include "engine/core/vec2.h"

namespace facet::engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vec2 pos, Vec2 size) : x(pos.x), y(pos.y), width(size.x), height(size.y) {}

    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // The lower edges belong to the rectangle and the upper ones do not, so rectangles side by
    // side do not both claim a point on their shared edge. With x 0 and width 10, 0 is inside and
    // 10 is outside. A zero or negative size contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace facet::engine
