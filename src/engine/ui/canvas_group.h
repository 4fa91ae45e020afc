#pragma once
// Settings for a whole branch of the interface at once: an alpha that multiplies everything
// drawn under the node (a popup fading in), whether the branch catches the pointer at all, and
// whether its buttons react.

#include <span>
#include <string_view>

#include "engine/scene/component.h"

namespace facet::engine {

class Node;

class CanvasGroup : public Component {
  public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;

    bool SetAnimatedProperty(std::string_view property, std::span<const float> value) override;

    // False when an enabled group on the node or one of its ancestors is not interactable.
    static bool AllowsInteraction(const Node& node);
};

}  // namespace facet::engine
