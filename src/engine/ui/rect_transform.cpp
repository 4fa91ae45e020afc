/*
 * Derives an element's rectangle from its parent's and keeps the node's position in step with it.
 * Sizes flow down: rect() asks the parent's rectangle, which asks its own parent, and each answer
 * is cached until a shape above or the tree changes. The position is stored only in the node;
 * anchoredPosition is that position measured from an anchor point. Before a position is read or
 * written, SyncWithParent shifts the node if the parent's rectangle has changed since the last
 * placement, so even const accessors may move the node.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_kinds.h"

namespace facet::engine {

// The pivot picks the point within the anchor region. For a parent at (-200, -100) sized 400 by
// 200 and anchors from 0 to 1, a pivot of 0.5 gives (0, 0) and a pivot of 0 gives (-200, -100).
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vec2 anchor = anchorMin_ + Vec2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.position() + Vec2::Scale(parent.size(), anchor);
}

Rect RectTransform::parentRect() const {
    Node* n = node();
    if (n == nullptr || n->parent() == nullptr)
        return {};
    // Which rectangle the parent has only changes with the parentage (a new parent, a component
    // that comes or goes); layout asks for it several times per element and pass.
    const uint64_t parentage = n->world().parentageVersion();
    if (parentFoundAt_ != parentage) {
        parent_ = FindUiComponent<RectTransform>(*n->parent(), ui_kind::kRectTransform);
        parentFoundAt_ = parentage;
    }
    return parent_ != nullptr ? parent_->rect() : Rect{};
}

// The cached rectangle and the found parent component are left at their defaults, so the copy
// works out its own instead of answering from the original's parent.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      placedParent_(other.placedParent_),
      placedParentRect_(other.placedParentRect_),
      placed_(other.placed_) {}

Rect RectTransform::rect() const {
    const Node* n = node();
    const uint64_t structure = n != nullptr ? n->world().parentageVersion() : 0;
    if (!rectStale_ && cachedParentageVersion_ == structure)
        return cachedRect_;
    // In a parent 400 wide, anchors 0.25 to 0.75 and a delta of -20 give a width of 180, and a
    // pivot of 0.5 starts it at x = -90. Without a parent rectangle the delta is the whole size.
    const Vec2 size = Vec2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    cachedRect_ = {-Vec2::Scale(pivot_, size), size};
    rectStale_ = false;
    cachedParentageVersion_ = structure;
    return cachedRect_;
}

void RectTransform::ShapeChanged() {
    // One rectangle changing used to leave every rectangle of the process behind (one animated
    // bar every frame did); only those under it follow it.
    if (rectStale_)
        return;
    // Stopping at a marked rectangle misses nothing below it: a child becomes fresh only by asking
    // its parent's rect(), which refreshes the parent too.
    rectStale_ = true;
    const Node* n = node();
    if (n == nullptr)
        return;
    for (size_t i = 0; i < n->childCount(); ++i) {
        const Node* child = n->GetChild(i);
        for (size_t k = 0; k < child->componentCount(); ++k) {
            Component* c = child->GetComponentAt(k);
            // The cast is unchecked, so this kind bit must be set on nothing but a RectTransform.
            if ((UiKindsOf(*c) & ui_kind::kRectTransform) != 0)
                static_cast<RectTransform*>(c)->ShapeChanged();
        }
    }
}

// Moves this node alone. Ancestors need their own call, though the parent's rectangle is right
// without it, since it depends on shapes and not on positions.
void RectTransform::SyncWithParent() const {
    SyncWithParentRect(parentRect());
}

void RectTransform::SyncWithParentRect(const Rect& current) const {
    Node* n = node();
    if (n == nullptr)
        return;
    const Node* parent = n->parent();
    if (placed_ && parent == placedParent_ && !(current == placedParentRect_)) {
        // Moving by the difference keeps the anchored position. With both anchors at the right
        // edge of a centred parent that grows from 400 to 600, the reference goes from 200 to 300
        // and the node moves by 100.
        const Vec2 shift = AnchorReference(current) - AnchorReference(placedParentRect_);
        const Vec3 p = n->localPosition();
        n->SetLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
    }
    // A new parent (or the first placement) takes the position as it stands.
    placed_ = true;
    placedParent_ = parent;
    placedParentRect_ = current;
}

void RectTransform::RemapReferences(const CloneMap& map) {
    // Without this a cloned child would see its parent as new, take its position as it stands
    // and miss the first resize of the cloned parent (a cell grid shrunk by its layout).
    if (placedParent_ != nullptr)
        if (Node* copy = map.Find(placedParent_))
            placedParent_ = copy;
}

Vec2 RectTransform::anchoredPosition() const {
    SyncWithParent();
    const Node* n = node();
    if (n == nullptr)
        return {};
    const Vec3 p = n->localPosition();
    return Vec2{p.x, p.y} - AnchorReference(placedParentRect_);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    SyncWithParent();
    Node* n = node();
    if (n == nullptr)
        return;
    const Vec2 p = AnchorReference(placedParentRect_) + v;
    n->SetLocalPosition({p.x, p.y, n->localPosition().z});
}

void RectTransform::SetAnchoredPositionOn(Axis axis, float value) {
    SyncWithParent();
    Node* n = node();
    if (n == nullptr)
        return;
    const Vec3 p = n->localPosition();
    const Vec2 reference = AnchorReference(placedParentRect_);
    Vec2 v = Vec2{p.x, p.y} - reference;
    if (axis == Axis::Horizontal)
        v.x = value;
    else
        v.y = value;
    const Vec2 placed = reference + v;
    n->SetLocalPosition({placed.x, placed.y, p.z});
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Read before the anchors change, because it is measured from the old anchor point; writing it
    // back afterwards moves the node to the same distance from the new one.
    const Vec2 ap = anchoredPosition();
    if (!(anchorMin_ == min) || !(anchorMax_ == max))
        ShapeChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vec2 v) {
    const Vec2 ap = anchoredPosition();
    if (!(pivot_ == v))
        ShapeChanged();
    // When the anchors meet, the anchor point does not depend on the pivot, so the node stays and
    // the rectangle shifts around it: 100 wide, it spans -50 to 50 at pivot 0.5 and 0 to 100 at
    // pivot 0.
    pivot_ = v;
    SetAnchoredPosition(ap);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (!(sizeDelta_ == v))
        ShapeChanged();
    sizeDelta_ = v;
}

Vec2 RectTransform::offsetMin() const {
    // An anchored position of 10 with a delta of 100 and a pivot of 0.5 gives -40 here and 60 in
    // offsetMax.
    return anchoredPosition() - Vec2::Scale(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2::Scale(sizeDelta_, Vec2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 change = v - offsetMin();
    const Vec2 ap = anchoredPosition();
    if (!(change == Vec2{}))
        ShapeChanged();
    sizeDelta_ -= change;
    // The upper-right corner must stay put while the size shrinks. For a change of 20 and a pivot
    // of 0.25 the pivot moves by 15, and the part beyond it loses 0.75 * 20 = 15.
    SetAnchoredPosition(ap + Vec2::Scale(change, Vec2::One() - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 change = v - offsetMax();
    const Vec2 ap = anchoredPosition();
    if (!(change == Vec2{}))
        ShapeChanged();
    sizeDelta_ += change;
    // The mirror case: the pivot moves by its own share of the growth, which holds the lower-left
    // corner still.
    SetAnchoredPosition(ap + Vec2::Scale(change, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vec2 parent = ParentSize();
    const Vec2 before = sizeDelta_;
    // Solves the size formula of rect() for the delta: 300 wanted in a parent 400 wide with
    // anchors 0 to 1 gives -100. The pivot keeps its place, so the element grows or shrinks around
    // it.
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    if (!(sizeDelta_ == before))
        ShapeChanged();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    // SetAnchors kept the old position and delta, so both offsets still need clearing. Each call
    // holds the opposite corner, so the second does not undo the first.
    SetOffsetMin({0, 0});
    SetOffsetMax({0, 0});
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    SyncWithParent();
    const Rect r = rect();
    const Node* n = node();
    std::array<Vec3, 4> corners{Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0},
                                Vec3{r.xMax(), r.yMax(), 0}, Vec3{r.xMax(), r.yMin(), 0}};
    if (n != nullptr) {
        for (Vec3& c : corners)
            c = n->TransformPoint(c);
    }
    return corners;
}

Rect RectTransform::ToScreenSpace() const {
    SyncWithParent();
    const Node* n = node();
    if (n == nullptr)
        return {};
    const Vec3 scale = n->lossyScale();
    const Rect r = rect();
    const Vec2 size{r.width * scale.x, r.height * scale.y};
    const Vec3 p = n->position();
    return {Vec2{p.x, p.y} - size * 0.5f, size};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    SyncWithParent();
    const Node* n = node();
    if (n == nullptr)
        return screen;
    const Vec3 local = n->InverseTransformPoint({screen.x, screen.y, 0.0f});
    return {local.x, local.y};
}

Vec2 RectTransform::ScreenCenter() const {
    const auto c = GetWorldCorners();
    return {(c[0].x + c[1].x + c[2].x + c[3].x) * 0.25f,
            (c[0].y + c[1].y + c[2].y + c[3].y) * 0.25f};
}

Vec3 RectTransform::ScreenToWorldPoint(Vec2 screen) const {
    SyncWithParent();
    const Node* n = node();
    if (n == nullptr)
        return {screen.x, screen.y, 0.0f};
    // The plane through the node's position facing along its forward axis, met by the line
    // through the screen point along the screen's axis.
    const Vec3 origin = n->position();
    const Vec3 normal = n->forward();
    const Vec3 start{screen.x, screen.y, 0.0f};
    const Vec3 axis{0.0f, 0.0f, 1.0f};
    const float facing = Vec3::Dot(normal, axis);
    // The plane is seen edge-on and the line meets it at no single point; the node's own depth
    // serves instead of a division by nearly zero.
    if (std::fabs(facing) < 1e-6f)
        return {screen.x, screen.y, origin.z};
    // Solves normal · (start + axis * t - origin) = 0 for t. An unrotated plane at z = 5 gives t =
    // 5.
    const float t = Vec3::Dot(normal, origin - start) / facing;
    return start + axis * t;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Rect r = rect();
    // Tested in local space, so a rotated or scaled element needs no special case. Points on the
    // edges count as inside.
    const Vec2 p = ScreenToLocal(screen);
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

bool RectTransform::SetAnimatedProperty(std::string_view property, std::span<const float> value) {
    const auto vec = [&](Vec2 current) {
        if (value.size() >= 2)
            return Vec2{value[0], value[1]};
        // Too few values leave the property as it is, yet it still counts as handled. The
        // single-axis names below return false on an empty value.
        return current;
    };
    if (property == "anchoredPosition") {
        SetAnchoredPosition(vec(anchoredPosition()));
        return true;
    }
    if (property == "anchoredPosition.x" && !value.empty()) {
        SetAnchoredPosition({value[0], anchoredPosition().y});
        return true;
    }
    if (property == "anchoredPosition.y" && !value.empty()) {
        SetAnchoredPosition({anchoredPosition().x, value[0]});
        return true;
    }
    if (property == "sizeDelta") {
        SetSizeDelta(vec(sizeDelta_));
        return true;
    }
    return false;
}

}  // namespace facet::engine
