/*
 * Holds the typed side of Node: adding a component of a given class and looking components up by
 * class. AddComponent records what is known only while T is named, then hands over to
 * AddComponentInternal. The lookups go through dynamic_cast, so a base class finds its derived
 * components too, and they pass over those marked destroyed.
 */
#pragma once
// Template members of Node; included by node.h once Node and Component are both declared.

#include <type_traits>

#include "engine/scene/component.h"

namespace facet::engine {

template <typename T, typename... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // Callbacks and cloner are filled in before AddComponentInternal, which registers and
    // refreshes the component. For a T that cannot be copied no cloner is set here.
    static_cast<Component*>(raw)->callbacks_ = Component::CallbacksOf<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        static_cast<Component*>(raw)->cloner_ = [](const Component& original) {
            return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(original)));
        };
    }
    AddComponentInternal(std::move(owned));
    return raw;
}

// With several matches the one added first wins.
template <typename T>
T* Node::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed())
            return t;
    return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed())
            found.push_back(t);
    return found;
}

// An inactive node ends the search of its whole subtree, as nothing below it can be active in the
// hierarchy.
template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    std::vector<const Node*> stack{this};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (!includeInactive && !n->activeInHierarchy_)
            continue;
        for (T* c : n->GetComponents<T>())
            found.push_back(c);
        // Pushed last to first, so the first child is popped first: with children A and B, all of
        // A's subtree is listed before B.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    return found;
}

template <typename T>
T* Node::GetComponentInParent(bool includeInactive) const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        // Goes on upward instead of stopping, since an inactive node can have active ancestors.
        if (!includeInactive && !n->activeInHierarchy_)
            continue;
        if (T* c = n->GetComponent<T>())
            return c;
    }
    return nullptr;
}

template <typename T>
T* Node::FindDeepChildOfType(std::string_view name) const {
    Node* found = FindDeepChild(name);
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace facet::engine
