#pragma once
// The light and shade that makes flat fills read as facets: a soft light from the upper left
// across the whole picture and a small lightness jitter per triangle. Both are fixed by the
// picture's name, so the same art always comes out the same.

#include <cstdint>
#include <string_view>

#include "svg/svg_colour.h"

namespace facet::art {

struct ShadingSettings {
    double gradient = 0.07;  // lightness change from the centre to a corner
    double jitter = 0.045;   // largest lightness change of one facet
};

class Shading {
  public:
    Shading(std::string_view pictureName, ShadingSettings settings = {});

    // `u`, `v`: the facet centre across the picture, 0..1 from the left and from the top.
    Rgba Shade(Rgba base, double u, double v, uint64_t facetIndex) const;
    // The lightness change Shade applies; positive lightens.
    double Lightness(double u, double v, uint64_t facetIndex) const;

  private:
    uint64_t seed_;
    ShadingSettings settings_;
};

uint64_t HashName(std::string_view name);

}  // namespace facet::art
