#pragma once
// Turns flat SVG art into a faceted picture with about a wanted number of triangles: every
// filled shape becomes one figure on its own layer, in paint order. The picture's size is the
// art's frame; its triangles are centred on the origin by their bounding box.

#include <string>
#include <string_view>

#include "art/faceted_picture.h"

namespace facet::art {

struct FacetiseSettings {
    int targetTriangles = 500;
    // The longer side of the view box becomes this many picture units.
    int pictureSize = 100;
};

struct FacetiseResult {
    FacetedPicture picture;
    int shapesKept = 0;
    int shapesDropped = 0;  // details smaller than a facet
};

// `name` seeds the shading. Throws SvgError when the art cannot be read.
FacetiseResult Facetise(std::string_view svgText, std::string_view name,
                        const FacetiseSettings& settings);

// A pale tint of the art's dominant hue, weighted by area and saturation; a light grey when
// the art has hardly any colour.
Rgba ChooseBackground(const SvgArt& art);

}  // namespace facet::art
