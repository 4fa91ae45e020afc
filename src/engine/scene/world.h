#pragma once
// The scene and its per-frame schedule. One frame, Step():
//   1. the frame clock advances (Time::BeginFrame)
//   2. Input hooks
//   3. Start of every component that has not started yet, then Update of every enabled,
//      active component, both in creation order
//   4. waiting routines resumed (WaitSeconds, NextFrame), then Routines hooks (tweens)
//   5. Animation hooks (animators, particle systems)
//   6. LateUpdate, in creation order
//   7. Render hooks
//   8. end-of-frame routines (EndOfFrame)
//   9. nodes and components destroyed during the frame are freed; a requested scene load runs
// Components added or activated during a frame take part from the next frame on.
//
// A failure (exception) in a component's callback is logged with the component and node and
// ends that callback only; the frame goes on.
//
// Teardown order: every component receives OnDisable and OnDestroy (in creation order) while
// the whole tree still exists; only then is anything freed. Scene singletons clear their static
// Instance in OnDestroy.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/routine_scheduler.h"

namespace facet::engine {

enum class FramePhase { Idle, Input, Update, Routines, Animation, LateUpdate, Render, EndOfFrame };

// A per-world helper of another engine piece (the tween runner, the animation system): made on
// first use by World::Service<T>() and destroyed after the scene at teardown.
class WorldService {
  public:
    virtual ~WorldService() = default;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- building ----
    // A new node, last child of `parent` (null: a new root). Active by default.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // A copy of `original` placed at a world position and rotation (see Node::Clone).
    Node* Instantiate(const Node& original, Vec3 position, Quat rotation, Node* parent = nullptr);

    // While a BuildScope lives, Awake and OnEnable wait: the scene code creates the nodes,
    // adds components and sets their references, then the scope's end wakes everything in
    // creation order, as a loaded scene would.
    class BuildScope {
      public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        World& world_;
    };

    // ---- destroying ----
    // Marks for destruction: the node (with its subtree) or component stops taking part at once
    // and is freed at the end of the frame (or by CollectDestroyed outside a frame).
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Frees what Destroy marked; refused inside a frame.
    void CollectDestroyed();

    // ---- scenes ----
    // The root of `node` survives later scene loads.
    void DontDestroyOnLoad(Node* node);
    // Destroys every root not kept by DontDestroyOnLoad, names the new scene and runs `build`
    // inside a BuildScope. Asked during a frame, it runs at that frame's end.
    void LoadScene(std::string name, std::function<void(World&)> build);
    const std::string& activeSceneName() const { return sceneName_; }

    // ---- the frame ----
    // Runs one frame that lasted `realSeconds` on the wall clock (ignored in fixed-step mode).
    void Step(double realSeconds = 0.0);
    FramePhase phase() const { return phase_; }
    // Hooks run in the Input, Routines, Animation and Render phases, in the order added.
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);
    // Off: the Render phase's hooks are skipped. A headless run draws nothing anyway, and
    // walking every renderer and the interface into a null backend was half of its frame.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }

    // Broadcasts OnApplicationPause(paused) to every active, enabled component, in creation
    // order, when the state changes.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // ---- queries ----
    size_t rootCount() const { return roots_.size(); }
    Node* GetRoot(size_t index) const { return roots_[index].get(); }
    // The first root of that name, or a path "Root/Child/..." from the roots.
    Node* Find(std::string_view path) const;
    // The first active component of type T in creation order, or null.
    template <typename T>
    T* FindComponentOfType() const;
    // Every component of type T in creation order; active, enabled ones unless told otherwise.
    template <typename T>
    std::vector<T*> FindComponentsOfType(bool includeInactive = false) const;
    // A live component by its instance id, or null once it was destroyed.
    Component* ComponentById(uint64_t id) const;

    RoutineScheduler& routines() { return routines_; }

    // Increases whenever a node or component is added, removed, moved, reordered or
    // (de)activated: drawing and layout code compare it to know when to walk the tree again.
    uint64_t structureVersion() const { return structureVersion_; }
    // The structure version at the last change of structure inside the tree of `node`'s root:
    // what walks one tree (the interface) keeps while only other trees change.
    uint64_t treeVersion(const Node& node) const;
    // Increases only when a node gets another parent or a component comes or goes (not when
    // something is shown, hidden or reordered): what hangs on parents and components alone, such
    // as an interface rectangle's size, is kept while it stays.
    uint64_t parentageVersion() const { return parentageVersion_; }
    // Increases whenever a path from the roots could lead to another node (or to one where there
    // was none): a node comes, goes, gets another parent, place among its siblings or name.
    uint64_t pathVersion() const { return pathVersion_; }

    template <typename T>
    T& Service();

  private:
    friend class Node;
    friend class Component;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };

    void Register(Component* c);
    void Refresh(Component* c);
    void RefreshAll(const std::vector<Component*>& affected);
    void Invoke(Component* c, const char* what, void (Component::*fn)());
    void RunHooks(FramePhase phase);
    void QueueStart(Component* c);
    void RunStarts();
    void RunPass(FramePhase phase, const std::vector<Component*>& callees, void (Component::*fn)());
    void MarkDestroyed(Node* node, std::vector<Component*>& affected);
    void FreeMarked();
    void NotifyDestroy(Node* node);
    void NotifyDestroy(Component* c);
    void DestroyRootsNow(bool keepPersistent);
    void RunPendingSceneLoad();
    std::vector<std::unique_ptr<Node>>& SiblingsOf(Node* node);
    Node* CloneNode(const Node& original, Node* parent, const Vec3* position, const Quat* rotation);

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> order_;  // creation order; null where one was freed
    // The frame walks these, not order_: both in creation order, only of classes that define
    // the callback.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    // Enabled, not started yet, with a Start, Update or LateUpdate; in creation order. While
    // the start pass runs, startCursor_ is the place it has reached.
    std::vector<Component*> toStart_;
    size_t startCursor_ = 0;
    bool startPassRunning_ = false;
    std::unordered_map<uint64_t, Component*> byId_;
    std::vector<Node*> markedNodes_;
    std::vector<Component*> markedComponents_;
    std::vector<Component*> pendingRefresh_;
    std::vector<Hook> hooks_;
    // In creation order; freed in reverse after the scene.
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> services_;
    RoutineScheduler routines_;
    std::string sceneName_;
    std::function<void(World&)> pendingSceneBuild_;
    std::string pendingSceneName_;
    bool sceneLoadPending_ = false;
    FramePhase phase_ = FramePhase::Idle;
    int buildDepth_ = 0;
    int callbackDepth_ = 0;
    int nextHookId_ = 1;
    uint64_t nextComponentId_ = 1;
    // A change of structure inside the tree that holds `node` (also its root's tree version).
    void StructureChanged(Node* node);

    uint64_t structureVersion_ = 1;
    uint64_t parentageVersion_ = 1;
    uint64_t pathVersion_ = 1;
    bool paused_ = false;
    bool drawing_ = true;
    bool tearingDown_ = false;
};

template <typename T>
T* World::FindComponentOfType() const {
    for (Component* c : order_)
        if (c && c->isActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c))
                return t;
    return nullptr;
}

template <typename T>
std::vector<T*> World::FindComponentsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* c : order_)
        if (c && !c->isDestroyed() && (includeInactive || c->isActiveAndEnabled()))
            if (auto* t = dynamic_cast<T*>(c))
                found.push_back(t);
    return found;
}

template <typename T>
T& World::Service() {
    static_assert(std::is_base_of_v<WorldService, T>, "services derive from WorldService");
    for (auto& [type, service] : services_)
        if (type == std::type_index(typeid(T)))
            return static_cast<T&>(*service);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    services_.emplace_back(std::type_index(typeid(T)), std::move(owned));
    return ref;
}

}  // namespace facet::engine
