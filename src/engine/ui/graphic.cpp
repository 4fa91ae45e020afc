/*
 * Rebuilds an element's vertices lazily: SetColor only marks them stale, and GetMesh checks that
 * mark, the current rectangle and NeedsRebuild before it has the subclass fill the cleared mesh
 * again.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"

namespace facet::engine {

// A copy takes over the colour but starts with a white tint, an empty mesh and the dirty flag set,
// so its first GetMesh builds vertices of its own.
Graphic::Graphic(const Graphic& other)
    : Component(other), raycastTarget(other.raycastTarget), color_(other.color_) {}

void Graphic::SetColor(Color c) {
    if (c == color_)
        return;
    color_ = c;
    dirty_ = true;
}

RectTransform* Graphic::rectTransform() const {
    return node() != nullptr ? FindUiComponent<RectTransform>(*node(), ui_kind::kRectTransform)
                             : nullptr;
}

const UiMesh& Graphic::GetMesh() {
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect{};
    if (dirty_ || !(r == meshRect_) || NeedsRebuild()) {
        mesh_.Clear();
        OnPopulateMesh(mesh_, r);
        meshRect_ = r;
        dirty_ = false;
        ++meshBuilds_;
    }
    return mesh_;
}

bool Graphic::SetAnimatedProperty(std::string_view property, std::span<const float> value) {
    if (property == "color" && value.size() >= 4) {
        SetColor({value[0], value[1], value[2], value[3]});
        return true;
    }
    if (property == "color.a" && !value.empty()) {
        Color c = color_;
        c.a = value[0];
        SetColor(c);
        return true;
    }
    return false;
}

}  // namespace facet::engine
