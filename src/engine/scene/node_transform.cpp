#include "engine/scene/node.h"

#include <cstring>

namespace facet::engine {

namespace {

// Setting what a node already holds leaves its matrices (and its subtree's) as they are: layout
// places most interface elements where they already stand on every pass, and each placement
// used to send the whole subtree's world matrices to be worked out again. Compared bit for bit,
// so a zero that changes sign still counts as a change.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Node::MarkTransformDirty() {
    // A clean node has clean ancestors, so a dirty node's whole subtree is already dirty.
    if (worldDirty_)
        return;
    worldDirty_ = true;
    inverseDirty_ = true;
    for (auto& c : children_)
        c->MarkTransformDirty();
}

void Node::SetLocalPosition(Vec3 p) {
    if (SameBits(localPosition_, p))
        return;
    localPosition_ = p;
    MarkTransformDirty();
}

void Node::SetLocalRotation(Quat q) {
    const Quat normalized = q.Normalized();
    if (SameBits(localRotation_, normalized))
        return;
    localRotation_ = normalized;
    MarkTransformDirty();
}

void Node::SetLocalScale(Vec3 s) {
    if (SameBits(localScale_, s))
        return;
    localScale_ = s;
    MarkTransformDirty();
}

void Node::RebuildLocalToWorld() const {
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
    inverseDirty_ = true;
    ++transformVersion_;
}

const Mat4& Node::worldToLocalMatrix() const {
    const Mat4& forward = localToWorldMatrix();
    if (inverseDirty_) {
        worldToLocal_ = forward.Inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

Vec3 Node::position() const {
    return localToWorldMatrix().Translation();
}

Quat Node::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Node::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p);
}

void Node::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

void Node::Rotate(Vec3 eulerDegrees, Space relativeTo) {
    const Quat turn = Quat::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Node::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = Quat::AngleAxis(degrees, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

}  // namespace facet::engine
