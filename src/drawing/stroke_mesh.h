#pragma once
// One of a pen's stroke meshes (an edge's or the current stroke's box, the filled wedge), whose
// shape is kept and written into the mesh only when a frame is drawn. A pen reshapes its box
// every frame; rebuilding 24 vertices with their normals and bounds each time was a sizeable
// part of an undrawn (headless) frame, where nothing ever reads them. The first drawn frame
// writes the latest shape, so what is seen is the same either way.

#include <memory>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/render/mesh.h"

namespace facet {

class StrokeMesh {
  public:
    // No mesh yet: shapes are kept, nothing is written.
    StrokeMesh() = default;
    // A box (MeshUtils::CreateMeshForRectangle) or a prism (CreateMeshForTriangle).
    explicit StrokeMesh(engine::Mesh mesh);

    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

    // The quad a, b, c, d from depth z to z2 (MeshUtils::UpdateMeshForRectangle).
    void SetBox(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, float z, float z2,
                engine::Color color);
    // The front face a, b, c and back face a2, b2, c2 (MeshUtils::UpdateMeshForTriangle).
    void SetPrism(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 a2, engine::Vec3 b2,
                  engine::Vec3 c2, engine::Color color);
    // Writes the shape set since the last write into the mesh.
    void Write();

  private:
    enum class Shape { Written, Box, Prism };

    std::shared_ptr<engine::Mesh> mesh_;
    Shape shape_ = Shape::Written;
    // A prism's six corners, or a box's four front ones (at the front depth) and its back depth.
    engine::Vec3 corners_[6];
    float boxBack_ = 0.0f;
    engine::Color color_;
};

}  // namespace facet
