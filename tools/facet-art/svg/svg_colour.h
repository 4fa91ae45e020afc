#pragma once
// Fill colours as SVG writes them: "#rgb", "#rrggbb", "rgb(r, g, b)", a CSS colour name, "none".

#include <optional>
#include <string_view>

namespace facet::art {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Rgba&) const = default;
};

// The colour, or nothing for "none". Throws SvgError for text that is no colour.
std::optional<Rgba> ParseSvgColour(std::string_view text);

}  // namespace facet::art
