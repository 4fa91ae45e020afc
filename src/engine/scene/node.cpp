/*
 * Keeps the scene tree in order: it moves nodes between parents, reorders them, finds them by
 * name, spreads activity down subtrees and copies them. Ownership sits in the sibling lists, so a
 * move takes a node out of one list and puts it into another, with parent_ changed to match.
 * Changes of structure raise version counters on the World. Activity is settled in two steps:
 * RefreshHierarchyActivity first updates the flags of a subtree and gathers the components
 * concerned, then the World refreshes those together.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace facet::engine {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() {
    // Components go before the children, while this node is still whole.
    components_.clear();
    children_.clear();
}

std::string Node::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return n;
}

// Sets the node's own flag; whether it is active in the hierarchy also depends on its ancestors.
// Under an inactive parent the list of affected components stays empty, since nothing effective
// changes.
void Node::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    world_->StructureChanged(this);
    std::vector<Component*> affected;
    RefreshHierarchyActivity(affected);
    world_->RefreshAll(affected);
}

// Expects the parent's activeInHierarchy_ to be up to date, which is why a node sets its own flag
// before it calls its children. Components are appended parent first, then child by child in
// sibling order.
void Node::RefreshHierarchyActivity(std::vector<Component*>& affected) {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool want = activeSelf_ && !destroyed_ && parentActive;
    if (want == activeInHierarchy_)
        return;  // the subtree below follows this node, so it is unchanged too
    activeInHierarchy_ = want;
    for (auto& c : components_)
        affected.push_back(c.get());
    for (auto& child : children_)
        child->RefreshHierarchyActivity(affected);
}

Node* Node::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Node* Node::CreateChild(std::string name) {
    return world_->CreateNode(std::move(name), this);
}

// Returns true when the caller must give up its change. An insert or erase could reallocate or
// shift children_ while a ChildRange iterator still points into it.
bool Node::RefuseIfWalked(const char* change) const {
    if (walkers_ == 0)
        return false;
    Log::Error(
        "Refused to {} under '{}' while a loop walks its children(): collect the children into a "
        "list first (ChildrenSnapshot()), or destroy with World::Destroy, which removes them at "
        "the end of the frame",
        change, Path());
    return true;
}

// A null ancestor gives false, because the loop ends before n could compare equal to it.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (n == ancestor)
            return true;
    return false;
}

// The node must be in its sibling list, as the search result is used unchecked. Until AttachTo
// runs, no unique_ptr owns the node, so nothing that can return early belongs between the two
// calls.
void Node::DetachFromParent() {
    world_->StructureChanged(this);  // the tree it leaves
    auto& siblings = world_->SiblingsOf(this);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    self.release();  // the caller re-attaches at once; ownership moves with AttachTo
    parent_ = nullptr;
}

// Takes ownership of this node, which must be in no other list at that moment. parent_ is set
// before SiblingsOf is asked, so that the list found is the new one. An index past the end is
// clamped to append.
void Node::AttachTo(Node* parent, size_t index) {
    ++world_->parentageVersion_;
    ++world_->pathVersion_;
    parent_ = parent;
    auto& siblings = world_->SiblingsOf(this);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index),
                    std::unique_ptr<Node>(this));
    world_->StructureChanged(this);  // the tree it joins
}

// A call with the present parent succeeds at once and leaves the sibling order alone. The refusals
// all come before the first change, so a refused move leaves the tree as it was.
bool Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_)
        return true;
    if (destroyed_) {
        Log::Error("Refused to move '{}': it is being destroyed", Path());
        return false;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Refused to move '{}' under '{}': a node cannot go inside its own subtree",
                   Path(), parent->Path());
        return false;
    }
    if ((parent_ && parent_->RefuseIfWalked("move a child away")) ||
        (parent && parent->RefuseIfWalked("add a child")))
        return false;
    // Read while the old parent is still attached, since the world values are worked out through
    // parent_.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    AttachTo(parent, parent ? parent->children_.size() : world_->roots_.size());
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
        // Local scale is world scale over parent scale: 6 under a parent of 2 becomes 3. A parent
        // scale of zero has no quotient, so the world value is kept as it is.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Under another parent the world matrices change even where the local values came out as
    // they were (setting those again changes nothing by itself).
    MarkTransformDirty();
    std::vector<Component*> affected;
    RefreshHierarchyActivity(affected);
    world_->RefreshAll(affected);
    return true;
}

int Node::GetSiblingIndex() const {
    const auto& siblings = world_->SiblingsOf(const_cast<Node*>(this));
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

// Moves the node by rotating only the span between its old and new place, so the others keep their
// relative order. In A B C D, moving A to index 2 gives B C A D, and moving D to index 1 gives A D
// B C.
bool Node::SetSiblingIndex(int index) {
    if (parent_ && parent_->RefuseIfWalked("reorder the children"))
        return false;
    auto& siblings = world_->SiblingsOf(this);
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    if (current == target)
        return true;
    world_->StructureChanged(this);
    ++world_->pathVersion_;
    auto from = siblings.begin() + current;
    auto to = siblings.begin() + target;
    if (current < target)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    return true;
}

bool Node::SetAsLastSibling() {
    return SetSiblingIndex(static_cast<int>(world_->SiblingsOf(this).size()) - 1);
}

std::vector<Node*> Node::ChildrenSnapshot() const {
    std::vector<Node*> list;
    list.reserve(children_.size());
    for (const auto& c : children_)
        list.push_back(c.get());
    return list;
}

void Node::SetName(std::string name) {
    name_ = std::move(name);
    ++world_->pathVersion_;
}

Node* Node::FindChildNamed(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name)
            return c.get();
    return nullptr;
}

// Follows one name per level and never backtracks: with two siblings named A of which only the
// second holds B, "A/B" gives null, because the first A is the one taken.
Node* Node::Find(std::string_view path) const {
    if (path.empty())
        return nullptr;
    const Node* n = this;
    while (n != nullptr) {
        const size_t slash = path.find('/');
        n = n->FindChildNamed(path.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(n);
}

Node* Node::FindDeepChild(std::string_view name) const {
    if (Node* direct = FindChildNamed(name))
        return direct;
    for (const auto& c : children_)
        if (Node* found = c->FindDeepChild(name))
            return found;
    return nullptr;
}

// The node owns the component and node_ is set before the World registers and refreshes it, so
// both steps see it in its place.
void Node::AddComponentInternal(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    world_->StructureChanged(this);
    ++world_->parentageVersion_;
    world_->Register(raw);
    world_->Refresh(raw);
}

Node* Node::Clone(Node* parent) const {
    return world_->CloneNode(*this, parent, nullptr, nullptr);
}

}  // namespace facet::engine

namespace facet::engine {

// Builds the copy without a parent and leaves activeInHierarchy_ false; attaching it and
// refreshing the components in `created` are left to the caller. The map pairs each original node
// and component with its copy. Nodes and components already marked destroyed are left out.
std::unique_ptr<Node> Node::CloneDetached(CloneMap& map, std::vector<Component*>& created) const {
    std::unique_ptr<Node> copy(new Node(*world_, name_));
    map.Add(this, copy.get());
    copy->layer = layer;
    copy->tag = tag;
    copy->activeSelf_ = activeSelf_;
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;
    for (const auto& c : components_) {
        if (c->isDestroyed())
            continue;
        std::unique_ptr<Component> cc = c->Clone();
        if (!cc) {
            Log::Error(
                "Cloning '{}': {} cannot be copied (not copy-constructible and no Clone "
                "override), so the copy goes without it",
                Path(), c->TypeName());
            continue;
        }
        // A copy that came without a cloner takes the original's, so that it can be cloned in
        // turn.
        if (!cc->cloner_)
            cc->cloner_ = c->cloner_;
        // A Clone override may hand back another class, whose callbacks are not known here.
        const Component& copyRef = *cc;
        // typeid gives the dynamic class only through a reference to the object, so both are
        // compared as references.
        const Component& originalRef = *c;
        cc->callbacks_ =
            typeid(copyRef) == typeid(originalRef) ? c->callbacks_ : Component::kFrameCallbacks;
        cc->node_ = copy.get();
        map.Add(c.get(), cc.get());
        created.push_back(cc.get());
        world_->Register(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : children_) {
        if (child->destroyed_)
            continue;
        std::unique_ptr<Node> cchild = child->CloneDetached(map, created);
        cchild->parent_ = copy.get();
        copy->children_.push_back(std::move(cchild));
    }
    return copy;
}

}  // namespace facet::engine
