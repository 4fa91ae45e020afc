#pragma once
// Flat-colour vector art read from SVG: filled shapes in paint order within a view box.

#include <string>
#include <string_view>
#include <vector>

#include "svg/path_data.h"
#include "svg/svg_colour.h"

namespace facet::art {

enum class FillRule { NonZero, EvenOdd };

struct Shape {
    std::vector<Ring> rings;  // in view-box coordinates, y down as SVG has it
    Rgba colour;              // alpha carries fill-opacity times every enclosing opacity
    FillRule rule = FillRule::NonZero;
};

struct ViewBox {
    double x = 0, y = 0, width = 0, height = 0;
};

struct SvgArt {
    ViewBox viewBox;
    std::vector<Shape> shapes;  // paint order: the first is at the bottom
};

// Reads an SVG document. Curves are flattened to `tolerance` view-box units. Throws SvgError
// naming the element and the fault for anything outside the flat-fill subset we draw (strokes,
// clipping, gradients, unknown elements), so no art is silently drawn wrong.
SvgArt ReadSvg(std::string_view text, double tolerance);

}  // namespace facet::art
