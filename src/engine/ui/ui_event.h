#pragma once
// A list of callbacks an interface element invokes (a button's onClick, an event trigger's
// entries). Two kinds of listener, as a scene needs them:
//   - bound: a component and one of its member functions. When the element's node is cloned the
//     copy calls the matching component of the cloned subtree (a cell template's button calls
//     the cell copy it belongs to);
//   - plain: any callable, added at run time; not carried over to clones.

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"

namespace facet::engine {

template <typename... Args>
class UiEvent {
  public:
    using Callback = std::function<void(Args...)>;

    UiEvent() = default;
    // Copies keep the bound listeners only.
    UiEvent(const UiEvent& other) : bound_(other.bound_) {}
    UiEvent& operator=(const UiEvent& other) {
        bound_ = other.bound_;
        plain_.clear();
        return *this;
    }
    UiEvent(UiEvent&&) = default;
    UiEvent& operator=(UiEvent&&) = default;

    void AddListener(Callback callback) { plain_.push_back(std::move(callback)); }

    template <typename T>
    requires std::is_base_of_v<Component, T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        bound_.push_back(Bound{target, [method](Component* c, Args... args) {
                                   (static_cast<T*>(c)->*method)(args...);
                               }});
    }

    void RemoveAllListeners() {
        bound_.clear();
        plain_.clear();
    }
    size_t listenerCount() const { return bound_.size() + plain_.size(); }

    // Bound listeners first, in the order added, then plain ones. A listener may add or remove
    // listeners; removed ones are not called any more in this round. Listeners whose component
    // is destroyed are skipped.
    void Invoke(Args... args) {
        for (size_t i = 0; i < bound_.size(); ++i) {
            Component* target = bound_[i].target;
            if (target != nullptr && !target->isDestroyed()) {
                auto call = bound_[i].call;  // the listener may clear the list while it runs
                call(target, args...);
            }
        }
        for (size_t i = 0; i < plain_.size(); ++i) {
            Callback call = plain_[i];  // the callback may clear the list while it runs
            call(args...);
        }
    }

    // After a clone: point bound listeners at the copies of their components.
    void RemapReferences(const CloneMap& map) {
        for (Bound& b : bound_)
            map.Remap(b.target);
    }

  private:
    struct Bound {
        Component* target = nullptr;
        std::function<void(Component*, Args...)> call;
    };
    std::vector<Bound> bound_;
    std::vector<Callback> plain_;
};

}  // namespace facet::engine
