#pragma once
// Which interface roles a component plays, answered from its dynamic type and remembered per
// type, so the per-frame walks find a node's rectangle, graphics and clipping without a chain
// of dynamic casts for every component of every node (those dominated the interface's frame).

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace facet::engine {

namespace ui_kind {
inline constexpr uint32_t kRectTransform = 1u << 0;
inline constexpr uint32_t kGraphic = 1u << 1;
inline constexpr uint32_t kText = 1u << 2;
inline constexpr uint32_t kRectMask = 1u << 3;
inline constexpr uint32_t kScrollRect = 1u << 4;
inline constexpr uint32_t kCanvasGroup = 1u << 5;
inline constexpr uint32_t kLayoutGroup = 1u << 6;
inline constexpr uint32_t kContentSizeFitter = 1u << 7;
inline constexpr uint32_t kLayoutElement = 1u << 8;
inline constexpr uint32_t kImage = 1u << 9;
}  // namespace ui_kind

// Works the roles out from the component's type and stores them on it.
uint32_t ClassifyUiKinds(const Component& component);

inline uint32_t UiKindsOf(const Component& component) {
    // The highest bit says the kinds were stored (a component may have none of them); the
    // walks ask for every component of every node, so the stored answer is read in place.
    constexpr uint32_t kStored = 1u << 31;
    if (const uint32_t stored = component.cachedKinds(); stored != 0)
        return stored & ~kStored;
    return ClassifyUiKinds(component);
}

// Every role the node's live components play, in one look at them: a walk that would look for
// several roles on every node looks only for those that are there.
inline uint32_t UiKindsOfNode(const Node& node) {
    uint32_t kinds = 0;
    for (size_t i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.GetComponentAt(i);
        if (!c->isDestroyed())
            kinds |= UiKindsOf(*c);
    }
    return kinds;
}

// The node's first live component playing `kind`, as T (which must be the class for that kind).
template <typename T>
T* FindUiComponent(const Node& node, uint32_t kind) {
    for (size_t i = 0; i < node.componentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        if (!c->isDestroyed() && (UiKindsOf(*c) & kind) != 0)
            return static_cast<T*>(c);
    }
    return nullptr;
}

}  // namespace facet::engine
