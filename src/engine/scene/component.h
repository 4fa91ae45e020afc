#pragma once
// A behaviour attached to a scene node. The World calls the lifecycle hooks at fixed moments:
//   Awake       once, when the component exists and its node is active in the hierarchy (or, for
//               a component on an inactive branch, when the branch first becomes active);
//   OnEnable    each time it becomes enabled and active in the hierarchy (right after Awake);
//   Start       once, at the beginning of the first frame in which it is enabled and active;
//   Update      every frame while enabled and active, in creation order;
//   LateUpdate  after every frame's updates, routines and animation;
//   OnDisable   each time it stops being enabled and active (also just before destruction);
//   OnDestroy   once, before it is freed;
//   OnApplicationPause(paused) when the application is paused or resumed.
// A component's routines stop when it is disabled, its node deactivated, or it is destroyed.
//
// The World walks, each frame, only the components whose class defines Start, Update or
// LateUpdate: a class that declares none of them costs nothing per frame (see CallbacksOf).
//
// Components are copied when their node is cloned: a copy-constructible component is copied
// with its copy constructor (the base part copies only the enabled flag), then
// RemapReferences() lets it point fields that referred into the cloned subtree at the copies.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/clone_map.h"
#include "engine/scene/routine.h"

namespace facet::engine {

class Node;
class World;

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    Node* node() const { return node_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // Unique for the whole run; a destroyed component's id is never reused.
    uint64_t instanceId() const { return id_; }

    // Routines owned by this component. Starting one runs it at once up to its first co_await.
    // Refused (logged, invalid handle) when the component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Shorthands for the node's own lookups.
    template <typename T>
    T* GetComponent() const;

    // A copy of this component for a cloned node, or null when it cannot be copied. The
    // default copies with the copy constructor the component was added with.
    virtual std::unique_ptr<Component> Clone() const;
    // After a clone: replace references to objects inside the cloned subtree by their copies.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // Animation writes properties it does not know (an image's colour, say) through this:
    // a component that owns `property` applies `value` and returns true.
    virtual bool SetAnimatedProperty(std::string_view /*property*/,
                                     std::span<const float> /*value*/) {
        return false;
    }

    // A readable name for messages: the dynamic type's name.
    std::string TypeName() const;

    // Bits another part of the engine works out once about this component's type (the
    // interface's roles), kept here so that asking again costs a load. 0 until stored.
    uint32_t cachedKinds() const { return cachedKinds_; }
    void StoreKinds(uint32_t kinds) const { cachedKinds_ = kinds; }

  protected:
    // Copies settings only: the copy belongs to no node and has run no lifecycle yet.
    Component(const Component& other) : enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

  private:
    friend class Node;
    friend class World;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    // The per-frame callbacks a class defines.
    static constexpr uint8_t kStart = 1;
    static constexpr uint8_t kUpdate = 2;
    static constexpr uint8_t kLateUpdate = 4;
    static constexpr uint8_t kFrameCallbacks = kStart | kUpdate | kLateUpdate;
    template <typename T>
    static constexpr uint8_t CallbacksOf();

    Node* node_ = nullptr;
    uint64_t id_ = 0;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool destroyed_ = false;        // Destroy() was asked; freed at the end of the frame
    bool destroyNotified_ = false;  // OnDestroy ran
    bool startQueued_ = false;      // waits in the World's list of components to start
    // Which callbacks the World calls; all of them for a class it could not look at.
    uint8_t callbacks_ = kFrameCallbacks;
    mutable uint32_t cachedKinds_ = 0;
};

// A class that declares none of a callback finds Component's own empty one by name lookup, so
// `&T::Update` is Component's member. Any declaration on the way down, or one that cannot be
// named from here (a private or protected override), counts as a callback the class defines.
template <typename T>
constexpr uint8_t Component::CallbacksOf() {
    using Plain = void (Component::*)();
    uint8_t mask = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Start), Plain>; })
        mask |= kStart;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; })
        mask |= kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; })
        mask |= kLateUpdate;
    return mask;
}

}  // namespace facet::engine

#include "engine/scene/node.h"

namespace facet::engine {
template <typename T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
}  // namespace facet::engine
