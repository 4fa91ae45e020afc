/*
 * Expands one 64-bit seed into four words of state and derives each integer, float and point from
 * that state through NextU64. A draw moves the sequence on, so the number and order of earlier
 * calls decide what a later call returns. Floats and points go through Value, integers through a
 * remainder.
 */
#include "engine/core/random.h"

#include <cmath>
#include <numbers>

namespace facet::engine {

namespace {

// Steps the caller's x and returns a one-to-one scramble of it, so the four words Seed stores all
// differ. The state therefore never starts as all zeros, which NextU64 could not leave.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random& Random::Global() {
    static Random instance;
    return instance;
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_)
        s = SplitMix64(x);
}

uint64_t Random::NextU64() {
    // xoshiro256**
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; the order of these steps defines the sequence.
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    const auto bits = static_cast<uint32_t>(NextU64() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without a draw, so the sequence stays where it was.
    if (maxExclusive <= min)
        return min;
    // Widened first, because the span of two ints can exceed an int: from -2 billion to 2 billion
    // is 4 billion.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

Vec3 Random::OnUnitSphere() {
    // Equal bands of height cover equal areas of a sphere, so a uniform height and angle do not
    // crowd the poles.
    const float z = Range(-1.0f, 1.0f);
    const float phi = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

void Random::SkipOnUnitSphere() {
    // OnUnitSphere's two draws: the height and the angle.
    NextU64();
    NextU64();
}

Vec3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 gives radius
    // 0.5, which encloses an eighth of the ball.
    return OnUnitSphere() * std::cbrt(Value());
}

}  // namespace facet::engine
