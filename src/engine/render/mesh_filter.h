#pragma once
// Holds the mesh a node shows; the node's MeshRenderer draws it. Clones share the mesh, as a
// pooled prototype's copies do until one of them is given a mesh of its own.

#include <memory>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace facet::engine {

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace facet::engine
