/*
 * Stateless arithmetic on plain floats: callers keep positions and speeds themselves, and only
 * SpringTowards writes anything back, through its velocity argument.
 */
#include "engine/ui/scroll_math.h"

#include <algorithm>
#include <cmath>

namespace facet::engine {

float RubberBand(float overStretch, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    // The fraction approaches 1 as the stretch grows, so the result levels off at viewSize: a
    // stretch of 100 on a view of 100 gives about 35.5.
    const float reduced = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
    return std::copysign(reduced * viewSize, overStretch);
}

float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0.0f)
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for a positive step, so a long frame cannot
    // make the spring diverge.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Never shoot past the target.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}

float EdgeCorrection(float contentMin, float contentMax, float viewMin, float viewMax,
                     float contentPivot) {
    const float contentSize = contentMax - contentMin;
    const float viewSize = viewMax - viewMin;
    if (contentSize < viewSize) {
        // Short content behaves as if it were as long as the view, grown around its pivot.
        const float excess = viewSize - contentSize;
        // With pivot 1, content 0..50 in a view 0..100 counts as -50..50, and the result 50 moves
        // it to the upper end.
        contentMin -= excess * contentPivot;
        contentMax += excess * (1.0f - contentPivot);
    }
    if (contentMin > viewMin)
        return viewMin - contentMin;
    if (contentMax < viewMax)
        return viewMax - contentMax;
    return 0.0f;
}

}  // namespace facet::engine
