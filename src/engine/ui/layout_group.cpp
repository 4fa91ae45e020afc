/*
 * Gathers the children a layout group works on and turns distances from its leading edges into
 * rectangle placements. A pass fills children_ first; the derived group then works out a position
 * for each child and hands it to PlaceChild.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace facet::engine {

void LayoutGroup::CollectChildren() {
    children_.clear();
    Node* n = node();
    if (n == nullptr)
        return;
    for (size_t i = 0; i < n->childCount(); ++i) {
        Node* child = n->GetChild(i);
        if (child != nullptr && !child->isDestroyed() && TakesPartInLayout(*child))
            children_.push_back(child);
    }
}

float LayoutGroup::Alignment(LayoutAxis axis) const {
    const int anchor = static_cast<int>(childAlignment);
    return static_cast<float>(axis == LayoutAxis::Horizontal ? anchor % 3 : anchor / 3) * 0.5f;
}

float LayoutGroup::PaddingLead(LayoutAxis axis) const {
    return axis == LayoutAxis::Horizontal ? padding.left : padding.top;
}

float LayoutGroup::PaddingTrail(LayoutAxis axis) const {
    return axis == LayoutAxis::Horizontal ? padding.right : padding.bottom;
}

void LayoutGroup::PlaceChild(RectTransform& child, LayoutAxis axis, float position,
                             const float* size) {
    if (!(child.anchorMin() == Vec2{0, 1}) || !(child.anchorMax() == Vec2{0, 1}))
        child.SetAnchors({0, 1}, {0, 1});
    const bool horizontal = axis == LayoutAxis::Horizontal;
    if (size != nullptr)
        child.SetSizeWithCurrentAnchors(
            horizontal ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, *size);
    // Read after any resize, because the pivot offset needs the new length. Position 10 with width
    // 100 and pivot 0.5 gives 60; vertically, height 40 gives -(10 + 20) = -30, as y grows upwards
    // from the top anchor.
    const Rect r = child.rect();
    if (horizontal)
        child.SetAnchoredPositionOn(RectTransform::Axis::Horizontal,
                                    position + r.width * child.pivot().x);
    else
        child.SetAnchoredPositionOn(RectTransform::Axis::Vertical,
                                    -(position + r.height * (1.0f - child.pivot().y)));
}

}  // namespace facet::engine
