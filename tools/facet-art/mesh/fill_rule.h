#pragma once
// Inside tests for filled rings and the area a fill covers.

#include <vector>

#include "svg/svg_art.h"

namespace facet::art {

// Winding number of the rings around p (each ring implicitly closed).
int WindingNumber(const std::vector<Ring>& rings, Point p);
bool IsInside(const std::vector<Ring>& rings, FillRule rule, Point p);
// Signed area of one ring (positive when counter-clockwise in a y-up frame).
double SignedArea(const Ring& ring);

}  // namespace facet::art
