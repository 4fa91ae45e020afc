/*
 * Computes how a lock shade shrinks when a pigment piece is gained. With 3 of 5 pieces it goes
 * from 0.6 to 0.4 at -0.2 per second, taking one second.
 */
#include "selling/pigment_lock_fill.h"

#include <algorithm>

namespace facet {

PigmentLockFill PigmentLockFill::For(int32_t currentPieces, int32_t pieces) {
    PigmentLockFill fill;
    if (pieces <= 0)
        return fill;
    const float p = static_cast<float>(pieces);
    fill.target = 1.0f - static_cast<float>(currentPieces) / p;
    fill.start = 1.0f - static_cast<float>(currentPieces - 1) / p;
    fill.speed = fill.target - fill.start;
    return fill;
}

// The speed is negative, so target is the lower bound and the shade stops there.
float PigmentLockFill::Step(float shown, float deltaTime) const {
    return std::clamp(shown + speed * deltaTime, target, start);
}

}  // namespace facet
