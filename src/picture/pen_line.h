#pragma once
// One stroke of a pen: from `a` to `b`, widened toward `c`.

#include "engine/core/vec2.h"

namespace facet {

struct PenLine {
    engine::Vec2 a;
    engine::Vec2 b;
    engine::Vec2 an;  // unit vector from a toward c
    engine::Vec2 bn;  // unit vector from b toward c
    // For an edge the opposite vertex; for an interior stroke the fill origin vertex.
    engine::Vec2 c;
    engine::Vec2 dir;  // unit vector from a to b; (0, 0) for a stroke of length 0
    float length = 0.0f;
    float movedDist = 0.0f;  // how far the pen has travelled along the stroke
    float width = -1.0f;     // -1: the pen uses its own width
    bool done = false;

    PenLine() = default;
    PenLine(engine::Vec2 a_, engine::Vec2 b_, engine::Vec2 c_, float width_)
        : a(a_),
          b(b_),
          an((c_ - a_).Normalized()),
          bn((c_ - b_).Normalized()),
          c(c_),
          dir((b_ - a_).Normalized()),
          length(engine::Vec2::Distance(a_, b_)),
          width(width_) {}
};

}  // namespace facet
