/*
 * Stores a box as centre and half size and derives its corners on demand; growing the box goes
 * through the corners and back by way of SetMinMax. The tests compare corners, so they need
 * extents that are not negative.
 */
#pragma once
// An axis-aligned box given by its centre and half size.

#include "engine/core/vec3.h"

namespace facet::engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    // Each component of mn must be no greater than that of mx, as nothing here swaps them. On one
    // axis, 1 and 5 give extents 2 and centre 3.
    constexpr void SetMinMax(Vec3 mn, Vec3 mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    void Encapsulate(Vec3 p) { SetMinMax(Vec3::Min(min(), p), Vec3::Max(max(), p)); }
    // Adding two opposite corners is enough, because both boxes are aligned to the same axes.
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // Closed intervals on all three axes: touching boxes intersect.
    constexpr bool Intersects(const Bounds& o) const {
        const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    constexpr bool Contains(Vec3 p) const {
        const Vec3 a0 = min(), a1 = max();
        return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z &&
               p.z <= a1.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace facet::engine
