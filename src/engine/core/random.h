#pragma once
// Seedable random source. The game draws from the process-wide source (`Random::Global()`),
// seeded once per run (`--seed`), so a headless run with the same seed plays the same game.
// Our own generator and mappings keep the sequence identical on every standard library.

#include <cstdint>

#include "engine/core/vec3.h"

namespace facet::engine {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed5eedULL) { Seed(seed); }

    static Random& Global();

    void Seed(uint64_t seed);
    uint64_t NextU64();

    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // An integer in [min, maxExclusive); min itself when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [0, 1], both ends included.
    float Value();
    // A point on the unit sphere, uniformly distributed.
    Vec3 OnUnitSphere();
    // Moves the sequence on as OnUnitSphere does, for a caller that would throw the point
    // away: what is drawn after stays the same, without the point's square root and angles.
    void SkipOnUnitSphere();
    // A point inside the unit ball, uniformly distributed.
    Vec3 InsideUnitSphere();

  private:
    uint64_t s_[4]{};
};

}  // namespace facet::engine
