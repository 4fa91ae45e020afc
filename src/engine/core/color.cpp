/*
 * Converts colours between RGB and HSV and parses HTML-style text. Both conversions split the hue
 * circle into six sectors, with red at 0, green at 2/6 and blue at 4/6. The parser takes text
 * without a leading # as a name to look up, and other text as hex digits, which it gathers as
 * 0..255 integers before scaling them to floats.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace facet::engine {

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    v = mx;
    // Black has a maximum of 0, so it gets saturation 0 instead of a division by zero.
    s = mx > 0.0f ? d / mx : 0.0f;
    // A grey has no hue; 0 is given, and the divisions by d below are avoided.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hh;
    if (mx == c.r) {
        hh = (c.g - c.b) / d;
        // Hues between magenta and red come out negative and are moved up a full turn: (1, 0, 0.5)
        // gives -0.5, then 5.5, so h is about 0.917.
        if (hh < 0.0f)
            hh += 6.0f;
    } else if (mx == c.g) {
        hh = (c.b - c.r) / d + 2.0f;
    } else {
        hh = (c.r - c.g) / d + 4.0f;
    }
    h = hh / 6.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s == 0.0f)
        return {v, v, v, 1.0f};
    const float h6 = h * 6.0f;
    const float sector = std::floor(h6);
    const float f = h6 - sector;
    // Within a sector one channel stays at v, one at p, and the third moves between them: q falls
    // and t rises as f goes from 0 to 1. For h 0.1 with s and v 1, f is 0.6 and the result is (1,
    // 0.6, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // The double modulo wraps any whole turn, negative ones included: h 1 gives sector 6, which
    // becomes 0 (red again), and h -0.25 gives sector -2, which becomes 4.
    switch ((static_cast<int>(sector) % 6 + 6) % 6) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be lower case here, since the text is lowered before the comparison. "green" is the
// half-bright one, unlike Color::Green(), whose value is listed as "lime".
constexpr std::array kNamed{
    NamedColor{"red", {1, 0, 0, 1}},
    NamedColor{"cyan", {0, 1, 1, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},
    NamedColor{"darkblue", {0, 0, 0.627f, 1}},
    NamedColor{"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    NamedColor{"purple", {0.502f, 0, 0.502f, 1}},
    NamedColor{"yellow", {1, 1, 0, 1}},
    NamedColor{"lime", {0, 1, 0, 1}},
    NamedColor{"fuchsia", {1, 0, 1, 1}},
    NamedColor{"white", {1, 1, 1, 1}},
    NamedColor{"silver", {0.753f, 0.753f, 0.753f, 1}},
    NamedColor{"grey", {0.502f, 0.502f, 0.502f, 1}},
    NamedColor{"gray", {0.502f, 0.502f, 0.502f, 1}},
    NamedColor{"black", {0, 0, 0, 1}},
    NamedColor{"orange", {1, 0.647f, 0, 1}},
    NamedColor{"brown", {0.647f, 0.165f, 0.165f, 1}},
    NamedColor{"maroon", {0.502f, 0, 0, 1}},
    NamedColor{"green", {0, 0.502f, 0, 1}},
    NamedColor{"olive", {0.502f, 0.502f, 0, 1}},
    NamedColor{"navy", {0, 0, 0.502f, 1}},
    NamedColor{"teal", {0, 0.502f, 0.502f, 1}},
    NamedColor{"aqua", {0, 1, 1, 1}},
    NamedColor{"magenta", {1, 0, 1, 1}},
};

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (text.empty())
        return false;
    if (text[0] != '#') {
        std::string lower(text);
        // The cast to unsigned char matters: std::tolower is undefined for negative values other
        // than EOF, which a plain char can hold.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& n : kNamed) {
            if (n.name == lower) {
                out = n.color;
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    // Alpha starts at 255, so the forms without alpha digits come out opaque.
    std::array<int, 4> ch{0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        for (size_t i = 0; i < hex.size(); ++i) {
            const int d = HexDigit(hex[i]);
            if (d < 0)
                return false;
            // A single digit stands for itself doubled, d * 16 + d: in "#F80" the F gives 255 and
            // the 8 gives 136, as "#FF8800" would.
            ch[i] = d * 17;
        }
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            const int hi = HexDigit(hex[2 * i]);
            const int lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0)
                return false;
            ch[i] = hi * 16 + lo;
        }
    } else {
        return false;
    }
    // Written only after every digit has passed, which is what keeps out unchanged on failure.
    out = {static_cast<float>(ch[0]) / 255.0f, static_cast<float>(ch[1]) / 255.0f,
           static_cast<float>(ch[2]) / 255.0f, static_cast<float>(ch[3]) / 255.0f};
    return true;
}

}  // namespace facet::engine
