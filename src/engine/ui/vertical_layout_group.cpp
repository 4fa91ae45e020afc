/*
 * Stacks child nodes inside the group's own rectangle and reports the sizes the group wants.
 * ComputeSizes gathers the children and their sizes for one axis; ApplyLayout calls it for the
 * widths, places the children across, then calls it again for the heights and stacks them
 * downwards. The lists children_, sizes_ and slots_ are working space matched by index, and a
 * ComputeSizes call overwrites the first two.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace facet::engine {
namespace {

LayoutSizes Fixed(float size) {
    return {size, size, 0.0f};
}

}  // namespace

void VerticalLayoutGroup::CollectChildren() {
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

// Alignment comes from the anchor's number, three to a row: the remainder picks the column and the
// whole division the row, both halved into a share of the free room. Number 5 gives 2 * 0.5 = 1
// across and 1 * 0.5 = 0.5 down.
LayoutAxisSettings VerticalLayoutGroup::AxisSettings(LayoutAxis axis, float available) const {
    LayoutAxisSettings s;
    s.available = available;
    const int anchor = static_cast<int>(childAlignment);
    if (axis == LayoutAxis::Horizontal) {
        s.paddingLead = padding.left;
        s.paddingTrail = padding.right;
        s.alignment = static_cast<float>(anchor % 3) * 0.5f;
        s.controlSize = childControlWidth;
        s.forceExpand = childForceExpandWidth;
    } else {
        s.paddingLead = padding.top;
        s.paddingTrail = padding.bottom;
        s.spacing = spacing;
        s.alignment = static_cast<float>(anchor / 3) * 0.5f;
        s.controlSize = childControlHeight;
        s.forceExpand = childForceExpandHeight;
    }
    return s;
}

LayoutSizes VerticalLayoutGroup::ComputeSizes(LayoutAxis axis) {
    CollectChildren();
    sizes_.clear();
    const bool horizontal = axis == LayoutAxis::Horizontal;
    const bool control = horizontal ? childControlWidth : childControlHeight;
    for (Node* child : children_) {
        if (control) {
            sizes_.push_back(GetLayoutSizes(*child, axis));
        } else {
            const Rect r = child->GetComponent<RectTransform>()->rect();
            sizes_.push_back(Fixed(horizontal ? r.width : r.height));
        }
    }
    // No room is offered here: this asks what the children need. ApplyLayout passes the real
    // extent when it fits them.
    const LayoutAxisSettings settings = AxisSettings(axis, 0.0f);
    return horizontal ? CrossSizes(sizes_, settings) : StackedSizes(sizes_, settings);
}

void VerticalLayoutGroup::ApplyLayout() {
    RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr)
        return;
    const Rect area = own->rect();

    // Widths first: a wrapped text's height depends on its width.
    ComputeSizes(LayoutAxis::Horizontal);
    slots_.resize(children_.size());
    FitAcrossAxis(sizes_, AxisSettings(LayoutAxis::Horizontal, area.width), slots_);
    for (size_t i = 0; i < children_.size(); ++i) {
        RectTransform* rt = children_[i]->GetComponent<RectTransform>();
        // With both anchors at the parent's top left corner, the anchored position is an offset
        // from that corner, as the slot positions are.
        rt->SetAnchors({0, 1}, {0, 1});
        if (childControlWidth)
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, slots_[i].size);
        const float width = rt->rect().width;
        // The pivot is what gets placed: a slot at 10 and a width of 100 with pivot 0.5 give x =
        // 60. y waits for the second pass.
        rt->SetAnchoredPosition(
            {slots_[i].position + width * rt->pivot().x, rt->anchoredPosition().y});
    }

    ComputeSizes(LayoutAxis::Vertical);
    slots_.resize(children_.size());
    const LayoutAxisSettings vertical = AxisSettings(LayoutAxis::Vertical, area.height);
    StackAlongAxis(sizes_, vertical, slots_);
    for (size_t i = 0; i < children_.size(); ++i) {
        RectTransform* rt = children_[i]->GetComponent<RectTransform>();
        if (childControlHeight)
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, slots_[i].size);
        const float height = rt->rect().height;
        // A child keeping its own height sits in its slot by the alignment.
        const float inSlot =
            childControlHeight ? 0.0f : (slots_[i].size - height) * vertical.alignment;
        const float top = slots_[i].position + inSlot;
        // Slots count downwards and anchored y upwards, hence the minus: top 20, height 40 and
        // pivot 0.5 give -(20 + 20) = -40.
        rt->SetAnchoredPosition(
            {rt->anchoredPosition().x, -(top + height * (1.0f - rt->pivot().y))});
    }
}

}  // namespace facet::engine
