#pragma once
// Holds the mesh a node shows; the node's MeshRenderer draws it. Clones share the mesh, as a
// pooled prototype's copies do until one of them is given a mesh of its own.
//
// A mesh of many small faces (a pen's round tip) may come with a coarse form of itself, drawn
// where the mesh shows so small that the two forms differ by a fraction of a pixel: the software
// rasteriser pays for every face, however few pixels it covers.

#include <memory>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace facet::engine {

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    MeshFilter(const MeshFilter& other)
        : Component(other),
          mesh_(other.mesh_),
          coarse_(other.coarse_),
          coarseBelow_(other.coarseBelow_) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // Drops the coarse form, which belonged to the mesh replaced.
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        coarse_.reset();
        coarseBelow_ = 0.0f;
    }

    // `coarse` is drawn instead of the mesh in a view where one unit of the mesh spans fewer
    // than `belowPixelsPerUnit` pixels; the caller picks the size below which the two forms
    // look the same.
    void SetCoarse(std::shared_ptr<Mesh> coarse, float belowPixelsPerUnit) {
        coarse_ = std::move(coarse);
        coarseBelow_ = coarse_ ? belowPixelsPerUnit : 0.0f;
    }
    const std::shared_ptr<Mesh>& coarse() const { return coarse_; }
    float coarseBelowPixelsPerUnit() const { return coarseBelow_; }

  private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> coarse_;
    float coarseBelow_ = 0.0f;
};

}  // namespace facet::engine
