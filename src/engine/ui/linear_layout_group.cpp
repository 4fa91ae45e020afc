/*
 * Lays children out in a row or column, one axis at a time. ChildSizes fills sizes_ from
 * children_, the layout arithmetic turns them into slots_, and LayAxis places each child from its
 * slot. The three vectors share one index, so they must be refilled together for each axis.
 * ComputeSizes uses the same first stage to report the group's own size without moving anything.
 */
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/ui_kinds.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace facet::engine {

LayoutAxisSettings HorizontalOrVerticalLayoutGroup::Settings(LayoutAxis axis,
                                                             float available) const {
    LayoutAxisSettings s;
    s.available = available;
    s.paddingLead = PaddingLead(axis);
    s.paddingTrail = PaddingTrail(axis);
    s.alignment = Alignment(axis);
    s.controlSize = Controls(axis);
    s.forceExpand = axis == LayoutAxis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    if (axis == StackAxis())
        s.spacing = spacing;
    return s;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(LayoutAxis axis, bool collect) {
    if (collect)
        CollectChildren();
    sizes_.clear();
    for (Node* child : children_) {
        if (Controls(axis)) {
            sizes_.push_back(GetLayoutSizes(*child, axis));
        } else {
            // The pointer is used unchecked because CollectChildren admits only children with a
            // rectangle.
            const Rect r = FindUiComponent<RectTransform>(*child, ui_kind::kRectTransform)->rect();
            const float own = axis == LayoutAxis::Horizontal ? r.width : r.height;
            // Equal min and preferred keep the slot from shrinking below the child's own length;
            // forced expansion can still lengthen it on the stacking axis.
            sizes_.push_back({own, own, 0.0f});
        }
    }
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ComputeSizes(LayoutAxis axis) {
    ChildSizes(axis);
    // The available length can be 0 here because neither total reads it.
    const LayoutAxisSettings s = Settings(axis, 0.0f);
    return axis == StackAxis() ? StackedSizes(sizes_, s) : CrossSizes(sizes_, s);
}

void HorizontalOrVerticalLayoutGroup::LayAxis(LayoutAxis axis, float available, bool collect) {
    ChildSizes(axis, collect);
    slots_.resize(children_.size());
    const LayoutAxisSettings s = Settings(axis, available);
    if (axis == StackAxis())
        StackAlongAxis(sizes_, s, slots_);
    else
        FitAcrossAxis(sizes_, s, slots_);
    for (size_t i = 0; i < children_.size(); ++i) {
        RectTransform* rt = FindUiComponent<RectTransform>(*children_[i], ui_kind::kRectTransform);
        if (Controls(axis)) {
            PlaceChild(*rt, axis, slots_[i].position, &slots_[i].size);
        } else {
            // A child keeping its own size sits in its slot by the alignment.
            const Rect r = rt->rect();
            const float own = axis == LayoutAxis::Horizontal ? r.width : r.height;
            // A child 60 long in a slot of 100 at alignment 0.5 starts 20 into the slot. The null
            // size leaves its length as it is.
            PlaceChild(*rt, axis, slots_[i].position + (slots_[i].size - own) * s.alignment,
                       nullptr);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr)
        return;
    const Rect area = own->rect();
    // Widths first: a wrapped text's height depends on its width.
    LayAxis(LayoutAxis::Horizontal, area.width);
    // Passing false keeps the list of children from the horizontal pass; their sizes are still
    // read afresh, now that the widths are set.
    LayAxis(LayoutAxis::Vertical, area.height, false);
}

}  // namespace facet::engine
