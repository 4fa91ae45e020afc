#pragma once
// An RGBA colour with float channels in 0..1 (a conversion may leave that range on purpose).

#include <string_view>

#include "engine/core/mathf.h"

namespace facet::engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    static Color Lerp(Color x, Color y, float t) {
        t = Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    // Standard RGB to HSV; h, s and v each in 0..1.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    // HSV back to RGB with alpha 1. Channels are not clamped, so s above 1 leaves 0..1.
    static Color HSVToRGB(float h, float s, float v);

    // HTML-style colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name
    // ("red", "white", ...). Returns false and leaves `out` untouched when it does not parse.
    static bool TryParseHtml(std::string_view text, Color& out);
};

// 8-bit channels, as stored in pictures and PNG pixels.
struct Color32 {
    unsigned char r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace facet::engine
