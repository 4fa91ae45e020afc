#pragma once
// Small ready-made meshes for demos, tests and benchmarks. (The picture's own prisms are built
// by the game's mesh helpers, with its vertex layout and scratch arrays.)

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/mesh.h"

namespace facet::engine {

// A triangular prism with its own vertices per face, so it shades flat: the front face (a, b, c)
// at z = 0 towards the viewer, the back face at z = depth, three side quads. Either winding of
// a, b, c is accepted; faces end up clockwise as seen from outside, the renderer's front.
void MakePrism(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, float depth, Color color);

}  // namespace facet::engine
