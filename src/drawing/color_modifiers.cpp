/*
 * Computes each replacement colour from the input and the modifier's fixed settings, changing no
 * state, so one modifier can serve many colours.
 */
#include "drawing/color_modifiers.h"

#include <algorithm>
#include <cmath>

namespace facet {

using engine::Color;

// Against white this inverts: a channel of 0.2 becomes 0.8.
Color Difference::GetNewColor(Color c) const {
    return {std::fabs(c.r - _color.r), std::fabs(c.g - _color.g), std::fabs(c.b - _color.b), c.a};
}

Color Divide::GetNewColor(Color c) const {
    // The small bias keeps a black divisor from dividing by zero.
    return {std::min(1.0f, c.r / (_color.r + 0.0001f)), std::min(1.0f, c.g / (_color.g + 0.0001f)),
            std::min(1.0f, c.b / (_color.b + 0.0001f)), 1.0f};
}

Color HueShift::GetNewColor(Color c) const {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    Color::RGBToHSV(c, h, s, v);
    h += _shift;
    // Hue 0.9 shifted by 0.3 gives 1.2, which wraps to 0.2.
    if (h > 1.0f)
        h -= 1.0f;
    return Color::HSVToRGB(h, s, v);
}

Color AddSaturation::GetNewColor(Color c) const {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    Color::RGBToHSV(c, h, s, v);
    return Color::HSVToRGB(h, s + _value, v);
}

}  // namespace facet
