/*
 * Registers the renderer with the world's RenderSystem while it is enabled, and gives it a private
 * material copy on demand.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh_filter.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"

namespace facet::engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    material_ = std::move(material);
    instanced_ = false;
}

const MaterialPtr& MeshRenderer::material() {
    // Without a material the flag stays false, so one assigned later is still copied.
    if (!instanced_ && material_) {
        auto instance = std::make_shared<Material>(*material_);
        instance->SetName(material_->name() + " (Instance)");
        material_ = std::move(instance);
        instanced_ = true;
    }
    return material_;
}

MeshFilter* MeshRenderer::meshFilter() {
    // A destroyed filter is looked up again; a failed lookup is retried on the next call.
    if (!filter_ || filter_->isDestroyed())
        filter_ = GetComponent<MeshFilter>();
    return filter_;
}

void MeshRenderer::OnEnable() {
    world().Service<RenderSystem>().Add(this);
}

void MeshRenderer::OnDisable() {
    world().Service<RenderSystem>().Remove(this);
}

}  // namespace facet::engine
