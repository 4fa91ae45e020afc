/*
 * Builds and combines 2D affine maps and reads SVG transform lists into them. The parser takes one
 * name and its bracketed arguments at a time, lets the number scanner read the arguments, picks a
 * map by name and argument count, and multiplies it onto the right of the result. A missing name
 * or bracket, or an argument count that does not suit the name, throws SvgError. Blank text gives
 * the identity.
 */
#include "svg/affine.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "svg/number_scanner.h"
#include "svg/svg_error.h"

namespace facet::art {

// Turns the x axis towards the y axis: 90 degrees takes (1, 0) to (0, 1), which is clockwise where
// y points down.
Affine Affine::Rotate(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(r);
    const double sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

// Order matters: Translate(10, 0) * Scale(2, 2) takes (1, 0) to (12, 0), the reverse takes it to
// (22, 0).
Affine Affine::operator*(const Affine& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,     a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.e + c * in.f + e, b * in.e + d * in.f + f};
}

double Affine::MaxStretch() const {
    // Largest singular value of the linear part.
    const double s1 = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    // For rotations and uniform scales the difference is zero in theory and can round to below it,
    // which would make the root NaN. Scale(3, 1) has s1 = 10 and det = 3, so disc is 8 and the
    // result 3.
    const double disc = std::sqrt(std::max(0.0, s1 * s1 - 4 * det * det));
    return std::sqrt((s1 + disc) / 2);
}

namespace {

Affine FromArguments(const std::string& name, const std::vector<double>& v) {
    const size_t n = v.size();
    if (name == "matrix" && n == 6) {
        return {v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    if (name == "translate" && (n == 1 || n == 2)) {
        return Affine::Translate(v[0], n == 2 ? v[1] : 0.0);
    }
    // A single factor applies to both axes, whereas a single translate value leaves y at 0.
    if (name == "scale" && (n == 1 || n == 2)) {
        return Affine::Scale(v[0], n == 2 ? v[1] : v[0]);
    }
    if (name == "rotate" && n == 1) {
        return Affine::Rotate(v[0]);
    }
    // Read right to left: the centre moves to the origin, the rotation follows, and the centre
    // moves back.
    if (name == "rotate" && n == 3) {
        return Affine::Translate(v[1], v[2]) * Affine::Rotate(v[0]) *
               Affine::Translate(-v[1], -v[2]);
    }
    if (name == "skewX" && n == 1) {
        return {1, 0, std::tan(v[0] * std::numbers::pi / 180.0), 1, 0, 0};
    }
    if (name == "skewY" && n == 1) {
        return {1, std::tan(v[0] * std::numbers::pi / 180.0), 0, 1, 0, 0};
    }
    throw SvgError("transform " + name + " with " + std::to_string(n) + " arguments");
}

}  // namespace

Affine ParseTransform(std::string_view text) {
    Affine result;
    size_t pos = 0;
    auto skip = [&] {
        while (pos < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[pos])) || text[pos] == ',')) {
            ++pos;
        }
    };
    skip();
    while (pos < text.size()) {
        size_t nameEnd = pos;
        while (nameEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[nameEnd]))) {
            ++nameEnd;
        }
        const std::string name(text.substr(pos, nameEnd - pos));
        const size_t open = text.find('(', nameEnd);
        const size_t close = text.find(')', nameEnd);
        if (name.empty() || open == std::string_view::npos || close == std::string_view::npos ||
            close < open) {
            throw SvgError("unreadable transform \"" + std::string(text) + "\"");
        }
        NumberScanner numbers(text.substr(open + 1, close - open - 1));
        std::vector<double> args;
        while (auto v = numbers.Number()) {
            args.push_back(*v);
        }
        // Number returns nothing both at the end and at unreadable text; only this check tells
        // them apart.
        if (!numbers.AtEnd()) {
            throw SvgError("unreadable transform arguments in \"" + std::string(text) + "\"");
        }
        // A list applies left to right as nested coordinate systems.
        result = result * FromArguments(name, args);
        pos = close + 1;
        skip();
    }
    return result;
}

}  // namespace facet::art
