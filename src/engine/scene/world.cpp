/*
 * Owns the node tree and drives the lifecycle of the components in it, from registration through
 * Awake, Start and the frame passes to destruction. Changes of activity go through Refresh, which
 * compares the state a component should have with what it was last told and calls back only on a
 * difference. Destroy merely marks and disables; FreeMarked later sends OnDestroy, deletes the
 * objects and purges the raw-pointer lists that the passes walk. The phase_ and callbackDepth_
 * members show whether a frame or callback is under way, and nested frames, early freeing and
 * immediate scene loads are held back by them.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace facet::engine {

namespace {
// Destruction callbacks may destroy or create more; give up after this many rounds.
constexpr int kMaxDestroyRounds = 16;
}  // namespace

World::World() = default;

World::~World() {
    tearingDown_ = true;
    phase_ = FramePhase::Idle;
    pendingRefresh_.clear();
    buildDepth_ = 0;
    routines_.StopEverything();
    for (int round = 0; round < kMaxDestroyRounds && !roots_.empty(); ++round) {
        // Every callback first, in creation order, while the whole tree still exists.
        const size_t count = order_.size();
        for (size_t i = 0; i < count; ++i)
            if (Component* c = order_[i])
                NotifyDestroy(c);
        // The raw-pointer lists are emptied before doomed frees the nodes, so code run by their
        // destructors finds no dangling entries in them. Roots that appear meanwhile are taken by
        // the next round.
        std::vector<std::unique_ptr<Node>> doomed = std::move(roots_);
        roots_.clear();
        order_.clear();
        updaters_.clear();
        lateUpdaters_.clear();
        toStart_.clear();
        byId_.clear();
        markedNodes_.clear();
        markedComponents_.clear();
        doomed.clear();
    }
    hooks_.clear();
    while (!services_.empty())
        services_.pop_back();
}

// ---------------------------------------------------------------- building

void World::StructureChanged(Node* node) {
    ++structureVersion_;
    // The tree takes the world's new number instead of counting for itself, so it gets a value no
    // tree has had before.
    if (node != nullptr)
        node->root()->treeVersion_ = structureVersion_;
}

uint64_t World::treeVersion(const Node& node) const {
    return const_cast<Node&>(node).root()->treeVersion_;
}

Node* World::CreateNode(std::string name, Node* parent) {
    if (parent && parent->RefuseIfWalked("add a child"))
        return nullptr;
    auto* node = new Node(*this, std::move(name));
    node->AttachTo(parent, parent ? parent->children_.size() : roots_.size());
    std::vector<Component*> none;
    node->RefreshHierarchyActivity(none);
    return node;
}

Node* World::Instantiate(const Node& original, Vec3 position, Quat rotation, Node* parent) {
    return CloneNode(original, parent, &position, &rotation);
}

Node* World::CloneNode(const Node& original, Node* parent, const Vec3* position,
                       const Quat* rotation) {
    if (parent && parent->RefuseIfWalked("add a clone"))
        return nullptr;
    CloneMap map;
    std::vector<Component*> created;
    Node* copy = original.CloneDetached(map, created).release();
    copy->AttachTo(parent, parent ? parent->children_.size() : roots_.size());
    copy->MarkTransformDirty();
    if (position)
        copy->SetPosition(*position);
    if (rotation)
        copy->SetRotation(*rotation);
    // Every copy gets the finished map before RefreshAll can run an Awake that might use a
    // reference.
    for (Component* c : created)
        c->RemapReferences(map);
    std::vector<Component*> affected;
    copy->RefreshHierarchyActivity(affected);
    RefreshAll(affected);
    return copy;
}

World::BuildScope::BuildScope(World& world) : world_(world) {
    ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
    // Scopes nest; only the end of the outermost one wakes the components.
    if (--world_.buildDepth_ > 0)
        return;
    // Taken out of the member first, since a callback run below may open a BuildScope of its own
    // and queue more.
    std::vector<Component*> pending = std::move(world_.pendingRefresh_);
    world_.pendingRefresh_.clear();
    std::sort(pending.begin(), pending.end(),
              [](const Component* a, const Component* b) { return a->id_ < b->id_; });
    // A component may have been queued several times; after sorting, ids 3, 5, 5 become 3, 5.
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    world_.RefreshAll(pending);
}

void World::Register(Component* c) {
    // Ids only grow, so appending keeps these lists in creation order; sorting by id elsewhere
    // gives the same order.
    c->id_ = nextComponentId_++;
    order_.push_back(c);
    if (c->callbacks_ & Component::kUpdate)
        updaters_.push_back(c);
    if (c->callbacks_ & Component::kLateUpdate)
        lateUpdaters_.push_back(c);
    byId_[c->id_] = c;
}

// ---------------------------------------------------------------- lifecycle

void World::Invoke(Component* c, const char* what, void (Component::*fn)()) {
    // While this is above zero, Step and CollectDestroyed refuse and LoadScene defers. Exceptions
    // end here, so the decrement below is reached.
    ++callbackDepth_;
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::Error("{}.{} on '{}' failed: {}", c->TypeName(), what, c->node_->Path(), e.what());
    } catch (...) {
        Log::Error("{}.{} on '{}' failed", c->TypeName(), what, c->node_->Path());
    }
    --callbackDepth_;
}

// Brings a component in line with its current activity. It can be called repeatedly: awoken_ and
// enableNotified_ record what was already sent, and both change before the callback runs, so a
// nested Refresh from inside that callback doesn't send it again.
void World::Refresh(Component* c) {
    if (c->destroyNotified_)
        return;
    if (buildDepth_ > 0) {
        pendingRefresh_.push_back(c);
        return;
    }
    const Node* n = c->node_;
    if (n->activeInHierarchy_ && !c->destroyed_ && !c->awoken_) {
        c->awoken_ = true;
        Invoke(c, "Awake", &Component::Awake);
    }
    // Read again: Awake may have changed the activity.
    const bool want = c->awoken_ && c->enabled_ && !c->destroyed_ && n->activeInHierarchy_;
    // Runs even if OnDisable isn't due, which also ends routines that Awake started on a component
    // it then disabled.
    if (!want)
        routines_.StopAll(c);
    if (want && !c->enableNotified_) {
        c->enableNotified_ = true;
        QueueStart(c);
        Invoke(c, "OnEnable", &Component::OnEnable);
    } else if (!want && c->enableNotified_) {
        c->enableNotified_ = false;
        Invoke(c, "OnDisable", &Component::OnDisable);
    }
}

void World::RefreshAll(const std::vector<Component*>& affected) {
    for (Component* c : affected)
        Refresh(c);
}

// Every component that is enabled and not started is in toStart_ (it went in when OnEnable
// ran), so the start pass need not look at the others.
void World::QueueStart(Component* c) {
    // A component that has started never queues again, however often it is re-enabled.
    if (c->started_ || c->startQueued_ || !(c->callbacks_ & Component::kFrameCallbacks))
        return;
    c->startQueued_ = true;
    const auto at =
        std::upper_bound(toStart_.begin(), toStart_.end(), c,
                         [](const Component* a, const Component* b) { return a->id_ < b->id_; });
    // With ids 3, 5, 9 queued and 5 running at cursor 1, enabling 4 gives index 1: the cursor
    // moves to 2 to stay on 5, and 4 is left for the next frame. Enabling 7 gives index 2, still
    // ahead, so this pass reaches it.
    const auto index = static_cast<size_t>(at - toStart_.begin());
    // One enabled behind the pass's place waits for the next frame, as it would have had the
    // pass walked every component in creation order.
    if (startPassRunning_ && index <= startCursor_)
        ++startCursor_;
    toStart_.insert(at, c);
}

void World::RunStarts() {
    const uint64_t madeBefore = nextComponentId_;  // those made meanwhile wait for the next frame
    startPassRunning_ = true;
    for (startCursor_ = 0; startCursor_ < toStart_.size(); ++startCursor_) {
        Component* c = toStart_[startCursor_];
        if (c->id_ >= madeBefore)
            break;
        if (!c->started_ && c->enableNotified_ && c->isActiveAndEnabled()) {
            // Set even without a Start callback, because RunPass skips components that haven't
            // started, and set before the call, so a Start that throws isn't repeated.
            c->started_ = true;
            if (c->callbacks_ & Component::kStart)
                Invoke(c, "Start", &Component::Start);
        }
    }
    startPassRunning_ = false;
    // Those disabled meanwhile go back in at their next OnEnable.
    std::erase_if(toStart_, [](Component* c) {
        // Keeps startQueued_ true exactly for those left in the list; QueueStart relies on it to
        // avoid duplicates.
        const bool waits = !c->started_ && c->enableNotified_;
        c->startQueued_ = waits;
        return !waits;
    });
}

void World::RunPass(FramePhase phase, const std::vector<Component*>& callees,
                    void (Component::*fn)()) {
    phase_ = phase;
    const char* what = phase == FramePhase::Update ? "Update" : "LateUpdate";
    const size_t count = callees.size();  // components added meanwhile wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // Walked by index because a callback can register components, and the push_back may
        // reallocate this vector.
        Component* c = callees[i];
        // isActiveAndEnabled() read in place: the pass asks it of every component every frame.
        if (c->started_ && c->enableNotified_ && c->enabled_ && !c->destroyed_ && c->node_ &&
            c->node_->activeInHierarchy_)
            Invoke(c, what, fn);
    }
}

int World::AddHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveHook(int id) {
    for (Hook& h : hooks_)
        if (h.id == id)
            h.fn = nullptr;  // erased after the walk, so a hook may remove itself
}

void World::RunHooks(FramePhase phase) {
    phase_ = phase;
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn)
            continue;
        std::function<void()> fn = hooks_[i].fn;  // the hook may add hooks
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("A frame hook failed: {}", e.what());
        }
    }
}

void World::Step(double realSeconds) {
    // callbackDepth_ also catches callbacks outside a frame, such as an OnEnable sent by Refresh
    // between two frames.
    if (phase_ != FramePhase::Idle || callbackDepth_ > 0) {
        Log::Error(
            "World::Step was called from inside a frame; frames cannot nest (step the "
            "world from the main loop only)");
        return;
    }
    Time::BeginFrame(realSeconds);
    routines_.SetEndOfFrameAhead(true);
    RunHooks(FramePhase::Input);
    phase_ = FramePhase::Update;
    RunStarts();
    RunPass(FramePhase::Update, updaters_, &Component::Update);
    phase_ = FramePhase::Routines;
    routines_.ResumeAfterUpdate();
    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Animation);
    RunPass(FramePhase::LateUpdate, lateUpdaters_, &Component::LateUpdate);
    if (drawing_)
        RunHooks(FramePhase::Render);
    phase_ = FramePhase::EndOfFrame;
    // From here a new EndOfFrame wait aims at the next frame, as this one's pass is about to run.
    routines_.SetEndOfFrameAhead(false);
    routines_.ResumeEndOfFrame();
    phase_ = FramePhase::Idle;
    FreeMarked();
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
    // Last, so a LoadScene called from an OnDestroy in FreeMarked is still carried out in this
    // Step.
    RunPendingSceneLoad();
}

void World::SetPaused(bool paused) {
    if (paused_ == paused)
        return;  // a repeated pause (or resume) from the host is not a second one
    paused_ = paused;
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = order_[i];
        if (!c || !c->enableNotified_ || !c->isActiveAndEnabled())
            continue;
        ++callbackDepth_;
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error("{}.OnApplicationPause on '{}' failed: {}", c->TypeName(), c->node_->Path(),
                       e.what());
        }
        --callbackDepth_;
    }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Node* node) {
    if (node == nullptr || node->destroyed_)
        return;
    std::vector<Component*> affected;
    // The whole subtree is flagged before any callback runs, so each OnDisable sees all of it as
    // destroyed. Only the top node is queued for freeing, and a later Destroy on a flagged
    // descendant returns at once.
    MarkDestroyed(node, affected);
    node->RefreshHierarchyActivity(affected);
    markedNodes_.push_back(node);
    RefreshAll(affected);
}

void World::MarkDestroyed(Node* node, std::vector<Component*>& affected) {
    StructureChanged(node);
    ++parentageVersion_;
    node->destroyed_ = true;
    for (auto& c : node->components_)
        c->destroyed_ = true;
    for (auto& child : node->children_)
        MarkDestroyed(child.get(), affected);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyed_)
        return;
    component->destroyed_ = true;
    StructureChanged(component->node_);
    ++parentageVersion_;
    markedComponents_.push_back(component);
    // Outside a BuildScope this sends OnDisable right away if the component was enabled; OnDestroy
    // waits for FreeMarked.
    Refresh(component);
}

void World::NotifyDestroy(Component* c) {
    if (c->destroyNotified_)
        return;
    // Set first, because Refresh ignores the component from then on and can't enable it again
    // during these callbacks. One that never awoke gets no OnDestroy.
    c->destroyNotified_ = true;
    routines_.StopAll(c);
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        Invoke(c, "OnDisable", &Component::OnDisable);
    }
    if (c->awoken_)
        Invoke(c, "OnDestroy", &Component::OnDestroy);
}

void World::NotifyDestroy(Node* node) {
    for (size_t i = 0; i < node->components_.size(); ++i)
        NotifyDestroy(node->components_[i].get());
    for (size_t i = 0; i < node->children_.size(); ++i)
        NotifyDestroy(node->children_[i].get());
}

void World::CollectDestroyed() {
    if (phase_ != FramePhase::Idle || callbackDepth_ > 0) {
        Log::Error(
            "World::CollectDestroyed was refused inside a frame or a callback: destroyed "
            "objects are freed at the end of the frame");
        return;
    }
    FreeMarked();
}

void World::FreeMarked() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (markedNodes_.empty() && markedComponents_.empty())
            return;
        // Moved to locals so that marks made by the callbacks collect in the members and are
        // handled in the next round.
        std::vector<Node*> nodes = std::move(markedNodes_);
        std::vector<Component*> comps = std::move(markedComponents_);
        markedNodes_.clear();
        markedComponents_.clear();
        // Callbacks first, while everything still exists.
        ++callbackDepth_;
        for (Component* c : comps)
            NotifyDestroy(c);
        for (Node* n : nodes)
            NotifyDestroy(n);
        --callbackDepth_;

        // Holds addresses only: the lists are purged after deletion, so these pointers are
        // compared and must not be followed.
        std::unordered_set<const Component*> freed;
        for (Component* c : comps) {
            if (c->node_->destroyed_)
                continue;  // goes with its node below
            freed.insert(c);
            byId_.erase(c->id_);
            auto& list = c->node_->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        for (Node* n : nodes) {
            // Destroy on a child and then on its parent queues both; the child comes first here
            // and is left to go with the parent.
            if (n->parent_ && n->parent_->destroyed_)
                continue;  // freed with its destroyed ancestor
            std::vector<const Node*> stack{n};
            while (!stack.empty()) {
                const Node* m = stack.back();
                stack.pop_back();
                for (const auto& c : m->components_) {
                    freed.insert(c.get());
                    byId_.erase(c->id_);
                }
                for (const auto& ch : m->children_)
                    stack.push_back(ch.get());
            }
            // Needs the node alive and attached to find its root, so it comes before the erase.
            StructureChanged(n);
            auto& siblings = SiblingsOf(n);
            std::erase_if(siblings, [n](const auto& p) { return p.get() == n; });
            ++parentageVersion_;
            ++pathVersion_;
        }
        if (freed.empty())
            continue;
        const auto isFreed = [&freed](const Component* c) { return freed.count(c) > 0; };
        std::erase_if(order_, isFreed);
        std::erase_if(updaters_, isFreed);
        std::erase_if(lateUpdaters_, isFreed);
        std::erase_if(toStart_, isFreed);
    }
    Log::Error("Destruction callbacks kept destroying more objects; gave up after {} rounds",
               kMaxDestroyRounds);
}

// ---------------------------------------------------------------- scenes

void World::DontDestroyOnLoad(Node* node) {
    if (node)
        node->root()->keepOnLoad_ = true;
}

void World::LoadScene(std::string name, std::function<void(World&)> build) {
    // A second request before the first has run replaces it.
    pendingSceneName_ = std::move(name);
    pendingSceneBuild_ = std::move(build);
    sceneLoadPending_ = true;
    if (phase_ == FramePhase::Idle && callbackDepth_ == 0)
        RunPendingSceneLoad();
}

void World::RunPendingSceneLoad() {
    if (!sceneLoadPending_)
        return;
    sceneLoadPending_ = false;
    // Walks a copy of the list, since callbacks from Destroy may add roots.
    for (Node* root : [this] {
             std::vector<Node*> list;
             for (auto& r : roots_)
                 list.push_back(r.get());
             return list;
         }())
        if (!root->keepOnLoad_)
            Destroy(root);
    // Freed before the build, so that OnDestroy of old components runs ahead of Awake of new ones.
    FreeMarked();
    sceneName_ = std::move(pendingSceneName_);
    // Moved to a local so the function survives if it calls LoadScene, which overwrites the
    // member.
    auto build = std::move(pendingSceneBuild_);
    pendingSceneBuild_ = nullptr;
    if (build) {
        BuildScope scope(*this);
        build(*this);
    }
}

// ---------------------------------------------------------------- queries

std::vector<std::unique_ptr<Node>>& World::SiblingsOf(Node* node) {
    return node->parent_ ? node->parent_->children_ : roots_;
}

Node* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name_ != first)
            continue;
        if (slash == std::string_view::npos)
            return r.get();
        // Several roots may share a name, so a miss goes on to the next. For "A/B/C", roots named
        // A are asked for "B/C".
        if (Node* found = r->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

Component* World::ComponentById(uint64_t id) const {
    auto it = byId_.find(id);
    // A destroyed component stays in byId_ until it is freed, hence the extra test.
    return it == byId_.end() || it->second->destroyed_ ? nullptr : it->second;
}

}  // namespace facet::engine
