#pragma once
// Plane geometry of the picture readers, the fill lines and the mesh rewrites: winding tests,
// polygon area, point-to-segment and point-to-line distances, rotation, and the dice rolls of the
// particles and the bonus. Other subsystems add their own helpers to this namespace.

#include <span>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/core/vec3.h"

namespace facet::Utils {

// Clockwise in the x-y plane (z is ignored): the shoelace-style sum over the closed path is
// positive. A degenerate triangle (sum exactly 0) counts as counter-clockwise.
bool IsClockwise(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c);
bool IsClockwise(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d);

// Reverses the list in place unless its closed path is clockwise; returns the same list.
std::vector<engine::Vec3>& EnsureClockwise(std::vector<engine::Vec3>& points);
std::vector<engine::Vec2>& EnsureClockwise(std::vector<engine::Vec2>& points);

// Area of a simple polygon, whatever its winding.
float CalcPolygonArea(std::span<const engine::Vec2> verts);

// For a segment of zero length these give NaN, so every distance to it compares false against
// any threshold (the shared-edge test relies on that).
engine::Vec2 closestPointOnLineSegment(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p);
engine::Vec2 closestPointOnInfinityLine(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p);
float distanceBetweePointAndSegment(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p);
float distanceBetweePointAndInfinityLine(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p);

// Turns p about anchor by `radians`, counter-clockwise for positive angles.
engine::Vec2 rotateVector2(engine::Vec2 p, engine::Vec2 anchor, float radians);

// True with `percent` in a hundred, drawn from the process-wide random source.
bool probability(int percent);

// Picks an index with the given relative weights; the last index when rounding leaves none
// chosen, -1 for an empty list. Returned as a float, as its callers expect.
float Choose(std::span<const float> probs);

}  // namespace facet::Utils
