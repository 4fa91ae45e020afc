/*
 * Turns path text and ellipses into rings of points in transformed coordinates. FlattenPathData
 * walks the text with a NumberScanner, tracks the current point, subpath start and last control
 * point in source coordinates, and hands each segment to a Flattener, which applies the transform
 * and collects points. A segment appends everything but its own start, so that point must already
 * have been added. A move, a close or the end of the text takes the collected points as one ring,
 * whose edge from last point to first is implied.
 */
#include "svg/path_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "svg/number_scanner.h"
#include "svg/svg_error.h"

namespace facet::art {

namespace {

constexpr double kPi = std::numbers::pi;

double Length(Point p) {
    return std::hypot(p.x, p.y);
}

// The second difference a - 2b + c: zero when b lies halfway between a and c, and larger the more
// the control points bend. Cubic and Quadratic derive their segment counts from it.
Point Mid2(Point a, Point b, Point c) {
    return {a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y};
}

// Collects the flattened points of one subpath in final coordinates.
class Flattener {
  public:
    // The floor of 1e-4 keeps the divisions by the tolerance finite when zero or a negative value
    // is passed.
    Flattener(const Affine& t, double tolerance) : t_(t), tol_(std::max(tolerance, 1e-4)) {}

    void LineTo(Point p) { Add(t_.Apply(p)); }

    // Transforms the control points first, which gives the same curve under an affine map and lets
    // the error be measured in final units. The count follows from the chord error bound d(d-1)/8
    // times the largest second difference over n squared; degree 3 makes that factor 0.75.
    void Cubic(Point p0, Point p1, Point p2, Point p3) {
        const Point q0 = t_.Apply(p0), q1 = t_.Apply(p1), q2 = t_.Apply(p2), q3 = t_.Apply(p3);
        const double l = std::max(Length(Mid2(q0, q1, q2)), Length(Mid2(q1, q2, q3)));
        const int n = Segments(std::sqrt(0.75 * l / tol_));
        for (int i = 1; i <= n; ++i) {
            const double s = static_cast<double>(i) / n, r = 1 - s;
            const double w0 = r * r * r, w1 = 3 * r * r * s, w2 = 3 * r * s * s, w3 = s * s * s;
            Add({w0 * q0.x + w1 * q1.x + w2 * q2.x + w3 * q3.x,
                 w0 * q0.y + w1 * q1.y + w2 * q2.y + w3 * q3.y});
        }
    }

    // Uses the bound of Cubic with degree 2, so the factor is 1/4. Points (0,0), (5,10), (10,0)
    // have the second difference (0,-20); a tolerance of 0.05 then gives sqrt(20 / 0.2) = 10
    // segments.
    void Quadratic(Point p0, Point p1, Point p2) {
        const Point q0 = t_.Apply(p0), q1 = t_.Apply(p1), q2 = t_.Apply(p2);
        const int n = Segments(std::sqrt(Length(Mid2(q0, q1, q2)) / (4 * tol_)));
        for (int i = 1; i <= n; ++i) {
            const double s = static_cast<double>(i) / n, r = 1 - s;
            Add({r * r * q0.x + 2 * r * s * q1.x + s * s * q2.x,
                 r * r * q0.y + 2 * r * s * q1.y + s * s * q2.y});
        }
    }

    // Elliptical arc from p0 to p1 by the endpoint parameterisation of the SVG grammar.
    void Arc(Point p0, double rx, double ry, double xAxisDegrees, bool large, bool sweep,
             Point p1) {
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (p0 == p1) {
            return;
        }
        // The centre computation below divides by both radii, so a flat ellipse becomes a straight
        // line instead.
        if (rx < 1e-12 || ry < 1e-12) {
            LineTo(p1);
            return;
        }
        const double phi = xAxisDegrees * kPi / 180.0;
        const double cs = std::cos(phi), sn = std::sin(phi);
        const double dx = (p0.x - p1.x) / 2, dy = (p0.y - p1.y) / 2;
        const double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        // Radii too small to span the chord grow until they just do. From (0,0) to (10,0) with
        // both radii 2, x1 is -5 and lambda 6.25, so both radii are multiplied by 2.5 and become
        // 5.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        double k = std::sqrt(std::max(0.0, num / den));
        // Two centres fit the same chord and radii; the sign of k picks the one that agrees with
        // both flags.
        if (large == sweep) {
            k = -k;
        }
        const double cxp = k * rx * y1 / ry, cyp = -k * ry * x1 / rx;
        const double cx = cs * cxp - sn * cyp + (p0.x + p1.x) / 2;
        const double cy = sn * cxp + cs * cyp + (p0.y + p1.y) / 2;
        const double theta1 = std::atan2((y1 - cyp) / ry, (x1 - cxp) / rx);
        double delta = std::atan2((-y1 - cyp) / ry, (-x1 - cxp) / rx) - theta1;
        // The difference of two atan2 results may run the wrong way round. From 170 to -170
        // degrees it is -340, which a full turn corrects to +20 when sweep is set.
        if (sweep && delta < 0) {
            delta += 2 * kPi;
        } else if (!sweep && delta > 0) {
            delta -= 2 * kPi;
        }
        const int n = ArcSegments(std::max(rx, ry) * t_.MaxStretch(), std::fabs(delta));
        for (int i = 1; i < n; ++i) {
            const double th = theta1 + delta * i / n;
            const double ex = rx * std::cos(th), ey = ry * std::sin(th);
            LineTo({cx + cs * ex - sn * ey, cy + sn * ex + cs * ey});
        }
        LineTo(p1);
    }

    // A chord is furthest from its circle at the middle; letting that gap equal the tolerance
    // gives a step of 2 acos(1 - tol / radius). Radius 10 and tolerance 0.1 give about 0.283
    // radians, so a quarter turn takes 6 segments. For tiny radii the argument could leave the
    // range of acos, hence the quarter-turn steps.
    int ArcSegments(double radius, double sweepAngle) const {
        if (radius <= tol_) {
            return std::max(1, static_cast<int>(std::ceil(sweepAngle / (kPi / 2))));
        }
        const double step = 2 * std::acos(1 - tol_ / radius);
        return std::clamp(static_cast<int>(std::ceil(sweepAngle / step)), 1, 4096);
    }

    // Skips a point that repeats its predecessor, so zero-length segments do not count towards the
    // three points a ring needs.
    void Add(Point p) {
        if (points_.empty() || Length({p.x - points_.back().x, p.y - points_.back().y}) > 1e-9) {
            points_.push_back(p);
        }
    }

    // Hands over the points and leaves the Flattener empty for the next subpath. A last point
    // equal to the first is dropped because the closing edge is implied.
    Ring Take() {
        Ring r = std::move(points_);
        points_.clear();
        if (r.size() > 1 && Length({r.front().x - r.back().x, r.front().y - r.back().y}) < 1e-9) {
            r.pop_back();
        }
        return r;
    }

  private:
    static int Segments(double estimate) {
        return std::clamp(static_cast<int>(std::ceil(estimate)), 1, 4096);
    }

    Affine t_;
    double tol_;
    Ring points_;
};

bool IsCommand(char c) {
    return std::string_view("MmLlHhVvCcSsQqTtAaZz").find(c) != std::string_view::npos;
}

}  // namespace

std::vector<Ring> FlattenPathData(std::string_view data, const Affine& transform,
                                  double tolerance) {
    std::vector<Ring> rings;
    Flattener flat(transform, tolerance);
    NumberScanner in(data);
    Point current, start, lastControl;
    char previous = 0;
    auto finish = [&] {
        Ring r = flat.Take();
        if (r.size() >= 3) {
            rings.push_back(std::move(r));
        }
    };
    auto fail = [&](const std::string& what) {
        throw SvgError(what + " at position " + std::to_string(in.Position()) + " of path data");
    };
    auto number = [&] {
        auto v = in.Number();
        if (!v) {
            fail("missing number");
        }
        return *v;
    };
    auto flag = [&] {
        auto v = in.Flag();
        if (!v) {
            fail("missing arc flag");
        }
        return *v;
    };
    char command = 0;
    while (!in.AtEnd()) {
        const char c = in.Peek();
        if (std::isalpha(static_cast<unsigned char>(c))) {
            if (!IsCommand(c)) {
                fail(std::string("unknown path command '") + c + "'");
            }
            if (command == 0 && c != 'M' && c != 'm') {
                fail("path data does not start with a move");
            }
            command = c;
            in.Advance();
        } else if (command == 0) {
            fail("path data does not start with a command");
        } else if (command == 'Z' || command == 'z') {
            // Other commands may repeat their arguments without a letter, but a close reads none:
            // without this check the loop would stay on the same number forever.
            fail("number after close command");
        }
        const bool rel = std::islower(static_cast<unsigned char>(command)) != 0;
        // Fixed before the arguments are read, so all pairs of one relative curve count from its
        // start point, not from each other.
        const Point base = rel ? current : Point{0, 0};
        auto point = [&] {
            const double x = number();
            const double y = number();
            return Point{base.x + x, base.y + y};
        };
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        switch (upper) {
            case 'M':
                finish();
                current = start = point();
                flat.LineTo(current);
                // Further pairs after a moveto are implicit linetos.
                command = rel ? 'l' : 'L';
                break;
            case 'L':
                current = point();
                flat.LineTo(current);
                break;
            case 'H':
                current.x = (rel ? current.x : 0) + number();
                flat.LineTo(current);
                break;
            case 'V':
                current.y = (rel ? current.y : 0) + number();
                flat.LineTo(current);
                break;
            case 'C': {
                const Point c1 = point(), c2 = point(), end = point();
                flat.Cubic(current, c1, c2, end);
                lastControl = c2;
                current = end;
                break;
            }
            case 'S': {
                // lastControl is only meaningful right after another cubic; otherwise it may be
                // stale or belong to a quadratic. With current (10,0) and lastControl (8,3) the
                // reflected point is (12,-3).
                const bool smooth = previous == 'C' || previous == 'S';
                const Point c1 =
                    smooth ? Point{2 * current.x - lastControl.x, 2 * current.y - lastControl.y}
                           : current;
                const Point c2 = point(), end = point();
                flat.Cubic(current, c1, c2, end);
                lastControl = c2;
                current = end;
                break;
            }
            case 'Q': {
                const Point c1 = point(), end = point();
                flat.Quadratic(current, c1, end);
                lastControl = c1;
                current = end;
                break;
            }
            case 'T': {
                const bool smooth = previous == 'Q' || previous == 'T';
                const Point c1 =
                    smooth ? Point{2 * current.x - lastControl.x, 2 * current.y - lastControl.y}
                           : current;
                const Point end = point();
                flat.Quadratic(current, c1, end);
                lastControl = c1;
                current = end;
                break;
            }
            case 'A': {
                const double rx = number(), ry = number(), angle = number();
                const bool large = flag(), sweep = flag();
                const Point end = point();
                flat.Arc(current, rx, ry, angle, large, sweep, end);
                current = end;
                break;
            }
            case 'Z':
                finish();
                current = start;
                // A drawing command right after a close starts a new subpath at the start point.
                flat.LineTo(current);
                break;
            default:
                break;
        }
        previous = upper;
    }
    finish();
    return rings;
}

Ring FlattenEllipse(double cx, double cy, double rx, double ry, const Affine& transform,
                    double tolerance) {
    Flattener flat(transform, tolerance);
    // At least 8 points keep the shape of a tiny ellipse. The loop stops one step before the full
    // turn, so the first point is not repeated.
    const int n = std::max(8, flat.ArcSegments(std::max(rx, ry) * transform.MaxStretch(), 2 * kPi));
    for (int i = 0; i < n; ++i) {
        const double th = 2 * kPi * i / n;
        flat.LineTo({cx + rx * std::cos(th), cy + ry * std::sin(th)});
    }
    return flat.Take();
}

}  // namespace facet::art
