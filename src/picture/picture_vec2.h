#pragma once
// The stored picture's own 2D point: a plain pair of floats, kept apart from the engine's vector
// so the stored record stays a plain value.

#include "engine/core/vec2.h"

namespace facet {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    engine::Vec2 toVector2() const { return {x, y}; }
    constexpr bool operator==(const Vec2&) const = default;
};

}  // namespace facet
