#pragma once
// A scene node: a name, an active flag, a place in the tree (parent and ordered children), a
// local transform (position, rotation, scale) with its world transform cached, and the
// components it owns. One tree serves 3D objects and interface elements alike.
//
// Nodes are made by World::CreateNode (or CreateChild) and freed by World::Destroy at the end of
// the frame; the World owns the roots, a node owns its children and components.
//
// Walking children with `for (Node* c : node->children())` is guarded: while such a loop runs,
// adding, removing or reordering that node's children is refused with a logged error (collect
// the children into a list first, or use World::Destroy, which removes them at the frame's end).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/mat4.h"
#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace facet::engine {

class Component;
class World;
class CloneMap;

enum class Space { Self, World };

class Node {
  public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name);
    // Names from the root down, joined by '/': for messages.
    std::string Path() const;

    // Free-form labels for the game: a culling layer (cameras pick layers) and a tag.
    int layer = 0;
    std::string tag;

    // ---- activation ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    // ---- hierarchy ----
    Node* parent() const { return parent_; }
    Node* root();
    size_t childCount() const { return children_.size(); }
    Node* GetChild(size_t index) const;
    // Makes a new child (last among the children). Same as world().CreateNode(name, this).
    Node* CreateChild(std::string name);
    // Moves this node under `parent` (null: a root), as its last child. With
    // worldPositionStays the world position, rotation and scale are kept, else the local ones.
    // Refused (returns false, logged) for a parent inside this node's own subtree, or while
    // the old or new parent's children are being walked.
    bool SetParent(Node* parent, bool worldPositionStays = true);
    bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
    int GetSiblingIndex() const;
    bool SetSiblingIndex(int index);  // clamped to the valid range
    bool SetAsLastSibling();
    bool SetAsFirstSibling() { return SetSiblingIndex(0); }

    class ChildRange;
    // A guarded view of the children for range-for loops (see the file comment).
    ChildRange children();
    // A copy of the child list: safe to change the tree while walking it.
    std::vector<Node*> ChildrenSnapshot() const;

    // ---- finding ----
    // A direct child by name, or a path of names "A/B/C" walked from here. Inactive nodes
    // count. Null when nothing matches.
    Node* Find(std::string_view path) const;
    // A descendant by name, depth first: a direct child of that name first, otherwise each
    // child's subtree in child order.
    Node* FindDeepChild(std::string_view name) const;
    // The component T of the node FindDeepChild gives (null when there is none or it lacks T).
    template <typename T>
    T* FindDeepChildOfType(std::string_view name) const;

    // ---- components ----
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    // This node, then its descendants depth first; inactive nodes only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This node, then its ancestors; inactive nodes only when asked.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const { return components_[index].get(); }

    // ---- local transform ----
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    // ---- world transform ----
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 lossyScale() const { return localToWorldMatrix().LossyScale(); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // In the header: most asks find the matrix up to date, and the spray, the sale and the
    // interface ask for every cube, triangle and rectangle of every frame.
    const Mat4& localToWorldMatrix() const {
        if (worldDirty_)
            RebuildLocalToWorld();
        return localToWorld_;
    }
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }

    // Turns by Euler degrees (z, then x, then y) about the node's own axes or the world's.
    void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    // Turns about an axis through a world point: moves the position and turns the rotation.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    // Increases whenever the world transform may have changed: renderers compare it.
    uint64_t transformVersion() const { return transformVersion_; }

    // Deep copy with components (see Component::Clone), added as the last child of `parent`
    // (null: a root), keeping the original's local transform and active flag.
    Node* Clone(Node* parent = nullptr) const;

  private:
    friend class World;
    friend class Component;
    Node(World& world, std::string name);

    void AddComponentInternal(std::unique_ptr<Component> component);
    bool RefuseIfWalked(const char* change) const;
    void DetachFromParent();
    void AttachTo(Node* parent, size_t index);
    void RefreshHierarchyActivity(std::vector<Component*>& affected);
    void MarkTransformDirty();
    std::unique_ptr<Node> CloneDetached(CloneMap& map, std::vector<Component*>& created) const;
    Node* FindChildNamed(std::string_view name) const;

    World* world_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool keepOnLoad_ = false;  // a root that survives scene loads
    int walkers_ = 0;          // live ChildRange loops over children_

    void RebuildLocalToWorld() const;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    mutable Mat4 localToWorld_;
    mutable Mat4 worldToLocal_;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable uint64_t transformVersion_ = 1;
    // On a root: the world's structure version at the last change of structure in its tree.
    uint64_t treeVersion_ = 0;
};

class Node::ChildRange {
  public:
    explicit ChildRange(Node& node) : node_(&node) { ++node_->walkers_; }
    ~ChildRange() { --node_->walkers_; }
    ChildRange(const ChildRange&) = delete;
    ChildRange& operator=(const ChildRange&) = delete;

    class iterator {
      public:
        explicit iterator(const std::unique_ptr<Node>* p) : p_(p) {}
        Node* operator*() const { return p_->get(); }
        iterator& operator++() {
            ++p_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return p_ != o.p_; }
        bool operator==(const iterator& o) const { return p_ == o.p_; }

      private:
        const std::unique_ptr<Node>* p_;
    };
    iterator begin() const { return iterator{node_->children_.data()}; }
    iterator end() const { return iterator{node_->children_.data() + node_->children_.size()}; }
    size_t size() const { return node_->children_.size(); }

  private:
    Node* node_;
};

inline Node::ChildRange Node::children() {
    return ChildRange(*this);
}

}  // namespace facet::engine

#include "engine/scene/node_templates.h"
