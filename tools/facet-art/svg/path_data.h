#pragma once
// SVG path data ("M10 10h5a2 2 0 0 1 2 2z") turned into closed polylines for filling: every
// command of the path grammar, absolute and relative, with curves and arcs flattened so that no
// point of the curve lies further than the tolerance from the polyline.

#include <string_view>
#include <vector>

#include "svg/affine.h"

namespace facet::art {

using Ring = std::vector<Point>;

// Rings in the coordinates after `transform`; `tolerance` is measured there too. Subpaths with
// fewer than three distinct points are dropped (they enclose nothing). Throws SvgError naming
// the command and position at the first fault.
std::vector<Ring> FlattenPathData(std::string_view data, const Affine& transform, double tolerance);

// An ellipse (a circle when rx = ry) as one ring, flattened to the tolerance after transform.
Ring FlattenEllipse(double cx, double cy, double rx, double ry, const Affine& transform,
                    double tolerance);

}  // namespace facet::art
