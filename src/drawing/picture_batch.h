#pragma once
// The picture's triangles drawn as one mesh with one draw: each triangle of the picture has its
// run of vertices in a merged mesh, in picture space, written from the triangle's own prism
// placed by its object's local position, rotation and scale (so the sale throw and the
// completion sweep stay per triangle). Each frame only the triangles whose object moved, showed,
// hid, whose prism was rebuilt or whose texture layer changed are rewritten, and the renderer
// sends only those runs; a hidden triangle's run collapses to a point, which draws nothing. The
// layout (which triangle owns which run) is rebuilt only when a picture of another shape loads.
// A picture standing whole leaves out the walls its prisms share (prism_walls.h).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace facet::engine {
class MeshRenderer;
class Node;
}  // namespace facet::engine

namespace facet {

class Triangle;

class PictureBatch {
  public:
    PictureBatch();

    // Puts the batch's node ("PictureMesh") under `picture`, drawn with `material`.
    void Attach(engine::Node& picture, engine::MaterialPtr material);
    bool attached() const { return renderer_ != nullptr; }
    void SetMaterial(engine::MaterialPtr material);
    const engine::MaterialPtr& material() const;

    // Brings the merged mesh up to date with `triangles` (in the order that gives each its run).
    void Sync(std::span<const std::unique_ptr<Triangle>> triangles);

    const engine::Mesh& mesh() const { return *mesh_; }
    // Every face of the layout, the walls between neighbours included, whatever the mesh holds.
    std::span<const int32_t> allIndices() const { return allIndices_; }
    engine::Node* node() const { return node_; }
    // Triangles rewritten by the last Sync, and whether it had to lay the mesh out anew.
    size_t lastRewritten() const { return lastRewritten_; }
    bool lastRelaidOut() const { return lastRelaidOut_; }

  private:
    struct Slot {
        const Triangle* triangle = nullptr;
        uint64_t meshVersion = 0;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        bool shown = false;
        engine::Vec3 position;
        engine::Quat rotation;
        engine::Vec3 scale;
        float layerAlpha = 0.0f;
    };
    bool LayoutFits(std::span<const std::unique_ptr<Triangle>> triangles) const;
    void LayOut(std::span<const std::unique_ptr<Triangle>> triangles);
    // Reads the triangle's current state into `slot`; true when it differs from what was written.
    static bool Refresh(Slot& slot);
    // The slot's vertices in picture space into the scratch buffers.
    void Build(const Slot& slot);

    // With every triangle shown and nothing rewritten, the picture stands whole: the walls
    // between neighbours are left out of the mesh (prism_walls.h) until something moves.
    void ChooseFaces();

    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<int32_t> allIndices_;    // every face of the layout
    std::vector<int32_t> outerIndices_;  // scratch for the faces that show
    bool outerOnly_ = false;             // the mesh holds only the faces that show
    bool outerTried_ = false;            // and found none to leave out of the picture as it is
    engine::Node* node_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
    std::vector<Slot> slots_;
    size_t lastRewritten_ = 0;
    bool lastRelaidOut_ = false;
    std::vector<engine::Vec3> positions_;
    std::vector<engine::Vec3> normals_;
    std::vector<engine::Color> colors_;
    std::vector<engine::Vec2> uvs_;
    std::vector<float> layers_;
};

}  // namespace facet
