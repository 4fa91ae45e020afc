#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace facet::engine {

constexpr size_t kNoSlot = static_cast<size_t>(-1);

RenderSystem::RenderSystem(World& world) {
    world.AddHook(FramePhase::Render, [this] { Render(); });
}

void RenderSystem::Add(MeshRenderer* r) {
    if (r->renderSlot_ != kNoSlot)
        return;
    r->renderSlot_ = renderers_.size();
    renderers_.push_back(r);
}

// Pooled triangles are hidden and shown by the thousand: removal swaps with the last entry so it
// costs the same whatever the count. Draw order within a material does not matter for opaque
// draws, and transparent ones are sorted by depth anyway.
void RenderSystem::Remove(MeshRenderer* r) {
    const size_t slot = r->renderSlot_;
    if (slot == kNoSlot || slot >= renderers_.size() || renderers_[slot] != r)
        return;
    renderers_[slot] = renderers_.back();
    renderers_[slot]->renderSlot_ = slot;
    renderers_.pop_back();
    r->renderSlot_ = kNoSlot;
}

void RenderSystem::Add(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end())
        cameras_.push_back(c);
}

void RenderSystem::Remove(Camera* c) {
    std::erase(cameras_, c);
}

void RenderSystem::Render() {
    items_.clear();
    for (MeshRenderer* r : renderers_) {
        MeshFilter* filter = r->meshFilter();
        if (!filter || !filter->mesh() || !r->sharedMaterial())
            continue;
        items_.push_back({filter->mesh().get(), r->sharedMaterial().get(),
                          r->node()->localToWorldMatrix(), r->node()->layer, filter->coarse().get(),
                          filter->coarseBelowPixelsPerUnit()});
    }
    views_.clear();
    for (const Camera* c : cameras_)
        views_.push_back(c->view());
    const UiDrawList* ui = interfaceSource_ ? interfaceSource_() : nullptr;
    frame_.Render(Graphics::backend(), views_, items_, ui, Graphics::screenWidth(),
                  Graphics::screenHeight());
}

}  // namespace facet::engine
