/*
 * Computes a repeatable lightness change for a facet from its position and a hash of the picture's
 * name and the facet's index, then applies it to the base colour.
 */
#include "art/shading.h"

#include <algorithm>

namespace facet::art {

namespace {

// Scatters nearby inputs, such as consecutive facet indices, into unrelated values; the unsigned
// arithmetic wraps by definition.
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

double Lighten(double c, double f) {
    return f >= 0 ? c + (1 - c) * f : c * (1 + f);
}

}  // namespace

uint64_t HashName(std::string_view name) {
    uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a: stable across compilers and runs
    for (unsigned char c : name) {
        h = (h ^ c) * 0x100000001b3ULL;
    }
    return h;
}

Shading::Shading(std::string_view pictureName, ShadingSettings settings)
    : seed_(HashName(pictureName)), settings_(settings) {}

double Shading::Lightness(double u, double v, uint64_t facetIndex) const {
    // 1 at the upper left corner, -1 at the lower right.
    const double towardsLight = 1.0 - (u + v);
    const uint64_t r = SplitMix(seed_ ^ SplitMix(facetIndex));
    // The top 53 bits fit a double exactly, giving a value from 0 to just under 1.
    const double unit = static_cast<double>(r >> 11) / static_cast<double>(1ULL << 53);
    return settings_.gradient * towardsLight + settings_.jitter * (2 * unit - 1);
}

Rgba Shading::Shade(Rgba base, double u, double v, uint64_t facetIndex) const {
    const double f = std::clamp(Lightness(u, v, facetIndex), -0.5, 0.5);
    return {Lighten(base.r, f), Lighten(base.g, f), Lighten(base.b, f), base.a};
}

}  // namespace facet::art
