/*
 * Counts signed crossings of a ray towards larger x to decide whether a point is filled, and sums
 * edge cross products for a ring's area.
 */
#include "mesh/fill_rule.h"

namespace facet::art {

int WindingNumber(const std::vector<Ring>& rings, Point p) {
    int winding = 0;
    for (const Ring& ring : rings) {
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const Point a = ring[i];
            const Point b = ring[(i + 1) % n];
            const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // Each edge takes its lower end and leaves its upper one, so a ray through a shared
            // vertex is not counted twice and horizontal edges never count.
            if (a.y <= p.y) {
                if (b.y > p.y && cross > 0) {
                    ++winding;
                }
            } else if (b.y <= p.y && cross < 0) {
                --winding;
            }
        }
    }
    return winding;
}

bool IsInside(const std::vector<Ring>& rings, FillRule rule, Point p) {
    const int w = WindingNumber(rings, p);
    // An odd negative w gives -1 here, hence the comparison with zero.
    return rule == FillRule::EvenOdd ? (w % 2) != 0 : w != 0;
}

double SignedArea(const Ring& ring) {
    double sum = 0.0;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const Point a = ring[i];
        const Point b = ring[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2;
}

}  // namespace facet::art
