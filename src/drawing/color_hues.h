#pragma once
// The named hue bands of the colour wheel and the dominant hue of a picture: the mean hue, in
// whole degrees, of the most common band among its coloured triangles, or -1 when fewer than a
// tenth of the triangles are coloured.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/color.h"

namespace facet {

struct ColorHues {
    int32_t minH = 0;  // degrees, inclusive
    int32_t maxH = 0;  // degrees, inclusive
    std::string_view name;

    // Every whole degree 0..360 falls in exactly one band; "red" wraps around 0 and so appears
    // twice.
    static const std::array<ColorHues, 8>& Table();
    // The band name of a whole degree (clamped into 0..360).
    static std::string_view BandOf(int degree);

    // The dominant hue of these triangle colours, in drawing order (see the file comment).
    static float MostPopularHue(std::span<const engine::Color> colors);
};

}  // namespace facet
