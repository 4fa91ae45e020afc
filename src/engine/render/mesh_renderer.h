#pragma once
// Draws its node's MeshFilter mesh with a material while enabled and active. The material is
// either shared (sharedMaterial: the picture's triangles all point at one) or this renderer's own
// instance: material() copies the shared one the first time it is asked and keeps returning that
// copy, so changing it affects this renderer only. Giving the renderer a shared material again
// drops the instance.

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace facet::engine {

class MeshFilter;

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) : material_(std::move(material)) {}
    // A clone draws with the same material; an instance stays the original's own.
    MeshRenderer(const MeshRenderer& other) : Component(other), material_(other.material_) {}

    // The material drawn with (shared or instance).
    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own instance, made from the shared material on first use. Null when the
    // renderer has no material at all.
    const MaterialPtr& material();
    bool hasInstance() const { return instanced_; }

    // The filter on the same node, found once and remembered.
    MeshFilter* meshFilter();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    MaterialPtr material_;
    bool instanced_ = false;
    MeshFilter* filter_ = nullptr;
    size_t renderSlot_ = static_cast<size_t>(-1);  // place in the render system's list
};

}  // namespace facet::engine
