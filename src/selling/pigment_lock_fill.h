#pragma once
// The lock overlay's sweep when a pigment piece arrives: from the share of pieces missing before
// the piece to the share missing after it, at one piece per second whatever the piece count.

#include <cstdint>

namespace facet {

struct PigmentLockFill {
    float start = 0.0f;   // 1 − (C − 1) ÷ P
    float target = 0.0f;  // 1 − C ÷ P
    float speed = 0.0f;   // target − start, per second (negative)

    // For a pigment that now has `currentPieces` of `pieces` (a pigment without pieces shows an
    // open lock at once).
    static PigmentLockFill For(int32_t currentPieces, int32_t pieces);

    // One frame of `deltaTime` seconds from `shown`: the new fill, clamped to [target, start].
    float Step(float shown, float deltaTime) const;
};

}  // namespace facet
