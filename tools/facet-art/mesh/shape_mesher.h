#pragma once
// Cuts one filled shape into triangles: a constrained Delaunay triangulation of its outline,
// the inside marked by the shape's fill rule, then refined into well-shaped triangles no larger
// than a size bound, which is what makes a flat icon read as faceted art.

#include <array>
#include <vector>

#include "svg/svg_art.h"

namespace facet::art {

using Facet = std::array<Point, 3>;

struct MeshSettings {
    // Longest allowed triangle edge; 0 keeps the bare triangulation of the outline.
    double sizeBound = 0.0;
    // Outline points closer than this to the simplified outline are dropped first.
    double simplify = 0.0;
};

// The inside of the shape as triangles, in no particular order. A shape whose outline
// degenerates to nothing gives no triangles.
std::vector<Facet> MeshShape(const Shape& shape, const MeshSettings& settings);

// Douglas-Peucker simplification of a closed ring; rings that collapse come back empty.
Ring SimplifyRing(const Ring& ring, double tolerance);

}  // namespace facet::art
