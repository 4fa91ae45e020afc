#pragma once
// A 2D affine map as SVG writes it: (a b c d e f) maps (x, y) to (a·x + c·y + e, b·x + d·y + f).

#include <string_view>

namespace facet::art {

struct Point {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Point&) const = default;
};

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine Translate(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static Affine Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(double degrees);

    Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This map applied after `inner`.
    Affine operator*(const Affine& inner) const;
    // The largest factor by which the map stretches a length; curve tolerance is divided by it.
    double MaxStretch() const;
};

// Parses an SVG transform list ("translate(3 4) rotate(45 18 18) matrix(...)"). Throws
// SvgError naming the fault when the text is not a transform list we understand.
Affine ParseTransform(std::string_view text);

}  // namespace facet::art
