#pragma once
// A reference to a component that knows when the component is gone: get() gives null once it
// was destroyed, instead of a dangling pointer. For callbacks and records that may outlive
// the objects they point at.

#include <cstdint>

#include "engine/scene/world.h"

namespace facet::engine {

template <typename T>
class ComponentRef {
  public:
    ComponentRef() = default;
    ComponentRef(T* component)  // NOLINT: made from a plain pointer wherever one is at hand
        : world_(component ? &component->world() : nullptr),
          id_(component ? component->instanceId() : 0) {}

    T* get() const {
        if (world_ == nullptr)
            return nullptr;
        return dynamic_cast<T*>(world_->ComponentById(id_));
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    World* world_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace facet::engine
