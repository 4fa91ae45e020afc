/*
 * Answers what size a node asks for on an axis, and applies that answer to the node itself when it
 * has a content size fitter. Layout groups call GetLayoutSizes for children they control, and it
 * calls back into a nested group's ComputeSizes, so a request can travel down several levels of
 * groups.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kinds.h"

namespace facet::engine {

bool TakesPartInLayout(const Node& node) {
    if (!node.activeSelf() ||
        FindUiComponent<RectTransform>(node, ui_kind::kRectTransform) == nullptr)
        return false;
    // The flag of a disabled LayoutElement does not count. Destroyed nodes are not checked for
    // here; CollectChildren filters them itself.
    const LayoutElement* e = FindUiComponent<LayoutElement>(node, ui_kind::kLayoutElement);
    return e == nullptr || !e->enabled() || !e->ignoreLayout;
}

LayoutSizes GetLayoutSizes(Node& node, LayoutAxis axis) {
    const bool horizontal = axis == LayoutAxis::Horizontal;
    LayoutSizes s;
    // The first enabled source wins: group, then text, then image. Text and image set only the
    // preferred size, leaving min and flexible at 0, and an enabled image without a sprite asks
    // for nothing.
    if (auto* group = FindUiComponent<LayoutGroup>(node, ui_kind::kLayoutGroup);
        group && group->enabled()) {
        s = group->ComputeSizes(axis);
    } else if (auto* text = FindUiComponent<Text>(node, ui_kind::kText); text && text->enabled()) {
        s.preferred = horizontal ? text->preferredWidth() : text->preferredHeight();
    } else if (auto* image = FindUiComponent<Image>(node, ui_kind::kImage);
               image && image->enabled()) {
        if (image->sprite())
            s.preferred = horizontal ? image->sprite()->rect.width : image->sprite()->rect.height;
    }
    if (const auto* e = FindUiComponent<LayoutElement>(node, ui_kind::kLayoutElement);
        e && e->enabled()) {
        const float min = horizontal ? e->minWidth : e->minHeight;
        const float preferred = horizontal ? e->preferredWidth : e->preferredHeight;
        const float flexible = horizontal ? e->flexibleWidth : e->flexibleHeight;
        // Zero is a real override; only negative values leave the content's size in place.
        if (min >= 0.0f)
            s.min = min;
        if (preferred >= 0.0f)
            s.preferred = preferred;
        if (flexible >= 0.0f)
            s.flexible = flexible;
    }
    // Needed again after the overrides: a text preferring 30 with a minWidth of 50 ends with a
    // preferred width of 50.
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

void ContentSizeFitter::ApplyFit() {
    Node* n = node();
    RectTransform* rt = GetComponent<RectTransform>();
    if (n == nullptr || rt == nullptr)
        return;
    const auto fit = [&](FitMode mode, LayoutAxis axis) {
        if (mode == FitMode::Unconstrained)
            return;
        const LayoutSizes s = GetLayoutSizes(*n, axis);
        rt->SetSizeWithCurrentAnchors(axis == LayoutAxis::Horizontal
                                          ? RectTransform::Axis::Horizontal
                                          : RectTransform::Axis::Vertical,
                                      mode == FitMode::MinSize ? s.min : s.preferred);
    };
    // Width goes first, and sizes are asked for separately on each axis, so a height that depends
    // on the width is measured after the width is set.
    fit(horizontalFit, LayoutAxis::Horizontal);
    fit(verticalFit, LayoutAxis::Vertical);
}

}  // namespace facet::engine
