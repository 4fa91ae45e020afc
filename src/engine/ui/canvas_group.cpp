/*
 * Lets an animation set a group's alpha by name, and decides whether a node may react by walking
 * up through its parents.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/node.h"

namespace facet::engine {

bool CanvasGroup::SetAnimatedProperty(std::string_view property, std::span<const float> value) {
    if (property == "alpha" && !value.empty()) {
        alpha = value[0];
        return true;
    }
    return false;
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        // One enabled, non-interactable group settles it; a nearer interactable group cannot
        // override it.
        if (const auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    }
    return true;
}

}  // namespace facet::engine
