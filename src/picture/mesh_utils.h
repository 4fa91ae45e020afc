#pragma once
// The two small meshes every visible piece of a picture is made of: a triangular prism (a
// picture triangle, the filled part of a pen's triangle) and a box (a pen's current stroke).
// Rewrites go through shared scratch arrays, so rewriting a mesh allocates nothing.

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/render/mesh.h"

namespace facet {

class MeshUtils {
  public:
    MeshUtils() = delete;

    // 18 vertices at the origin with (0, 0) texture coordinates and white colours: a front
    // triangle, a back triangle and three side quads with vertices of their own.
    static engine::Mesh CreateMeshForTriangle();
    // a, b, c: the front face; a2, b2, c2: the matching back vertices. A counter-clockwise front
    // face is stored with its first and third vertices swapped, so every prism faces the same way.
    static void UpdateMeshForTriangle(engine::Mesh& mesh, engine::Vec3 a, engine::Vec3 b,
                                      engine::Vec3 c, engine::Vec3 a2, engine::Vec3 b2,
                                      engine::Vec3 c2, engine::Vec2 aUV, engine::Vec2 bUV,
                                      engine::Vec2 cUV, engine::Vec2 a2UV, engine::Vec2 b2UV,
                                      engine::Vec2 c2UV, engine::Color color);
    static void UpdateMeshForTriangle(engine::Mesh& mesh, engine::Vec3 a, engine::Vec3 b,
                                      engine::Vec3 c, engine::Vec3 a2, engine::Vec3 b2,
                                      engine::Vec3 c2, engine::Color color);

    // 24 vertices at the origin, white, six quads, no texture coordinates; marked as rewritten
    // often.
    static engine::Mesh CreateMeshForRectangle();
    // The quad a, b, c, d extruded from depth z (front) to z2 (back).
    static void UpdateMeshForRectangle(engine::Mesh& mesh, engine::Vec2 a, engine::Vec2 b,
                                       engine::Vec2 c, engine::Vec2 d, float z, float z2,
                                       engine::Color color);
};

}  // namespace facet
