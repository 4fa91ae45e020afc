/*
 * Converts the text of a fill to a colour with components from 0 to 1. ParseSvgColour trims and
 * lowercases the text, then tries the no-paint words, hex digits, rgb() and the name table in
 * turn. A malformed hex or rgb() value is not reported on the spot but falls through to the table,
 * finds no match there and reaches the single throw at the end.
 */
#include "svg/svg_colour.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "svg/number_scanner.h"
#include "svg/svg_error.h"

namespace facet::art {

namespace {

// Names must be lower case, since they are compared with lowercased text; rgb holds red in the
// highest of its three bytes.
struct NamedColour {
    std::string_view name;
    unsigned rgb;
};

// The CSS names art sets are likely to use; an unknown name stops the conversion, so a missing
// one shows up at once rather than as a black shape.
constexpr std::array kNames{
    NamedColour{"black", 0x000000},     NamedColour{"white", 0xffffff},
    NamedColour{"red", 0xff0000},       NamedColour{"green", 0x008000},
    NamedColour{"blue", 0x0000ff},      NamedColour{"yellow", 0xffff00},
    NamedColour{"navy", 0x000080},      NamedColour{"azure", 0xf0ffff},
    NamedColour{"gray", 0x808080},      NamedColour{"grey", 0x808080},
    NamedColour{"silver", 0xc0c0c0},    NamedColour{"maroon", 0x800000},
    NamedColour{"purple", 0x800080},    NamedColour{"fuchsia", 0xff00ff},
    NamedColour{"lime", 0x00ff00},      NamedColour{"olive", 0x808000},
    NamedColour{"teal", 0x008080},      NamedColour{"aqua", 0x00ffff},
    NamedColour{"orange", 0xffa500},    NamedColour{"gold", 0xffd700},
    NamedColour{"pink", 0xffc0cb},      NamedColour{"brown", 0xa52a2a},
    NamedColour{"cyan", 0x00ffff},      NamedColour{"magenta", 0xff00ff},
    NamedColour{"darkgreen", 0x006400}, NamedColour{"darkred", 0x8b0000},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    // Lets the caller tell a bad character from the digit 0.
    return -1;
}

Rgba FromRgb(unsigned rgb) {
    // Dividing by 255 maps a full byte to exactly 1.0; 0x008000 becomes green 128 / 255, about
    // 0.502.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, 1.0};
}

}  // namespace

std::optional<Rgba> ParseSvgColour(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "none" || lower == "transparent") {
        return std::nullopt;
    }
    if (!lower.empty() && lower[0] == '#' && (lower.size() == 4 || lower.size() == 7)) {
        unsigned rgb = 0;
        bool ok = true;
        for (size_t i = 1; i < lower.size(); ++i) {
            const int d = HexDigit(lower[i]);
            ok = ok && d >= 0;
            const unsigned digit = static_cast<unsigned>(std::max(d, 0));
            // The short form doubles each digit, as 17 times 0xa is 0xaa: "#1af" builds 0x11,
            // 0x11aa, then 0x11aaff. A bad digit counts as 0 here and only clears ok.
            rgb = lower.size() == 4 ? (rgb << 8) | (digit * 17) : (rgb << 4) | digit;
        }
        if (ok) {
            return FromRgb(rgb);
        }
    }
    if (lower.starts_with("rgb(") && lower.ends_with(")")) {
        // Drops the four characters of "rgb(" and the closing bracket: "rgb(1,2,3)" has 10
        // characters, leaving the 5 of "1,2,3".
        NumberScanner in(std::string_view(lower).substr(4, lower.size() - 5));
        std::array<double, 3> c{};
        bool ok = true;
        for (double& v : c) {
            auto n = in.Number();
            ok = ok && n.has_value();
            // Out-of-range components are limited rather than refused, so 300 counts as 255.
            v = std::clamp(n.value_or(0.0), 0.0, 255.0) / 255.0;
        }
        if (ok && in.AtEnd()) {
            return Rgba{c[0], c[1], c[2], 1.0};
        }
    }
    for (const NamedColour& n : kNames) {
        if (n.name == lower) {
            return FromRgb(n.rgb);
        }
    }
    throw SvgError("unknown colour \"" + std::string(text) + "\"");
}

}  // namespace facet::art
