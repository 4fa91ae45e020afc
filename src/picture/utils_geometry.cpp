/*
 * Tests winding, measures areas and distances in the plane, rotates points and rolls dice. The
 * winding helpers all add up the same edge term around a closed path and differ only in whether
 * they report the sign or reverse the list by it. The segment and line functions share one
 * projection factor, clamped for segments and left free for infinite lines, and the distance
 * functions measure to the point it yields. The random helpers draw from the global generator, so
 * each call advances shared state.
 */
#include "picture/utils_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace facet::Utils {

using engine::Vec2;
using engine::Vec3;

namespace {

// One term of the winding sum: the product in single precision, widened before it is summed,
// so that the sign of a nearly degenerate path does not depend on the order of the terms.
double WindingTerm(float ax, float ay, float bx, float by) {
    const float product = (bx - ax) * (ay + by);
    return static_cast<double>(product);
}

// For (0,0), (0,1), (1,0) the terms are 0, 1 and 0; the positive sum means clockwise with y
// pointing up.
template <typename Point>
double ClosedPathWinding(const std::vector<Point>& points) {
    double sum = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        // The modulo joins the last point back to the first. An empty list never reaches it, so
        // there is no division by zero.
        const Point& q = points[(i + 1) % points.size()];
        sum += WindingTerm(p.x, p.y, q.x, q.y);
    }
    return sum;
}

template <typename Point>
std::vector<Point>& EnsureClockwiseImpl(std::vector<Point>& points) {
    // A sum of exactly 0 also reverses, so a degenerate list changes its order on each call.
    if (ClosedPathWinding(points) <= 0.0)
        std::reverse(points.begin(), points.end());
    return points;
}

// Unlike a plain clamp this keeps NaN, which marks a zero-length segment.
float ClampKeepingNaN(float t) {
    // Both comparisons are false for NaN, which therefore falls through to the last return.
    // Rewriting them as a min/max pair could lose that.
    if (t < 0.0f)
        return 0.0f;
    if (t > 1.0f)
        return 1.0f;
    return t;
}

// Gives the position of p's projection along ab: 0 at a, 1 at b. With a = (0,0), b = (4,0), p =
// (1,3) it is 4 / 16 = 0.25. When a equals b it is 0 / 0, hence NaN.
float ProjectionFactor(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    return Vec2::Dot(p - a, ab) / Vec2::Dot(ab, ab);
}

}  // namespace

bool IsClockwise(Vec3 a, Vec3 b, Vec3 c) {
    const double sum = WindingTerm(a.x, a.y, b.x, b.y) + WindingTerm(b.x, b.y, c.x, c.y) +
                       WindingTerm(c.x, c.y, a.x, a.y);
    return sum > 0.0;
}

bool IsClockwise(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double sum = WindingTerm(a.x, a.y, b.x, b.y) + WindingTerm(b.x, b.y, c.x, c.y) +
                       WindingTerm(c.x, c.y, d.x, d.y) + WindingTerm(d.x, d.y, a.x, a.y);
    return sum > 0.0;
}

std::vector<Vec3>& EnsureClockwise(std::vector<Vec3>& points) {
    return EnsureClockwiseImpl(points);
}

std::vector<Vec2>& EnsureClockwise(std::vector<Vec2>& points) {
    return EnsureClockwiseImpl(points);
}

// Shoelace sum: each edge adds twice a signed triangle area, so a unit square sums to 2 or -2 and
// yields 1. Fewer than three points give 0.
float CalcPolygonArea(std::span<const Vec2> verts) {
    float sum = 0.0f;
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vec2 p = verts[i];
        const Vec2 q = verts[(i + 1) % verts.size()];
        sum += p.x * q.y - p.y * q.x;
    }
    return std::fabs(sum * 0.5f);
}

Vec2 closestPointOnLineSegment(Vec2 a, Vec2 b, Vec2 p) {
    return a + (b - a) * ClampKeepingNaN(ProjectionFactor(a, b, p));
}

Vec2 closestPointOnInfinityLine(Vec2 a, Vec2 b, Vec2 p) {
    return a + (b - a) * ProjectionFactor(a, b, p);
}

float distanceBetweePointAndSegment(Vec2 a, Vec2 b, Vec2 p) {
    return Vec2::Distance(p, closestPointOnLineSegment(a, b, p));
}

float distanceBetweePointAndInfinityLine(Vec2 a, Vec2 b, Vec2 p) {
    return Vec2::Distance(p, closestPointOnInfinityLine(a, b, p));
}

Vec2 rotateVector2(Vec2 p, Vec2 anchor, float radians) {
    const Vec2 v = p - anchor;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return anchor + Vec2{v.x * cs - v.y * sn, v.y * cs + v.x * sn};
}

bool probability(int percent) {
    return engine::Random::Global().Range(0, 100) < percent;
}

float Choose(std::span<const float> probs) {
    if (probs.empty())
        return -1.0f;
    float total = 0.0f;
    for (float p : probs)
        total += p;
    // The weights need not add up to 1, since the draw is scaled by their total. With weights {1,
    // 3} a draw of 0.5 gives r = 2; index 0 fails and leaves r = 1, which is below 3, so index 1
    // is chosen.
    float r = engine::Random::Global().Value() * total;
    for (size_t i = 0; i < probs.size(); ++i) {
        if (r < probs[i])
            return static_cast<float>(i);
        r -= probs[i];
    }
    return static_cast<float>(probs.size() - 1);
}

}  // namespace facet::Utils
