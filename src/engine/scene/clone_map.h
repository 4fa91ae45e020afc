#pragma once
// While a subtree is cloned: which original node or component became which copy. A cloned
// component passes its reference fields through Remap so that references into the cloned
// subtree point at the copies and references outside it stay as they were.

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace facet::engine {

class Node;
class Component;

class CloneMap {
  public:
    void Add(const Node* original, Node* copy) { nodes_[original] = copy; }
    void Add(const Component* original, Component* copy) { components_[original] = copy; }

    Node* Find(const Node* original) const {
        auto it = nodes_.find(original);
        return it == nodes_.end() ? nullptr : it->second;
    }
    Component* Find(const Component* original) const {
        auto it = components_.find(original);
        return it == components_.end() ? nullptr : it->second;
    }

    // Node* or pointer to any component type.
    template <typename T>
    void Remap(T*& ref) const {
        if (ref == nullptr)
            return;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Node>) {
            if (Node* copy = Find(ref))
                ref = copy;
        } else {
            static_assert(std::is_base_of_v<Component, T>, "only nodes and components remap");
            if (Component* copy = Find(static_cast<const Component*>(ref)))
                ref = static_cast<T*>(copy);
        }
    }
    template <typename T>
    void Remap(std::vector<T*>& refs) const {
        for (T*& ref : refs)
            Remap(ref);
    }

  private:
    std::unordered_map<const Node*, Node*> nodes_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace facet::engine
