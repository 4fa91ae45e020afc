#pragma once
// Draws a chart with cairo, as an SVG file and as a PNG file of the same size in pixels (the
// SVG's unit is the pixel): real axes with rounded ticks (powers of ten on a log scale), grid
// lines, labels and a legend per panel.

#include <filesystem>

#include "app/simulate/chart.h"

namespace facet::app {

// Writes `stem`.svg and `stem`.png. Throws std::runtime_error when cairo cannot write them.
void WriteChart(const Chart& chart, const std::filesystem::path& stem);

}  // namespace facet::app
