#pragma once
// Interface images: icons rasterised from the art set, and plain shapes (panels, buttons,
// switches) drawn in code so they stretch cleanly as nine-slice images.

#include <filesystem>
#include <string>

#include "svg/svg_colour.h"

namespace facet::art {

// Renders an SVG document into a square PNG of `size` pixels with `padding` pixels clear on
// every side. Throws std::runtime_error naming the output when it fails.
void RasteriseSvg(const std::string& svg, int size, int padding, const std::filesystem::path& png);

// A drawn shape: "panel", "button", "switch_on", "switch_off", "swatch", "rainbow_swatch",
// "no_pigment". `colour` tints it. Throws std::runtime_error for an unknown shape.
void DrawShape(const std::string& shape, int width, int height, Rgba colour,
               const std::filesystem::path& png);

}  // namespace facet::art
