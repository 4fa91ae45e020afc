/*
 * Pure arithmetic that turns the sizes children offer into totals for the parent and slots for the
 * children. Each child's sizes first pass through Effective, in the totals and in the slots alike,
 * so both work from the same numbers. Nothing is kept between calls.
 */
#include "engine/ui/layout_math.h"

#include <algorithm>

#include "engine/core/mathf.h"

namespace facet::engine {
namespace {

// Lifting preferred to at least min keeps the range between the two from going negative. Forced
// expansion gives a child a flexible weight of at least 1, so it shares in spare room even if it
// asked for none.
LayoutSizes Effective(const LayoutSizes& c, const LayoutAxisSettings& axis) {
    LayoutSizes s = c;
    s.preferred = std::max(s.min, s.preferred);
    if (axis.forceExpand)
        s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Where content of `required` length starts when aligned inside the padded rectangle.
float StartOffset(const LayoutAxisSettings& axis, float required) {
    const float surplus = axis.available - required - axis.paddingLead - axis.paddingTrail;
    return axis.paddingLead + surplus * axis.alignment;
}

}  // namespace

LayoutSizes StackedSizes(std::span<const LayoutSizes> children, const LayoutAxisSettings& axis) {
    LayoutSizes total;
    const float padding = axis.paddingLead + axis.paddingTrail;
    for (const LayoutSizes& raw : children) {
        const LayoutSizes c = Effective(raw, axis);
        total.min += c.min;
        total.preferred += c.preferred;
        total.flexible += c.flexible;
    }
    // An empty span is handled apart because size() - 1 would wrap round. Three children with
    // spacing 5 give 10.
    const float gaps =
        children.empty() ? 0.0f : axis.spacing * static_cast<float>(children.size() - 1);
    total.min += padding + gaps;
    total.preferred += padding + gaps;
    return total;
}

LayoutSizes CrossSizes(std::span<const LayoutSizes> children, const LayoutAxisSettings& axis) {
    LayoutSizes total;
    for (const LayoutSizes& raw : children) {
        const LayoutSizes c = Effective(raw, axis);
        total.min = std::max(total.min, c.min);
        total.preferred = std::max(total.preferred, c.preferred);
        total.flexible = std::max(total.flexible, c.flexible);
    }
    total.min += axis.paddingLead + axis.paddingTrail;
    total.preferred += axis.paddingLead + axis.paddingTrail;
    return total;
}

void StackAlongAxis(std::span<const LayoutSizes> children, const LayoutAxisSettings& axis,
                    std::span<LayoutSlot> out) {
    const LayoutSizes total = StackedSizes(children, axis);
    float minToPreferred = 1.0f;
    float flexibleShare = 0.0f;
    // Padding and gaps are in both totals, so they cancel in the range. With min 100 and preferred
    // 200, 150 available gives 0.5, halfway for each child; below 100 the clamp holds children at
    // their minimum and the run overflows. With 300 available and a flexible total of 2, each unit
    // of flexible adds 50.
    if (axis.available < total.preferred) {
        const float range = total.preferred - total.min;
        minToPreferred = range > 0.0f ? Clamp01((axis.available - total.min) / range) : 0.0f;
    } else if (total.flexible > 0.0f) {
        flexibleShare = (axis.available - total.preferred) / total.flexible;
    }
    float position = axis.paddingLead;
    if (total.flexible <= 0.0f)  // nothing stretches: align the whole run
        position = StartOffset(axis, total.preferred - axis.paddingLead - axis.paddingTrail);
    // Slots past the shorter of the two spans are left untouched.
    const size_t n = std::min(children.size(), out.size());
    for (size_t i = 0; i < n; ++i) {
        const LayoutSizes c = Effective(children[i], axis);
        const float size =
            LerpUnclamped(c.min, c.preferred, minToPreferred) + c.flexible * flexibleShare;
        out[i] = {position, size};
        position += size + axis.spacing;
    }
}

void FitAcrossAxis(std::span<const LayoutSizes> children, const LayoutAxisSettings& axis,
                   std::span<LayoutSlot> out) {
    const float inner = axis.available - axis.paddingLead - axis.paddingTrail;
    const size_t n = std::min(children.size(), out.size());
    for (size_t i = 0; i < n; ++i) {
        const LayoutSizes c = Effective(children[i], axis);
        float size = c.preferred;
        // A controlled child with any flexible size fills the inner length, otherwise it takes its
        // preferred size up to that length, and min wins over both. With min 20 and preferred 60,
        // an inner length of 100 gives 60, 50 gives 50 and 10 gives 20.
        if (axis.controlSize)
            size = std::max(c.min, std::min(inner, c.flexible > 0.0f ? inner : c.preferred));
        out[i] = {StartOffset(axis, size), size};
    }
}

}  // namespace facet::engine
